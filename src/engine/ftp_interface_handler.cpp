#include "engine/ftp_interface_handler.h"

#include <QStringList>

namespace {

const QStringList& EventNames()
{
    static const QStringList names = {
        QStringLiteral("DataTransferProgress"),
        QStringLiteral("DataTransferComplete"),
        QStringLiteral("DataTransferResponse"),
        QStringLiteral("DataTransferError"),
        QStringLiteral("CommandSent"),
        QStringLiteral("CurrentPathUpdated"),
        QStringLiteral("ServerResponse"),
        QStringLiteral("ServiceDisconnected"),
        QStringLiteral("ServiceReady"),
        QStringLiteral("FileUploadAccepted"),
        QStringLiteral("CommandError"),
        QStringLiteral("CommandResponse"),
        QStringLiteral("ServiceConnected"),
        QStringLiteral("FileUploadInitiated"),
        QStringLiteral("UploadProcessInitiated"),
        QStringLiteral("UploadProcessComplete"),
        QStringLiteral("FileUploadComplete"),
        QStringLiteral("FileUploadOverwrite"),
        QStringLiteral("DirectoryListItem"),
        QStringLiteral("DirectoryListComplete"),
        QStringLiteral("DirectoryListInitiated"),
        QStringLiteral("DeletionProcessInitiated"),
        QStringLiteral("DeletionProcessComplete"),
        QStringLiteral("DownloadProcessInitiated"),
        QStringLiteral("FileDownloadInitiated"),
        QStringLiteral("FileDownloadComplete"),
        QStringLiteral("DownloadProcessComplete"),
        QStringLiteral("FileDownloadAccepted"),
        QStringLiteral("FileRenamingComplete"),
        QStringLiteral("FileRenamingOverwrite"),
        QStringLiteral("FileRenamingCancelled"),
        QStringLiteral("BatchProcessInitiated"),
        QStringLiteral("BatchProcessComplete"),
        QStringLiteral("FileBatchProcessInitiated"),
        QStringLiteral("FileBatchProcessComplete"),
        QStringLiteral("FileDeletionInitiated"),
        QStringLiteral("FileDeletionComplete"),
        QStringLiteral("DirectoryCreationComplete"),
        QStringLiteral("SocketError"),
        QStringLiteral("FolderSizeComplete"),
        QStringLiteral("FolderSizeError"),
        QStringLiteral("UploadProcessCancelled"),
        QStringLiteral("FileUploadCancelled"),
        QStringLiteral("FileDeletionError"),
        QStringLiteral("HomeDirectoryFound"),
        QStringLiteral("TransferType"),
        QStringLiteral("DownloadProcessCancelled"),
        QStringLiteral("FileRenamingError"),
        QStringLiteral("BatchProcessCancelled"),
        QStringLiteral("DeletionProcessCancelled"),
        QStringLiteral("FolderSizeCancelled"),
        QStringLiteral("FolderSizeInitiated"),
        QStringLiteral("DirectoryCreationError"),
        QStringLiteral("DirectoryCreationInitiated"),
        QStringLiteral("FileDownloadOverwrite"),
        QStringLiteral("FileOpen"),
        QStringLiteral("FileRenamingInitiated"),
        QStringLiteral("ServiceLoginError"),
        QStringLiteral("FileDownloadSkipped"),
    };
    return names;
}

} // namespace

QString FTP_EventName(FTP_Event event)
{
    return EventNames().at(int(event));
}

FTP_InterfaceHandler::FTP_InterfaceHandler(std::initializer_list<FTP_Event> implemented)
{
    for (const FTP_Event e : implemented)
        implemented_.set(std::size_t(e));
}

FTP_InterfaceHandler::FTP_InterfaceHandler(const EventSet& implemented)
    : implemented_(implemented)
{
}

FTP_InterfaceHandler::EventSet FTP_InterfaceHandler::AllEvents()
{
    return EventSet().set();
}

bool FTP_InterfaceHandler::IsEventImplemented(const QString& name) const
{
    const QStringList& names = EventNames();
    for (int i = 0; i < names.size(); ++i) {
        if (names.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return implemented_.test(std::size_t(i));
    }
    return false;
}

// The empty answers of events nobody handles.
void FTP_InterfaceHandler::Send_DataTransferProgress(
    const QString&, qint64, qint64, const QString&, qint64, qint64, qint64)
{
}
void FTP_InterfaceHandler::Send_DataTransferComplete() { }
void FTP_InterfaceHandler::Send_DataTransferResponse(const QString&) { }
void FTP_InterfaceHandler::Send_DataTransferError(qint64) { }
void FTP_InterfaceHandler::Send_CommandSent(const QString&, const QString&) { }
void FTP_InterfaceHandler::Send_CurrentPathUpdated(const QString&) { }
void FTP_InterfaceHandler::Send_ServerResponse(const QString&, const QString&) { }
void FTP_InterfaceHandler::Send_ServiceDisconnected(qint64) { }
void FTP_InterfaceHandler::Send_ServiceReady() { }
void FTP_InterfaceHandler::Send_FileUploadAccepted(const tw::FolderItem&) { }
void FTP_InterfaceHandler::Send_CommandError(qint64, const QString&) { }
void FTP_InterfaceHandler::Send_CommandResponse(const QString&) { }
void FTP_InterfaceHandler::Send_ServiceConnected(const FTP_ServerPtr&) { }
void FTP_InterfaceHandler::Send_FileUploadInitiated(const tw::FolderItem&, qint64) { }
void FTP_InterfaceHandler::Send_UploadProcessInitiated() { }
void FTP_InterfaceHandler::Send_UploadProcessComplete(bool) { }
void FTP_InterfaceHandler::Send_FileUploadComplete(
    const tw::FolderItem&, const QString&, bool, const QString&, const FTP_Window&)
{
}
qint64 FTP_InterfaceHandler::Send_FileUploadOverwrite(const tw::FolderItem&)
{
    return 0;
}
void FTP_InterfaceHandler::Send_DirectoryListItem(const FTP_DirectoryItemPtr&) { }
void FTP_InterfaceHandler::Send_DirectoryListComplete() { }
void FTP_InterfaceHandler::Send_DirectoryListInitiated() { }
void FTP_InterfaceHandler::Send_DeletionProcessInitiated() { }
void FTP_InterfaceHandler::Send_DeletionProcessComplete() { }
void FTP_InterfaceHandler::Send_DownloadProcessInitiated() { }
void FTP_InterfaceHandler::Send_FileDownloadInitiated(const QString&, qint64) { }
void FTP_InterfaceHandler::Send_FileDownloadComplete(const QString&, const QString&, const tw::FolderItem&, bool) { }
void FTP_InterfaceHandler::Send_DownloadProcessComplete(bool) { }
void FTP_InterfaceHandler::Send_FileDownloadAccepted(const QString&) { }
void FTP_InterfaceHandler::Send_FileRenamingComplete(const QString&, const QString&, qint64, const FTP_Window&) { }
bool FTP_InterfaceHandler::Send_FileRenamingOverwrite(const QString&, const QString&, qint64, const FTP_Window&)
{
    return false;
}
void FTP_InterfaceHandler::Send_FileRenamingCancelled(const QString&, const QString&, qint64, const FTP_Window&) { }
void FTP_InterfaceHandler::Send_BatchProcessInitiated(const QString&) { }
void FTP_InterfaceHandler::Send_BatchProcessComplete() { }
void FTP_InterfaceHandler::Send_FileBatchProcessInitiated(const QString&, const QString&) { }
void FTP_InterfaceHandler::Send_FileBatchProcessComplete(const QString&, const QString&, bool, const QString&, bool) { }
void FTP_InterfaceHandler::Send_FileDeletionInitiated(const QString&) { }
void FTP_InterfaceHandler::Send_FileDeletionComplete(const QString&) { }
void FTP_InterfaceHandler::Send_DirectoryCreationComplete(const QString&) { }
void FTP_InterfaceHandler::Send_SocketError(qint64) { }
void FTP_InterfaceHandler::Send_FolderSizeComplete(qint64, const FTP_Window&, qint64) { }
void FTP_InterfaceHandler::Send_FolderSizeError(const FTP_Window&, qint64) { }
void FTP_InterfaceHandler::Send_UploadProcessCancelled() { }
void FTP_InterfaceHandler::Send_FileUploadCancelled(const tw::FolderItem&, const QString&) { }
void FTP_InterfaceHandler::Send_FileDeletionError(const QString&, const QString&) { }
void FTP_InterfaceHandler::Send_HomeDirectoryFound(const QString&, const QString&, const QString&) { }
QString FTP_InterfaceHandler::Send_TransferType()
{
    return {};
}
void FTP_InterfaceHandler::Send_DownloadProcessCancelled() { }
void FTP_InterfaceHandler::Send_FileRenamingError(const QString&, const QString&, const FTP_Window&) { }
void FTP_InterfaceHandler::Send_BatchProcessCancelled() { }
void FTP_InterfaceHandler::Send_DeletionProcessCancelled() { }
void FTP_InterfaceHandler::Send_FolderSizeCancelled(const FTP_Window&) { }
void FTP_InterfaceHandler::Send_FolderSizeInitiated() { }
void FTP_InterfaceHandler::Send_DirectoryCreationError(const QString&, const QString&) { }
void FTP_InterfaceHandler::Send_DirectoryCreationInitiated(const QString&) { }
qint64 FTP_InterfaceHandler::Send_FileDownloadOverwrite(const tw::FolderItem&)
{
    return 0;
}
FTP_Window FTP_InterfaceHandler::Send_FileOpen(const QString&, const QString&, const tw::FolderItem&)
{
    return {};
}
void FTP_InterfaceHandler::Send_FileRenamingInitiated(const QString&, const QString&, qint64, const FTP_Window&) { }
void FTP_InterfaceHandler::Send_ServiceLoginError(const QString&, const QString&, const QString&) { }
void FTP_InterfaceHandler::Send_FileDownloadSkipped(const QString&) { }
