/*
 * Keeps what this run has learnt in known_, in front of the entry methods a derived store
 * supplies. Read calls ReadEntry only on a miss; Write and Remove update known_ before passing the
 * call on, so a later Read need not wait for the system.
 */
#include "framework/gui/secret_store.h"

#include "framework/core/services.h"

namespace tw {

namespace {

std::function<void(const QString&)>& unavailableHandler()
{
    static std::function<void(const QString&)> handler;
    return handler;
}

} // namespace

SecretRead SecretStore::Read(const QString& key)
{
    // An empty remembered text stands for no entry, so an empty secret that was written reads back
    // as NotFound.
    if (const auto known = Known(key))
        return known->isEmpty() ? SecretRead{} : SecretRead{SecretStatus::Found, *known, {}};
    SecretRead read = ReadEntry(key);
    switch (read.status) {
    case SecretStatus::Found:
        known_.insert(key, read.secret);
        break;
    case SecretStatus::NotFound:
        known_.insert(key, QString());
        break;
    // Nothing is remembered here, so the next Read of this key asks the system again.
    case SecretStatus::Unavailable:
        ReportUnavailable(read.error);
        break;
    }
    return read;
}

void SecretStore::Write(const QString& key, const QString& secret)
{
    known_.insert(key, secret);
    WriteEntry(key, secret);
}

void SecretStore::Remove(const QString& key)
{
    known_.insert(key, QString());
    RemoveEntry(key);
}

std::optional<QString> SecretStore::Known(const QString& key) const
{
    const auto it = known_.constFind(key);
    if (it == known_.cend())
        return std::nullopt;
    return *it;
}

void SecretStore::SetUnavailableHandler(std::function<void(const QString&)> handler)
{
    unavailableHandler() = std::move(handler);
}

void SecretStore::ReportUnavailable(const QString& error)
{
    if (reported_)
        return;
    // Set before the call, so a failure reported from inside the handler returns at once. It is
    // set without a handler too, so one has to be installed before the first failure to hear of
    // it.
    reported_ = true;
    if (unavailableHandler())
        unavailableHandler()(error);
}

SecretStore& Secrets()
{
    return Services::Get<SecretStore>();
}

} // namespace tw
