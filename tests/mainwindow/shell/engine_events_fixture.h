#pragma once

#include "mainwindow/layout/main_window_fixture.h"

#include "engine/engine_factory.h"
#include "engine/ftp_command_socket.h"
#include "engine/ftp_protocol.h"
#include "engine/transfer_support.h"
#include "framework/gui/launcher.h"

#include <QHash>
#include <QList>
#include <QSharedPointer>
#include <QStringList>

// Stands between a connection and the window's listener: counts each event
// the engine raises, then hands it on unchanged. Only the events the window
// answers are bound, so the engine sees the same listener it would.
class TstEngineEventsSpy final : public FTP_InterfaceHandler {
public:
    explicit TstEngineEventsSpy(QSharedPointer<FTP_InterfaceHandler> inner) : inner_(std::move(inner))
    {
#define TW_FTP_EVENT(Name, Result, Parameters, Arguments)                                                     \
    if (inner_->Name.IsBound())                                                                               \
        Name.Bind([this](auto&&... args) -> Result {                                                          \
            ++counts[FTP_Event::Name];                                                                         \
            return inner_->Name(args...);                                                                      \
        });
#include "engine/ftp_events.inc"
    }
    int count(FTP_Event event) const { return counts.value(event); }
    QHash<FTP_Event, int> counts;

private:
    QSharedPointer<FTP_InterfaceHandler> inner_;
};

// Real connections, as the window opens them, with the listener each was
// given; with spy, each connection's events are counted on the way.
class TstEngineEventsFactory final : public EngineFactory {
public:
    QSharedPointer<FTP_CommandSocket> Create(const QSharedPointer<FTP_InterfaceHandler>& listener,
                                             const FTP_ServerPtr& server, qint64 row) override
    {
        listeners.append(listener);
        if (!spy)
            return EngineFactory::Production().Create(listener, server, row);
        auto counted = QSharedPointer<TstEngineEventsSpy>::create(listener);
        spies.append(counted);
        return EngineFactory::Production().Create(counted, server, row);
    }
    QList<QSharedPointer<FTP_InterfaceHandler>> listeners;
    QList<QSharedPointer<TstEngineEventsSpy>> spies;
    bool spy = false;

private:
    tw::ScopedService<EngineFactory> use_{*this};
};

// Records what would have been handed to the system instead of handing it on.
class TstEngineEventsLauncher final : public tw::Launcher {
public:
    bool OpenUrl(const QUrl& url) override
    {
        urls.append(url.toString());
        return true;
    }
    bool OpenFile(const QString& path) override
    {
        files.append(path);
        return filesOpen;
    }
    QStringList urls;
    QStringList files;
    // False: the system opens no file and shows no folder.
    bool filesOpen = true;

private:
    tw::ScopedService<tw::Launcher> use_{*this};
};

// A main window whose connections are real but not connected, and the
// listener of each, to raise their events as the engine would.
class TstEngineEventsWindow {
public:
    struct Opened {
        QSharedPointer<FTP_CommandSocket> connection;
        FTP_InterfaceHandler* listener;
    };

    static FTP_ServerPtr account(const QString& name, const QString& address, FTP_Protocol protocol)
    {
        auto server = FTP_ServerPtr::create(name, address, 21, QString(), QString(), true, QStringLiteral("user"),
                                            QStringLiteral("secret"), FTP_StoredProtocol(protocol), QString(), FTP_Date::create(),
                                            false, QString());
        server->Protocol = protocol;
        return server;
    }

    // row -1: the window's own connection; else a one-shot upload's to that server row.
    Opened open(qint64 row = -1, FTP_Protocol protocol = FTP_Protocol::Plain,
                const QString& address = QStringLiteral("ftp.example.test"))
    {
        const FTP_ServerPtr server = account(QStringLiteral("Server %1").arg(row), address, protocol);
        QSharedPointer<FTP_CommandSocket> connection = fixture.w().FTP_OpenConnection(server, row);
        return {connection, factory.listeners.last().get()};
    }

    Dlg_Main& w() const { return fixture.w(); }

    twtest::TransferHost host;
    MainWindowFixture fixture;
    TstEngineEventsFactory factory;
    TstEngineEventsLauncher launcher;
};
