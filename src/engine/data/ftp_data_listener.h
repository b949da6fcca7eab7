#pragma once

#include <QTcpServer>

// A listener for active-mode data connections whose accepted connections are
// TLS-capable sockets: the client side of a data connection is always the TLS
// client, also when the server connected to us.
class FTP_DataListener : public QTcpServer {
    Q_OBJECT

public:
    using QTcpServer::QTcpServer;

protected:
    void incomingConnection(qintptr descriptor) override;
};
