/*
 * Sends the head at once, then lets feed() push the pieces and finally the tail, driven by
 * bytesWritten or, when pauseMs is set, by the timer. Both routes share pieces_ and finished_, so
 * the tail goes out once.
 */
#include "support/scripted_stream.h"

#include <QTcpSocket>

namespace twtest {

namespace {

// What the socket holds of the stream before more is written.
constexpr qint64 kLowWater = 256 * 1024;

} // namespace

ScriptedStreamWriter::ScriptedStreamWriter(QTcpSocket* socket, ScriptedStream stream, std::function<void()> done,
                                           QObject* parent)
    : QObject(parent), socket_(socket), stream_(std::move(stream)), done_(std::move(done))
{
    write(stream_.head);
    if (stream_.pauseMs > 0) {
        connect(&pause_, &QTimer::timeout, this, &ScriptedStreamWriter::feed);
        pause_.start(stream_.pauseMs);
        return;
    }
    connect(socket, &QTcpSocket::bytesWritten, this, &ScriptedStreamWriter::feed);
    // An empty head raises no bytesWritten, so the first round is started by hand; a short stream
    // can run done before the constructor returns.
    feed();
}

void ScriptedStreamWriter::feed()
{
    if (!socket_ || finished_)
        return;
    // Pieces go whole: total 100 with a 30-byte piece sends 120.
    while (pieces_ < stream_.total && !stream_.piece.isEmpty()) {
        if (stream_.pauseMs == 0 && socket_->bytesToWrite() >= kLowWater)
            return;
        write(stream_.piece);
        pieces_ += stream_.piece.size();
        if (stream_.pauseMs > 0)
            return;
    }
    finished_ = true;
    pause_.stop();
    write(stream_.tail);
    if (done_)
        done_();
}

void ScriptedStreamWriter::write(const QByteArray& bytes)
{
    if (!socket_ || bytes.isEmpty())
        return;
    socket_->write(bytes);
    written_ += bytes.size();
}

} // namespace twtest
