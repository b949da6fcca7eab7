#include "framework/gui/secret_store.h"

#include "support/fake_secret_store.h"

#include <QtTest>

#include "support/test_main.h"

class TestSecretStore : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { tw::SecretStore::SetUnavailableHandler({}); }

    // The system is asked about a key once a run; what it answered, or what
    // was written or removed since, comes from memory.
    void aKeyIsAskedOfTheSystemOnce()
    {
        twtest::FakeSecretStore store;
        store.entries.insert(QStringLiteral("A"), QStringLiteral("pw-a"));
        QCOMPARE(tw::Secrets().Read(QStringLiteral("A")).secret, u"pw-a"_qs);
        store.entries.insert(QStringLiteral("A"), QStringLiteral("changed behind our back"));
        QCOMPARE(tw::Secrets().Read(QStringLiteral("A")).secret, u"pw-a"_qs);
        QCOMPARE(tw::Secrets().Read(QStringLiteral("B")).status, tw::SecretStatus::NotFound);
        QCOMPARE(tw::Secrets().Read(QStringLiteral("B")).status, tw::SecretStatus::NotFound);
        QCOMPARE(store.calls, (QStringList{u"read A"_qs, u"read B"_qs}));

        tw::Secrets().Write(QStringLiteral("C"), QStringLiteral("pw-c"));
        tw::Secrets().Remove(QStringLiteral("A"));
        QCOMPARE(tw::Secrets().Read(QStringLiteral("C")).secret, u"pw-c"_qs);
        QCOMPARE(tw::Secrets().Read(QStringLiteral("A")).status, tw::SecretStatus::NotFound);
        QCOMPARE(tw::Secrets().Known(QStringLiteral("A")), std::optional<QString>(QString()));
        QCOMPARE(tw::Secrets().Known(QStringLiteral("D")), std::nullopt);
        QCOMPARE(store.calls, (QStringList{u"read A"_qs, u"read B"_qs, u"write C"_qs, u"remove A"_qs}));
    }

    // A store that cannot answer teaches nothing: the key is asked again
    // later, and its failure is told once, whether a read or a write met it.
    void anUnavailableStoreIsToldOnceAndAskedAgain()
    {
        twtest::FakeSecretStore store;
        QStringList told;
        tw::SecretStore::SetUnavailableHandler([&](const QString& error) { told << error; });
        store.available = false;
        const tw::SecretRead read = tw::Secrets().Read(QStringLiteral("A"));
        QCOMPARE(read.status, tw::SecretStatus::Unavailable);
        QCOMPARE(read.error, store.error);
        QCOMPARE(tw::Secrets().Known(QStringLiteral("A")), std::nullopt);
        tw::Secrets().Write(QStringLiteral("B"), QStringLiteral("typed"));
        QCOMPARE(told, QStringList{store.error});

        // What was written is kept for the run even though the system kept nothing.
        QCOMPARE(tw::Secrets().Read(QStringLiteral("B")).secret, u"typed"_qs);
        store.available = true;
        store.entries.insert(QStringLiteral("A"), QStringLiteral("pw-a"));
        QCOMPARE(tw::Secrets().Read(QStringLiteral("A")).secret, u"pw-a"_qs);
        QCOMPARE(store.calls, (QStringList{u"read A"_qs, u"write B"_qs, u"read A"_qs}));
    }
};

TW_TEST_GUILESS_MAIN(TestSecretStore)
#include "tst_secret_store.moc"
