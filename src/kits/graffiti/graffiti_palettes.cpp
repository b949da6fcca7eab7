/*
 * Holds a fixed table of theme colours and answers two questions about it: which palette belongs
 * to a theme number, and which of its colours draws a given style group. A caller first gets a row
 * through GraffitiPaletteOf, checks it for null, then calls ColorOf on it for each lexer style;
 * the editor's applyTheme works this way and reads paper, caret, selection and margins straight
 * from the fields. The table is const and lives as long as the program, so rows are shared by
 * pointer and never copied or freed. A row's position in the table is its theme number, which
 * makes the order of the rows part of the contract.
 */
#include "kits/graffiti/graffiti_palettes.h"

#include "kits/graffiti/graffiti_modes.h"

#include <array>

namespace kits {

namespace {

// Lets the table be written in plain 0xRRGGBB form. Each result goes into a GraffitiPalette by
// position, not by field name, so swapping two calls within a row still compiles and merely
// exchanges two colours, and a value left out at the end of a row gives an invalid QColor. The
// order of the calls must therefore follow the order in which the struct declares its fields.
QColor graffitiRgb(unsigned rgb)
{
    // The packed form Qt reads is 0xAARRGGBB, so the OR fills the top byte with 255, fully opaque,
    // and leaves the other three as they were. For example, 0x232220 becomes 0xff232220: red 35,
    // green 34, blue 32.
    return QColor::fromRgb(rgb | 0xff000000u);
}

// The project's own palettes, in theme order. Columns: paper, text, caret,
// selection, margins, comment, string, number, keyword, tag, attribute,
// operator, preprocessor.
const std::array<GraffitiPalette, kGraffitiThemeCount> kGraffitiPalettes{{
    /* ambiance */ {graffitiRgb(0x232220), graffitiRgb(0xDCD6C8), graffitiRgb(0xF0E6B8), graffitiRgb(0x45423C), graffitiRgb(0x2C2A27), graffitiRgb(0x6E6A5E), graffitiRgb(0x9DB86A), graffitiRgb(0xD49A5C), graffitiRgb(0x8FA8C8), graffitiRgb(0xC8A06E), graffitiRgb(0xB0A4C8), graffitiRgb(0xC9C2B0), graffitiRgb(0xA88B6A)},
    /* chaos */ {graffitiRgb(0x1B1B1B), graffitiRgb(0xE4E4E4), graffitiRgb(0xFFFFFF), graffitiRgb(0x3D4450), graffitiRgb(0x242424), graffitiRgb(0x5F6B5F), graffitiRgb(0x56B870), graffitiRgb(0xE0A040), graffitiRgb(0x00A8D8), graffitiRgb(0xD07830), graffitiRgb(0x9A9AE8), graffitiRgb(0xB8B8B8), graffitiRgb(0xC07AC0)},
    /* chrome */ {graffitiRgb(0xFFFFFF), graffitiRgb(0x1E1E1E), graffitiRgb(0x000000), graffitiRgb(0xB8D4F0), graffitiRgb(0xEEEEEE), graffitiRgb(0x2F7D2F), graffitiRgb(0x1A1AA6), graffitiRgb(0x0B62C4), graffitiRgb(0x2B2BB2), graffitiRgb(0x5A2080), graffitiRgb(0xA05C0C), graffitiRgb(0x686868), graffitiRgb(0x7A3E9D)},
    /* clouds */ {graffitiRgb(0xFFFFFF), graffitiRgb(0x101010), graffitiRgb(0x000000), graffitiRgb(0xBCD8F4), graffitiRgb(0xF2F2F2), graffitiRgb(0xA8A296), graffitiRgb(0x5E9E3A), graffitiRgb(0x3D7FBE), graffitiRgb(0xB03A8E), graffitiRgb(0x6A6AA0), graffitiRgb(0x7A5A30), graffitiRgb(0x484848), graffitiRgb(0x8E6A9A)},
    /* clouds_midnight */ {graffitiRgb(0x1A1A1A), graffitiRgb(0x949494), graffitiRgb(0x808080), graffitiRgb(0x303A44), graffitiRgb(0x222222), graffitiRgb(0x4A4A4A), graffitiRgb(0x50A050), graffitiRgb(0x4690C8), graffitiRgb(0xA83C3C), graffitiRgb(0x8A8AD0), graffitiRgb(0xA0784A), graffitiRgb(0x8C8C8C), graffitiRgb(0x9A6AB0)},
    /* cobalt */ {graffitiRgb(0x0C2440), graffitiRgb(0xF4F4F4), graffitiRgb(0xFFD000), graffitiRgb(0x0F4C80), graffitiRgb(0x0A1D34), graffitiRgb(0x0099E0), graffitiRgb(0x38D438), graffitiRgb(0xFF5A8A), graffitiRgb(0xFF9A10), graffitiRgb(0x9EE0FF), graffitiRgb(0xFFD860), graffitiRgb(0xE8E8E8), graffitiRgb(0xE870E0)},
    /* crimson_editor */ {graffitiRgb(0xFFFFFF), graffitiRgb(0x202020), graffitiRgb(0x000000), graffitiRgb(0xC0CCE0), graffitiRgb(0xF0F0F0), graffitiRgb(0x2E8A2E), graffitiRgb(0x8C1A1A), graffitiRgb(0x9A2A8E), graffitiRgb(0x1010B4), graffitiRgb(0x200090), graffitiRgb(0x9A2020), graffitiRgb(0x202020), graffitiRgb(0x0070A0)},
    /* dawn */ {graffitiRgb(0xF8F7F5), graffitiRgb(0x090A1A), graffitiRgb(0x000000), graffitiRgb(0xD8DEE6), graffitiRgb(0xEEEDEA), graffitiRgb(0x6A6D78), graffitiRgb(0x0C7A4A), graffitiRgb(0x7C3E10), graffitiRgb(0x7A4A2A), graffitiRgb(0x4C6080), graffitiRgb(0x806020), graffitiRgb(0x5A5A5A), graffitiRgb(0x6E4E8E)},
    /* dreamweaver */ {graffitiRgb(0xFFFFFF), graffitiRgb(0x000000), graffitiRgb(0x000000), graffitiRgb(0xB0CEF0), graffitiRgb(0xEFEFEF), graffitiRgb(0x8C8C8C), graffitiRgb(0x0606C0), graffitiRgb(0xE00000), graffitiRgb(0x0000A0), graffitiRgb(0x000088), graffitiRgb(0x009090), graffitiRgb(0x000000), graffitiRgb(0x804000)},
    /* eclipse */ {graffitiRgb(0xFFFFFF), graffitiRgb(0x101010), graffitiRgb(0x000000), graffitiRgb(0xB6D0EE), graffitiRgb(0xF4F4F4), graffitiRgb(0x3A8060), graffitiRgb(0x2A10F0), graffitiRgb(0x101010), graffitiRgb(0x7A0A52), graffitiRgb(0x2A7A8A), graffitiRgb(0x8A0080), graffitiRgb(0x202020), graffitiRgb(0x5A5A9A)},
    /* github */ {graffitiRgb(0xFFFFFF), graffitiRgb(0x24292E), graffitiRgb(0x24292E), graffitiRgb(0xC8DFF8), graffitiRgb(0xF6F7F9), graffitiRgb(0x6B737D), graffitiRgb(0x0B3E7A), graffitiRgb(0x0A5AB8), graffitiRgb(0xD03040), graffitiRgb(0x1B6E2E), graffitiRgb(0x6A42C0), graffitiRgb(0x24292E), graffitiRgb(0x8A5A00)},
    /* idle_fingers */ {graffitiRgb(0x2A2A2A), graffitiRgb(0xEEEEEE), graffitiRgb(0xA6A6A6), graffitiRgb(0x4A5060), graffitiRgb(0x323232), graffitiRgb(0xA0A090), graffitiRgb(0xA6C060), graffitiRgb(0x6090C8), graffitiRgb(0xD0884A), graffitiRgb(0xF0C880), graffitiRgb(0xA6C0D8), graffitiRgb(0xE0E0E0), graffitiRgb(0xB0A0D0)},
    /* iplastic */ {graffitiRgb(0xEEEEEE), graffitiRgb(0x333333), graffitiRgb(0x000000), graffitiRgb(0xB8D0E8), graffitiRgb(0xE0E0E0), graffitiRgb(0x707070), graffitiRgb(0x1F8A30), graffitiRgb(0x2020E8), graffitiRgb(0x0040C0), graffitiRgb(0x7A2AA0), graffitiRgb(0xC06010), graffitiRgb(0x6060A0), graffitiRgb(0x9A3A3A)},
    /* katzenmilch */ {graffitiRgb(0xF4F1EC), graffitiRgb(0x0F0009), graffitiRgb(0x100011), graffitiRgb(0xD8E2EE), graffitiRgb(0xE8E5E0), graffitiRgb(0x8A8C90), graffitiRgb(0x4E8A40), graffitiRgb(0x7A4AA0), graffitiRgb(0xC02A5A), graffitiRgb(0x4A6AB0), graffitiRgb(0xAA6A2A), graffitiRgb(0x404048), graffitiRgb(0x2A7A7A)},
    /* kr_theme */ {graffitiRgb(0x0E0E0C), graffitiRgb(0xFCFFE0), graffitiRgb(0xFF9900), graffitiRgb(0x4A5A6A), graffitiRgb(0x181816), graffitiRgb(0x706D5A), graffitiRgb(0xA8C870), graffitiRgb(0xD0A0E8), graffitiRgb(0x9A8A5A), graffitiRgb(0xE8A860), graffitiRgb(0xC0D0A0), graffitiRgb(0xD8D8C0), graffitiRgb(0xFF9A70)},
    /* kuroir */ {graffitiRgb(0xE8E9E8), graffitiRgb(0x363636), graffitiRgb(0x202020), graffitiRgb(0xC8D0D8), graffitiRgb(0xDADBDA), graffitiRgb(0xA0A0A0), graffitiRgb(0xA82020), graffitiRgb(0x2A58A8), graffitiRgb(0x8A2A2A), graffitiRgb(0x5A7A20), graffitiRgb(0x2A6A8A), graffitiRgb(0x404040), graffitiRgb(0x7A4A9A)},
    /* merbivore */ {graffitiRgb(0x161616), graffitiRgb(0xE6E1DC), graffitiRgb(0xFFFFFF), graffitiRgb(0x3A3A3A), graffitiRgb(0x202020), graffitiRgb(0xA09A8A), graffitiRgb(0x8EC84A), graffitiRgb(0x1ABAE0), graffitiRgb(0xFC6A20), graffitiRgb(0xFEA030), graffitiRgb(0x98C0F0), graffitiRgb(0xE6E1DC), graffitiRgb(0xCC66CC)},
    /* merbivore_soft */ {graffitiRgb(0x1C1C1C), graffitiRgb(0xE4DED8), graffitiRgb(0xE0E0E0), graffitiRgb(0x454545), graffitiRgb(0x262626), graffitiRgb(0x8A8478), graffitiRgb(0xA0C060), graffitiRgb(0x6AB0D0), graffitiRgb(0xF07040), graffitiRgb(0xF0B050), graffitiRgb(0xA8C4E8), graffitiRgb(0xD8D2CC), graffitiRgb(0xC080C0)},
    /* mono_industrial */ {graffitiRgb(0x222C28), graffitiRgb(0xFFFFFF), graffitiRgb(0xC0C0C0), graffitiRgb(0x40504A), graffitiRgb(0x1A2420), graffitiRgb(0x707C70), graffitiRgb(0xC8C080), graffitiRgb(0x6890C8), graffitiRgb(0xA0A8A0), graffitiRgb(0xB8B8A0), graffitiRgb(0x90A890), graffitiRgb(0xD0D0D0), graffitiRgb(0xA08060)},
    /* monokai */ {graffitiRgb(0x2A2A24), graffitiRgb(0xF0EFE8), graffitiRgb(0xF0EFE8), graffitiRgb(0x4A4A40), graffitiRgb(0x333329), graffitiRgb(0x7E7A66), graffitiRgb(0xE0D880), graffitiRgb(0xB088F0), graffitiRgb(0xF2306E), graffitiRgb(0xE2406A), graffitiRgb(0x9CE03A), graffitiRgb(0xF0EFE8), graffitiRgb(0x68D0E6)},
    /* pastel_on_dark */ {graffitiRgb(0x2E2A2E), graffitiRgb(0xD8D0C8), graffitiRgb(0xA8A8A8), graffitiRgb(0x4A464A), graffitiRgb(0x363236), graffitiRgb(0x70707A), graffitiRgb(0x70C080), graffitiRgb(0xC8A0E0), graffitiRgb(0x7090D0), graffitiRgb(0xE0A878), graffitiRgb(0xB0C890), graffitiRgb(0xD0C8C0), graffitiRgb(0xE08088)},
    /* solarized_dark */ {graffitiRgb(0x0A2E38), graffitiRgb(0x8A9C9E), graffitiRgb(0x92A4A8), graffitiRgb(0x17404C), graffitiRgb(0x063039), graffitiRgb(0x5A7078), graffitiRgb(0x2AA090), graffitiRgb(0xD83A5A), graffitiRgb(0x80980A), graffitiRgb(0x2E86CC), graffitiRgb(0x6A70C0), graffitiRgb(0x8A9C9E), graffitiRgb(0xC0501A)},
    /* solarized_light */ {graffitiRgb(0xFBF5E2), graffitiRgb(0x5A6E76), graffitiRgb(0x586C74), graffitiRgb(0xE9E2CC), graffitiRgb(0xF0E9D4), graffitiRgb(0x93A0A0), graffitiRgb(0x2AA090), graffitiRgb(0xD83A5A), graffitiRgb(0x80980A), graffitiRgb(0x2E86CC), graffitiRgb(0x6A70C0), graffitiRgb(0x5A6E76), graffitiRgb(0xC0501A)},
    /* sqlserver */ {graffitiRgb(0xFFFFFF), graffitiRgb(0x000000), graffitiRgb(0x000000), graffitiRgb(0xB0CCEC), graffitiRgb(0xF6F6F6), graffitiRgb(0x1A8A1A), graffitiRgb(0xDA1010), graffitiRgb(0x303030), graffitiRgb(0x1010E0), graffitiRgb(0x2020C8), graffitiRgb(0x8A2AB0), graffitiRgb(0x7A7A7A), graffitiRgb(0xC8148C)},
    /* terminal */ {graffitiRgb(0x000000), graffitiRgb(0xE0E0E0), graffitiRgb(0x20FF20), graffitiRgb(0x2A3A2A), graffitiRgb(0x0A0A0A), graffitiRgb(0x6A6A6A), graffitiRgb(0x6AE070), graffitiRgb(0xE0C040), graffitiRgb(0xFF8040), graffitiRgb(0x60B0FF), graffitiRgb(0xF0A0F0), graffitiRgb(0xE0E0E0), graffitiRgb(0xA0D0FF)},
    /* textmate */ {graffitiRgb(0xFFFFFF), graffitiRgb(0x000000), graffitiRgb(0x000000), graffitiRgb(0xBED6F0), graffitiRgb(0xF4F4F4), graffitiRgb(0x5A7A9A), graffitiRgb(0x0E8A2A), graffitiRgb(0x0A40C0), graffitiRgb(0x1A2EB0), graffitiRgb(0x2A4AA0), graffitiRgb(0x7A3A7A), graffitiRgb(0x303030), graffitiRgb(0x8A5A20)},
    /* tomorrow */ {graffitiRgb(0xFFFFFF), graffitiRgb(0x4A4C4F), graffitiRgb(0x4A4C4F), graffitiRgb(0xD8DCDF), graffitiRgb(0xEEEEEE), graffitiRgb(0x8E9093), graffitiRgb(0x738C1A), graffitiRgb(0xF2760A), graffitiRgb(0x8A5AA6), graffitiRgb(0xC44040), graffitiRgb(0xE89A1A), graffitiRgb(0x4A4C4F), graffitiRgb(0x3A9AA0)},
    /* tomorrow_night */ {graffitiRgb(0x1F2123), graffitiRgb(0xC8CAC8), graffitiRgb(0xAEB0AE), graffitiRgb(0x383C40), graffitiRgb(0x282A2E), graffitiRgb(0x9A9C9C), graffitiRgb(0xBCC070), graffitiRgb(0xE0A070), graffitiRgb(0xB89AC0), graffitiRgb(0xD06A6A), graffitiRgb(0xEEC87A), graffitiRgb(0xC8CAC8), graffitiRgb(0x8ABEB8)},
    /* tomorrow_night_blue */ {graffitiRgb(0x00264A), graffitiRgb(0xF8F8F8), graffitiRgb(0xF0F0F0), graffitiRgb(0x1A4A80), graffitiRgb(0x002040), graffitiRgb(0x7088AA), graffitiRgb(0xD4F0A0), graffitiRgb(0xFFC8A0), graffitiRgb(0xE8BAFF), graffitiRgb(0xFF9EA8), graffitiRgb(0xFFEEB0), graffitiRgb(0xF8F8F8), graffitiRgb(0xA0EEEE)},
    /* tomorrow_night_bright */ {graffitiRgb(0x030303), graffitiRgb(0xE8E8E8), graffitiRgb(0xA0A0A0), graffitiRgb(0x3A3A3A), graffitiRgb(0x161616), graffitiRgb(0x989898), graffitiRgb(0xBCC840), graffitiRgb(0xE8903A), graffitiRgb(0xC09AD8), graffitiRgb(0xD85050), graffitiRgb(0xE8C850), graffitiRgb(0xE8E8E8), graffitiRgb(0x70C4C8)},
    /* tomorrow_night_eighties */ {graffitiRgb(0x2E2E2E), graffitiRgb(0xCECCC6), graffitiRgb(0xC8C8C8), graffitiRgb(0x4E4E4E), graffitiRgb(0x363636), graffitiRgb(0x9A9890), graffitiRgb(0x9ACA9A), graffitiRgb(0xF8A060), graffitiRgb(0xCC9ACC), graffitiRgb(0xF27A7A), graffitiRgb(0xFFCC70), graffitiRgb(0xCECCC6), graffitiRgb(0x70C8C8)},
    /* twilight */ {graffitiRgb(0x161616), graffitiRgb(0xF6F6F6), graffitiRgb(0xA6A6A6), graffitiRgb(0x383A3E), graffitiRgb(0x1E1E1E), graffitiRgb(0x6E6A68), graffitiRgb(0x90A86A), graffitiRgb(0xCE6A48), graffitiRgb(0xCEA468), graffitiRgb(0xA0A8C8), graffitiRgb(0xF8EEAA), graffitiRgb(0xD0D0D0), graffitiRgb(0x8AA8C0)},
    /* vibrant_ink */ {graffitiRgb(0x080808), graffitiRgb(0xFFFFFF), graffitiRgb(0xFFFFFF), graffitiRgb(0x5A6A90), graffitiRgb(0x141414), graffitiRgb(0x8C8C8C), graffitiRgb(0x6ADA40), graffitiRgb(0xFFEE90), graffitiRgb(0xFF7010), graffitiRgb(0xFFCC10), graffitiRgb(0x90B0FF), graffitiRgb(0xE8E8E8), graffitiRgb(0xA0E0A0)},
    /* xcode */ {graffitiRgb(0xFFFFFF), graffitiRgb(0x101010), graffitiRgb(0x000000), graffitiRgb(0xB4D4FA), graffitiRgb(0xF5F5F5), graffitiRgb(0x3A7A30), graffitiRgb(0xB8261A), graffitiRgb(0x2A1AC8), graffitiRgb(0x9A1A86), graffitiRgb(0x702C96), graffitiRgb(0x8C6420), graffitiRgb(0x202020), graffitiRgb(0x6A3A10)},
}};

} // namespace

// Maps a group to the field that holds its colour and returns that colour by value, so the caller
// may keep it after switching to another palette. Paper, caret, selection and margins have no
// group and can't be reached from here. The editor calls this once for each style number from 0 to
// 127 whenever it applies a theme with a lexer set, so it has to give a usable answer for every
// group it is handed.
QColor GraffitiPalette::ColorOf(GraffitiStyleGroup group) const
{
    // There is no default label on purpose of use: with the usual switch warnings on, a compiler
    // can then point out a group that was added to the enum but not here. A new group needs its
    // enumerator, a field in the struct, a case here and a value in every row of the table.
    switch (group) {
    case GraffitiStyleGroup::Text: return text;
    // This field does more than colour comments: the editor also uses it for the margins'
    // foreground and for the indentation guides, so changing it in a row changes those as well.
    case GraffitiStyleGroup::Comment: return comment;
    case GraffitiStyleGroup::String: return string;
    // A group may share its colour with plain text. In the eclipse row both number and text are
    // 0x101010, so numbers there look like ordinary text.
    case GraffitiStyleGroup::Number: return number;
    case GraffitiStyleGroup::Keyword: return keyword;
    case GraffitiStyleGroup::Tag: return tag;
    case GraffitiStyleGroup::Attribute: return attribute;
    // The field ends in an underscore because operator is a reserved word in C++.
    case GraffitiStyleGroup::Operator: return operator_;
    case GraffitiStyleGroup::Preprocessor: return preprocessor;
    }
    // Reached only when the value matches none of the cases, which an enum class allows through a
    // cast from an integer. Such a style is drawn as plain text, and the function still returns a
    // colour on every path.
    return text;
}

// Turns a plain int into a row of the table. The number may be one that no theme has, since the
// editor stores whatever it is given, so callers must test the result before using it. On nullptr
// the editor's SetTheme keeps the palette it had, and the colours stay as they were.
const GraffitiPalette* GraffitiPaletteOf(int theme)
{
    // Both ends are checked while the number is still signed, because the array's operator[] does
    // no range check of its own. Zero is the first valid theme and kGraffitiThemeCount is already
    // one past the last. A negative number has to be stopped before the cast below, where -1 would
    // turn into the largest std::size_t.
    if (theme < 0 || theme >= kGraffitiThemeCount)
        return nullptr;
    // The cast keeps the value, which is known by now to be zero or more. Theme 0 gives the
    // ambiance row and theme 2 the chrome row, so inserting a row in the middle would shift the
    // number of each one after it. The pointer refers to the table itself: the caller doesn't own
    // it and may hold it between calls, as the editor does in palette_.
    return &kGraffitiPalettes[std::size_t(theme)];
}

} // namespace kits
