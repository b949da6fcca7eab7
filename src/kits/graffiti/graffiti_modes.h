#pragma once

namespace kits {

// The kit's language modes by their numbers. The control takes any number as
// its Mode and highlights those it has a lexer for.
enum class GraffitiMode : int {
    apacheconf = 4,
    c_cpp = 11,
    coldfusion = 17,
    css = 19,
    html = 49,
    java = 56,
    javascript = 57,
    jsp = 60,
    perl = 91,
    php = 93,
    python = 100,
    ruby = 106,
    sh = 113,
    sql = 119,
    text = 127,
    vbscript = 134,
    xml = 139,
};

// The kit's colour themes by their numbers, 0 to 33.
enum class GraffitiTheme : int {
    ambiance,
    chaos,
    chrome,
    clouds,
    clouds_midnight,
    cobalt,
    crimson_editor,
    dawn,
    dreamweaver,
    eclipse,
    github,
    idle_fingers,
    iplastic,
    katzenmilch,
    kr_theme,
    kuroir,
    merbivore,
    merbivore_soft,
    mono_industrial,
    monokai,
    pastel_on_dark,
    solarized_dark,
    solarized_light,
    sqlserver,
    terminal,
    textmate,
    tomorrow,
    tomorrow_night,
    tomorrow_night_blue,
    tomorrow_night_bright,
    tomorrow_night_eighties,
    twilight,
    vibrant_ink,
    xcode,
};

constexpr int kGraffitiThemeCount = 34;

} // namespace kits
