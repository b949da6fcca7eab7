#pragma once

#include <QByteArray>
#include <QList>
#include <QtGlobal>

namespace twtest {

// What the system's socket table (/proc/net/tcp, Linux) tells of loopback
// sockets, for tests that need a server's own processes: the one listening, or
// the ones serving a connection, to be killed in the middle of a transfer.

// The inodes of the sockets on 127.0.0.1:port in a state: "0A" listening,
// "01" connected.
QList<QByteArray> LoopbackSocketInodes(quint16 port, QByteArrayView state);

// Whether process pid holds a descriptor of the socket with that inode.
bool OwnsSocket(qint64 pid, const QByteArray& inode);

// The processes other than this one that hold a connected socket on
// 127.0.0.1:port: a server's processes serving its clients' connections.
QList<qint64> ProcessesServing(quint16 port);

// Kills (SIGKILL) every process serving a connection on 127.0.0.1:port, as if
// the server had crashed under its client; the number of processes killed.
int KillProcessesServing(quint16 port);

} // namespace twtest
