#pragma once

#include "engine/ftp_command_socket.h"

#include "framework/core/ref.h"

#include <QMetaType>
#include <QString>

#include <memory>

// The progress of a one-shot upload shown in a server-list row, kept as the
// cell tag of the row's second column while the upload runs (its presence
// means the row is busy). It records what its writers give it and checks
// nothing; the connection is only referred to, never owned, and reads nil
// once the connection is gone.
class cTransferProgressData {
public:
    qint64 Start = 0;
    qint64 Last = 0;
    QString StatusString;
    qint64 Progress = 0;
    tw::Ref<FTP_CommandSocket> FTPCommandSocket;
    qint64 Transfered = 0;
    qint64 TransferStartTicks = 0;
    qint64 TransferLastTicks = 0;

    void SetStatusString(const QString& text) { StatusString = text; }
    void SetProgress(qint64 percent) { Progress = percent; }
    QString GetStatusString() const { return StatusString; }
    qint64 GetProgress() const { return Progress; }
    void SetTransfered(qint64 bytes) { Transfered = bytes; }
    qint64 GetTransfered() const { return Transfered; }
    qint64 GetTransferStartTicks() const { return TransferStartTicks; }
    void SetTransferStartTicks(qint64 ticks) { TransferStartTicks = ticks; }
    void SetTransferLastTicks(qint64 ticks) { TransferLastTicks = ticks; }
};

// How the server list holds a record: shared, in the cell tag.
using TransferProgressTag = std::shared_ptr<cTransferProgressData>;
Q_DECLARE_METATYPE(TransferProgressTag)
