#pragma once

#include "kits/graffiti/graffiti_palettes.h"

#include <memory>

class QsciLexer;

namespace kits {

// A new lexer for a mode number; nullptr for plain text and for any number
// the kit has no lexer for.
std::unique_ptr<QsciLexer> GraffitiLexerForMode(int mode);

// What a style of the lexer is drawn as; styles a lexer does not name are text.
GraffitiStyleGroup GraffitiStyleGroupOf(const QsciLexer& lexer, int style);

} // namespace kits
