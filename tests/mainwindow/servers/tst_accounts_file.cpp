/*
 * Runs the loading and saving of the accounts file through a main window and compares the bytes on
 * disk with the list's rows and the secret store in memory. A typical test writes the file, loads
 * it, changes a row or the surroundings, saves, and reads the file again. The fixture's fixed
 * clock makes the dates and the start of new identifiers predictable. The failure tests make the
 * path unreadable, the folder closed to new files or a record unwritable, then check that what was
 * on disk is still there and that the error log names the failure.
 */
#include "servers_fixture.h"

#include "support/test_paths.h"

#include <QDir>
#include <QProcess>
#include <QtTest>

#include <unistd.h>

#include "support/test_main.h"

namespace {

// Gives a data file's bytes whole. A missing file ends the run, as empty bytes could otherwise
// pass for an empty accounts file.
QByteArray accountsFileGolden(const QString& name)
{
    QFile f(twtest::dataFile(QStringLiteral("accounts/") + name));
    if (!f.open(QIODevice::ReadOnly))
        qFatal("no golden file %s", qPrintable(name));
    return f.readAll();
}

// Makes a folder refuse new files for the guard's lifetime, root or not.
class AccountsFileReadOnlyFolder {
public:
    // Root is not held back by permission bits, so as root the folder gets the immutable attribute
    // instead; other users only lose their right to write.
    explicit AccountsFileReadOnlyFolder(const QString& path) : path_(path)
    {
        if (geteuid() == 0)
            made_ = QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), path_}) == 0;
        else
            made_ = QFile::setPermissions(path_, QFile::ReadOwner | QFile::ExeOwner);
        // A reported success is not enough, as a file system may ignore the setting. If a file can
        // still be created, it is removed and made() turns false, so that the test can skip.
        QFile probe(path_ + QStringLiteral("/probe"));
        if (made_ && probe.open(QIODevice::WriteOnly)) {
            probe.remove();
            made_ = false;
        }
    }
    // Runs whether or not the folder was really closed. The immutable attribute has to go first,
    // because permissions cannot be changed while it is set.
    ~AccountsFileReadOnlyFolder()
    {
        if (geteuid() == 0)
            QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), path_});
        QFile::setPermissions(path_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    bool made() const { return made_; }

private:
    QString path_;
    bool made_ = false;
};

} // namespace

class TestAccountsFile : public QObject {
    Q_OBJECT

private slots:
    // Every line end, blank lines, a byte-order mark, an old file's password
    // and a name-only line are read; the save writes CR LF after each line,
    // no mark, field 7 empty and the short line completed.
    void goldenFileReadAndWrittenBack()
    {
        ServersFixture f;
        tw::test::ScriptedModal modal;
        f.writeAccounts(accountsFileGolden(QStringLiteral("mixed.ini")));
        f.w().Server_LoadList();
        QCOMPARE(f.w().LB_Servers()->RowCount(), 3);
        // Here the load itself asks for a save; noFileIsCreatedEmpty checks that a load without
        // any lines does not.
        QVERIFY(f.w().gForceSaveList);

        // Rows are looked up by name, so these checks do not depend on the order of the list.
        const FTP_ServerPtr web = f.record(f.rowNamed(u"Web"_qs));
        QCOMPARE(web->Address, u"ftp.web.test"_qs);
        QCOMPARE(web->Port, 2121);
        QCOMPARE(web->Paths, (QStringList{u"/www"_qs, u"/logs"_qs}));
        QCOMPARE(web->InitialPath, u"/www"_qs);
        QVERIFY(web->TransferMode);
        QCOMPARE(web->Protocol, FTP_Protocol::Ftpes);
        QVERIFY(web->HiddenFilesVisible);
        QCOMPARE(*web->LastModified, QDateTime(QDate(2026, 12, 14), QTime(8, 30)));
        QCOMPARE(f.record(f.rowNamed(u"Old"_qs))->Password, u"s3cret"_qs);

        const FTP_ServerPtr bare = f.record(f.rowNamed(u"Bare"_qs));
        QVERIFY2(ServersFixture::isUniqueID(bare->UniqueID), qPrintable(bare->UniqueID));
        // A line without an identifier gets one on loading. Its first fourteen digits are the
        // fixed clock, 2026-12-16 12:00:00; the last ten characters cannot be foretold, so only
        // their form is checked.
        QVERIFY(bare->UniqueID.startsWith(u"20261216120000"_qs));
        QCOMPARE(bare->Port, 0);
        QCOMPARE(bare->Protocol, FTP_Protocol::Plain);
        QVERIFY(!bare->TransferMode);
        QVERIFY(bare->Paths.isEmpty());
        // No date: never connected to, and nothing shown for it.
        QVERIFY(!bare->LastModified->isValid());
        QCOMPARE(f.w().LB_Servers()->Cell(f.rowNamed(u"Bare"_qs), 1), u"None"_qs);
        QCOMPARE(f.w().LB_Servers()->Cell(f.rowNamed(u"Bare"_qs), 2), QString());

        f.w().Server_SaveList();
        QByteArray expected = accountsFileGolden(QStringLiteral("mixed-saved.ini"));
        // The expected file cannot know the identifier made during this run, so its placeholder is
        // filled in from the record before the bytes are compared.
        expected.replace("@BARE_ID@", bare->UniqueID.toLatin1());
        QCOMPARE(ServersFixture::accountsBytes(), expected);
        // The old file's password moved to the store, and nothing else went there.
        QCOMPARE(f.secrets.entries, (QHash<QString, QString>{{u"20261210100000OLDOLDOLD1"_qs, u"s3cret"_qs}}));
        QVERIFY(modal.Consumed());
    }

    // A line's last connection: its date, none for an empty field (a server
    // never connected to), and the time of reading for a text that is no date.
    void theLastConnectionOfALine_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QDateTime>("read");
        QTest::addColumn<QString>("written");
        QTest::newRow("a date") << u"2026-12-14 08:30:00"_qs << QDateTime(QDate(2026, 12, 14), QTime(8, 30))
                                << u"2026-12-14 08:30:00"_qs;
        QTest::newRow("empty") << QString() << QDateTime() << QString();
        QTest::newRow("no date") << u"yesterday"_qs << QDateTime(QDate(2026, 12, 16), QTime(12, 0))
                                 << u"2026-12-16 12:00:00"_qs;
    }
    // Each row goes through one line and back without touching the file: the text is read into a
    // record, which is then serialized again.
    void theLastConnectionOfALine()
    {
        QFETCH(QString, field);
        QFETCH(QDateTime, read);
        QFETCH(QString, written);
        ServersFixture f;
        // The field under test lands at index 10, after the ten fields from the name to the paths.
        const FTP_ServerPtr server = f.w().Server_Deserialize(
            u"S\ts.test\t21\t\t1\t\t\t\t0\t\t"_qs + field + u"\t0\t20261201100000SSSSSSSSSS"_qs);
        // The pointer is set even for an empty field and then holds an invalid date. That differs
        // from a null pointer, which makes a record unwritable (anUnwritableRowKeepsTheFileWhole).
        QCOMPARE(*server->LastModified, read);
        QCOMPARE(Accounts_Fields(f.w().Server_Serialize(server))[10], written);
    }

    // A missing file is no error: the load creates it with no bytes, adds no rows and asks for no
    // save.
    void noFileIsCreatedEmpty()
    {
        ServersFixture f;
        QFile::remove(ServersFixture::accountsPath());
        // The list is cleared first so that the row count below tells of this load alone.
        f.w().LB_Servers()->DeleteAllRows();
        f.w().Server_LoadList();
        QVERIFY(QFile::exists(ServersFixture::accountsPath()));
        QCOMPARE(ServersFixture::accountsBytes(), QByteArray());
        QCOMPARE(f.w().LB_Servers()->RowCount(), 0);
        QVERIFY(!f.w().gForceSaveList);
    }

    // With no rows left the save writes zero bytes, not a lone line end.
    void anEmptiedListLeavesAnEmptyFile()
    {
        ServersFixture f;
        f.writeAccounts("A\t\t21\t\t1\t\t\t\t0\t\t2026-12-01 10:00:00\t0\t20261201100000AAAAAAAAAA\r\n");
        f.w().Server_LoadList();
        f.w().LB_Servers()->RemoveRow(0);
        f.w().Server_SaveList();
        QCOMPARE(ServersFixture::accountsBytes(), QByteArray());
        QCOMPARE(QFileInfo(ServersFixture::accountsPath()).size(), 0);
    }

    // The first thirteen fields come back byte for byte. Whatever stood after them is gone from
    // the file after the next save.
    void fieldsPastTheThirteenthAreDropped()
    {
        ServersFixture f;
        const QByteArray line = "A\ta.test\t21\t\t1\tu\t\t\t0\t\t2026-12-01 10:00:00\t0\t20261201100000AAAAAAAAAA";
        f.writeAccounts(line + "\textra\tmore\r\n");
        f.w().Server_LoadList();
        f.w().Server_SaveList();
        QCOMPARE(ServersFixture::accountsBytes(), line + "\r\n");
    }

    // The new order is written, every field as it was, dates to the second.
    void aResortedListIsWrittenInItsNewOrder()
    {
        ServersFixture f;
        // Port, protocol and date differ in each line, so a field that ended up in another row
        // would show.
        const QStringList lines{
            u"Alpha\ta.test\t21\t\t1\tu\t\t\t0\t\t2026-12-01 10:00:01\t0\t20261201100000AAAAAAAAAA"_qs,
            u"Beta\tb.test\t22\t/b\t0\tv\t\t\t2\tL2I=\t2026-12-02 10:00:02\t1\t20261202100000BBBBBBBBBB"_qs,
            u"Gamma\tc.test\t23\t\t1\tw\t\t\t1\t\t2026-12-03 10:00:03\t0\t20261203100000CCCCCCCCCC"_qs,
        };
        f.writeAccounts((lines.join(u"\r\n"_qs) + u"\r\n"_qs).toUtf8());
        f.w().Server_LoadList();
        tw::ListBox& list = *f.w().LB_Servers();
        list.SetSortingColumn(0);
        // Direction -1 sorts the names downwards, so Alpha, Beta, Gamma becomes Gamma, Beta,
        // Alpha. The save follows the order of the rows, not that of the old file.
        list.SetColumnSortDirectionAt(0, -1);
        list.Sort();
        f.w().Server_SaveList();
        QCOMPARE(ServersFixture::accountsLines(), (QStringList{lines[2], lines[1], lines[0]}));
    }

    // An existing file that cannot be read is never replaced by a save.
    void anUnreadableFileIsNeverOverwritten()
    {
        ServersFixture f;
        QFile::remove(ServersFixture::accountsPath());
        // A folder in the file's place cannot be opened as a file even by root, for whom
        // permission bits would not do. The folder inside it shows afterwards that nothing was
        // cleared away.
        QVERIFY(QDir().mkpath(ServersFixture::accountsPath() + u"/inside"_qs));
        f.w().Server_LoadList();
        // No save is called here: adding the row is what would write the file.
        f.w().Server_AddToList(FTP_ServerPtr::create(u"New"_qs, u"n.test"_qs, 21, QString(), QString(), true,
                                                     QString(), QString(), 0, QString(),
                                                     FTP_Date::create(f.now), false, u"20261216120000NNNNNNNNNN"_qs));
        QVERIFY(QFileInfo(ServersFixture::accountsPath()).isDir());
        QVERIFY(QFileInfo::exists(ServersFixture::accountsPath() + u"/inside"_qs));
        const QStringList logged = f.bar.fresh.errorLogLines();
        QVERIFY2(logged.join(u'\n').contains(u"[Dlg_Main] Server_LoadList (method)"_qs), qPrintable(logged.join(u'\n')));
    }

    // A folder that takes no new file keeps the previous file whole.
    void aReadOnlyFolderKeepsTheOldFile()
    {
        ServersFixture f;
        const QByteArray before = "A\ta.test\t21\t\t1\tu\t\t\t0\t\t2026-12-01 10:00:00\t0\t20261201100000AAAAAAAAAA\r\n";
        f.writeAccounts(before);
        f.w().Server_LoadList();
        // Declared after the fixture, so it is destroyed first and the folder is writable again
        // before the fixture ends.
        AccountsFileReadOnlyFolder readOnly(App().Folder_Prefs.NativePath());
        if (!readOnly.made())
            QSKIP("this file system lets the folder take files whatever its flags");
        // Duplicating also saves. The new row stays in the list although that save fails, so list
        // and file differ from here on.
        f.w().Server_Duplicate(0);
        QCOMPARE(f.w().LB_Servers()->RowCount(), 2);
        QCOMPARE(ServersFixture::accountsBytes(), before);
        QVERIFY(f.bar.fresh.errorLogLines().join(u'\n').contains(u"[Dlg_Main] Server_SaveList (method)"_qs));
    }

    // A file taken away since the load is written again whole from the rows.
    void aRemovedFileIsWrittenWhole()
    {
        ServersFixture f;
        f.writeAccounts("A\ta.test\t21\t\t1\tu\t\t\t0\t\t2026-12-01 10:00:00\t0\t20261201100000AAAAAAAAAA\r\n"
                        "B\tb.test\t21\t\t1\tu\t\t\t0\t\t2026-12-01 10:00:00\t0\t20261201100000BBBBBBBBBB\r\n");
        f.w().Server_LoadList();
        QVERIFY(QFile::remove(ServersFixture::accountsPath()));
        f.w().Server_Duplicate(0);
        // Two loaded rows and the copy make three lines: the save writes the whole list and does
        // not just add the new line.
        QCOMPARE(ServersFixture::accountsLines().size(), 3);
        QCOMPARE(f.w().LB_Servers()->RowCount(), 3);
    }

    // A save asked for while the list loads (an engine event during a secret
    // read) is not lost: it runs when the load has ended.
    void aSaveDuringALoadRunsAfterIt()
    {
        ServersFixture f;
        f.writeAccounts("A\r\n");
        // Raising the flag by hand puts the window in the middle of a load. The save then returns
        // without writing, and the file still holds the bare "A".
        f.w().Status_LoadingList = true;
        f.w().Server_SaveList();
        QCOMPARE(ServersFixture::accountsBytes(), QByteArray("A\r\n"));
        f.w().Server_LoadList();
        QCOMPARE(ServersFixture::accountsLines().size(), 1);
        // Twelve TABs separate thirteen fields. The load found only "A", so the full line shows
        // that a save has run since.
        QCOMPARE(ServersFixture::accountsLines().first().count(u'\t'), 12);
    }

    // A record without a date cannot be written: the file stays as it was.
    void anUnwritableRowKeepsTheFileWhole()
    {
        ServersFixture f;
        const QByteArray before = "A\ta.test\t21\t\t1\tu\t\t\t0\t\t2026-12-01 10:00:00\t0\t20261201100000AAAAAAAAAA\r\n";
        f.writeAccounts(before);
        f.w().Server_LoadList();
        // While the flag is up a save writes nothing, so the row can be added without reaching the
        // file before its date is taken away.
        f.w().Status_LoadingList = true;
        f.w().Server_AddToList(FTP_ServerPtr::create(u"Dateless"_qs, QString(), 21, QString(), QString(), true,
                                                     QString(), QString(), 0, QString(), FTP_Date::create(f.now),
                                                     false, u"20261216120000DDDDDDDDDD"_qs));
        f.w().Status_LoadingList = false;
        // Resetting leaves a null pointer, not an invalid date, which would be written as an empty
        // field.
        f.record(1)->LastModified.reset();
        f.w().Server_SaveList();
        // The first row could have been written, but one bad record stops the whole save, so the
        // file never holds only part of the list.
        QCOMPARE(ServersFixture::accountsBytes(), before);
        QVERIFY(f.bar.fresh.errorLogLines().join(u'\n').contains(u"Nil Object Exception"_qs));
    }
};

TW_TEST_MAIN(TestAccountsFile)
#include "tst_accounts_file.moc"
