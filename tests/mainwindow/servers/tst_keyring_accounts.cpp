#include "mainwindow/layout/main_window_fixture.h"

#include "app/main.h"
#include "dialogs/dlg_new_server.h"
#include "framework/gui/secret_store.h"
#include "mainwindow/servers/accounts_fields.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QtTest>

#include <memory>

#include "support/test_main.h"

// Runs against the system's own secret store: in a D-Bus session with an
// unlocked keyring (firstRun, then secondRun as the next start of the
// program), or with no session bus at all (noStore).
namespace {

constexpr auto kKeyringWebPassword = "web-pw\tkept";
constexpr auto kKeyringOldPassword = "legacy-pw";
constexpr auto kKeyringGonePassword = "gone-pw";
const QString kKeyringOldID = QStringLiteral("20261201100000OLDOLDOLD1");
const QString kKeyringGoneID = QStringLiteral("20261201100000GONEGONEG1");

QString keyringAccountsPath()
{
    return App().Folder_Prefs.NativePath() + QStringLiteral("/Accounts.ini");
}

// Where the first run leaves its accounts file for the second one: each run
// starts from fresh settings folders.
QString keyringKeptPath()
{
    return QDir::homePath() + QStringLiteral("/kept-Accounts.ini");
}

QByteArray keyringRead(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool keyringWrite(const QString& path, const QByteArray& bytes)
{
    QFile::remove(path);
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

int keyringRowNamed(Dlg_Main& w, const QString& name)
{
    for (int r = 0; r < w.LB_Servers()->RowCount(); ++r) {
        if (w.LB_Servers()->Cell(r, 0) == name)
            return r;
    }
    return -1;
}

// Every file under the home folder that holds text.
QStringList keyringFilesHolding(const QByteArray& text)
{
    QStringList holding;
    QDirIterator it(QDir::homePath(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (keyringRead(path).contains(text))
            holding << path;
    }
    return holding;
}

} // namespace

class TestKeyringAccounts : public QObject {
    Q_OBJECT

private slots:
    void firstRun()
    {
        MainWindowFixture f(FixtureSecrets::System);
        tw::test::ScriptedModal modal;
        Dlg_Main& w = f.w();
        QVERIFY(f.show());
        // An older file's password in field 7, and a server that will be deleted.
        const QByteArray old = "Old\told.test\t21\t\t1\tbob\t" + QByteArray(kKeyringOldPassword)
                               + "\t\t0\t\t2026-12-01 10:00:00\t0\t" + kKeyringOldID.toLatin1() + "\r\n"
                               + "Gone\tgone.test\t21\t\t1\tann\t" + QByteArray(kKeyringGonePassword)
                               + "\t\t0\t\t2026-12-01 10:00:00\t0\t" + kKeyringGoneID.toLatin1() + "\r\n";
        QVERIFY(keyringWrite(keyringAccountsPath(), old));
        w.LB_Servers()->DeleteAllRows();
        w.Server_LoadList();
        QCOMPARE(w.LB_Servers()->RowCount(), 2);

        modal.OnDialog<Dlg_NewServer>([](Dlg_NewServer& d) {
            QTest::keyClicks(d.AnswerField().get(), u"Web"_qs);
            d.PB_Ok()->Push();
        });
        w.Server_New();
        QTest::keyClicks(&*w.ED_Site(), u"ftp.web.test"_qs);
        w.ED_Password()->insert(QString::fromLatin1(kKeyringWebPassword));
        w.PB_Save()->Push();

        modal.OnMsgBox([](const QString&, int, const QString&) { return tw::msgbox::AnswerOK; });
        w.Server_Delete(keyringRowNamed(w, u"Gone"_qs));
        tw::Secrets().Finish();
        tw::test::settle();

        const QByteArray saved = keyringRead(keyringAccountsPath());
        QVERIFY(!saved.contains(kKeyringOldPassword));
        QVERIFY(!saved.contains("web-pw"));
        for (const QString& line : QString::fromUtf8(saved).split(u"\r\n"_qs, Qt::SkipEmptyParts))
            QVERIFY(Accounts_Fields(line)[6].isEmpty());
        QVERIFY(keyringWrite(keyringKeptPath(), saved));
        QVERIFY(modal.Consumed());
    }

    // The next start: a new application object and window over the same file
    // find the passwords in the system's store.
    void secondRun()
    {
        MainWindowFixture f(FixtureSecrets::System);
        tw::test::ScriptedModal modal;
        const QByteArray kept = keyringRead(keyringKeptPath());
        QVERIFY(!kept.isEmpty());
        QVERIFY(keyringWrite(keyringAccountsPath(), kept));
        auto next = std::make_unique<Dlg_Main>();
        Dlg_Main& w = *next;
        QCOMPARE(w.LB_Servers()->RowCount(), 2);
        const int web = keyringRowNamed(w, u"Web"_qs);
        QVERIFY(web >= 0);
        QCOMPARE(w.LB_Servers()->RowTagAs<FTP_ServerPtr>(web)->Password, QString::fromLatin1(kKeyringWebPassword));
        QCOMPARE(w.LB_Servers()->RowTagAs<FTP_ServerPtr>(keyringRowNamed(w, u"Old"_qs))->Password,
                 QString::fromLatin1(kKeyringOldPassword));
        QCOMPARE(tw::Secrets().Read(kKeyringGoneID).status, tw::SecretStatus::NotFound);
        QVERIFY(modal.Consumed());
    }

    // No store at all: the user is told once, the password lives on for the
    // run and is found in no file.
    void noStore()
    {
        MainWindowFixture f(FixtureSecrets::System);
        tw::test::ScriptedModal modal;
        Dlg_Main& w = f.w();
        QVERIFY(keyringWrite(keyringAccountsPath(),
                             "Web\tweb.test\t21\t\t1\tu\t\t\t0\t\t2026-12-01 10:00:00\t0\t20261201100000WEBWEBWEB1\r\n"));
        w.LB_Servers()->DeleteAllRows();
        w.Server_LoadList();
        QStringList told;
        modal.OnMessageDialog([&](const tw::MessageDialogRequest& r) {
            told << r.message;
            return 1;
        });
        tw::test::settle();
        QCOMPARE(told.size(), 1);
        QVERIFY2(told.first().startsWith(u"Passwords cannot be saved: the system's secret store is not available ("_qs),
                 qPrintable(told.first()));

        w.LB_Servers()->RowTagAs<FTP_ServerPtr>(0)->Password = QStringLiteral("nostore-pw");
        w.Server_SaveList();
        tw::Secrets().Finish();
        tw::test::settle();
        w.LB_Servers()->DeleteAllRows();
        w.Server_LoadList();
        tw::test::settle();
        QCOMPARE(w.LB_Servers()->RowTagAs<FTP_ServerPtr>(0)->Password, u"nostore-pw"_qs);
        QCOMPARE(keyringFilesHolding("nostore-pw"), QStringList());
        QCOMPARE(told.size(), 1);
        QVERIFY(modal.Consumed());
    }
};

TW_TEST_MAIN(TestKeyringAccounts)
#include "tst_keyring_accounts.moc"
