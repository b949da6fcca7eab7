#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

// "Today", "Yesterday", "Two Days ago" or "Three Days ago" for a day that many
// calendar days before today; empty for any other day.
QString Dates_RecentDayWord(const QDate& day, const QDate& today);

// The modification text of a file row: "Today", "Yesterday", "Two Days ago"
// or "Three Days ago" for those calendar days before now, else the date in the
// form of the language code (Japanese, Chinese and Korean year-month-day
// forms, the short date for "RU", the abbreviated date otherwise); then ", "
// and the short time. An unknown (invalid) date has the empty text.
QString Dates_FileDateText(const QDateTime& modified, const QDateTime& now, const QString& languageCode);
