#pragma once

#include "engine/data/ftp_activity_watchdog.h"
#include "engine/data/ftp_data_socket.h"
#include "engine/data/ftp_file_transfer_queue.h"
#include "engine/engine_accounts.h"
#include "engine/ftp_command_socket.h"
#include "engine/ftp_data_purposes.h"
#include "engine/ftp_listed_entries.h"
#include "engine/ftp_walk_trail.h"
#include "engine/recording_handler.h"

#include <QPointer>
#include <QSharedPointer>

namespace twtest {

// A control connection that never connects, and a data socket of the test's
// own whose reports go where the connection's own go: listed entries into
// queues the test can look into, everything else to the control connection.
// Enter() sets the control connection's stage with Run() (stages without a
// branch only become current) and arms the test's data socket for it as the
// connection arms its own. Reports are delivered from the event loop, or at
// once by Deliver().
struct DataSocketRig {
    template <class Socket = FTP_DataSocket>
    QSharedPointer<Socket> Make()
    {
        auto data = QSharedPointer<Socket>::create(&activity);
        const QPointer<FTP_DataSocket> socket(data.get());
        QObject::connect(
            data.get(), &FTP_DataSocket::Reported, &control,
            [this, socket] {
                if (socket)
                    Deliver(*socket);
            },
            Qt::QueuedConnection);
        return data;
    }
    void Enter(FTP_DataSocket& data, const QString& stage)
    {
        control.Run(stage);
        data.SetPurpose(FTP_DataPurposeOf(stage));
    }
    void Deliver(FTP_DataSocket& data)
    {
        while (const std::optional<FTP_DataReport> report = data.TakeReport()) {
            if (report->Kind == FTP_DataReportKind::Entry)
                FTP_TakeListedEntry({.Listener = *handler,
                                     .DeleteQueue = *deleteQueue,
                                     .BatchQueue = *batchQueue,
                                     .TransferQueue = *transferQueue,
                                     .SizeQueue = *sizeQueue,
                                     .FolderComputedSize = control.FolderComputedSize,
                                     .Trail = trail,
                                     .CurrentPath = control.GetCurrentPath()},
                                    *report);
            else
                control.Data_Report(*report);
        }
    }

    QSharedPointer<RecordingHandler> handler = QSharedPointer<RecordingHandler>::create();
    FTP_CommandSocket control{handler, MakeAccount(u"127.0.0.1"_qs, 21, u"joe"_qs, u"secret"_qs, 0), -1};
    FTP_ActivityWatchDog activity;
    FTP_WalkTrail trail;
    QSharedPointer<FTP_FileTransferQueue> deleteQueue = QSharedPointer<FTP_FileTransferQueue>::create();
    QSharedPointer<FTP_FileTransferQueue> transferQueue = QSharedPointer<FTP_FileTransferQueue>::create();
    QSharedPointer<FTP_FileTransferQueue> batchQueue = QSharedPointer<FTP_FileTransferQueue>::create();
    QSharedPointer<FTP_FileTransferQueue> sizeQueue = QSharedPointer<FTP_FileTransferQueue>::create();
};

} // namespace twtest
