// The data side of the scripted server: PORT, data listeners and transfer steps.
#include "support/scripted_server.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <sys/socket.h>

namespace twtest {

namespace {

// What a stalled upload's data connection reads at most.
constexpr qint64 kStallReadBuffer = 64 * 1024;

} // namespace

void ScriptedServer::handlePort(const QByteArray& line, const Step& step)
{
    const QList<QByteArray> fields = line.mid(line.indexOf(' ') + 1).trimmed().split(',');
    bool valid = fields.size() == 6;
    QList<int> numbers;
    for (const QByteArray& field : fields) {
        bool ok = false;
        const int n = field.toInt(&ok);
        valid = valid && ok && n >= 0 && n <= 255;
        numbers << n;
    }
    // valid also covers the field count, so the fixed indexes below stay in range. A refusal
    // leaves the address of an earlier PORT in place.
    if (!valid || numbers[0] != 127) {
        writeChunks({"501 Refused: not a loopback address.\r\n"}, false);
        return;
    }
    portAddress_ = QHostAddress(QString::asprintf("%d.%d.%d.%d", numbers[0], numbers[1], numbers[2], numbers[3]));
    portPort_ = quint16(numbers[4] * 256 + numbers[5]);
    writeChunks(step.chunks, false);
}

void ScriptedServer::startTransfer(Step step)
{
    const bool active = step.kind == Kind::ActiveSend || step.kind == Kind::ActiveReceive;
    // portPort_ is 0 until a PORT has been accepted. The step has already left the queue, so a
    // refusal uses it up.
    if (active && portPort_ == 0) {
        writeChunks({"425 Use PORT first.\r\n"}, false);
        return;
    }
    // A listener from listenForData() or listenForUpload() deals with its connection itself and
    // cannot serve a step.
    if (!active && (!dataListener_ || dataMode_ != DataMode::Hold)) {
        writeChunks({"425 Use PASV first.\r\n"}, false);
        return;
    }
    client_->write(step.chunks.value(0));
    // Set before any connection is used: runTransfer() reads transfer_, which also holds back
    // further commands.
    transfer_ = std::move(step);
    transferConnected_ = false;
    dataDone_ = false;
    transferTimer_->start(transferTimeoutMs_);
    if (!active) {
        // The client may connect before or after it sends the command. An earlier connection is
        // waiting in dataSocket_; a later one reaches runTransfer() through onDataConnection().
        if (dataSocket_)
            runTransfer(dataSocket_);
        return;
    }
    auto* socket = new QTcpSocket(this);
    activeSocket_ = socket;
    activePeer_ = {};
    connect(socket, &QTcpSocket::connected, this, [this, socket] {
        activePeer_ = {socket->localAddress(), socket->localPort(), socket->peerAddress(), socket->peerPort()};
        runTransfer(socket);
    });
    connect(socket, &QTcpSocket::errorOccurred, this, [this, socket](QAbstractSocket::SocketError) {
        // Once connected, an error such as the peer closing is left to the disconnected handler,
        // which takes it as the normal end.
        if (!transferConnected_) {
            error_ = u"Active data connection failed: "_qs + socket->errorString();
            finishTransfer(false);
        }
    });
    socket->connectToHost(portAddress_, portPort_);
}

void ScriptedServer::runTransfer(QTcpSocket* socket)
{
    transferConnected_ = true;
    const auto receives = [this] {
        return transfer_
            && (transfer_->kind == Kind::ActiveReceive || transfer_->kind == Kind::PassiveReceive
                || transfer_->kind == Kind::PassiveReceiveThenDrop);
    };
    connect(socket, &QTcpSocket::disconnected, this, [this, socket, receives] {
        if (receives())
            dataReceived_ += socket->readAll();
        finishTransfer(true);
    });
    if (transfer_->kind == Kind::PassiveSendReset) {
        connect(socket, &QTcpSocket::bytesWritten, this, [this, socket] {
            if (socket->bytesToWrite() == 0)
                resetTransfer(socket);
        });
        socket->write(transfer_->payload);
        // An empty payload raises no bytesWritten, so the reset is done here.
        if (socket->bytesToWrite() == 0)
            resetTransfer(socket);
        return;
    }
    if (transfer_->kind == Kind::PassiveSendStream) {
        delete stream_;
        // The callback closes the socket, and the disconnected handler then sends final.
        stream_ = new ScriptedStreamWriter(socket, transfer_->stream, [socket] { socket->disconnectFromHost(); }, this);
        return;
    }
    if (transfer_->kind == Kind::PassiveSendStall) {
        socket->write(transfer_->payload);
        return;
    }
    if (transfer_->kind == Kind::PassiveReceiveStall) {
        // Without our slots nothing reads the socket, so its buffer fills and TCP holds the client
        // back. With transfer_ cleared and the timer stopped, commands are answered again and no
        // 426 follows. The socket stays in dataSocket_ until the next listener or the destructor
        // aborts it.
        socket->disconnect(this);
        socket->setReadBufferSize(kStallReadBuffer);
        transfer_.reset();
        transferTimer_->stop();
        QMetaObject::invokeMethod(this, &ScriptedServer::processLines, Qt::QueuedConnection);
        return;
    }
    if (transfer_->kind == Kind::ActiveSend || transfer_->kind == Kind::PassiveSend) {
        socket->write(transfer_->payload);
        socket->disconnectFromHost();
        return;
    }
    dataReceived_.clear();
    const qint64 dropAfter = transfer_->dropAfter;
    // dropAfter is -1 for the other receiving steps. With 1000, two reads of 600 drop the client
    // at 1200; clearing client_ keeps later reads from doing it again.
    const auto take = [this, socket, dropAfter] {
        dataReceived_ += socket->readAll();
        if (dropAfter >= 0 && dataReceived_.size() >= dropAfter && client_) {
            client_->disconnect(this);
            client_->abort();
            client_->deleteLater();
            client_.clear();
        }
    };
    connect(socket, &QTcpSocket::readyRead, this, take);
    // Bytes that came while the connection was held may raise no further readyRead, and a client
    // that has already closed raises no disconnected, so both cases are handled here.
    take();
    if (socket->state() == QAbstractSocket::UnconnectedState)
        finishTransfer(true);
}

void ScriptedServer::finishTransfer(bool ok)
{
    // The timer, the socket's signals and a reset can each end a transfer; the first one wins and
    // later calls return here.
    if (!transfer_)
        return;
    const QByteArray final = transfer_->final;
    const bool active = transfer_->kind == Kind::ActiveSend || transfer_->kind == Kind::ActiveReceive;
    const bool connected = transferConnected_;
    transfer_.reset();
    transferTimer_->stop();
    dataDone_ = true;
    if (QTcpSocket* socket = active ? activeSocket_.data() : dataSocket_.data()) {
        // Cut off before abort(), so that its disconnected signal does not lead back here.
        socket->disconnect(this);
        socket->abort();
        socket->deleteLater();
    }
    if (ok) {
        if (!final.isEmpty())
            writeChunks({final}, false);
    } else if (connected) {
        writeChunks({"426 Connection closed; transfer aborted.\r\n"}, false);
    } else {
        writeChunks({"425 Can't open data connection.\r\n"}, false);
    }
}

// A zero linger time makes the close that finishTransfer() does a reset; the
// step's final reply follows it.
void ScriptedServer::resetTransfer(QTcpSocket* socket)
{
    const linger now{.l_onoff = 1, .l_linger = 0};
    // Has to come before finishTransfer() aborts the socket. A failure is only recorded in error_;
    // the transfer still ends.
    if (::setsockopt(int(socket->socketDescriptor()), SOL_SOCKET, SO_LINGER, &now, sizeof now) != 0)
        error_ = u"The data connection cannot be set to reset"_qs;
    finishTransfer(true);
}

quint16 ScriptedServer::listenForData(QByteArray payload)
{
    return startDataListener(DataMode::SendOnAccept, std::move(payload));
}

quint16 ScriptedServer::listenForUpload()
{
    return startDataListener(DataMode::ReceiveOnAccept, {});
}

quint16 ScriptedServer::listenForTransfer()
{
    return startDataListener(DataMode::Hold, {});
}

void ScriptedServer::expectPasv()
{
    // The listener opens while the script is being set up, since the reply needs its port. Each
    // call replaces the previous listener and aborts its connection, so script the next PASV only
    // after the earlier transfer is over.
    expect("PASV", pasvReply("127,0,0,1", listenForTransfer()));
}

void ScriptedServer::expectPassiveListing(QByteArray lines)
{
    expectPasv();
    expect("TYPE A", "200 Type set to A.\r\n");
    expectPassiveSend("LIST -al", std::move(lines));
}

quint16 ScriptedServer::startDataListener(DataMode mode, QByteArray payload)
{
    delete dataListener_;
    if (dataSocket_) {
        dataSocket_->disconnect(this);
        dataSocket_->abort();
        dataSocket_->deleteLater();
    }
    dataListener_ = new QTcpServer(this);
    dataMode_ = mode;
    dataPayload_ = std::move(payload);
    dataDone_ = false;
    // Read the bytes of one upload before opening the next listener, which discards them.
    dataReceived_.clear();
    acceptedPeer_ = {};
    connect(dataListener_, &QTcpServer::newConnection, this, &ScriptedServer::onDataConnection);
    if (!dataListener_->listen(QHostAddress::LocalHost, 0)) {
        error_ = u"Data listener cannot listen on 127.0.0.1: "_qs + dataListener_->errorString();
        return 0;
    }
    return dataListener_->serverPort();
}

void ScriptedServer::onDataConnection()
{
    QTcpSocket* socket = dataListener_->nextPendingConnection();
    if (!socket || dataSocket_)
        return;
    // One client only: later ones would be a fault of the client under test.
    dataListener_->close();
    // The socket starts as a child of the listener and would be destroyed with it; from here on
    // the server owns it.
    socket->setParent(this);
    dataSocket_ = socket;
    acceptedPeer_ = {socket->localAddress(), socket->localPort(), socket->peerAddress(), socket->peerPort()};
    switch (dataMode_) {
    case DataMode::Hold:
        // Without a step yet, the socket waits in dataSocket_ for startTransfer(). Returning skips
        // the disconnected handler below, as runTransfer() connects its own.
        if (transfer_)
            runTransfer(socket);
        return;
    case DataMode::ReceiveOnAccept:
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { dataReceived_ += socket->readAll(); });
        break;
    case DataMode::SendOnAccept:
        socket->write(dataPayload_);
        socket->disconnectFromHost();
        break;
    }
    connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
        dataReceived_ += socket->readAll();
        dataDone_ = true;
        socket->deleteLater();
    });
}

} // namespace twtest
