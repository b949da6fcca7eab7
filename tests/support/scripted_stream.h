#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>

class QTcpSocket;

namespace twtest {

// What a server sends on and on: head, then piece again and again until total
// bytes of pieces have gone, then tail. Written as the client takes it, never
// much of it held here, or one piece every pauseMs (a server that trickles).
struct ScriptedStream {
    QByteArray head{};
    QByteArray piece{};
    qint64 total = 0;
    int pauseMs = 0;
    QByteArray tail{};
};

// Feeds a stream into a socket; done runs once the tail is written (not when
// the socket goes first).
class ScriptedStreamWriter : public QObject {
    Q_OBJECT

public:
    ScriptedStreamWriter(QTcpSocket* socket, ScriptedStream stream, std::function<void()> done, QObject* parent);

    // Bytes of the stream written into the socket so far.
    qint64 written() const { return written_; }

private:
    void feed();
    void write(const QByteArray& bytes);

    QPointer<QTcpSocket> socket_;
    ScriptedStream stream_;
    std::function<void()> done_;
    QTimer pause_;
    qint64 pieces_ = 0;
    qint64 written_ = 0;
    bool finished_ = false;
};

} // namespace twtest
