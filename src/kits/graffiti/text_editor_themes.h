#pragma once

#include "kits/graffiti/graffiti_modes.h"

#include <QString>

#include <array>
#include <optional>

// The theme preference's names ("SolarizedDark"), in the syntax editor's
// theme order: a name's index is its theme number.
const std::array<QString, kits::kGraffitiThemeCount>& TextEditorThemeNames();

// The theme the editors are designed with: a new editor keeps it while the
// preference names no theme, as on a fresh home.
inline constexpr int kTextEditorDesignTheme = int(kits::GraffitiTheme::xcode);

// The syntax editor's theme number for a theme preference, compared without
// regard to case; none for any other text, which leaves the theme as it is.
std::optional<int> TextEditorThemeForName(const QString& name);
