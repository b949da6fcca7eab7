/*
 * Appends one time-stamped line per reported exception to a file named after the day, and copies
 * the report to the system log. ErrorLog_Write derives both the file name and the entry from a
 * single clock reading, so an entry made around midnight cannot land in the wrong day's file.
 * Trouble opening or writing the file goes to the system log, while a tw::FiveKinds exception goes
 * to the fallback alert, or to standard error if none is installed.
 */
#include "app/error_log.h"

#include "framework/core/clock.h"
#include "framework/core/exceptions.h"
#include "framework/core/system_log.h"

#include <QFile>

#include <cstdio>

namespace {

ErrorLogAlert& fallbackAlert()
{
    static ErrorLogAlert alert;
    return alert;
}

void showFallbackAlert(const QString& text)
{
    if (fallbackAlert())
        fallbackAlert()(text);
    else
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
}

QString twoDigits(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

void appendLine(const tw::FolderItem& file, const QString& line)
{
    QFile out(file.NativePath());
    if (!out.open(QIODevice::WriteOnly | QIODevice::Append)) {
        tw::SystemLog_Write(QStringLiteral("Cannot open the error log ") + out.fileName() + QStringLiteral(": ")
                            + out.errorString());
        return;
    }
    const QByteArray bytes = (line + QStringLiteral("\r\n")).toUtf8();
    // QFile buffers its output, so a full disk may show only at the flush; a short write counts as
    // a failure too.
    if (out.write(bytes) != bytes.size() || !out.flush())
        tw::SystemLog_Write(QStringLiteral("Cannot write the error log ") + out.fileName() + QStringLiteral(": ")
                            + out.errorString());
}

} // namespace

QString ErrorLog_FileName(const QDate& day, const QLocale& locale)
{
    QString date = locale.toString(day, QLocale::ShortFormat);
    // A slash would be taken as a folder separator, so a short date of 3/7/24 becomes 3-7-24.
    date.replace(u'/', u'-');
    return QStringLiteral("Error Log ") + date + QStringLiteral(".txt");
}

QString ErrorLog_EntryLine(const QDateTime& at, const QString& location, const QString& kind)
{
    const QDate d = at.date();
    const QTime t = at.time();
    // 7 March at 9:05:02 gives "3/7 09:05:02 location - kind".
    return QString::number(d.month()) + u'/' + QString::number(d.day()) + u' ' + twoDigits(t.hour()) + u':'
           + twoDigits(t.minute()) + u':' + twoDigits(t.second()) + u' ' + location + QStringLiteral(" - ") + kind;
}

void ErrorLog_Write(const tw::FolderItem& errorLogs, const QString& location, const QString& kind)
{
    // Shared by all calls, so a report raised while another is being written takes the short way
    // out below instead of recursing.
    static bool writing = false;
    const QString report = QStringLiteral("*** EXCEPTION - ") + location + QStringLiteral(" - ") + kind;
    if (writing) {
        tw::SystemLog_Write(report);
        return;
    }
    writing = true;
    // Clears the flag on every way out, exceptions included; if it stayed set, later reports would
    // never reach the file.
    const struct Release {
        ~Release() { writing = false; }
    } release;
    try {
        const QDateTime now = tw::Clock_Now();
        const tw::FolderItem file = errorLogs.Child(ErrorLog_FileName(now.date()));
        if (file)
            appendLine(file, ErrorLog_EntryLine(now, location, kind));
        tw::SystemLog_Write(report);
    } catch (const tw::FiveKinds& e) {
        // The kind shown is that of the log's own failure, not of the report being written.
        showFallbackAlert(QStringLiteral("[Main] Log_Exception (method) ") + e.Kind() + u'.');
    } catch (const std::exception& e) {
        tw::SystemLog_Write(QStringLiteral("Error log failure: ") + QString::fromLocal8Bit(e.what()));
    }
}

void ErrorLog_SetFallbackAlert(ErrorLogAlert alert)
{
    fallbackAlert() = std::move(alert);
}
