#include "recording_handler.h"

#include <algorithm>

namespace twtest {

namespace {
QString Escaped(QString text)
{
    text.replace(QLatin1Char('\r'), QLatin1String("\\r"));
    text.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    return text;
}
} // namespace

RecordingHandler::RecordingHandler()
    : FTP_InterfaceHandler(AllEvents())
{
}

void RecordingHandler::add(FTP_Event event, QStringList args)
{
    for (QString& a : args)
        a = Escaped(a);
    records_.append({event, args});
    if (onEvent) {
        const Record record = records_.constLast();
        onEvent(record);
    }
}

QStringList RecordingHandler::lines() const
{
    QStringList out;
    for (const Record& r : records_)
        out.append(r.args.isEmpty()
                ? FTP_EventName(r.event)
                : FTP_EventName(r.event) + QStringLiteral(": ") + r.args.join(QStringLiteral(" | ")));
    return out;
}

QStringList RecordingHandler::lines(std::initializer_list<FTP_Event> only) const
{
    QStringList out;
    const QStringList all = lines();
    for (int i = 0; i < records_.size(); ++i) {
        if (std::find(only.begin(), only.end(), records_.at(i).event) != only.end())
            out.append(all.at(i));
    }
    return out;
}

QStringList RecordingHandler::linesExcept(std::initializer_list<FTP_Event> skip) const
{
    QStringList out;
    const QStringList all = lines();
    for (int i = 0; i < records_.size(); ++i) {
        if (std::find(skip.begin(), skip.end(), records_.at(i).event) == skip.end())
            out.append(all.at(i));
    }
    return out;
}

int RecordingHandler::count(FTP_Event event) const
{
    return int(std::count_if(records_.begin(), records_.end(), [event](const Record& r) { return r.event == event; }));
}

QStringList RecordingHandler::sentLogCopies() const
{
    return rawSent_;
}

QString RecordingHandler::lastArgs(FTP_Event event) const
{
    for (auto it = records_.rbegin(); it != records_.rend(); ++it) {
        if (it->event == event)
            return it->args.join(QStringLiteral(" | "));
    }
    return {};
}

void RecordingHandler::Send_DataTransferProgress(
    const QString& name, qint64 bytes, qint64 size, const QString& task, qint64 row, qint64 position, qint64 count)
{
    add(FTP_Event::DataTransferProgress,
        {name, QString::number(bytes), QString::number(size), task, QString::number(row), QString::number(position),
            QString::number(count)});
}

void RecordingHandler::Send_DataTransferComplete()
{
    add(FTP_Event::DataTransferComplete, {});
}

void RecordingHandler::Send_DataTransferResponse(const QString& line)
{
    add(FTP_Event::DataTransferResponse, {line});
}

void RecordingHandler::Send_DataTransferError(qint64 code)
{
    add(FTP_Event::DataTransferError, {QString::number(code)});
}

void RecordingHandler::Send_CommandSent(const QString& text, const QString& stage)
{
    rawSent_.append(text);
    add(FTP_Event::CommandSent, {text, stage});
}

void RecordingHandler::Send_CurrentPathUpdated(const QString& path)
{
    add(FTP_Event::CurrentPathUpdated, {path});
}

void RecordingHandler::Send_ServerResponse(const QString& text, const QString& stage)
{
    add(FTP_Event::ServerResponse, {text, stage});
}

void RecordingHandler::Send_ServiceDisconnected(qint64 row)
{
    add(FTP_Event::ServiceDisconnected, {QString::number(row)});
}

void RecordingHandler::Send_ServiceReady()
{
    add(FTP_Event::ServiceReady, {});
}

void RecordingHandler::Send_FileUploadAccepted(const tw::FolderItem& file)
{
    add(FTP_Event::FileUploadAccepted, {(file.IsNull() ? QStringLiteral("<none>") : file.NativePath())});
}

void RecordingHandler::Send_CommandError(qint64 code, const QString& text)
{
    add(FTP_Event::CommandError, {QString::number(code), text});
}

void RecordingHandler::Send_CommandResponse(const QString& text)
{
    add(FTP_Event::CommandResponse, {text});
}

void RecordingHandler::Send_ServiceConnected(const FTP_ServerPtr& server)
{
    add(FTP_Event::ServiceConnected, {(server ? server->Name : QStringLiteral("<none>"))});
}

void RecordingHandler::Send_FileUploadInitiated(const tw::FolderItem& file, qint64 row)
{
    add(FTP_Event::FileUploadInitiated,
        {(file.IsNull() ? QStringLiteral("<none>") : file.NativePath()), QString::number(row)});
}

void RecordingHandler::Send_UploadProcessInitiated()
{
    add(FTP_Event::UploadProcessInitiated, {});
}

void RecordingHandler::Send_UploadProcessComplete(bool success)
{
    add(FTP_Event::UploadProcessComplete, {QString::fromLatin1(success ? "true" : "false")});
}

void RecordingHandler::Send_FileUploadComplete(
    const tw::FolderItem& file, const QString& path, bool success, const QString& error, const FTP_Window& editor)
{
    add(FTP_Event::FileUploadComplete,
        {(file.IsNull() ? QStringLiteral("<none>") : file.NativePath()), path,
            QString::fromLatin1(success ? "true" : "false"), error,
            (editor.IsNull() ? QStringLiteral("<none>") : QStringLiteral("<window>"))});
}

qint64 RecordingHandler::Send_FileUploadOverwrite(const tw::FolderItem& file)
{
    add(FTP_Event::FileUploadOverwrite, {(file.IsNull() ? QStringLiteral("<none>") : file.NativePath())});
    return overwriteAnswer;
}

void RecordingHandler::Send_DirectoryListItem(const FTP_DirectoryItemPtr& item)
{
    add(FTP_Event::DirectoryListItem, {(item ? item->Name : QStringLiteral("<none>"))});
}

void RecordingHandler::Send_DirectoryListComplete()
{
    add(FTP_Event::DirectoryListComplete, {});
}

void RecordingHandler::Send_DirectoryListInitiated()
{
    add(FTP_Event::DirectoryListInitiated, {});
}

void RecordingHandler::Send_DeletionProcessInitiated()
{
    add(FTP_Event::DeletionProcessInitiated, {});
}

void RecordingHandler::Send_DeletionProcessComplete()
{
    add(FTP_Event::DeletionProcessComplete, {});
}

void RecordingHandler::Send_DownloadProcessInitiated()
{
    add(FTP_Event::DownloadProcessInitiated, {});
}

void RecordingHandler::Send_FileDownloadInitiated(const QString& name, qint64 size)
{
    add(FTP_Event::FileDownloadInitiated, {name, QString::number(size)});
}

void RecordingHandler::Send_FileDownloadComplete(
    const QString& name, const QString& path, const tw::FolderItem& file, bool success)
{
    add(FTP_Event::FileDownloadComplete,
        {name, path, (file.IsNull() ? QStringLiteral("<none>") : file.NativePath()),
            QString::fromLatin1(success ? "true" : "false")});
}

void RecordingHandler::Send_DownloadProcessComplete(bool success)
{
    add(FTP_Event::DownloadProcessComplete, {QString::fromLatin1(success ? "true" : "false")});
}

void RecordingHandler::Send_FileDownloadAccepted(const QString& name)
{
    add(FTP_Event::FileDownloadAccepted, {name});
}

void RecordingHandler::Send_FileRenamingComplete(
    const QString& oldName, const QString& newName, qint64 index, const FTP_Window& caller)
{
    add(FTP_Event::FileRenamingComplete,
        {oldName, newName, QString::number(index),
            (caller.IsNull() ? QStringLiteral("<none>") : QStringLiteral("<window>"))});
}

bool RecordingHandler::Send_FileRenamingOverwrite(
    const QString& oldName, const QString& newName, qint64 index, const FTP_Window& caller)
{
    add(FTP_Event::FileRenamingOverwrite,
        {oldName, newName, QString::number(index),
            (caller.IsNull() ? QStringLiteral("<none>") : QStringLiteral("<window>"))});
    return renameAnswer;
}

void RecordingHandler::Send_FileRenamingCancelled(
    const QString& oldName, const QString& newName, qint64 index, const FTP_Window& caller)
{
    add(FTP_Event::FileRenamingCancelled,
        {oldName, newName, QString::number(index),
            (caller.IsNull() ? QStringLiteral("<none>") : QStringLiteral("<window>"))});
}

void RecordingHandler::Send_BatchProcessInitiated(const QString& changes)
{
    add(FTP_Event::BatchProcessInitiated, {changes});
}

void RecordingHandler::Send_BatchProcessComplete()
{
    add(FTP_Event::BatchProcessComplete, {});
}

void RecordingHandler::Send_FileBatchProcessInitiated(const QString& name, const QString& changes)
{
    add(FTP_Event::FileBatchProcessInitiated, {name, changes});
}

void RecordingHandler::Send_FileBatchProcessComplete(
    const QString& changes, const QString& name, bool folder, const QString& path, bool success)
{
    add(FTP_Event::FileBatchProcessComplete,
        {changes, name, QString::fromLatin1(folder ? "true" : "false"), path,
            QString::fromLatin1(success ? "true" : "false")});
}

void RecordingHandler::Send_FileDeletionInitiated(const QString& name)
{
    add(FTP_Event::FileDeletionInitiated, {name});
}

void RecordingHandler::Send_FileDeletionComplete(const QString& name)
{
    add(FTP_Event::FileDeletionComplete, {name});
}

void RecordingHandler::Send_DirectoryCreationComplete(const QString& name)
{
    add(FTP_Event::DirectoryCreationComplete, {name});
}

void RecordingHandler::Send_SocketError(qint64 code)
{
    add(FTP_Event::SocketError, {QString::number(code)});
}

void RecordingHandler::Send_FolderSizeComplete(qint64 size, const FTP_Window& caller, qint64 index)
{
    add(FTP_Event::FolderSizeComplete,
        {QString::number(size), (caller.IsNull() ? QStringLiteral("<none>") : QStringLiteral("<window>")),
            QString::number(index)});
}

void RecordingHandler::Send_FolderSizeError(const FTP_Window& caller, qint64 index)
{
    add(FTP_Event::FolderSizeError,
        {(caller.IsNull() ? QStringLiteral("<none>") : QStringLiteral("<window>")), QString::number(index)});
}

void RecordingHandler::Send_UploadProcessCancelled()
{
    add(FTP_Event::UploadProcessCancelled, {});
}

void RecordingHandler::Send_FileUploadCancelled(const tw::FolderItem& file, const QString& path)
{
    add(FTP_Event::FileUploadCancelled, {(file.IsNull() ? QStringLiteral("<none>") : file.NativePath()), path});
}

void RecordingHandler::Send_FileDeletionError(const QString& name, const QString& text)
{
    add(FTP_Event::FileDeletionError, {name, text});
}

void RecordingHandler::Send_HomeDirectoryFound(
    const QString& serverUserRootPath, const QString& pathPartRemoved, const QString& pathBeforeSettingInitialPath)
{
    add(FTP_Event::HomeDirectoryFound, {serverUserRootPath, pathPartRemoved, pathBeforeSettingInitialPath});
}

QString RecordingHandler::Send_TransferType()
{
    add(FTP_Event::TransferType, {});
    return transferTypeAnswer;
}

void RecordingHandler::Send_DownloadProcessCancelled()
{
    add(FTP_Event::DownloadProcessCancelled, {});
}

void RecordingHandler::Send_FileRenamingError(const QString& oldName, const QString& text, const FTP_Window& caller)
{
    add(FTP_Event::FileRenamingError,
        {oldName, text, (caller.IsNull() ? QStringLiteral("<none>") : QStringLiteral("<window>"))});
}

void RecordingHandler::Send_BatchProcessCancelled()
{
    add(FTP_Event::BatchProcessCancelled, {});
}

void RecordingHandler::Send_DeletionProcessCancelled()
{
    add(FTP_Event::DeletionProcessCancelled, {});
}

void RecordingHandler::Send_FolderSizeCancelled(const FTP_Window& caller)
{
    add(FTP_Event::FolderSizeCancelled, {(caller.IsNull() ? QStringLiteral("<none>") : QStringLiteral("<window>"))});
}

void RecordingHandler::Send_FolderSizeInitiated()
{
    add(FTP_Event::FolderSizeInitiated, {});
}

void RecordingHandler::Send_DirectoryCreationError(const QString& name, const QString& text)
{
    add(FTP_Event::DirectoryCreationError, {name, text});
}

void RecordingHandler::Send_DirectoryCreationInitiated(const QString& name)
{
    add(FTP_Event::DirectoryCreationInitiated, {name});
}

qint64 RecordingHandler::Send_FileDownloadOverwrite(const tw::FolderItem& file)
{
    add(FTP_Event::FileDownloadOverwrite, {(file.IsNull() ? QStringLiteral("<none>") : file.NativePath())});
    return overwriteAnswer;
}

FTP_Window RecordingHandler::Send_FileOpen(const QString& name, const QString& path, const tw::FolderItem& file)
{
    add(FTP_Event::FileOpen, {name, path, (file.IsNull() ? QStringLiteral("<none>") : file.NativePath())});
    return {};
}

void RecordingHandler::Send_FileRenamingInitiated(
    const QString& oldName, const QString& newName, qint64 index, const FTP_Window& caller)
{
    add(FTP_Event::FileRenamingInitiated,
        {oldName, newName, QString::number(index),
            (caller.IsNull() ? QStringLiteral("<none>") : QStringLiteral("<window>"))});
}

void RecordingHandler::Send_ServiceLoginError(const QString& text, const QString& stage, const QString& initialPath)
{
    add(FTP_Event::ServiceLoginError, {text, stage, initialPath});
}

void RecordingHandler::Send_FileDownloadSkipped(const QString& name)
{
    add(FTP_Event::FileDownloadSkipped, {name});
}

} // namespace twtest
