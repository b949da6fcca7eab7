/*
 * These tests drive the server list and the settings form of the main window with clicks, key
 * presses and direct method calls. They compare the result in three places: the widgets, the lines
 * of the accounts file and the fixture's map of secrets, which holds passwords under the server's
 * identifier. Dialogs, message boxes and pop-ups are answered by a scripted modal, so an answer
 * has to be queued before the action that opens them, and Consumed at the end checks the queue.
 * Each test builds its own fixture, while the steps inside one test build on each other.
 */
#include "servers_fixture.h"

#include "framework/gui/launcher.h"
#include "framework/gui/menu_item.h"
#include "mainwindow/servers/accounts_fields.h"

#include <QLineEdit>
#include <QMenu>
#include <QtTest>

#include "support/test_main.h"

namespace {

// A point of a list's row in its viewport: x from the row's left edge.
QPoint commandsRowPoint(tw::ListBox& list, int row, int column, int x)
{
    // visualRect answers in viewport coordinates, which is what a click sent to the viewport
    // needs. The column matters because x counts from that cell's left edge, not from the list's.
    const QRect cell = list.visualRect(list.model()->index(row, column));
    return QPoint(cell.left() + x, cell.center().y());
}

void commandsClick(tw::ListBox& list, int row, int column, int x)
{
    // Settling after the click lets queued work, such as opening a cell editor, finish before the
    // caller looks at the list.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, commandsRowPoint(list, row, column, x));
    tw::test::settle();
}

// Types into the cell editor that has the focus and commits it.
void commandsTypeInCell(const QString& text)
{
    // The editor is found by focus alone, so this must follow directly on the step that opened it.
    // When something other than a line edit has the focus the cast gives null, and the failed
    // check leaves this helper, not the test that called it.
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(editor);
    // Selecting everything makes the typed text replace what the cell held: renaming "Web Copy" to
    // "Mirror" must not give a mixture of both.
    editor->selectAll();
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    tw::test::settle();
}

QAction* commandsActionNamed(QMenu& menu, const QString& text)
{
    // The text must match exactly and the first match wins; null means that no entry has it.
    for (QAction* action : menu.actions()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

} // namespace

class TestServerCommands : public QObject {
    Q_OBJECT

private slots:
    // One server's life through the window: created in the form, edited,
    // duplicated, renamed in place, deleted, its initial path chosen from the
    // path pop-up; each step ends in the accounts file.
    void aServerThroughTheWindow()
    {
        ServersFixture f;
        tw::test::ScriptedModal modal;
        QVERIFY(f.show());
        Dlg_Main& w = f.w();
        w.Server_LoadList();

        QVERIFY(f.openNewServer(modal, u"Web"_qs));
        // Page 1 is the settings form and page 0 the server list; later steps use the same numbers
        // to tell whether the form opened or closed.
        QCOMPARE(w.PagePanel1()->Value(), 1);
        QCOMPARE(w.ED_Name()->Text(), u"Web"_qs);
        QCOMPARE(w.ED_Port()->Text(), u"21"_qs);
        QVERIFY(w.CK_PassiveMode()->Value());
        QCOMPARE(w.PM_Protocol()->Text(), u"FTP (Insecure)"_qs);
        // The single row of an empty path list is the add row, which stays below the saved paths.
        QCOMPARE(w.LB_Paths()->RowCount(), 1);

        QTest::keyClicks(&*w.ED_Site(), u"ftp.web.test"_qs);
        // A TAB pasted here is refused at Save (tst_settings_form).
        w.ED_User()->insert(u"webuser"_qs);
        // The text is inserted rather than typed, because a TAB key press would normally move the
        // focus. The line end is dropped and the inner TAB stays part of the password.
        w.ED_Password()->insert(u"pa\tss\r\n"_qs);
        QCOMPARE(w.ED_Password()->Text(), u"pa\tss"_qs);
        ServersFixture::retype(*w.ED_Port(), u"2121"_qs);

        tw::ListBox& paths = *w.LB_Paths();
        // A click near the left edge of the add row puts a new row above it and opens that row's
        // editor. The add row thus moves from row 0 to row 1, which is why the second click goes
        // to row 1.
        commandsClick(paths, 0, 0, 10);
        QCOMPARE(paths.RowCount(), 2);
        commandsTypeInCell(u"/www"_qs);
        commandsClick(paths, 1, 0, 10);
        QCOMPARE(paths.RowCount(), 3);
        commandsTypeInCell(u"/logs"_qs);
        // The selected path becomes the server's initial path on saving. Here that is row 1,
        // "/logs", and it turns up in field 3 below.
        QCOMPARE(paths.ListIndex(), 1);
        QVERIFY(f.savePicture(u"servers-settings-filled"_qs));

        w.PB_Save()->Push();
        QCOMPARE(w.PagePanel1()->Value(), 0);
        QCOMPARE(w.LB_Servers()->RowCount(), 1);
        // The seventh field, the password's place in the file, has to be empty: the password goes
        // to the secret store under the identifier in field 12.
        QStringList fields = Accounts_Fields(ServersFixture::accountsLines().value(0));
        QCOMPARE(fields.mid(0, 7), (QStringList{u"Web"_qs, u"ftp.web.test"_qs, u"2121"_qs, u"/logs"_qs, u"1"_qs,
                                               u"webuser"_qs, QString()}));
        // The rows were entered as "/www", "/logs", but the paths are saved in sorted order.
        QCOMPARE(Accounts_ReadPaths(fields[9]), u"/logs\t/www"_qs);
        // Never connected to yet: no last connection.
        QCOMPARE(fields[10], QString());
        QCOMPARE(w.LB_Servers()->Cell(0, 2), QString());
        const QString id = fields[12];
        QVERIFY(ServersFixture::isUniqueID(id));
        QCOMPARE(f.secrets.entries.value(id), u"pa\tss"_qs);

        // Edit: the port changes; identifier, date and initial path stay.
        f.now = f.now.addDays(1);
        // The clock now stands a day later, so a save that stamped the current time would show up
        // in field 10, which must stay empty.
        w.Server_Edit(0);
        QCOMPARE(w.ED_Password()->Text(), u"pa\tss"_qs);
        // Opening the form selects the row of the saved initial path. Without that, saving again
        // would lose "/logs" as the choice.
        QCOMPARE(paths.Cell(paths.ListIndex(), 1), u"/logs"_qs);
        ServersFixture::retype(*w.ED_Port(), u"2222"_qs);
        w.PB_Save()->Push();
        fields = Accounts_Fields(ServersFixture::accountsLines().value(0));
        QCOMPARE(fields[2], u"2222"_qs);
        QCOMPARE(fields[3], u"/logs"_qs);
        QCOMPARE(fields[10], QString());
        QCOMPARE(fields[12], id);
        QCOMPARE(ServersFixture::accountsLines().size(), 1);

        // The copy goes below its source and is selected. It gets an identifier of its own, which
        // the deletion further down relies on.
        w.Server_Duplicate(0);
        QCOMPARE(w.LB_Servers()->Cell(1, 0), u"Web Copy"_qs);
        QCOMPARE(w.LB_Servers()->ListIndex(), 1);
        QCOMPARE(ServersFixture::accountsLines().size(), 2);
        QVERIFY(ServersFixture::accountsLines().at(1).startsWith(u"Web Copy\tftp.web.test\t2222\t/logs\t"_qs));

        // Renaming opens an editor in the row and leaves the focus there for commandsTypeInCell.
        w.Server_Rename(1);
        commandsTypeInCell(u"Mirror"_qs);
        QCOMPARE(f.record(1)->Name, u"Mirror"_qs);
        QVERIFY(ServersFixture::accountsLines().at(1).startsWith(u"Mirror\t"_qs));
        // The copy's password is stored a second time under the copy's identifier, so deleting one
        // server cannot take the other's password with it.
        const QString mirrorID = Accounts_LineID(ServersFixture::accountsLines().at(1));
        QCOMPARE(f.secrets.entries.value(mirrorID), u"pa\tss"_qs);

        // Backspace deletes after the warning: Cancel keeps, OK removes.
        w.LB_Servers()->setFocus();
        w.LB_Servers()->SetListIndex(1);
        QString asked;
        // The handler runs inside the key press below, so the captured text can be compared as
        // soon as that call returns.
        modal.OnMsgBox([&](const QString& text, int, const QString& title) {
            asked = title + u": "_qs + text;
            return tw::msgbox::AnswerCancel;
        });
        QTest::keyClick(&*w.LB_Servers(), Qt::Key_Backspace);
        QCOMPARE(asked, u"Warning: Are you sure you want to remove the currently selected server?"_qs);
        QCOMPARE(w.LB_Servers()->RowCount(), 2);
        modal.OnMsgBox([](const QString&, int, const QString&) { return tw::msgbox::AnswerOK; });
        QTest::keyClick(&*w.LB_Servers(), Qt::Key_Backspace);
        QCOMPARE(w.LB_Servers()->RowCount(), 1);
        QCOMPARE(ServersFixture::accountsLines().size(), 1);
        QVERIFY(!f.secrets.entries.contains(mirrorID));
        QVERIFY(f.secrets.entries.contains(id));

        // The path pop-up marks the initial path and sets the chosen one.
        QStringList offered;
        QString marked;
        // The handler stands in for the user: it notes the entries while the menu exists and
        // returns the action to be chosen.
        modal.OnPopUp([&](QMenu& menu) {
            for (QAction* a : menu.actions()) {
                offered << (a->isSeparator() ? u"-"_qs : a->text());
                if (a->isChecked())
                    marked = a->text();
            }
            return commandsActionNamed(menu, u"/www"_qs);
        });
        commandsClick(*w.LB_Servers(), 0, 1, 5);
        QCOMPARE(offered, (QStringList{u"None"_qs, u"/logs"_qs, u"/www"_qs, u"-"_qs, u"Add..."_qs}));
        QCOMPARE(marked, u"/logs"_qs);
        QCOMPARE(w.LB_Servers()->Cell(0, 1), u"/www"_qs);
        QCOMPARE(Accounts_Fields(ServersFixture::accountsLines().value(0))[3], u"/www"_qs);
        QVERIFY(modal.Consumed());
    }

    // A saved folder named like a pop-up entry is still a folder.
    void thePopUpsChoiceIsTheItemNotItsText()
    {
        ServersFixture f;
        tw::test::ScriptedModal modal;
        // Two folders carry the same texts as the fixed entries. The menu then reads "None",
        // "None", "Add...", a separator, "Add...", so only the chosen item can tell them apart.
        f.writeAccounts(("S\ts.test\t21\t\t1\t\t\t\t0\t" + Accounts_WritePaths({u"None"_qs, u"Add..."_qs}).toLatin1()
                         + "\t2026-12-01 10:00:00\t0\t20261201100000SSSSSSSSSS\r\n"));
        QVERIFY(f.show());
        f.w().Server_LoadList();
        for (int pick : {1, 2}) {
            // Position 0 is the fixed "None", so the folders sit at 1 and 2 and pick - 1 is the
            // index in Paths. Staying on page 0 shows that the folder "Add..." did not open the
            // form.
            modal.OnPopUp([pick](QMenu& menu) { return menu.actions().at(pick); });
            commandsClick(*f.w().LB_Servers(), 0, 1, 5);
            QCOMPARE(f.record(0)->InitialPath, f.record(0)->Paths.at(pick - 1));
            QCOMPARE(f.w().PagePanel1()->Value(), 0);
        }
        // "Add..." itself opens the form with an empty path row ready for typing.
        modal.OnPopUp([](QMenu& menu) { return menu.actions().last(); });
        commandsClick(*f.w().LB_Servers(), 0, 1, 5);
        QCOMPARE(f.w().PagePanel1()->Value(), 1);
        // Two folders, the new empty row and the add row make four; the new row is at index 2,
        // just above the add row.
        QCOMPARE(f.w().LB_Paths()->RowCount(), 4);
        QCOMPARE(f.w().LB_Paths()->ListIndex(), 2);
        QVERIFY(f.w().LB_Paths()->IsEditing());
        QVERIFY(modal.Consumed());
    }

    // A row without a server gives a menu without entries and a logged failure.
    void aPathListWithoutAServerIsLogged()
    {
        ServersFixture f;
        // The row is added with text only, so it has no server object for the method to find.
        f.w().LB_Servers()->AddRow(u"no record"_qs);
        tw::MenuItem base{QString()};
        f.w().Server_ShowPathList(0, &base);
        QCOMPARE(base.Count(), 0);
        QVERIFY(f.bar.fresh.errorLogLines().join(u'\n').contains(
            u"[Dlg_Main] Server_ShowPathList (method)"_qs));
    }

    // New servers start as plain FTP; each protocol writes its port.
    void theProtocolRule_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("port");
        QTest::addColumn<bool>("passive");
        QTest::addColumn<bool>("passiveEnabled");
        // The two encrypted protocols switch passive mode on and lock the box; going back to plain
        // FTP unlocks it and leaves it on.
        QTest::newRow("FTPES") << 1 << u"21"_qs << true << false;
        QTest::newRow("FTPS") << 2 << u"21"_qs << true << false;
        QTest::newRow("back to FTP") << 0 << u"21"_qs << true << true;
    }
    void theProtocolRule()
    {
        QFETCH(int, row);
        QFETCH(QString, port);
        QFETCH(bool, passive);
        QFETCH(bool, passiveEnabled);
        ServersFixture f;
        Dlg_Main& w = f.w();
        QVERIFY(f.show());
        w.Interface_ResetSettingsPanel();
        // Starting from another row makes the later selection a real change: row 0 starts from 2,
        // the others from 0. The port 2121 set in between proves that 21 was written by the
        // switch.
        w.PM_Protocol()->SetListIndex(row == 0 ? 2 : 0);
        w.ED_Port()->SetText(u"2121"_qs);
        w.PM_Protocol()->SetListIndex(row);
        QCOMPARE(w.ED_Port()->Text(), port);
        QCOMPARE(w.CK_PassiveMode()->Value(), passive);
        QCOMPARE(w.CK_PassiveMode()->isEnabled(), passiveEnabled);
    }

    // A protocol-3 record shows "SFTP" and is saved with it; others do not offer it.
    void anSftpRecordKeepsItsProtocol()
    {
        ServersFixture f;
        f.writeAccounts("S\ts.test\t22\t\t0\t\t\t\t3\t\t2026-12-01 10:00:00\t0\t20261201100000SSSSSSSSSS\r\n");
        QVERIFY(f.show());
        Dlg_Main& w = f.w();
        w.Server_LoadList();
        w.Server_Edit(0);
        // The fourth entry exists only while such a record is in the form; the reset at the end
        // brings the list back to three.
        QCOMPARE(w.PM_Protocol()->RowCount(), 4);
        QCOMPARE(w.PM_Protocol()->Text(), u"SFTP"_qs);
        QCOMPARE(w.ED_Port()->Text(), u"22"_qs);
        w.PB_Save()->Push();
        QCOMPARE(Accounts_Fields(ServersFixture::accountsLines().value(0))[8], u"3"_qs);
        w.Interface_ResetSettingsPanel();
        QCOMPARE(w.PM_Protocol()->RowCount(), 3);
    }

    void portTexts_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<qint64>("port");
        // The number at the start of the text counts and the rest is ignored: "21.9" gives 21, not
        // 22, and a text with no leading digit gives 0.
        QTest::newRow("2121x") << u"2121x"_qs << qint64(2121);
        QTest::newRow("21.9") << u"21.9"_qs << qint64(21);
        QTest::newRow("letters") << u"ftp"_qs << qint64(0);
        QTest::newRow("empty") << QString() << qint64(0);
    }
    void portTexts()
    {
        QFETCH(QString, typed);
        QFETCH(qint64, port);
        ServersFixture f;
        Dlg_Main& w = f.w();
        w.Interface_ResetSettingsPanel();
        w.Interface_SelectPanel(1);
        w.ED_Port()->SetText(typed);
        QCOMPARE(w.FTP_GetServer()->Port, port);
    }

    // Rows holding " /www ", "/logs" and nothing: trimmed, blank dropped, sorted ignoring case.
    void pathSerializing_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("serialized");
        QTest::newRow("only the add row") << QStringList() << QString();
        QTest::newRow("trimmed, blank dropped, sorted") << QStringList{u" /www "_qs, u"/logs"_qs, u"  "_qs}
                                                       << u"/logs\t/www"_qs;
        // With letter case observed, "/B2" would come first, because capitals sort before small
        // letters.
        QTest::newRow("letter case ignored") << QStringList{u"/b"_qs, u"/B2"_qs, u"/a"_qs} << u"/a\t/b\t/B2"_qs;
    }
    void pathSerializing()
    {
        QFETCH(QStringList, rows);
        QFETCH(QString, serialized);
        ServersFixture f;
        Dlg_Main& w = f.w();
        w.Interface_ResetSettingsPanel();
        // The rows are made with a filler and overwritten afterwards in column 1, where the path
        // text lives, so the serializer meets the blanks as given.
        for (int i = 0; i < rows.size(); ++i)
            w.Interface_PathList_AddRow(i, u"x"_qs);
        for (int i = 0; i < rows.size(); ++i)
            w.LB_Paths()->SetCell(i, 1, rows.at(i));
        QCOMPARE(w.Interface_PathList_Serialize(), serialized);
    }

    // The offer page opens through the launcher, over https.
    void theHostingOfferOpensInTheBrowser()
    {
        // It notes the address and reports success, so no browser starts during the test.
        struct RecordingLauncher final : tw::Launcher {
            QList<QUrl> urls;
            bool OpenUrl(const QUrl& url) override
            {
                urls << url;
                return true;
            }
            bool OpenFile(const QString&) override { return false; }
        } launcher;
        // The replacement has to be in place before the button is pushed. Being declared after the
        // launcher, it is also taken away before the launcher is destroyed.
        tw::ScopedService<tw::Launcher> useLauncher(launcher);
        ServersFixture f;
        f.w().PB_BuyWebSpace()->Push();
        QCOMPARE(launcher.urls.size(), 1);
        QCOMPARE(launcher.urls.first().scheme(), u"https"_qs);
        // The fully encoded form keeps "%2F" as it is, so the comparison also covers the escaping
        // of the query.
        QVERIFY(launcher.urls.first().toString(QUrl::FullyEncoded)
                    .endsWith(u"/billing/index.php?rp=%2Fstore%2Fshared-hosting&language=english&currency=1"_qs));
    }
};

// The class carries Q_OBJECT in a .cpp file, so the generated .moc has to be included after its
// definition.
TW_TEST_MAIN(TestServerCommands)
#include "tst_server_commands.moc"
