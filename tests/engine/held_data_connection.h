#pragma once

#include "support/scripted_server.h"

#include <QByteArray>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

namespace twtest {

// A passive data connection the test writes by hand, so its data may go on
// long after the control connection's "226", or stop and never close, as a
// server that flushes late or hangs does.
class HeldDataConnection {
public:
    bool Listen() { return listener_.listen(QHostAddress::LocalHost); }
    QByteArray PasvReply() const { return ScriptedServer::pasvReply("127,0,0,1", listener_.serverPort()); }
    quint16 Port() const { return listener_.serverPort(); }

    bool WaitForClient(int timeoutMs)
    {
        if (!QTest::qWaitFor([&] { return listener_.hasPendingConnections(); }, timeoutMs))
            return false;
        socket_ = listener_.nextPendingConnection();
        return socket_ != nullptr;
    }

    bool Send(const QByteArray& bytes)
    {
        return socket_ && socket_->write(bytes) == bytes.size() && socket_->waitForBytesWritten(5000);
    }

    void Close()
    {
        if (socket_)
            socket_->disconnectFromHost();
    }

private:
    QTcpServer listener_;
    QPointer<QTcpSocket> socket_;
};

// How the data of a transfer goes on after its "226".
enum class LateData {
    ClosedLater, // the rest comes 4 s after the "226", then the server closes
    Silent,      // nothing more comes, and the connection stays open
};

} // namespace twtest
