/*
 * Plays the server's half of an FTP control session from a queue of steps. The expect methods
 * append to steps_; onReadyRead() cuts incoming bytes into lines, and processLines() holds each
 * line against the front step and lets answer() write the reply or start a data transfer. writing_
 * and transfer_ gate that loop: while either is set, further lines wait in lines_. Queue a step
 * before its command can arrive, because a line that finds no matching step gets a 502 and is not
 * tried again.
 */
#include "support/scripted_server.h"
#include "support/wait_until.h"

#include <QMetaObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

namespace twtest {

namespace {

// left() of a line shorter than the prefix gives the whole line, which then compares unequal, so
// no length check is needed. An empty prefix matches any line; "LIST" matches "list -al".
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
    , transferTimer_(new QTimer(this))
{
    chunkTimer_->setSingleShot(true);
    connect(chunkTimer_, &QTimer::timeout, this, &ScriptedServer::sendNextChunk);
    transferTimer_->setSingleShot(true);
    // Running out of time is a failed transfer; finishTransfer() picks 425 or 426 by whether the
    // data connection was made.
    connect(transferTimer_, &QTimer::timeout, this, [this] { finishTransfer(false); });
    connect(control_, &QTcpServer::newConnection, this, &ScriptedServer::onNewConnection);
}

ScriptedServer::~ScriptedServer()
{
    // Our slots are cut off first: abort() can emit disconnected, and a transfer's handler would
    // then call finishTransfer() and write a reply while the server is being destroyed.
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
    // Port 0 lets the system pick a free port, which port() reports afterwards.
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
    // The explicit list type selects the chunk overload; with one element the reply goes out in
    // one write, without a pause.
    expect(std::move(commandPrefix), QList<QByteArray>{std::move(reply)});
}

void ScriptedServer::expectThenDrop(QByteArray commandPrefix, QList<QByteArray> replyChunks)
{
    steps_.push_back({Kind::ReplyThenDrop, std::move(commandPrefix), std::move(replyChunks), {}, {}});
}

void ScriptedServer::expectPort(QByteArray reply)
{
    // The prefix keeps its space, since handlePort() takes the fields from after the first space.
    steps_.push_back({Kind::Port, "PORT ", {std::move(reply)}, {}, {}});
}

void ScriptedServer::expectActiveSend(QByteArray commandPrefix, QByteArray payload, QByteArray preliminary,
                                      QByteArray final)
{
    steps_.push_back({Kind::ActiveSend, std::move(commandPrefix), {std::move(preliminary)}, std::move(payload),
                      std::move(final)});
}

void ScriptedServer::expectActiveReceive(QByteArray commandPrefix, QByteArray preliminary, QByteArray final)
{
    steps_.push_back({Kind::ActiveReceive, std::move(commandPrefix), {std::move(preliminary)}, {}, std::move(final)});
}

void ScriptedServer::expectPassiveSend(QByteArray commandPrefix, QByteArray payload, QByteArray preliminary,
                                       QByteArray final)
{
    steps_.push_back({Kind::PassiveSend, std::move(commandPrefix), {std::move(preliminary)}, std::move(payload),
                      std::move(final)});
}

void ScriptedServer::expectPassiveReceive(QByteArray commandPrefix, QByteArray preliminary, QByteArray final)
{
    steps_.push_back(
        {Kind::PassiveReceive, std::move(commandPrefix), {std::move(preliminary)}, {}, std::move(final)});
}

void ScriptedServer::expectPassiveSendReset(QByteArray commandPrefix, QByteArray payload, QByteArray preliminary,
                                            QByteArray final)
{
    steps_.push_back({Kind::PassiveSendReset, std::move(commandPrefix), {std::move(preliminary)},
                      std::move(payload), std::move(final)});
}

void ScriptedServer::expectPassiveSendStream(QByteArray commandPrefix, ScriptedStream stream, QByteArray preliminary,
                                             QByteArray final)
{
    // Step is filled by position, and dropAfter sits between final and stream. Assigning stream by
    // name leaves dropAfter at -1, which means no drop.
    Step step{Kind::PassiveSendStream, std::move(commandPrefix), {std::move(preliminary)}, {}, std::move(final)};
    step.stream = std::move(stream);
    steps_.push_back(std::move(step));
}

void ScriptedServer::expectPassiveSendStall(QByteArray commandPrefix, QByteArray payload, QByteArray preliminary,
                                            QByteArray finalOnClose)
{
    steps_.push_back({Kind::PassiveSendStall, std::move(commandPrefix), {std::move(preliminary)},
                      std::move(payload), std::move(finalOnClose)});
}

void ScriptedServer::expectPassiveReceiveStall(QByteArray commandPrefix, QByteArray preliminary)
{
    steps_.push_back({Kind::PassiveReceiveStall, std::move(commandPrefix), {std::move(preliminary)}, {}, {}});
}

void ScriptedServer::expectPassiveReceiveThenDrop(QByteArray commandPrefix, qint64 bytes, QByteArray preliminary)
{
    // bytes lands in dropAfter. With 0 the client is dropped as soon as the data connection is
    // made, even if no byte has come.
    steps_.push_back(
        {Kind::PassiveReceiveThenDrop, std::move(commandPrefix), {std::move(preliminary)}, {}, {}, bytes});
}

void ScriptedServer::setTransferTimeoutMs(int ms)
{
    transferTimeoutMs_ = ms;
}

QByteArray ScriptedServer::pasvReply(QByteArrayView hostCommas, quint16 port)
{
    // The port goes out as high and low byte: 50000 gives 195 and 80, as 195 * 256 + 80 = 50000.
    return "227 Entering Passive Mode (" + hostCommas.toByteArray() + ',' + QByteArray::number(port >> 8) + ','
           + QByteArray::number(port & 0xff) + ").\r\n";
}

void ScriptedServer::sendRaw(QByteArray raw)
{
    if (client_)
        client_->write(raw);
}

void ScriptedServer::streamRaw(ScriptedStream stream)
{
    if (!client_)
        return;
    // stream_ is shared with the PassiveSendStream steps, so this also ends a stream still feeding
    // a data connection, and streamed() counts for the new one from here on.
    delete stream_;
    stream_ = new ScriptedStreamWriter(client_, std::move(stream), {}, this);
}

qint64 ScriptedServer::streamed() const
{
    return stream_ ? stream_->written() : 0;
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
    return twtest::WaitUntil(done, timeoutMs);
}

bool ScriptedServer::waitForClient(int timeoutMs)
{
    // client_ can keep pointing at a client that has hung up, so this tells that one has
    // connected, not that it is still there.
    return waitFor([this] { return client_ != nullptr; }, timeoutMs);
}

bool ScriptedServer::waitForTranscript(int count, int timeoutMs)
{
    // A line enters the transcript on arrival, so the count can be reached before that line is
    // answered.
    return waitFor([this, count] { return transcript_.size() >= count; }, timeoutMs);
}

bool ScriptedServer::waitForScriptDone(int timeoutMs)
{
    // An empty queue is not enough: the last step leaves steps_ before it is answered, so its
    // chunks or its transfer may still be under way.
    return waitFor([this] { return steps_.empty() && !writing_ && !transfer_; }, timeoutMs);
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
        // Half a line, unanswered lines and unsent chunks belong to the old client and must not
        // reach the new one. steps_ and transcript_ stay, so one script can span a reconnect.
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
    // A read can end anywhere in a line, so the rest stays in inBuffer_: "USER te" followed by
    // "st\r\nPASS x\r\n" yields "USER test" and then "PASS x".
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
    // A reply of one chunk is finished when writeChunks() returns, so the loop goes on to the next
    // line. Several chunks leave writing_ set, which ends the loop until the last one is out.
    while (!writing_ && !transfer_ && !lines_.isEmpty() && client_) {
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
    case Kind::ActiveReceive:
    case Kind::PassiveSend:
    case Kind::PassiveReceive:
    case Kind::PassiveSendReset:
    case Kind::PassiveSendStream:
    case Kind::PassiveSendStall:
    case Kind::PassiveReceiveStall:
    case Kind::PassiveReceiveThenDrop:
        startTransfer(std::move(step));
        break;
    }
}

void ScriptedServer::writeChunks(QList<QByteArray> chunks, bool dropAfter)
{
    // Overwrites outChunks_, which relies on callers coming here only when no other reply is being
    // written; the gate in processLines() ensures that.
    outChunks_ = std::move(chunks);
    dropAfterWrite_ = dropAfter;
    writing_ = true;
    sendNextChunk();
}

void ScriptedServer::sendNextChunk()
{
    // A step without chunks ends here with nothing sent, and so does a reply whose client went
    // away between two chunks.
    if (!client_ || outChunks_.isEmpty()) {
        finishWriting();
        return;
    }
    client_->write(outChunks_.takeFirst());
    // Hands the chunk to the system now, so that it does not sit in Qt's buffer and go out joined
    // to the next one.
    client_->flush();
    if (outChunks_.isEmpty())
        finishWriting();
    else
        chunkTimer_->start(chunkPauseMs_);
}

void ScriptedServer::finishWriting()
{
    writing_ = false;
    // disconnectFromHost() closes only after the pending bytes are written, so the client still
    // gets the last chunk.
    if (dropAfterWrite_ && client_) {
        dropAfterWrite_ = false;
        client_->disconnectFromHost();
        return;
    }
    // Lines that came in while we were writing are answered next, outside this call chain.
    QMetaObject::invokeMethod(this, &ScriptedServer::processLines, Qt::QueuedConnection);
}

} // namespace twtest
