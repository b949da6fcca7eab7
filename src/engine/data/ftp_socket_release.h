#pragma once

#include <QObject>
#include <QSslSocket>

// A handler may destroy a connection while its socket is still delivering the
// event that led to it; the socket is cut off from its owner now and deleted
// once that event is over.
inline void FTP_ReleaseSocketLater(QSslSocket* socket, QObject* owner)
{
    if (!socket)
        return;
    socket->disconnect(owner);
    socket->abort();
    socket->setParent(nullptr);
    socket->deleteLater();
}
