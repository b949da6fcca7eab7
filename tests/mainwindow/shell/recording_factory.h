#pragma once

#include "engine/engine_factory.h"
#include "engine/ftp_command_socket.h"
#include "engine/ftp_directory_item.h"
#include "engine/ftp_interface_handler.h"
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

// One entry of a listing a test raises in the engine's place.
struct TstListedEntry {
    QString name;
    bool folder = false;
    bool linked = false;
};

// Raises a listing of path holding entries, as the engine would.
inline void TstSendListing(FTP_InterfaceHandler& listener, const QString& path, const QList<TstListedEntry>& entries)
{
    listener.Send_CurrentPathUpdated(path);
    listener.Send_DirectoryListInitiated();
    for (const TstListedEntry& entry : entries) {
        auto item = FTP_DirectoryItemPtr::create();
        item->Name = entry.name;
        item->Folder = entry.folder;
        item->Linked = entry.linked;
        item->Location = path;
        listener.Send_DirectoryListItem(item);
    }
    listener.Send_DirectoryListComplete();
}
