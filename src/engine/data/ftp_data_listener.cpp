/*
 * Wraps an accepted descriptor in a QSslSocket and queues it as a pending connection.
 */
#include "engine/data/ftp_data_listener.h"

#include <QSslSocket>

void FTP_DataListener::incomingConnection(qintptr descriptor)
{
    auto* socket = new QSslSocket(this);
    if (socket->setSocketDescriptor(descriptor))
        addPendingConnection(socket);
    else
        delete socket;
}
