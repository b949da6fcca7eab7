#pragma once

#include "mainwindow/shell/engine_events_fixture.h"

#include "engine/server_modes.h"
#include "support/wait_until.h"

#include <QDir>
#include <QFileInfo>

#include <memory>

// What an end-to-end window test against a real server holds: the window, the
// server, and the waits on the remote list, the server's disk and the engine's
// events that such tests share.
class TstServerWindowRun {
public:
    explicit TstServerWindowRun(int waitMs) : waitMs_(waitMs) {}

protected:
    std::unique_ptr<TstEngineEventsWindow> env;
    std::unique_ptr<twtest::RealServer> server;
    QSharedPointer<FTP_CommandSocket> connection;

    // Ends the run: the connection cut, then the window and the server gone.
    void endRun()
    {
        if (connection)
            connection->CloseConnection(true);
        connection.reset();
        env.reset();
        server.reset();
        tw::test::settle();
    }

    Dlg_Main& w() const { return env->w(); }
    TstEngineEventsSpy& spy() const { return *env->factory.spies.last(); }
    QString disk(const QString& name) const { return QDir(server->root()).filePath(name); }
    int rowNamed(const QString& name) const
    {
        for (int row = 0; row < w().LB_Files()->RowCount(); ++row) {
            if (w().LB_Files()->Cell(row, 0) == name)
                return row;
        }
        return -1;
    }
    bool waitForRow(const QString& name, bool present = true) const
    {
        return twtest::WaitUntil([&] { return (rowNamed(name) >= 0) == present && w().Status_Idle; }, waitMs_);
    }
    bool waitForDisk(const QString& name, bool present = true) const
    {
        return twtest::WaitUntil([&] { return QFileInfo::exists(disk(name)) == present; }, waitMs_);
    }
    bool waitForEvent(FTP_Event event, int count) const
    {
        return twtest::WaitUntil([&] { return spy().count(event) >= count; }, waitMs_);
    }
    int waitMs() const { return waitMs_; }

private:
    int waitMs_;
};
