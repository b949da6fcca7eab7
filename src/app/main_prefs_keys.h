#pragma once

#include "app/main.h"
#include "app/preferences_format.h"

#include <QStringView>

#include <span>
#include <variant>

// Where the value of one key of the preferences file lives: a property of the
// application object, or one of the review-state values.
using PrefsField = std::variant<qint64 Main::*, QString Main::*, qint64*, bool*, QString*>;

struct PrefsKey {
    QStringView key; // including its "="
    PrefsForm form;
    PrefsField field;
};

// The 56 keys in the order they are written and matched. The first is
// "FileVersion=", whose value on reading is only the version read.
std::span<const PrefsKey> Prefs_Keys();
// The keys of the first-run file, in its order.
std::span<const QStringView> Prefs_FirstRunKeys();

inline constexpr QStringView kKeyFileVersion = u"FileVersion=";
inline constexpr QStringView kKeyFavorite = u"\\FileLocalListFavorites=";
inline constexpr QStringView kKeyRecentLocation = u"\\Recent_Location=";

// Writes the line of entry with the value it carries in app.
void Prefs_WriteKey(PreferencesWriter& out, const PrefsKey& entry, const Main& app);
// Stores value, read in the entry's form, where the entry's value lives.
void Prefs_ReadKey(const PrefsKey& entry, Main& app, const QString& value);
