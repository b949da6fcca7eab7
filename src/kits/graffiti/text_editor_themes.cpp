/*
 * Turns theme names into theme numbers by their place in one fixed array, so a name inserted or
 * moved changes the number of those after it.
 */
#include "kits/graffiti/text_editor_themes.h"

const std::array<QString, kits::kGraffitiThemeCount>& TextEditorThemeNames()
{
    // Ambiance is 0, Chaos 1, Chrome 2. Too many names would not compile, but too few would leave
    // empty strings at the end.
    static const std::array<QString, kits::kGraffitiThemeCount> names{
        "Ambiance", "Chaos", "Chrome", "Clouds", "CloudsMidnight", "Cobalt", "CrimsonEditor", "Dawn",
        "Dreamweaver", "Eclipse", "GitHub", "IdleFingers", "iPlastic", "Katzenmilch", "KRTheme", "Kuroir",
        "Merbivore", "MerbivoreSoft", "MonoIndustrial", "Monokai", "PastelOnDark", "SolarizedDark",
        "SolarizedLight", "SQLServer", "Terminal", "TextMate", "Tomorrow", "TomorrowNight",
        "TomorrowNightBlue", "TomorrowNightBright", "TomorrowNightEighties", "Twilight", "VibrantInk", "XCode"};
    return names;
}

std::optional<int> TextEditorThemeForName(const QString& name)
{
    const auto& names = TextEditorThemeNames();
    for (std::size_t theme = 0; theme < names.size(); ++theme) {
        // The whole name must match: "chrome" gives 2, "chro" gives none.
        if (name.compare(names[theme], Qt::CaseInsensitive) == 0)
            return int(theme);
    }
    return std::nullopt;
}
