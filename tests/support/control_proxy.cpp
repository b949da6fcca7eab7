/*
 * Relays one TCP client to a server on the loopback, driven by socket signals, so it needs a
 * running event loop. start must come before port, whose number the client dials; accepting that
 * client opens the second connection. Both sockets are held in guarded pointers that the accept,
 * teardown and injection paths share.
 */
#include "support/control_proxy.h"

#include <QTcpServer>
#include <QTcpSocket>

namespace twtest {

ControlProxy::ControlProxy(QObject* parent) : QObject(parent), listener_(new QTcpServer(this))
{
    connect(listener_, &QTcpServer::newConnection, this, &ControlProxy::onNewConnection);
}

ControlProxy::~ControlProxy()
{
    for (QTcpSocket* socket : {client_.data(), upstream_.data()}) {
        if (socket) {
            // Removes the lambdas that have this as context; the links from socket to socket stay.
            socket->disconnect(this);
            socket->abort();
        }
    }
}

bool ControlProxy::start(quint16 serverPort)
{
    serverPort_ = serverPort;
    return listener_->listen(QHostAddress::LocalHost, 0);
}

quint16 ControlProxy::port() const
{
    // Zero until start has succeeded, as the system picks the number in listen.
    return listener_->serverPort();
}

bool ControlProxy::clientConnected() const
{
    return client_ && client_->state() == QAbstractSocket::ConnectedState;
}

// One client: its bytes go upstream once that connection is up, and the
// server's come back as they arrive; either side's end ends the other.
void ControlProxy::onNewConnection()
{
    QTcpSocket* client = listener_->nextPendingConnection();
    // client_ stays set after a disconnect, since nothing here deletes the socket, so later
    // connections are refused too.
    if (!client || client_) {
        if (client)
            client->abort();
        return;
    }
    client_ = client;
    auto* upstream = new QTcpSocket(this);
    upstream_ = upstream;
    const auto pass = [](QTcpSocket* from, QTcpSocket* to) {
        // Until then the bytes stay unread in from's buffer.
        if (to->state() == QAbstractSocket::ConnectedState)
            to->write(from->readAll());
    };
    connect(client, &QTcpSocket::readyRead, this, [=] { pass(client, upstream); });
    // Forwards what the client sent while upstream was still connecting; no further readyRead need
    // come for it.
    connect(upstream, &QTcpSocket::connected, this, [=] { pass(client, upstream); });
    connect(upstream, &QTcpSocket::readyRead, this, [=] { pass(upstream, client); });
    connect(client, &QTcpSocket::disconnected, upstream, &QTcpSocket::disconnectFromHost);
    connect(upstream, &QTcpSocket::disconnected, client, &QTcpSocket::disconnectFromHost);
    upstream->connectToHost(QHostAddress::LocalHost, serverPort_);
}

void ControlProxy::injectAndClose(const QByteArray& raw)
{
    if (upstream_) {
        upstream_->disconnect(this);
        upstream_->abort();
    }
    if (client_) {
        client_->disconnect(this);
        client_->write(raw);
        client_->disconnectFromHost();
    }
}

} // namespace twtest
