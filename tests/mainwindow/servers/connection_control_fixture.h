#pragma once

#include "servers_fixture.h"

#include "engine/engine_factory.h"
#include "engine/ftp_command_socket.h"
#include "mainwindow/servers/log/dlg_log.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

// A connection that records what the window asks of it and never opens a socket.
class CcRecordingSocket final : public FTP_CommandSocket {
public:
    CcRecordingSocket(QSharedPointer<FTP_InterfaceHandler> listener, FTP_ServerPtr server, qint64 row)
        : FTP_CommandSocket(std::move(listener), std::move(server), row)
    {
    }
    void Connect() override
    {
        calls << QStringLiteral("Connect");
        connected = true;
    }
    bool IsConnected() const override { return connected; }
    void CloseConnection(bool force) override
    {
        calls << (force ? QStringLiteral("Close forced") : QStringLiteral("Close"));
        connected = false;
    }
    void SetInitialPath(const QString& path) override
    {
        initialPath = path;
        FTP_CommandSocket::SetInitialPath(path);
    }
    void SendCommand(const QString& command) override { calls << QStringLiteral("Send ") + command; }
    void AbortProcess() override { calls << QStringLiteral("Abort"); }
    void ChangeDirectory(const QString& path) override { calls << QStringLiteral("CD [") + path + u']'; }
    void Upload(const tw::FolderItem& item, const QString& folder, bool, const QString&) override
    {
        calls << QStringLiteral("Upload ") + item.Name() + QStringLiteral(" to [") + folder + u']';
    }

    bool connected = false;
    QString initialPath;
    QStringList calls;
};

// Hands the window recording connections, and keeps them for the test.
class CcRecordingFactory final : public EngineFactory {
public:
    QSharedPointer<FTP_CommandSocket> Create(const QSharedPointer<FTP_InterfaceHandler>& listener,
                                             const FTP_ServerPtr& server, qint64 row) override
    {
        QSharedPointer<CcRecordingSocket> made(new CcRecordingSocket(listener, server, row));
        made_.append(made);
        return made;
    }
    CcRecordingSocket& last() const { return *made_.last(); }
    qsizetype count() const { return made_.size(); }

private:
    QList<QSharedPointer<CcRecordingSocket>> made_;
    tw::ScopedService<EngineFactory> use_{*this};
};

// A main window whose connections record, over its own settings and log folders.
class CcFixture : public ServersFixture {
public:
    CcFixture()
    {
        QDir(logFolder()).removeRecursively();
        QDir().mkpath(logFolder());
        App().Prefs_ConnectionID = 0;
    }

    FTP_ServerPtr addServer(const QString& name, const QString& address, const QString& initialPath = QString(),
                            FTP_Protocol protocol = FTP_Protocol::Plain, qint64 port = 21)
    {
        auto server = FTP_ServerPtr::create(name, address, port, QString(), initialPath, true, QStringLiteral("user"),
                                            QStringLiteral("secret"), FTP_StoredProtocol(protocol), QString(),
                                            FTP_Date::create(now), false, QString());
        w().Server_AddToList(server);
        return record(w().LB_Servers()->RowCount() - 1);
    }

    // A server "Alpha" at a.test, connected from its row: the window's own connection.
    CcRecordingSocket& connectAlpha()
    {
        addServer(QStringLiteral("Alpha"), QStringLiteral("a.test"));
        w().LB_Servers()->SetListIndex(int(w().LB_Servers()->RowCount() - 1));
        w().FTP_Connect(0, QString());
        return factory.last();
    }

    static QString logFolder() { return App().Folder_ConnectionLogs.NativePath(); }
    static QStringList logFiles() { return QDir(logFolder()).entryList(QDir::Files, QDir::Name); }
    // What the file holds once the event loop has turned: the window writes
    // its log files then.
    static QString logText(const QString& name)
    {
        QCoreApplication::processEvents();
        return logTextNow(name);
    }
    // What the file holds now.
    static QString logTextNow(const QString& name)
    {
        QFile f(logFolder() + u'/' + name);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    // The log files the program has open, by name.
    static QStringList openLogFiles()
    {
        const QDir descriptors(QStringLiteral("/proc/self/fd"));
        QStringList open;
        for (const QString& fd : descriptors.entryList(QDir::Files | QDir::System)) {
            const QFileInfo target(QFile::symLinkTarget(descriptors.filePath(fd)));
            if (target.absolutePath() == QDir(logFolder()).absolutePath())
                open << target.fileName();
        }
        open.sort();
        return open;
    }
    // What the log window shows, with what is still gathered.
    QString windowLog() const { return w().Dialog_Log->ED_Log()->Text(); }

    CcRecordingFactory factory;
};
