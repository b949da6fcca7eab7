#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class QProcess;

namespace twtest {

// How often a starting server's output and state are looked at.
inline constexpr int ServerPollMs = 20;

// Debian's interpreter, where the servers' Python modules are installed; a
// python3 earlier on PATH (a virtual environment, say) may not have them.
inline const QString SystemPython = QStringLiteral("/usr/bin/python3");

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
    // Waits up to timeoutMs for the line "LISTENING <port>" that the servers
    // written for the tests print once they listen: the port, or 0 with why
    // telling that the server ended first or took too long.
    quint16 waitForListening(int timeoutMs, QString* why);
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
    QString outputFile_;
    QString error_;
};

// The whole text of a server's output or log file ("" when it does not exist yet).
QString readTextFile(const QString& path);

} // namespace twtest
