/*
 * Links a port to processes through /proc: the TCP table gives the inodes of the matching sockets,
 * and a process that has one of them open shows it as a link in its fd folder. ProcessesServing()
 * joins the two, and KillProcessesServing() signals what it returns. The answer is a snapshot, and
 * whatever cannot be read counts as no match.
 */
#include "support/socket_owners.h"

#include <QDir>
#include <QFile>
#include <QSet>

#include <signal.h>
#include <unistd.h>

namespace twtest {

QList<QByteArray> LoopbackSocketInodes(quint16 port, QByteArrayView state)
{
    QFile table(u"/proc/net/tcp"_qs);
    if (!table.open(QIODevice::ReadOnly))
        return {};
    const QByteArray local = "0100007F:" + QByteArray::number(port, 16).toUpper().rightJustified(4, '0');
    QList<QByteArray> inodes;
    for (const QByteArray& row : table.readAll().split('\n')) {
        const QList<QByteArray> fields = row.simplified().split(' ');
        // sl local_address rem_address st tx:rx tr:when retrnsmt uid timeout inode
        if (fields.size() > 9 && fields[1] == local && fields[3] == state)
            inodes << fields[9];
    }
    return inodes;
}

bool OwnsSocket(qint64 pid, const QByteArray& inode)
{
    const QString fdDir = u"/proc/"_qs + QString::number(pid) + u"/fd"_qs;
    const QByteArray wanted = "socket:[" + inode + ']';
    // Links to sockets have no file behind them, and QDir lists such links only with QDir::System.
    for (const QString& fd : QDir(fdDir).entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot)) {
        char target[64] = {};
        const QByteArray path = QFile::encodeName(fdDir + u'/' + fd);
        const ssize_t n = ::readlink(path.constData(), target, sizeof(target) - 1);
        if (n > 0 && QByteArray(target, n) == wanted)
            return true;
    }
    return false;
}

QList<qint64> ProcessesServing(quint16 port)
{
    // A client's own row has this port as its remote address, so only the serving ends match.
    const QList<QByteArray> inodes = LoopbackSocketInodes(port, "01");
    QList<qint64> pids;
    if (inodes.isEmpty())
        return pids;
    const qint64 self = ::getpid();
    for (const QString& entry : QDir(u"/proc"_qs).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool numeric = false;
        const qint64 pid = entry.toLongLong(&numeric);
        if (!numeric || pid == self)
            continue;
        for (const QByteArray& inode : inodes) {
            if (OwnsSocket(pid, inode)) {
                pids << pid;
                break;
            }
        }
    }
    return pids;
}

int KillProcessesServing(quint16 port)
{
    int killed = 0;
    for (const qint64 pid : ProcessesServing(port)) {
        if (::kill(pid_t(pid), SIGKILL) == 0)
            ++killed;
    }
    return killed;
}

} // namespace twtest
