#pragma once

#include "framework/core/services.h"
#include "framework/gui/secret_store.h"

#include <QHash>
#include <QStringList>

namespace twtest {

// The secret store in memory, installed for its lifetime. Made unavailable it
// answers reads with an error and keeps nothing that is written.
class FakeSecretStore final : public tw::SecretStore {
public:
    QHash<QString, QString> entries;
    bool available = true;
    QString error = QStringLiteral("the collection is locked");
    // "read KEY", "write KEY", "remove KEY" as the system was asked.
    QStringList calls;

    void Finish() override {}

protected:
    tw::SecretRead ReadEntry(const QString& key) override
    {
        calls << QStringLiteral("read ") + key;
        if (!available)
            return {tw::SecretStatus::Unavailable, {}, error};
        const auto it = entries.constFind(key);
        if (it == entries.cend())
            return {};
        return {tw::SecretStatus::Found, *it, {}};
    }
    void WriteEntry(const QString& key, const QString& secret) override
    {
        calls << QStringLiteral("write ") + key;
        if (!available) {
            ReportUnavailable(error);
            return;
        }
        entries.insert(key, secret);
    }
    void RemoveEntry(const QString& key) override
    {
        calls << QStringLiteral("remove ") + key;
        if (!available) {
            ReportUnavailable(error);
            return;
        }
        entries.remove(key);
    }

private:
    tw::ScopedService<tw::SecretStore> use_{*this};
};

} // namespace twtest
