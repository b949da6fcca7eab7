#pragma once

#include <QString>
#include <QStringList>

// Text helpers, mostly for paths. Characters of a set are matched without
// regard to letter case, as the other text comparisons of the program are.

// Puts a backslash before each of . | * ? + ( ) { } [ ] ^ $ and the backslash,
// so that the text matches literally in a regular expression.
QString Strings_EscapeRegEx(const QString& text);

// Shortens every run of one character of the set to that one character:
// with "/", "a//b///c" gives "a/b/c".
QString Strings_CollapseRepeats(const QString& text, const QString& characters);

// The text without the characters of the set at both ends; the empty text when
// it holds nothing else. Characters inside stay.
QString Strings_TrimChars(const QString& text, const QString& characters);

// The text without suffix at its end (compared without regard to case);
// unchanged when it does not end with it or the suffix is empty.
QString Strings_RemoveSuffix(const QString& text, const QString& suffix);

// Sorts ascending, ignoring case; texts equal but for case keep their order.
void Strings_SortIgnoringCase(QStringList& texts);
