// The connection log: what the window's connections exchange, shown in the
// log window and kept in one file per connection and day.

#include "mainwindow/layout/dlg_main.h"

#include "app/main.h"
#include "framework/core/clock.h"
#include "mainwindow/servers/log/connection_log_text.h"
#include "mainwindow/servers/log/dlg_log.h"

#include <limits>

void Dlg_Main::Interface_UpdateLog(const QString& text, const QString&, bool)
{
    Interface_AppendLog(text, Status_ConnectionID);
}

void Dlg_Main::Interface_UpdateLog(const QString& text, const QString&, bool, const FTP_CommandSocket* connection)
{
    Interface_AppendLog(text, connectionNumbers_.value(connection, Status_ConnectionID));
}

// Each line is an entry of its own, so none runs into the next and each in
// the file has its date and time.
void Dlg_Main::Interface_AppendLog(const QString& text, qint64 connectionNumber)
{
    tw::TextArea* const shown = Status_Window_Log && Dialog_Log ? Dialog_Log->ED_Log().get() : nullptr;
    ConnectionLog_ForEachLine(text, [&](QStringView line) {
        if (shown) {
            shown->AppendText(line);
            shown->AppendText(u"\n");
        }
        Log_ConnectionTo(line, "\n", 0, connectionNumber);
    });
}

// A counter that started again (its preferences file gone) would give a new
// connection the number, and the file, of an earlier one of the same day.
qint64 Dlg_Main::Log_NewConnectionNumber(qint64 counter) const
{
    const tw::FolderItem folder = App().Folder_ConnectionLogs;
    const QDate today = tw::Clock_Now().date();
    const auto taken = [&](qint64 number) {
        const tw::FolderItem file = folder ? folder.Child(ConnectionLog_FileName(number, today)) : tw::FolderItem();
        return file && file.Exists();
    };
    qint64 number = counter;
    do {
        number = number < std::numeric_limits<qint64>::max() ? number + 1 : 1;
    } while (taken(number));
    return number;
}

void Dlg_Main::Log_Connection(const QString& text, qint64 kind)
{
    Log_ConnectionTo(text, {}, kind, Status_ConnectionID);
}

void Dlg_Main::Log_ConnectionTo(QStringView text, QByteArrayView end, qint64 kind, qint64 connectionNumber)
{
    const QDateTime now = logClock_.Now();
    if (logStamp_.second != logClock_.Second() || logStamp_.kind != kind)
        logStamp_ = {logClock_.Second(), kind, ConnectionLog_Stamp(kind, now).toUtf8()};
    const tw::FolderItem folder = App().Folder_ConnectionLogs;
    if (!folder)
        return;
    // The name is worked out again when the connection, the day or the folder changes.
    ConnectionLogFileOfDay& last = logFileOfDay_;
    if (last.number != connectionNumber || last.day != now.date() || last.folder != folder.NativePath()) {
        last = {connectionNumber, now.date(), folder.NativePath(),
                folder.Child(ConnectionLog_FileName(connectionNumber, now.date()))};
    }
    if (!last.file)
        return;
    ConnectionLogFile = last.file;
    connectionLog_.Append(connectionNumber, last.file, logStamp_.bytes, text, end);
}

void Dlg_Main::Log_FlushFiles()
{
    connectionLog_.Flush();
}

void Dlg_Main::Log_CloseFileOf(const FTP_CommandSocket* connection)
{
    connectionLog_.Close(connectionNumbers_.value(connection, Status_ConnectionID));
}

// The entry is lost; the engine's work goes on. Each file is reported once.
void Dlg_Main::Log_ReportUnwritable(const QString& fileName, const QString& reason)
{
    if (unwritableLogs_.contains(fileName))
        return;
    unwritableLogs_.insert(fileName);
    App().Log_Exception(QStringLiteral("[Dlg_Main] Log_Connection (method)"),
                        QStringLiteral("cannot write the connection log \"%1\": %2").arg(fileName, reason));
}
