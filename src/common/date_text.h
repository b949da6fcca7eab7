#pragma once

#include <QDateTime>
#include <QString>

// The modification text of a file row: "Today", "Yesterday", "Two Days ago"
// or "Three Days ago" for those calendar days before now, else the date in the
// form of the language code (Japanese, Chinese and Korean year-month-day
// forms, the short date for "RU", the abbreviated date otherwise); then ", "
// and the short time.
QString Dates_FileDateText(const QDateTime& modified, const QDateTime& now, const QString& languageCode);
