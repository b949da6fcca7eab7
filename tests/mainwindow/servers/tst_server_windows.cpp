/*
 * Runs two main windows over one accounts file and checks that each takes in what the other saved
 * without losing its selection, its records or its own changes. A window reads the file when it is
 * built, takes in changes when it comes to the front, and merges them again when it saves. Servers
 * are matched by the identifier at the end of their line, since names and rows may change
 * meanwhile. The order of showing, changing and saving is therefore the substance of each test.
 */
#include "servers_fixture.h"

#include "mainwindow/servers/accounts_fields.h"

#include <QtTest>

#include <memory>

#include "support/test_main.h"

namespace {

// One server per line, with fields split by TABs. Counted from 0, the name is field 0, the port 2,
// the paths 9, the last connection 10 and the identifier 12.
constexpr auto kWindowsThreeServers =
    "A\ta.test\t21\t\t1\t\t\t\t0\t\t2026-12-01 10:00:00\t0\t20261201100000AAAAAAAAAA\r\n"
    "B\tb.test\t21\t\t1\t\t\t\t0\t\t2026-12-02 10:00:00\t0\t20261202100000BBBBBBBBBB\r\n"
    "C\tc.test\t21\t\t1\t\t\t\t0\t\t2026-12-03 10:00:00\t0\t20261203100000CCCCCCCCCC\r\n";

// The pointer is the row's own record, so a change made through it is what the window's next save
// writes.
FTP_ServerPtr windowsRecord(Dlg_Main& w, int row)
{
    return w.LB_Servers()->RowTagAs<FTP_ServerPtr>(row);
}

// Compares the names in the records, not the cell texts, and gives the first match or -1. Each row
// up to the match must carry a record.
int windowsRowOf(Dlg_Main& w, const QString& name)
{
    for (int r = 0; r < w.LB_Servers()->RowCount(); ++r) {
        if (windowsRecord(w, r)->Name == name)
            return r;
    }
    return -1;
}

QStringList windowsNamesInFile()
{
    QStringList names;
    // The names keep the order of the lines, so comparing them also checks where a save puts a
    // server.
    for (const QString& line : ServersFixture::accountsLines())
        names << Accounts_Fields(line).first();
    return names;
}

// The fixture's window and a second one over the same accounts file.
struct WindowsPair {
    ServersFixture f;
    // Built only after the file is written, hence the pointer. Declared after the fixture, it is
    // destroyed before it.
    std::unique_ptr<Dlg_Main> second;

    // The file must be written before either window reads it. The fixture's window already exists,
    // so its rows are cleared and loaded again; the second window loads the file while it is being
    // built.
    explicit WindowsPair(const QByteArray& accounts)
    {
        f.writeAccounts(accounts);
        f.w().LB_Servers()->DeleteAllRows();
        f.w().Server_LoadList();
        second = std::make_unique<Dlg_Main>();
    }
    Dlg_Main& one() { return f.w(); }
    Dlg_Main& two() { return *second; }
};

} // namespace

class TestServerWindows : public QObject {
    Q_OBJECT

private slots:
    // What another window did is there when this one comes to the front, and
    // the selected server is still the selected one.
    void theReloadKeepsTheSelectedServer_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("added") << u"add"_qs << QStringList{u"A"_qs, u"B"_qs, u"C"_qs, u"D"_qs};
        QTest::newRow("renamed") << u"rename"_qs << QStringList{u"A2"_qs, u"B"_qs, u"C"_qs};
        QTest::newRow("deleted") << u"delete"_qs << QStringList{u"B"_qs, u"C"_qs};
    }
    void theReloadKeepsTheSelectedServer()
    {
        QFETCH(QString, change);
        QFETCH(QStringList, rows);
        WindowsPair pair(kWindowsThreeServers);
        tw::test::ScriptedModal modal;
        // Both windows get their first activation over with here, so that the later switch is an
        // ordinary return to the front.
        QVERIFY(MainWindowFixture::showInFront(pair.one()));
        QVERIFY(MainWindowFixture::showInFront(pair.two()));
        QVERIFY(MainWindowFixture::showInFront(pair.one()));
        // B sits in the middle: deleting A moves it from row 1 to row 0, which a selection kept by
        // row number would miss.
        pair.one().LB_Servers()->SetListIndex(windowsRowOf(pair.one(), u"B"_qs));

        QVERIFY(MainWindowFixture::showInFront(pair.two()));
        Dlg_Main& other = pair.two();
        if (change == u"add") {
            other.Server_AddToList(FTP_ServerPtr::create(u"D"_qs, u"d.test"_qs, 21, QString(), QString(), true,
                                                         QString(), QString(), 0, QString(),
                                                         FTP_Date::create(pair.f.now), false,
                                                         u"20261216120000DDDDDDDDDD"_qs));
        } else if (change == u"rename") {
            // Only the name changes. The identifier stays, so the first window must see the same
            // server renamed, not a new one.
            windowsRecord(other, windowsRowOf(other, u"A"_qs))->Name = QStringLiteral("A2");
            other.Server_SaveList();
        } else {
            // The answer has to be ready before Server_Delete, which asks first.
            modal.OnMsgBox([](const QString&, int, const QString&) { return tw::msgbox::AnswerOK; });
            other.Server_Delete(windowsRowOf(other, u"A"_qs));
        }
        // Checking the file before the switch tells a bad save from a bad reload.
        QCOMPARE(windowsNamesInFile(), rows);

        QVERIFY(MainWindowFixture::showInFront(pair.one()));
        QStringList shown;
        for (int r = 0; r < pair.one().LB_Servers()->RowCount(); ++r)
            shown << pair.one().LB_Servers()->Cell(r, 0);
        QCOMPARE(shown, rows);
        const int selected = pair.one().LB_Servers()->ListIndex();
        QVERIFY(selected >= 0);
        // The identifier settles which server is selected, whatever row it has now.
        QCOMPARE(windowsRecord(pair.one(), selected)->UniqueID, u"20261202100000BBBBBBBBBB"_qs);
        QVERIFY(modal.Consumed());
    }

    // Identifiers made up at loading reach the file at the first activation.
    void madeUpIdentifiersAreSavedAtTheFirstActivation()
    {
        ServersFixture f;
        f.writeAccounts("Bare\r\n");
        // Built after the file is written, because building the window loads it and makes up the
        // identifier.
        Dlg_Main opened;
        QVERIFY(opened.gForceSaveList);
        // Loading only raises the flag; the file stays as it was until the window is activated.
        QCOMPARE(ServersFixture::accountsBytes(), QByteArray("Bare\r\n"));
        QVERIFY(MainWindowFixture::showInFront(opened));
        QVERIFY(!opened.gForceSaveList);
        // The saved line has 12 TABs and so 13 fields, which puts the identifier at index 12.
        const QStringList fields = Accounts_Fields(ServersFixture::accountsLines().value(0));
        QCOMPARE(ServersFixture::accountsLines().value(0).count(u'\t'), 12);
        QCOMPARE(fields[12], opened.LB_Servers()->RowTagAs<FTP_ServerPtr>(0)->UniqueID);
        QVERIFY(ServersFixture::isUniqueID(fields[12]));
    }

    // Another window saved before this one's first activation: the line
    // without an identifier is this window's server, written once.
    void aMadeUpIdentifierIsNotAServerTwice()
    {
        ServersFixture f;
        f.writeAccounts("Bare\r\n");
        Dlg_Main opened;
        QVERIFY(opened.gForceSaveList);
        // Appending to the bytes as they are leaves "Bare" without an identifier in the file,
        // while the open window already holds one for it.
        ServersFixture::writeAccounts(ServersFixture::accountsBytes()
                                      + "Other\t\t21\t\t1\t\t\t\t0\t\t2026-12-01 10:00:00\t0\t20261201100000OOOOOOOOOO\r\n");
        QVERIFY(MainWindowFixture::showInFront(opened));
        // The old bare line is gone, and the window's own record follows the line it did not know.
        QCOMPARE(windowsNamesInFile(), (QStringList{u"Other"_qs, u"Bare"_qs}));
        QCOMPARE(Accounts_LineID(ServersFixture::accountsLines().at(1)), windowsRecord(opened, windowsRowOf(opened, u"Bare"_qs))->UniqueID);
    }

    // Neither window's save undoes the other's: one adds a server, the other,
    // not brought to the front since, stamps a connection date.
    void twoWindowsSaveWithoutLosingEachOthersChanges()
    {
        WindowsPair pair(kWindowsThreeServers);
        pair.one().Server_AddToList(FTP_ServerPtr::create(u"N"_qs, u"n.test"_qs, 21, QString(), QString(), true,
                                                          QString(), QString(), 0, QString(),
                                                          FTP_Date::create(pair.f.now), false,
                                                          u"20261216120000NNNNNNNNNN"_qs));
        // The second window loaded its rows before N was added and has not been activated since,
        // so only its save can bring N in.
        const int a = windowsRowOf(pair.two(), u"A"_qs);
        const FTP_ServerPtr stamped = windowsRecord(pair.two(), a);
        // The record gets the new date before the row is updated and the list is saved.
        stamped->UpdateDate(QDateTime(QDate(2026, 12, 16), QTime(11, 30, 5)));
        pair.two().Server_UpdateDate(stamped, a);
        pair.two().Server_SaveList();

        QCOMPARE(windowsNamesInFile(), (QStringList{u"A"_qs, u"B"_qs, u"C"_qs, u"N"_qs}));
        QCOMPARE(Accounts_Fields(ServersFixture::accountsLines().at(0))[10], u"2026-12-16 11:30:05"_qs);
        // The second window now shows the first one's server, and a later save keeps it.
        QCOMPARE(windowsRowOf(pair.two(), u"N"_qs), 3);
        pair.two().Server_Duplicate(windowsRowOf(pair.two(), u"B"_qs));
        QCOMPARE(windowsNamesInFile(), (QStringList{u"A"_qs, u"B"_qs, u"C"_qs, u"N"_qs, u"B Copy"_qs}));
        // And the first window's next save keeps the second one's copy and date.
        pair.one().Server_Duplicate(windowsRowOf(pair.one(), u"C"_qs));
        // The first window had not yet seen "B Copy", so its save has to merge that line before
        // adding its own copy.
        QCOMPARE(windowsNamesInFile(), (QStringList{u"A"_qs, u"B"_qs, u"C"_qs, u"N"_qs, u"B Copy"_qs, u"C Copy"_qs}));
        QCOMPARE(Accounts_Fields(ServersFixture::accountsLines().at(0))[10], u"2026-12-16 11:30:05"_qs);
    }

    // A connection's record outlives a reload: what it changes later is saved.
    void aConnectionsRecordStaysTheRowsRecordAfterAReload()
    {
        WindowsPair pair(kWindowsThreeServers);
        QVERIFY(MainWindowFixture::showInFront(pair.one()));
        QVERIFY(MainWindowFixture::showInFront(pair.two()));
        const FTP_ServerPtr held = windowsRecord(pair.two(), windowsRowOf(pair.two(), u"A"_qs));
        // FTPServer now shares the record with the row, as it does for an open connection. A
        // reload that put a new object in the row would cut the two apart.
        pair.two().FTPServer.append(held);

        QVERIFY(MainWindowFixture::showInFront(pair.one()));
        windowsRecord(pair.one(), windowsRowOf(pair.one(), u"C"_qs))->Port = 2121;
        pair.one().Server_SaveList();
        QVERIFY(MainWindowFixture::showInFront(pair.two()));
        // The new port proves that a reload took place; without one, the next comparison would
        // hold for no reason.
        QCOMPARE(windowsRecord(pair.two(), windowsRowOf(pair.two(), u"C"_qs))->Port, 2121);
        // Compares the pointers: it must be the very same object, not an equal one.
        QCOMPARE(windowsRecord(pair.two(), windowsRowOf(pair.two(), u"A"_qs)), held);

        // The change is made through the held pointer alone and reaches the file only if the row
        // still shares that record.
        held->Paths.append(QStringLiteral("/favourite"));
        pair.two().Server_SaveList();
        QCOMPARE(Accounts_ReadPaths(Accounts_Fields(ServersFixture::accountsLines().at(0))[9]), u"/favourite"_qs);
    }
};

TW_TEST_MAIN(TestServerWindows)
#include "tst_server_windows.moc"
