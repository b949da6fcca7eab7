#pragma once

#include <QString>

#include <optional>

// The syntax editor's theme number for a theme preference ("SolarizedDark",
// compared without regard to case); none for any other text, which leaves the
// theme as it is.
std::optional<int> TextEditorThemeForName(const QString& name);
