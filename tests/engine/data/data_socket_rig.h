#pragma once

#include "engine/data/ftp_activity_watchdog.h"
#include "engine/data/ftp_data_socket.h"
#include "engine/data/ftp_file_transfer_queue.h"
#include "engine/ftp_command_socket.h"
#include "engine/ftp_data_purposes.h"
#include "engine/engine_accounts.h"
#include "engine/recording_handler.h"

#include <QSharedPointer>

namespace twtest {

// A control connection that never connects, and a data socket of the test's
// own on it with queues the test can look into. Enter() sets the control
// connection's stage with Run() (stages without a branch only become current)
// and arms the test's data socket for it as the connection arms its own.
struct DataSocketRig {
    template <class Socket = FTP_DataSocket>
    QSharedPointer<Socket> Make()
    {
        return QSharedPointer<Socket>::create(&control, handler, deleteQueue, transferQueue, batchQueue, &activity);
    }
    void Enter(FTP_DataSocket& data, const QString& stage)
    {
        control.Run(stage);
        data.SetPurpose(FTP_DataPurposeOf(stage));
    }

    QSharedPointer<RecordingHandler> handler = QSharedPointer<RecordingHandler>::create();
    FTP_CommandSocket control{handler, MakeAccount(u"127.0.0.1"_qs, 21, u"joe"_qs, u"secret"_qs, 0), -1};
    FTP_ActivityWatchDog activity;
    QSharedPointer<FTP_FileTransferQueue> deleteQueue = QSharedPointer<FTP_FileTransferQueue>::create();
    QSharedPointer<FTP_FileTransferQueue> transferQueue = QSharedPointer<FTP_FileTransferQueue>::create();
    QSharedPointer<FTP_FileTransferQueue> batchQueue = QSharedPointer<FTP_FileTransferQueue>::create();
};

} // namespace twtest
