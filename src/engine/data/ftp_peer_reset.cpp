/*
 * Keeps a duplicate of a socket descriptor and asks the kernel for the connection's TCP state
 * through it. Watch needs a descriptor that is still open.
 */
#include "engine/data/ftp_peer_reset.h"

#ifdef Q_OS_LINUX
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

FTP_PeerResetProbe::~FTP_PeerResetProbe()
{
    Release();
}

void FTP_PeerResetProbe::Watch(qintptr descriptor)
{
    Release();
#ifdef Q_OS_LINUX
    // A failed duplication gives -1, which PeerReset answers with false.
    if (descriptor >= 0)
        Descriptor = ::fcntl(int(descriptor), F_DUPFD_CLOEXEC, 0);
#else
    Q_UNUSED(descriptor);
#endif
}

bool FTP_PeerResetProbe::PeerReset() const
{
#ifdef Q_OS_LINUX
    if (Descriptor < 0)
        return false;
    tcp_info info{};
    socklen_t length = sizeof info;
    if (::getsockopt(Descriptor, IPPROTO_TCP, TCP_INFO, &info, &length) != 0)
        return false;
    // An orderly FIN from the peer leads to TCP_CLOSE_WAIT instead.
    return info.tcpi_state == TCP_CLOSE;
#else
    return false;
#endif
}

void FTP_PeerResetProbe::Release()
{
#ifdef Q_OS_LINUX
    if (Descriptor >= 0)
        ::close(Descriptor);
#endif
    Descriptor = -1;
}
