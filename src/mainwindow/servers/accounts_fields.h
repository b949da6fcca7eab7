#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

// The forms of the fields of one line of "Accounts.ini": 13 fields joined by
// TAB, the saved paths as Base64, the date in the SQL form.

inline constexpr int kAccountsFieldCount = 13;

// The 13 fields of a line: later ones dropped, missing ones empty.
QStringList Accounts_Fields(const QString& line);
// Field 13 of a line.
QString Accounts_LineID(const QString& line);

// A field cannot hold TAB, CR or LF: they would split the line.
QString Accounts_StripBreaks(const QString& text);
// A password travels to the secret store, so it keeps its TABs.
QString Accounts_StripLineEnds(const QString& text);

// The whole number a field starts with, a fraction cut toward zero; else 0.
qint64 Accounts_ReadPort(QStringView field);
// 1, 2 and 3 by numeric value ("2.0" is 2); anything else 0.
qint64 Accounts_ReadProtocol(QStringView field);
// True only for exactly "1".
bool Accounts_ReadFlag(QStringView field);
QString Accounts_WriteFlag(bool flag);

// The TAB-joined saved paths; an empty text for an empty or invalid field.
QString Accounts_ReadPaths(QStringView field);
// Base64 of the UTF-8 TAB-joined paths; empty for no paths.
QString Accounts_WritePaths(const QStringList& paths);

// "yyyy-MM-dd HH:mm:ss" in local time; nothing when the text is no such date.
std::optional<QDateTime> Accounts_ReadDate(QStringView field);
QString Accounts_WriteDate(const QDateTime& date);
