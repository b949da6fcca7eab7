#pragma once

#include "framework/core/folder_item.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

// The line format of "Preferences.ini": UTF-8 without a byte-order mark, each
// line the key (ending in "="), one TAB and the value, ended by CR LF.

inline constexpr QStringView kPreferencesFileName = u"Preferences.ini";
inline constexpr QStringView kAccountsFileName = u"Accounts.ini";

// The text-file extensions a fresh start uses: 116 entries, 501 characters.
QString Prefs_DefaultTextFileExtensions();
inline constexpr QStringView kImageFileExtensions = u"jpg,jpeg,gif,png,tif,tiff,bmp";
inline constexpr QStringView kDefaultTextEditorTheme = u"VibrantInk";
inline constexpr QStringView kDefaultTaskCompleteSound = u"Default";

enum class PrefsForm { Integer, Flag, Text, Base64 };

// Collects the lines of a preferences file. A text value holding CR or LF
// cannot be stored in this format (its second half would be read as a line
// of its own, possibly another key), so such a line is left out.
class PreferencesWriter {
public:
    void Integer(QStringView key, qint64 value);
    void Flag(QStringView key, bool value);
    // Returns false when the value was left out.
    bool Text(QStringView key, const QString& value);
    void Base64(QStringView key, const QString& value);

    const QByteArray& Bytes() const { return bytes_; }

private:
    void Line(QStringView key, const QString& value);
    QByteArray bytes_;
};

// Whether text can stand as a value without breaking its line.
bool Prefs_FitsOnOneLine(const QString& text);

// The lines of a file's content: a line ends at CR LF, LF or CR. Content that
// is not valid UTF-8 is read with replacement characters; a leading byte-order
// mark is dropped.
QStringList Prefs_SplitLines(const QByteArray& content);

// The key of a line: the text before its first TAB, or the whole line.
QString Prefs_LineKey(const QString& line);
// The value of a line: between its first TAB and the next TAB or the end.
QString Prefs_LineValue(const QString& line);

// The integer at the start of value (optional sign, digits, a fraction dropped
// toward zero); 0 when value does not begin with a number that fits.
qint64 Prefs_IntegerValue(QStringView value);
QString Prefs_Base64Value(const QString& value);

// Replaces file with content through a temporary file renamed into place, so
// the previous file stays whole when writing fails. Throws tw::IOException.
void Prefs_WriteFileAtomically(const tw::FolderItem& file, const QByteArray& content);
// The whole content of file. Throws tw::IOException when it cannot be read.
QByteArray Prefs_ReadFile(const tw::FolderItem& file);
