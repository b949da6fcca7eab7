#include "support/scripted_server.h"

#include <QMetaObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

namespace twtest {

namespace {

constexpr int ActiveConnectTimeoutMs = 5000;

bool startsWithNoCase(const QByteArray& line, const QByteArray& prefix)
{
    return line.left(prefix.size()).compare(prefix, Qt::CaseInsensitive) == 0;
}

QString quoted(const QList<QByteArray>& lines)
{
    QStringList out;
    for (const QByteArray& line : lines)
        out << u'"' + QString::fromLatin1(line) + u'"';
    return out.join(u", ");
}

} // namespace

ScriptedServer::ScriptedServer(QObject* parent)
    : QObject(parent)
    , control_(new QTcpServer(this))
    , chunkTimer_(new QTimer(this))
{
    chunkTimer_->setSingleShot(true);
    connect(chunkTimer_, &QTimer::timeout, this, &ScriptedServer::sendNextChunk);
    connect(control_, &QTcpServer::newConnection, this, &ScriptedServer::onNewConnection);
}

ScriptedServer::~ScriptedServer()
{
    for (QTcpSocket* socket : {client_.data(), dataSocket_.data(), activeSocket_.data()}) {
        if (socket) {
            socket->disconnect(this);
            socket->abort();
        }
    }
}

bool ScriptedServer::start()
{
    if (control_->isListening())
        return true;
    if (!control_->listen(QHostAddress::LocalHost, 0)) {
        error_ = u"Scripted server cannot listen on 127.0.0.1: "_qs + control_->errorString();
        return false;
    }
    return true;
}

quint16 ScriptedServer::port() const
{
    return control_->serverPort();
}

QString ScriptedServer::errorString() const
{
    return error_;
}

void ScriptedServer::setGreeting(QByteArray raw)
{
    greeting_ = std::move(raw);
}

void ScriptedServer::setChunkPauseMs(int ms)
{
    chunkPauseMs_ = ms;
}

void ScriptedServer::expect(QByteArray commandPrefix, QList<QByteArray> replyChunks)
{
    steps_.push_back({Kind::Reply, std::move(commandPrefix), std::move(replyChunks), {}, {}});
}

void ScriptedServer::expect(QByteArray commandPrefix, QByteArray reply)
{
    expect(std::move(commandPrefix), QList<QByteArray>{std::move(reply)});
}

void ScriptedServer::expectThenDrop(QByteArray commandPrefix, QList<QByteArray> replyChunks)
{
    steps_.push_back({Kind::ReplyThenDrop, std::move(commandPrefix), std::move(replyChunks), {}, {}});
}

void ScriptedServer::expectPort(QByteArray reply)
{
    steps_.push_back({Kind::Port, "PORT ", {std::move(reply)}, {}, {}});
}

void ScriptedServer::expectActiveSend(QByteArray commandPrefix, QByteArray payload, QByteArray preliminary,
                                      QByteArray final)
{
    steps_.push_back({Kind::ActiveSend, std::move(commandPrefix), {std::move(preliminary)}, std::move(payload),
                      std::move(final)});
}

QByteArray ScriptedServer::pasvReply(QByteArrayView hostCommas, quint16 port)
{
    return "227 Entering Passive Mode (" + hostCommas.toByteArray() + ',' + QByteArray::number(port >> 8) + ','
           + QByteArray::number(port & 0xff) + ").\r\n";
}

void ScriptedServer::sendRaw(QByteArray raw)
{
    if (client_)
        client_->write(raw);
}

void ScriptedServer::dropClient()
{
    if (client_)
        client_->disconnectFromHost();
}

QList<QByteArray> ScriptedServer::transcript() const
{
    return transcript_;
}

QList<QByteArray> ScriptedServer::unscripted() const
{
    return unscripted_;
}

int ScriptedServer::pendingSteps() const
{
    return int(steps_.size());
}

int ScriptedServer::connectionCount() const
{
    return connections_;
}

ScriptedServer::Peer ScriptedServer::acceptedPeer() const
{
    return acceptedPeer_;
}

QHostAddress ScriptedServer::portAddress() const
{
    return portAddress_;
}

quint16 ScriptedServer::portPort() const
{
    return portPort_;
}

ScriptedServer::Peer ScriptedServer::activePeer() const
{
    return activePeer_;
}

QByteArray ScriptedServer::dataReceived() const
{
    return dataReceived_;
}

bool ScriptedServer::waitFor(const std::function<bool()>& done, int timeoutMs)
{
    return QTest::qWaitFor(done, timeoutMs);
}

bool ScriptedServer::waitForClient(int timeoutMs)
{
    return waitFor([this] { return client_ != nullptr; }, timeoutMs);
}

bool ScriptedServer::waitForTranscript(int count, int timeoutMs)
{
    return waitFor([this, count] { return transcript_.size() >= count; }, timeoutMs);
}

bool ScriptedServer::waitForScriptDone(int timeoutMs)
{
    return waitFor([this] { return steps_.empty() && !writing_ && !activeBusy_; }, timeoutMs);
}

bool ScriptedServer::waitForClientGone(int timeoutMs)
{
    return waitFor([this] { return !client_ || client_->state() == QAbstractSocket::UnconnectedState; },
                   timeoutMs);
}

bool ScriptedServer::waitForDataDone(int timeoutMs)
{
    return waitFor([this] { return dataDone_; }, timeoutMs);
}

QString ScriptedServer::describe() const
{
    QList<QByteArray> pending;
    for (const Step& step : steps_)
        pending << step.prefix;
    return u"transcript: ["_qs + quoted(transcript_) + u"]; unscripted: ["_qs + quoted(unscripted_)
           + u"]; pending steps: ["_qs + quoted(pending) + u"]"_qs
           + (error_.isEmpty() ? QString() : u"; error: "_qs + error_);
}

void ScriptedServer::onNewConnection()
{
    while (QTcpSocket* socket = control_->nextPendingConnection()) {
        if (client_) {
            client_->disconnect(this);
            client_->abort();
            client_->deleteLater();
        }
        client_ = socket;
        ++connections_;
        inBuffer_.clear();
        lines_.clear();
        outChunks_.clear();
        chunkTimer_->stop();
        writing_ = false;
        connect(socket, &QTcpSocket::readyRead, this, &ScriptedServer::onReadyRead);
        if (!greeting_.isEmpty())
            socket->write(greeting_);
    }
}

void ScriptedServer::onReadyRead()
{
    auto* socket = qobject_cast<QTcpSocket*>(sender());
    if (socket != client_)
        return;
    inBuffer_ += socket->readAll();
    qsizetype end;
    while ((end = inBuffer_.indexOf('\n')) >= 0) {
        QByteArray line = inBuffer_.left(end);
        inBuffer_.remove(0, end + 1);
        if (line.endsWith('\r'))
            line.chop(1);
        transcript_ << line;
        lines_ << line;
    }
    processLines();
}

void ScriptedServer::processLines()
{
    while (!writing_ && !activeBusy_ && !lines_.isEmpty() && client_) {
        const QByteArray line = lines_.takeFirst();
        if (!steps_.empty() && startsWithNoCase(line, steps_.front().prefix)) {
            Step step = std::move(steps_.front());
            steps_.pop_front();
            answer(line, std::move(step));
        } else {
            unscripted_ << line;
            writeChunks({"502 Command not scripted\r\n"}, false);
        }
    }
}

void ScriptedServer::answer(const QByteArray& line, Step step)
{
    switch (step.kind) {
    case Kind::Reply:
        writeChunks(std::move(step.chunks), false);
        break;
    case Kind::ReplyThenDrop:
        writeChunks(std::move(step.chunks), true);
        break;
    case Kind::Port:
        handlePort(line, step);
        break;
    case Kind::ActiveSend:
        startActiveSend(step);
        break;
    }
}

void ScriptedServer::writeChunks(QList<QByteArray> chunks, bool dropAfter)
{
    outChunks_ = std::move(chunks);
    dropAfterWrite_ = dropAfter;
    writing_ = true;
    sendNextChunk();
}

void ScriptedServer::sendNextChunk()
{
    if (!client_ || outChunks_.isEmpty()) {
        finishWriting();
        return;
    }
    client_->write(outChunks_.takeFirst());
    client_->flush();
    if (outChunks_.isEmpty())
        finishWriting();
    else
        chunkTimer_->start(chunkPauseMs_);
}

void ScriptedServer::finishWriting()
{
    writing_ = false;
    if (dropAfterWrite_ && client_) {
        dropAfterWrite_ = false;
        client_->disconnectFromHost();
        return;
    }
    // Lines that came in while we were writing are answered next, outside this call chain.
    QMetaObject::invokeMethod(this, &ScriptedServer::processLines, Qt::QueuedConnection);
}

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
    if (!valid || numbers[0] != 127) {
        writeChunks({"501 Refused: not a loopback address.\r\n"}, false);
        return;
    }
    portAddress_ = QHostAddress(QString::asprintf("%d.%d.%d.%d", numbers[0], numbers[1], numbers[2], numbers[3]));
    portPort_ = quint16(numbers[4] * 256 + numbers[5]);
    writeChunks(step.chunks, false);
}

void ScriptedServer::startActiveSend(const Step& step)
{
    if (portPort_ == 0) {
        writeChunks({"425 Use PORT first.\r\n"}, false);
        return;
    }
    activeBusy_ = true;
    client_->write(step.chunks.value(0));
    auto* socket = new QTcpSocket(this);
    activeSocket_ = socket;
    activePeer_ = {};
    const QByteArray payload = step.payload;
    const QByteArray final = step.final;
    auto* timeout = new QTimer(socket);
    timeout->setSingleShot(true);
    connect(timeout, &QTimer::timeout, socket, &QTcpSocket::abort);
    connect(socket, &QTcpSocket::connected, this, [this, socket, payload, timeout] {
        timeout->stop();
        activePeer_ = {socket->localAddress(), socket->localPort(), socket->peerAddress(), socket->peerPort()};
        socket->write(payload);
        socket->disconnectFromHost();
    });
    connect(socket, &QTcpSocket::disconnected, this, [this, socket, final] {
        socket->deleteLater();
        finishActiveSend(!activePeer_.isNull(), final);
    });
    connect(socket, &QTcpSocket::errorOccurred, this, [this, socket, final](QAbstractSocket::SocketError) {
        if (socket->state() == QAbstractSocket::UnconnectedState && activePeer_.isNull()) {
            error_ = u"Active data connection failed: "_qs + socket->errorString();
            socket->deleteLater();
            finishActiveSend(false, final);
        }
    });
    timeout->start(ActiveConnectTimeoutMs);
    socket->connectToHost(portAddress_, portPort_);
}

void ScriptedServer::finishActiveSend(bool ok, const QByteArray& final)
{
    if (!activeBusy_)
        return;
    activeBusy_ = false;
    dataDone_ = true;
    writeChunks({ok ? final : QByteArray("425 Can't open data connection.\r\n")}, false);
}

quint16 ScriptedServer::listenForData(QByteArray payload)
{
    return startDataListener(std::move(payload), false);
}

quint16 ScriptedServer::listenForUpload()
{
    return startDataListener({}, true);
}

quint16 ScriptedServer::startDataListener(QByteArray payload, bool upload)
{
    delete dataListener_;
    if (dataSocket_) {
        dataSocket_->disconnect(this);
        dataSocket_->abort();
        dataSocket_->deleteLater();
    }
    dataListener_ = new QTcpServer(this);
    dataPayload_ = std::move(payload);
    dataUpload_ = upload;
    dataDone_ = false;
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
    socket->setParent(this);
    dataSocket_ = socket;
    acceptedPeer_ = {socket->localAddress(), socket->localPort(), socket->peerAddress(), socket->peerPort()};
    connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
        dataReceived_ += socket->readAll();
        dataDone_ = true;
        socket->deleteLater();
    });
    if (dataUpload_) {
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { dataReceived_ += socket->readAll(); });
    } else {
        socket->write(dataPayload_);
        socket->disconnectFromHost();
    }
}

} // namespace twtest
