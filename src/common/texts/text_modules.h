#pragma once

#include "common/texts/text_constant.h"

#include <QStringView>

#include <span>

namespace tw {

// One module of text constants, its constants in declaration order.
struct TextModule {
    const char16_t* name;
    std::span<const TextConstant> constants;

    QStringView Name() const { return QStringView(name); }
};

// All the modules, for tools that list or check every text (translators'
// tables, tests).
std::span<const TextModule> TextModules();

} // namespace tw
