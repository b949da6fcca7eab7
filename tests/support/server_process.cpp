#include "support/server_process.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

namespace twtest {

namespace {

constexpr int TerminateWaitMs = 3000;
constexpr int KillWaitMs = 2000;

} // namespace

ServerProcess::ServerProcess() = default;

ServerProcess::~ServerProcess()
{
    stop();
}

bool ServerProcess::start(const QString& program, const QStringList& arguments, const QString& outputFile,
                          const QString& workingDirectory)
{
    process_ = std::make_unique<QProcess>();
    process_->setProgram(program);
    process_->setArguments(arguments);
    process_->setWorkingDirectory(workingDirectory);
    process_->setProcessChannelMode(QProcess::MergedChannels);
    process_->setStandardOutputFile(outputFile);
    process_->setChildProcessModifier([] {
        // Runs between fork and exec: async-signal-safe calls only. vsftpd
        // writes its fatal errors ("500 OOPS: ...") to fd 0, its control
        // connection in inetd mode: point that at the output file as well.
        ::dup2(1, 0);
        ::setsid();
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    });
    process_->start();
    if (!process_->waitForStarted(TerminateWaitMs)) {
        error_ = u"Cannot start "_qs + program + u": "_qs + process_->errorString();
        process_.reset();
        return false;
    }
    pid_ = process_->processId();
    outputFile_ = outputFile;
    return true;
}

bool ServerProcess::waitForExit(int ms)
{
    if (!process_ || process_->state() == QProcess::NotRunning)
        return true;
    return process_->waitForFinished(ms);
}

quint16 ServerProcess::waitForListening(int timeoutMs, QString* why)
{
    static const QRegularExpression listening(u"^LISTENING (\\d+)$"_qs, QRegularExpression::MultilineOption);
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        const QRegularExpressionMatch match = listening.match(readTextFile(outputFile_));
        if (match.hasMatch())
            return quint16(match.captured(1).toUInt());
        if (waitForExit(ServerPollMs)) {
            *why = u"the server "_qs + exitText() + u" before it listened"_qs;
            return 0;
        }
        if (deadline.hasExpired()) {
            *why = u"not listening after "_qs + QString::number(timeoutMs) + u" ms"_qs;
            return 0;
        }
    }
}

bool ServerProcess::isRunning()
{
    return !waitForExit(0);
}

qint64 ServerProcess::pid() const
{
    return pid_;
}

QString ServerProcess::exitText() const
{
    if (!process_)
        return u"not started"_qs;
    if (process_->state() != QProcess::NotRunning)
        return u"still running"_qs;
    if (process_->exitStatus() == QProcess::CrashExit)
        return u"ended by a signal"_qs;
    return u"exited with code "_qs + QString::number(process_->exitCode());
}

void ServerProcess::stop()
{
    if (!process_)
        return;
    // The group id is the server's own pid (setsid), and its forked sessions
    // share it. Signalled only while the server is not reaped yet, so the id
    // cannot have passed to a process of someone else.
    if (process_->state() != QProcess::NotRunning) {
        ::kill(-pid_t(pid_), SIGTERM);
        if (!process_->waitForFinished(TerminateWaitMs)) {
            ::kill(-pid_t(pid_), SIGKILL);
            process_->waitForFinished(KillWaitMs);
        }
    }
    process_.reset();
}

QString ServerProcess::errorString() const
{
    return error_;
}

QString readTextFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

} // namespace twtest
