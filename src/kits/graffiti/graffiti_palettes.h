#pragma once

#include <QColor>

namespace kits {

// What a lexer's styles are drawn as: every style number of every lexer
// belongs to one of these, so any theme colours any lexer.
enum class GraffitiStyleGroup {
    Text,
    Comment,
    String,
    Number,
    Keyword,
    Tag,
    Attribute,
    Operator,
    Preprocessor,
};

// One theme's colours.
struct GraffitiPalette {
    QColor paper;
    QColor text;
    QColor caret;
    QColor selection;
    QColor margins;
    QColor comment;
    QColor string;
    QColor number;
    QColor keyword;
    QColor tag;
    QColor attribute;
    QColor operator_;
    QColor preprocessor;

    QColor ColorOf(GraffitiStyleGroup group) const;
};

// The palette of a theme number; nullptr for a number that names no theme.
const GraffitiPalette* GraffitiPaletteOf(int theme);

} // namespace kits
