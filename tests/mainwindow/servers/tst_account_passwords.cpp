#include "servers_fixture.h"

#include "mainwindow/servers/accounts_fields.h"

#include <QtTest>

#include "support/test_main.h"

namespace {

constexpr auto kPasswordsLine = "A\ta.test\t21\t\t1\tu\t\t\t0\t\t2026-12-01 10:00:00\t0\t20261201100000AAAAAAAAAA\r\n";
const QString kPasswordsID = QStringLiteral("20261201100000AAAAAAAAAA");

} // namespace

class TestAccountPasswords : public QObject {
    Q_OBJECT

private slots:
    // The store hears only of changes: a save of an unchanged password writes
    // nothing, a cleared one removes the entry, the file never holds one.
    void theStoreHearsOnlyOfChanges()
    {
        ServersFixture f;
        f.secrets.entries.insert(kPasswordsID, QStringLiteral("first"));
        f.writeAccounts(kPasswordsLine);
        f.w().Server_LoadList();
        QCOMPARE(f.record(0)->Password, u"first"_qs);
        f.w().Server_SaveList();
        QCOMPARE(f.secrets.calls, QStringList{u"read "_qs + kPasswordsID});

        f.record(0)->Password = QStringLiteral("second\r\n");
        f.w().Server_SaveList();
        f.w().Server_SaveList();
        QCOMPARE(f.secrets.entries.value(kPasswordsID), u"second"_qs);
        f.record(0)->Password.clear();
        f.w().Server_SaveList();
        QVERIFY(!f.secrets.entries.contains(kPasswordsID));
        QCOMPARE(f.secrets.calls, (QStringList{u"read "_qs + kPasswordsID, u"write "_qs + kPasswordsID,
                                                u"remove "_qs + kPasswordsID}));
        QVERIFY(Accounts_Fields(ServersFixture::accountsLines().value(0))[6].isEmpty());
        QVERIFY(!ServersFixture::accountsBytes().contains("second"));
    }

    // A locked store never wipes the passwords it could not give: the entry
    // stays until a password is typed, and the user is told once, after the
    // running event.
    void aLockedStoreIsLeftAlone()
    {
        ServersFixture f;
        tw::test::ScriptedModal modal;
        f.secrets.entries.insert(kPasswordsID, QStringLiteral("kept"));
        f.secrets.available = false;
        f.writeAccounts(kPasswordsLine);
        f.w().Server_LoadList();
        QCOMPARE(f.record(0)->Password, QString());
        f.w().Server_SaveList();
        f.w().Server_Duplicate(0);
        QCOMPARE(f.secrets.entries.value(kPasswordsID), u"kept"_qs);
        QVERIFY(!f.secrets.calls.contains(u"remove "_qs + kPasswordsID));

        QString told;
        modal.OnMessageDialog([&](const tw::MessageDialogRequest& r) {
            told = r.message;
            return 1;
        });
        tw::test::settle();
        QCOMPARE(told, u"Passwords cannot be saved: the system's secret store is not available (the collection is "
                       "locked). Passwords are kept until you quit Tarnwell and are never written to disk."_qs);

        // Unlocked later, the form asks again and finds the password.
        f.secrets.available = true;
        f.w().Server_Edit(0);
        QCOMPARE(f.w().ED_Password()->Text(), u"kept"_qs);
        f.w().Server_SaveList();
        tw::test::settle();
        QVERIFY(modal.Consumed());
    }

    // A store that cannot answer holds a load up once, not once per server.
    void aLoadWaitsForAFailedStoreOnce()
    {
        ServersFixture f;
        tw::test::ScriptedModal modal;
        modal.AnswerMessageDialog(1);
        f.secrets.available = false;
        f.writeAccounts(QByteArray(kPasswordsLine)
                        + "B\tb.test\t21\t\t1\tu\t\t\t0\t\t2026-12-01 10:00:00\t0\t20261201100000BBBBBBBBBB\r\n");
        f.w().Server_LoadList();
        QCOMPARE(f.w().LB_Servers()->RowCount(), 2);
        QCOMPARE(f.secrets.calls, QStringList{u"read "_qs + kPasswordsID});
        // The next load asks again.
        f.secrets.available = true;
        f.w().LB_Servers()->DeleteAllRows();
        f.w().Server_LoadList();
        QCOMPARE(f.secrets.calls.size(), 3);
        tw::test::settle();
        QVERIFY(modal.Consumed());
    }

    // What is typed while the store is away is kept for the run, never on disk.
    void aTypedPasswordOutlivesAnUnavailableStore()
    {
        ServersFixture f;
        tw::test::ScriptedModal modal;
        modal.AnswerMessageDialog(1);
        f.secrets.available = false;
        f.writeAccounts(kPasswordsLine);
        f.w().Server_LoadList();
        f.record(0)->Password = QStringLiteral("typed-now");
        f.w().Server_SaveList();
        tw::test::settle();
        QVERIFY(!ServersFixture::accountsBytes().contains("typed-now"));
        f.w().LB_Servers()->DeleteAllRows();
        f.w().Server_LoadList();
        QCOMPARE(f.record(0)->Password, u"typed-now"_qs);
        QVERIFY(modal.Consumed());
    }

    // A deleted server's entry goes with it.
    void aDeletedServersEntryGoes()
    {
        ServersFixture f;
        tw::test::ScriptedModal modal;
        f.secrets.entries.insert(kPasswordsID, QStringLiteral("pw"));
        f.writeAccounts(kPasswordsLine);
        f.w().Server_LoadList();
        modal.OnMsgBox([](const QString&, int, const QString&) { return tw::msgbox::AnswerOK; });
        f.w().Server_Delete(0);
        QCOMPARE(ServersFixture::accountsBytes(), QByteArray());
        QVERIFY(f.secrets.entries.isEmpty());
        QVERIFY(modal.Consumed());
    }
};

TW_TEST_MAIN(TestAccountPasswords)
#include "tst_account_passwords.moc"
