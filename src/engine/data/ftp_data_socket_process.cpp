#include "engine/data/ftp_data_socket_process.h"

#include "engine/data/ftp_data_socket.h"
#include "engine/data/ftp_data_socket_close_watchdog.h"
#include "engine/data/ftp_directory_item_parser.h"
#include "engine/ftp_command_socket.h"
#include "framework/core/at_boundary.h"
#include "framework/core/clock.h"

#include <QByteArrayView>

namespace {

// The name under which an entry of a folder being downloaded is stored: a
// folder given a new name takes its entries along under it.
QString DownloadName(const QString& folderNewName, const FTP_DirectoryItem& entry)
{
    if (folderNewName.trimmed().isEmpty())
        return {};
    return entry.Folder ? folderNewName + QLatin1Char('/') + entry.Name : folderNewName;
}

} // namespace

void FTP_DataSocketProcess::Run()
{
    if (!Parent)
        return;
    FTP_DataSocket* const data = Parent;
    FTP_CommandSocket* const control = data->Parent;
    const FTP_DataPurpose purpose = data->GetPurpose();
    if (!FTP_IsListing(purpose))
        return;

    const FTP_DirectoryItemParser parser;
    // One reading of the clock for every line of the block.
    const QDateTime now = tw::Clock_Now();
    const QString listedPath = purpose == FTP_DataPurpose::Listing ? control->GetCurrentPath() : QString();
    const QByteArrayView crlf("\r\n");

    // Lines end with CR LF; a lone CR or LF stays inside its line.
    for (qsizetype start = 0; start < Buffer.size();) {
        qsizetype end = Buffer.indexOf(crlf, start);
        if (end < 0)
            end = Buffer.size();
        const QByteArrayView raw = QByteArrayView(Buffer).sliced(start, end - start);
        start = end + crlf.size();
        if (raw.trimmed().isEmpty())
            continue;
        const QString line = QString::fromUtf8(raw);
        if (control->DataSocketCloseWatchDog)
            control->DataSocketCloseWatchDog->Reset();

        const FTP_DirectoryItemPtr entry = parser.Parse(line, now);
        if (!entry || entry->Name == u"." || entry->Name == u"..")
            continue;

        // Each line's listener calls are an entry point of their own: a failure
        // in one ends the connection, not the process.
        bool faulted = false;
        tw::AtBoundary(u"[FTP_DataSocketProcess] Run (line)", [&] {
            switch (purpose) {
            case FTP_DataPurpose::Listing:
                entry->Location = listedPath;
                data->InterfaceHandler->Send_DataTransferResponse(line + QLatin1String("\r\n"));
                data->InterfaceHandler->Send_DirectoryListItem(entry);
                break;
            case FTP_DataPurpose::DeleteWalk:
                data->InterfaceHandler->Send_DataTransferResponse(line + QLatin1String("\r\n"));
                PlaceRow(*data->FileDeleteQueue, *entry, QString());
                break;
            case FTP_DataPurpose::BatchWalk:
                data->InterfaceHandler->Send_DataTransferResponse(line + QLatin1String("\r\n"));
                PlaceRow(*data->BatchProcessQueue, *entry, QString());
                break;
            case FTP_DataPurpose::DownloadListing:
                data->InterfaceHandler->Send_DataTransferResponse(line + QLatin1String("\r\n"));
                PlaceRow(*data->FileTransferQueue, *entry, DownloadName(data->FileTransferQueue->ItemNewName, *entry));
                break;
            case FTP_DataPurpose::SizeWalk:
                control->FolderComputedSize += qint64(entry->Size);
                data->InterfaceHandler->Send_DataTransferResponse(line + QLatin1String("\r\n"));
                if (entry->Folder)
                    PlaceRow(*data->FileTransferQueue, *entry, QString());
                break;
            case FTP_DataPurpose::None:
            case FTP_DataPurpose::Download:
            case FTP_DataPurpose::Upload:
                break;
            }
        }, [&] {
            faulted = true;
            if (Parent)
                control->Socket_Fault();
        });
        if (faulted)
            return;
        // A handler may have closed the connection on the way.
        if (!Parent)
            return;
    }
}

// Behind the cursor's row, in the reverse of the listing order; appended when
// the insert position names no row.
void FTP_DataSocketProcess::PlaceRow(FTP_FileTransferQueue& queue, const FTP_DirectoryItem& entry,
                                     const QString& newName)
{
    FTP_CommandSocket* const control = Parent->Parent;
    const FTP_EntryRow row{.AbsolutePath = control->GetCurrentPath(), .NewName = newName};
    if (!queue.Insert(entry, row, -1))
        queue.Append(entry, row);
}
