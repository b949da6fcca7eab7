/*
 * Looks up a theme preference in a fixed list of names and returns its position as the theme
 * number. The order of the list is therefore its meaning: "chrome" matches the third name and
 * gives 2, and moving a name changes the numbers of its neighbours.
 */
#include "mainwindow/remote/text_editor_theme_table.h"

#include "kits/graffiti/graffiti_modes.h"

#include <array>

namespace {

// The preference's names in the kit's theme order.
const std::array<QString, kits::kGraffitiThemeCount> kTextEditorThemeNames{
    "Ambiance", "Chaos", "Chrome", "Clouds", "CloudsMidnight", "Cobalt", "CrimsonEditor", "Dawn",
    "Dreamweaver", "Eclipse", "GitHub", "IdleFingers", "iPlastic", "Katzenmilch", "KRTheme", "Kuroir",
    "Merbivore", "MerbivoreSoft", "MonoIndustrial", "Monokai", "PastelOnDark", "SolarizedDark",
    "SolarizedLight", "SQLServer", "Terminal", "TextMate", "Tomorrow", "TomorrowNight",
    "TomorrowNightBlue", "TomorrowNightBright", "TomorrowNightEighties", "Twilight", "VibrantInk", "XCode"};

} // namespace

std::optional<int> TextEditorThemeForName(const QString& name)
{
    for (std::size_t theme = 0; theme < kTextEditorThemeNames.size(); ++theme) {
        if (name.compare(kTextEditorThemeNames[theme], Qt::CaseInsensitive) == 0)
            return int(theme);
    }
    // No number could stand for "not found" here, since 0 is already "Ambiance".
    return std::nullopt;
}
