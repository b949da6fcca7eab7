#pragma once

#include "engine/ftp_interface_handler.h"
#include "engine/ftp_server.h"

#include <QSharedPointer>

class FTP_CommandSocket;

// Makes the connections the windows open, so that a test can hand them a
// connection of its own. row: -1 for a window's own connection, else the
// server row of a one-shot upload.
class EngineFactory {
public:
    virtual ~EngineFactory() = default;
    virtual QSharedPointer<FTP_CommandSocket> Create(const QSharedPointer<FTP_InterfaceHandler>& listener,
                                                     const FTP_ServerPtr& server, qint64 row) = 0;

    static EngineFactory& Production();
};

// The factory in use: a test's replacement, else the real connections.
EngineFactory& Engine();
