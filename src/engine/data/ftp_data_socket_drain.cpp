#include "engine/data/ftp_data_socket_drain.h"

#include <QTcpSocket>

#ifdef Q_OS_UNIX
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace {

// A second descriptor of the socket's connection, or -1 where the system has none to give.
qintptr Duplicate(const QAbstractSocket& socket)
{
#ifdef Q_OS_UNIX
    const qintptr descriptor = socket.socketDescriptor();
    return descriptor < 0 ? -1 : qintptr(::dup(int(descriptor)));
#else
    Q_UNUSED(socket);
    return -1;
#endif
}

// A connection the server has already dropped has nothing left to half close;
// the reading that follows ends at once then.
void ShutdownWrite(qintptr descriptor)
{
#ifdef Q_OS_UNIX
    ::shutdown(int(descriptor), SHUT_WR);
#else
    Q_UNUSED(descriptor);
#endif
}

void CloseDescriptor(qintptr descriptor)
{
#ifdef Q_OS_UNIX
    ::close(int(descriptor));
#else
    Q_UNUSED(descriptor);
#endif
}

} // namespace

FTP_DataSocketDrain::FTP_DataSocketDrain(QAbstractSocket* socket, QObject* parent) : QObject(parent)
{
    Descriptor = Duplicate(*socket);
    if (Descriptor >= 0)
        connect(socket, &QAbstractSocket::disconnected, this, &FTP_DataSocketDrain::HalfClose,
                Qt::SingleShotConnection);
    // Our TLS close goes out once every encrypted byte has; Qt then closes its descriptor.
    socket->disconnectFromHost();
    if (Descriptor < 0) {
        deleteLater();
        return;
    }
    // Closed at once when nothing was left to write.
    if (socket->state() == QAbstractSocket::UnconnectedState)
        HalfClose();
}

FTP_DataSocketDrain::~FTP_DataSocketDrain()
{
    if (Reader)
        Reader->abort();
    else if (Descriptor >= 0)
        CloseDescriptor(Descriptor);
}

// Everything Qt had to write is with the system now: the FIN follows it, and
// the server's last bytes are read until it closes its end.
void FTP_DataSocketDrain::HalfClose()
{
    if (Reader || Descriptor < 0)
        return;
    ShutdownWrite(Descriptor);
    Reader = new QTcpSocket(this);
    if (!Reader->setSocketDescriptor(Descriptor, QAbstractSocket::ConnectedState, QIODevice::ReadOnly)) {
        delete Reader;
        Done();
        return;
    }
    connect(Reader, &QTcpSocket::readyRead, this, [this] { Reader->readAll(); });
    connect(Reader, &QTcpSocket::disconnected, this, &FTP_DataSocketDrain::Done);
    connect(Reader, &QTcpSocket::errorOccurred, this, &FTP_DataSocketDrain::Done);
}

void FTP_DataSocketDrain::Done()
{
    if (Descriptor < 0)
        return;
    if (Reader)
        Reader->abort();
    else
        CloseDescriptor(Descriptor);
    Descriptor = -1;
    deleteLater();
}
