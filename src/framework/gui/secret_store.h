#pragma once

#include <QHash>
#include <QString>

#include <functional>
#include <optional>

namespace tw {

enum class SecretStatus { Found, NotFound, Unavailable };

struct SecretRead {
    SecretStatus status = SecretStatus::NotFound;
    QString secret; // when found
    QString error;  // when unavailable: the store's own words
};

// The user's secret store of the system, one text per key. What this run read,
// wrote or removed is remembered, so the system is asked about a key once and a
// secret written this run is read back even when the system could not keep it.
// Writes and removals are queued in call order and never wait; a read waits
// (bounded) for the system's answer.
class SecretStore {
public:
    virtual ~SecretStore() = default;

    SecretRead Read(const QString& key);
    void Write(const QString& key, const QString& secret);
    void Remove(const QString& key);
    // What the store is known to hold for key this run: the secret, or the
    // empty text for no entry; nothing when this run has not learnt it.
    std::optional<QString> Known(const QString& key) const;
    // Waits, bounded, until the queued writes and removals have ended.
    virtual void Finish() = 0;

    // Called once per store, with the system's words, the first time the store
    // cannot serve a read or a queued write. Process-wide.
    static void SetUnavailableHandler(std::function<void(const QString& error)> handler);

    static SecretStore& Production();

protected:
    virtual SecretRead ReadEntry(const QString& key) = 0;
    virtual void WriteEntry(const QString& key, const QString& secret) = 0;
    virtual void RemoveEntry(const QString& key) = 0;
    void ReportUnavailable(const QString& error);

private:
    QHash<QString, QString> known_;
    bool reported_ = false;
};

// The installed store.
SecretStore& Secrets();

} // namespace tw
