#pragma once

#include "engine/engine_factory.h"
#include "engine/ftp_command_socket.h"
#include "framework/core/services.h"

#include <QList>
#include <QSharedPointer>

// Hands the windows connections of the given recording kind while it lives,
// keeping each with the listener it was given; the last one made is at hand.
template <typename Connection>
class TstRecordingFactory final : public EngineFactory {
public:
    QSharedPointer<FTP_CommandSocket> Create(const QSharedPointer<FTP_InterfaceHandler>& listener,
                                             const FTP_ServerPtr& server, qint64 row) override
    {
        listeners.append(listener);
        auto connection = QSharedPointer<Connection>::create(listener, server, row);
        connections.append(connection);
        return connection;
    }
    Connection& last() const { return *connections.last(); }

    QList<QSharedPointer<FTP_InterfaceHandler>> listeners;
    QList<QSharedPointer<Connection>> connections;

private:
    tw::ScopedService<EngineFactory> use_{*this};
};
