#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>

class QTcpServer;
class QTcpSocket;

namespace twtest {

// Stands between a client and a real server's control connection on
// 127.0.0.1, passing every byte both ways unchanged (TLS included), so that
// a test can hurt the connection as a network can: bytes that belong to no
// TLS record, then the end of the connection. Data connections do not pass
// through it: the client makes them to the server itself.
//
//   twtest::ControlProxy proxy;
//   QVERIFY(proxy.start(server.account().port));
//   ... connect the client to 127.0.0.1:proxy.port() ...
//   proxy.injectAndClose("\x17\x01\x00\x00\x05hello");
class ControlProxy : public QObject {
    Q_OBJECT

public:
    explicit ControlProxy(QObject* parent = nullptr);
    ~ControlProxy() override;

    // Listens on a free port of 127.0.0.1 for the client, whose connection
    // goes on to 127.0.0.1:serverPort. False when it cannot listen.
    bool start(quint16 serverPort);
    quint16 port() const;
    bool clientConnected() const;
    // Writes raw to the client as if the server had sent it, then closes both sides.
    void injectAndClose(const QByteArray& raw);

private:
    void onNewConnection();

    QTcpServer* listener_ = nullptr;
    QPointer<QTcpSocket> client_;
    QPointer<QTcpSocket> upstream_;
    quint16 serverPort_ = 0;
};

} // namespace twtest
