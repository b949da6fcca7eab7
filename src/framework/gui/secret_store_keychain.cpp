// The production secret store: the system's keyring through QtKeychain.

#include "framework/gui/secret_store.h"

#include <qt6keychain/keychain.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>

namespace tw {

namespace {

// Entries are filed under this name; under a changed name the stored ones would not be found.
constexpr auto kKeychainService = u"Tarnwell";
// Bounds a single read, and also the whole of Finish however many jobs are queued.
constexpr int kKeychainWaitMs = 5000;

// Each job is configured alike: our service, never a plain-text file beside it.
template <class Job>
Job* newKeychainJob(const QString& key)
{
    auto* job = new Job(QString::fromUtf16(kKeychainService));
    job->setInsecureFallback(false);
    job->setKey(key);
    return job;
}

// Runs keychain jobs with the help of the event loop. ReadEntry waits in a nested loop for its own
// job; writes and removals are started and counted in pending_ until their finished signal
// arrives. Finish keeps running loops until that count is zero or the time is up.
class KeychainSecretStore final : public QObject, public SecretStore {
public:
    KeychainSecretStore()
    {
        // Queued writes end before the program does.
        if (QCoreApplication* app = QCoreApplication::instance())
            connect(app, &QCoreApplication::aboutToQuit, this, [this] { Finish(); });
    }

    void Finish() override
    {
        QElapsedTimer waited;
        waited.start();
        // The jobs' answers arrive through the event loop, so it has to run for pending_ to fall.
        // The 50 ms timer ends each inner loop so that count and time are tested again.
        while (pending_ > 0 && waited.elapsed() < kKeychainWaitMs) {
            QEventLoop loop;
            QTimer::singleShot(50, &loop, &QEventLoop::quit);
            loop.exec(QEventLoop::ExcludeUserInputEvents);
        }
    }

protected:
    SecretRead ReadEntry(const QString& key) override
    {
        auto* job = newKeychainJob<QKeychain::ReadPasswordJob>(key);
        // A job deletes itself after finishing by default; this one is still read after the loop,
        // so it must live until the delete below.
        job->setAutoDelete(false);
        QEventLoop loop;
        bool ended = false;
        connect(job, &QKeychain::Job::finished, &loop, [&] {
            ended = true;
            loop.quit();
        });
        QTimer::singleShot(kKeychainWaitMs, &loop, &QEventLoop::quit);
        job->start();
        // User input is held back during the wait, so no click or key starts another action in the
        // middle of a read. Timers and other events still run.
        loop.exec(QEventLoop::ExcludeUserInputEvents);
        if (!ended) {
            // The job may still answer; it then cleans up after itself.
            disconnect(job, nullptr, &loop, nullptr);
            connect(job, &QKeychain::Job::finished, job, &QObject::deleteLater);
            return {SecretStatus::Unavailable, {}, QStringLiteral("no answer within %1 s").arg(kKeychainWaitMs / 1000)};
        }
        SecretRead read;
        switch (job->error()) {
        case QKeychain::NoError:
            read = {SecretStatus::Found, job->textData(), {}};
            break;
        case QKeychain::EntryNotFound:
            read = {SecretStatus::NotFound, {}, {}};
            break;
        // Any other error counts as unavailable and not as missing; otherwise Read would remember
        // the key as having no entry.
        default:
            read = {SecretStatus::Unavailable, {}, job->errorString()};
            break;
        }
        // The loop has returned, so the job's finished signal is no longer on the stack and a
        // direct delete is possible.
        delete job;
        return read;
    }

    void WriteEntry(const QString& key, const QString& secret) override
    {
        auto* job = newKeychainJob<QKeychain::WritePasswordJob>(key);
        job->setTextData(secret);
        queue(job, false);
    }

    void RemoveEntry(const QString& key) override
    {
        // Removing an entry that does not exist has reached its goal, so EntryNotFound is not
        // reported.
        queue(newKeychainJob<QKeychain::DeletePasswordJob>(key), true);
    }

private:
    // QtKeychain runs its jobs one at a time in the order they were started.
    void queue(QKeychain::Job* job, bool missingIsFine)
    {
        // Counted before the start, so a job that ends at once cannot take the count below zero.
        ++pending_;
        // These jobs keep their auto-delete, so done may be used only inside this slot.
        connect(job, &QKeychain::Job::finished, this, [this, missingIsFine](QKeychain::Job* done) {
            --pending_;
            const QKeychain::Error error = done->error();
            if (error != QKeychain::NoError && !(missingIsFine && error == QKeychain::EntryNotFound))
                ReportUnavailable(done->errorString());
        });
        job->start();
    }

    int pending_ = 0;
};

} // namespace

SecretStore& SecretStore::Production()
{
    // Built on first use. The application object should exist by then, since the constructor
    // connects to aboutToQuit only if it finds one.
    static KeychainSecretStore store;
    return store;
}

} // namespace tw
