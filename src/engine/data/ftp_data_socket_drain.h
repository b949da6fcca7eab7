#pragma once

#include <QObject>
#include <QPointer>

class QAbstractSocket;
class QTcpSocket;

// Ends an upload's data connection the orderly way: our TLS close and our FIN
// go out after the last byte, and whatever the server still sends (a TLS 1.3
// server's session tickets, its own close) is read and dropped until it closes.
//
// A socket closed while the server's bytes are unread, or before they arrive,
// makes the system answer with a reset, and the reset throws away everything
// the server has not yet read: the server stores a short file ("426" from
// vsftpd, a quiet "226" from pyftpdlib). Qt closes the descriptor as soon as
// its own close is out, so a second descriptor of the same connection keeps
// it open for the half close and the reading.
class FTP_DataSocketDrain : public QObject {
    Q_OBJECT

public:
    // Starts the close of socket, which must be connected; the drain deletes
    // itself once the server has closed, or goes with its parent.
    FTP_DataSocketDrain(QAbstractSocket* socket, QObject* parent);
    ~FTP_DataSocketDrain() override;

private:
    void HalfClose();
    void Done();

    qintptr Descriptor = -1;
    QPointer<QTcpSocket> Reader;
};
