#include "framework/gui/browser_starter.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QTimer>

#include <optional>

#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace tw {

namespace {

constexpr int kReapPollMs = 500;

// Reaps the starter if it has ended: whether it failed; nothing while it runs.
std::optional<bool> browserStarter_Reap(pid_t pid)
{
    int status = 0;
    const pid_t ended = waitpid(pid, &status, WNOHANG);
    if (ended == 0)
        return std::nullopt;
    return ended != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0;
}

// The starter is watched through a descriptor of its process; without one
// (an old kernel) it is looked at now and then. Either way it is reaped.
void browserStarter_Watch(pid_t pid, const std::function<void()>& failed)
{
    const int descriptor = int(syscall(SYS_pidfd_open, pid, 0));
    if (descriptor >= 0) {
        auto* notifier = new QSocketNotifier(descriptor, QSocketNotifier::Read, QCoreApplication::instance());
        QObject::connect(notifier, &QSocketNotifier::activated, notifier, [notifier, descriptor, pid, failed] {
            const std::optional<bool> starterFailed = browserStarter_Reap(pid);
            if (!starterFailed)
                return;
            notifier->setEnabled(false);
            notifier->deleteLater();
            close(descriptor);
            if (*starterFailed)
                failed();
        });
        return;
    }
    auto* poll = new QTimer(QCoreApplication::instance());
    QObject::connect(poll, &QTimer::timeout, poll, [poll, pid, failed] {
        const std::optional<bool> starterFailed = browserStarter_Reap(pid);
        if (!starterFailed)
            return;
        poll->stop();
        poll->deleteLater();
        if (*starterFailed)
            failed();
    });
    poll->start(kReapPollMs);
}

} // namespace

bool BrowserStarter_Open(const QUrl& url, const std::function<void()>& failed)
{
    const QString starter = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (starter.isEmpty())
        return false;
    QByteArray program = starter.toLocal8Bit();
    QByteArray address = url.toEncoded();
    char* arguments[] = {program.data(), address.data(), nullptr};
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // A session of its own: a signal to this program's group never reaches
    // the browser the starter may run in the foreground.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    pid_t pid = 0;
    const int error = posix_spawn(&pid, program.constData(), nullptr, &attributes, arguments, environ);
    posix_spawnattr_destroy(&attributes);
    if (error != 0)
        failed();
    else
        browserStarter_Watch(pid, failed);
    return true;
}

} // namespace tw
