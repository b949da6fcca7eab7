#pragma once

#include "framework/core/folder_item.h"

#include <QDateTime>
#include <QLocale>
#include <QString>

#include <functional>

// The daily error log: one UTF-8 file per day in the "Error Logs" folder, one
// CR LF terminated line per report, and a copy of each report in the system log.

// "Error Log " + the locale's short date of day with every "/" made "-" + ".txt".
QString ErrorLog_FileName(const QDate& day, const QLocale& locale = QLocale::system());

// "M/D hh:mm:ss location - kind", month and day unpadded, the time padded.
QString ErrorLog_EntryLine(const QDateTime& at, const QString& location, const QString& kind);

// Appends one entry for now to the day's file in errorLogs and reports it to the
// system log. A nil errorLogs folder is a failure of the log itself: it shows the
// fallback alert and writes nothing. A file that cannot be written is reported to
// the system log only. Never throws, and a report made while one is being
// written (from inside the fallback alert, say) goes to the system log only.
void ErrorLog_Write(const tw::FolderItem& errorLogs, const QString& location, const QString& kind);

// The plain modal message box shown when the log itself fails. Until the window
// layer installs one, the text goes to standard error.
using ErrorLogAlert = std::function<void(const QString& text)>;
void ErrorLog_SetFallbackAlert(ErrorLogAlert alert);
