#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class QProcess;

namespace twtest {

// How often a starting server's output and state are looked at.
inline constexpr int ServerPollMs = 20;

// A server program run for one test: in a process group of its own (so the
// sessions it forks go with it), its stdout, stderr and stdin on one file, ended
// with the test process even when that one crashes, and stopped (terminate,
// then kill) when this object goes away.
class ServerProcess {
public:
    ServerProcess();
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    // False with errorString() when the program cannot be started.
    bool start(const QString& program, const QStringList& arguments, const QString& outputFile,
               const QString& workingDirectory);
    // Waits up to ms for the process to end; true when it has ended (or never ran).
    bool waitForExit(int ms);
    bool isRunning();
    qint64 pid() const;
    // "exited with code 1", "crashed", ... for failure messages.
    QString exitText() const;
    // Sends SIGTERM to the group, waits up to 3 s, then SIGKILL. Safe to call twice.
    void stop();
    QString errorString() const;

private:
    std::unique_ptr<QProcess> process_;
    qint64 pid_ = 0;
    QString error_;
};

// The whole text of a server's output or log file ("" when it does not exist yet).
QString readTextFile(const QString& path);

} // namespace twtest
