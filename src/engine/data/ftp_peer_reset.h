#pragma once

#include <QtGlobal>

// Tells whether the peer of a TCP connection that Qt reports closed by the
// other side reset it instead of closing it in order: Qt reports both alike,
// and has let go of its descriptor by then. A second descriptor of the
// connection, taken while it is open, keeps the system's word: after the
// peer's FIN the connection waits for our close, after its RST it is closed
// already. Only Linux tells; elsewhere every such close counts as orderly.
//
// The second descriptor holds the connection open: it is released as soon as
// the connection's end is known, or we end it ourselves.
class FTP_PeerResetProbe {
public:
    FTP_PeerResetProbe() = default;
    ~FTP_PeerResetProbe();
    FTP_PeerResetProbe(const FTP_PeerResetProbe&) = delete;
    FTP_PeerResetProbe& operator=(const FTP_PeerResetProbe&) = delete;

    // Watches the connection of descriptor from now; one watched before is released.
    void Watch(qintptr descriptor);
    // The connection watched was reset by its peer.
    bool PeerReset() const;
    void Release();

private:
    int Descriptor = -1;
};
