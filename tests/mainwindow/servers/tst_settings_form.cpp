/*
 * Drives the settings form of the main window over a real accounts file, from creating and editing
 * a server to saving and deleting it, and then measures and pictures the page itself. Server_Edit
 * fills the form from a row's record and shows page 1; an accepted Save writes the file and goes
 * back to page 0, while a refused one stays on page 1 and writes nothing. The tests tell the two
 * apart by the page, the message box and the bytes of the file. An edit stays tied to the server's
 * identifier, so the list may be reloaded between opening the form and saving it.
 */
#include "servers_fixture.h"

#include "dialogs/dlg_new_server.h"
#include "framework/gui/sound_player.h"
#include "kits/splitter/window_splitter.h"
#include "mainwindow/servers/accounts_fields.h"
#include "support/list_cell_entry.h"
#include "support/message_box_picture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QtTest>

#include "support/test_main.h"

namespace {

// Only B has an initial path, /b in field 3, and a stored path, the same folder in Base64 in field
// 9. Tests that need a filled path list therefore edit B.
constexpr auto kFormThreeServers =
    "A\ta.test\t21\t\t1\t\t\t\t0\t\t2026-12-01 10:00:00\t0\t20261201100000AAAAAAAAAA\r\n"
    "B\tb.test\t21\t/b\t1\t\t\t\t0\tL2I=\t2026-12-02 10:00:00\t0\t20261202100000BBBBBBBBBB\r\n"
    "C\tc.test\t21\t\t1\t\t\t\t0\t\t2026-12-03 10:00:00\t0\t20261203100000CCCCCCCCCC\r\n";

// Stands in for the sound service and counts beeps instead of sounding them; played files are
// neither heard nor counted.
class FormRecordingSound final : public tw::SoundPlayer {
public:
    void Beep() override { ++beeps; }
    void PlayFile(const QString&) override {}
    int beeps = 0;
};

// The file as another window saved it: the same servers in another order.
void formReloadReordered(ServersFixture& f, const QByteArray& accounts)
{
    // The file is replaced first and the rows are cleared before loading, so the list then shows
    // the new file alone, with new row numbers.
    ServersFixture::writeAccounts(accounts);
    f.w().LB_Servers()->DeleteAllRows();
    f.w().Server_LoadList();
}

// The window shown with the form filled from server B, which has one path.
bool formShowingServerB(ServersFixture& f)
{
    // Row 1 is B because the list follows the order of the file. The result is false when the
    // window could not be shown, and the form is then not filled, so callers must check it.
    ServersFixture::writeAccounts(kFormThreeServers);
    f.w().Server_LoadList();
    if (!f.show())
        return false;
    f.w().Server_Edit(1);
    return true;
}

} // namespace

class TestSettingsForm : public QObject {
    Q_OBJECT

private slots:
    // A cancelled or blank name changes nothing; an answer left over from an
    // earlier prompt is never taken for one.
    void aCancelledNewServerChangesNothing_data()
    {
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<QString>("typed");
        QTest::newRow("cancelled") << true << u"Web"_qs;
        QTest::newRow("blanks only") << false << u"   "_qs;
    }
    void aCancelledNewServerChangesNothing()
    {
        QFETCH(bool, cancel);
        QFETCH(QString, typed);
        ServersFixture f;
        tw::test::ScriptedModal modal;
        Dlg_Main& w = f.w();
        // The name, the index and the old answer are planted so that a change to the first two, or
        // a use of the third, shows up afterwards.
        w.ED_Name()->SetText(u"kept"_qs);
        w.Status_SelectedServerIndex = 2;
        App().Transfer_Str_Data = QStringLiteral("stale answer");
        // The script must be set before Server_New, which opens the dialog and goes on only when
        // it is closed.
        modal.OnDialog<Dlg_NewServer>([&](Dlg_NewServer& d) {
            // The old answer has to be gone by the time the dialog is open; otherwise a cancel
            // would leave "stale answer" to be read as the new name.
            QCOMPARE(App().Transfer_Str_Data, QString());
            QTest::keyClicks(d.AnswerField().get(), typed);
            // The row of blanks presses OK, so it is the blank name that is refused, not the
            // button.
            if (cancel)
                d.PB_Cancel()->Push();
            else
                d.PB_Ok()->Push();
        });
        w.Server_New();
        // The index falls from 2 to -1 even though no server is made: no existing server counts as
        // being edited any more.
        QCOMPARE(w.Status_SelectedServerIndex, -1);
        QCOMPARE(w.PagePanel1()->Value(), 0);
        QCOMPARE(w.ED_Name()->Text(), u"kept"_qs);
        QVERIFY(modal.Consumed());
    }

    void editingARowWithoutARecordBeeps()
    {
        ServersFixture f;
        FormRecordingSound sound;
        // Replaces the sound service until the end of the test. The recorder is declared first, so
        // it outlives this registration.
        tw::ScopedService<tw::SoundPlayer> useSound(sound);
        // A row with text but no record: there is something to select but nothing to edit.
        f.w().LB_Servers()->AddRow(u"no record"_qs);
        f.w().Server_Edit(0);
        QCOMPARE(sound.beeps, 1);
        // The index is set although the form stays closed, so an index of 0 or more does not prove
        // that a form is open.
        QCOMPARE(f.w().Status_SelectedServerIndex, 0);
        QCOMPARE(f.w().PagePanel1()->Value(), 0);
    }

    void theResetKeepsTheNameAndTheHiddenFilesSwitch()
    {
        ServersFixture f;
        Dlg_Main& w = f.w();
        // The values are set away from what a reset gives, such as port 990 against 21, so that
        // each field shows whether it was reset or kept.
        w.ED_Name()->SetText(u"Name"_qs);
        w.CK_ShowHiddenFiles()->SetValue(false);
        w.ED_Site()->SetText(u"site"_qs);
        w.ED_Port()->SetText(u"990"_qs);
        w.CK_PassiveMode()->SetValue(false);
        w.Interface_ResetSettingsPanel();
        QCOMPARE(w.ED_Name()->Text(), u"Name"_qs);
        QVERIFY(!w.CK_ShowHiddenFiles()->Value());
        QCOMPARE(w.ED_Site()->Text(), QString());
        QCOMPARE(w.ED_Port()->Text(), u"21"_qs);
        QVERIFY(w.CK_PassiveMode()->Value());
        // The single row left is the one for adding a path; an empty path list still has it.
        QCOMPARE(w.LB_Paths()->RowCount(), 1);
    }

    // The list pages give the selected row's own record; the form a new one.
    void theCurrentServerByPage()
    {
        ServersFixture f;
        Dlg_Main& w = f.w();
        ServersFixture::writeAccounts(kFormThreeServers);
        w.Server_LoadList();
        w.LB_Servers()->SetListIndex(1);
        // Pages 0 and 2 both go by the selected row, and the result is the row's record itself,
        // not a copy.
        for (int page : {0, 2}) {
            w.PagePanel1()->SetValue(page);
            QCOMPARE(w.FTP_GetServer(), f.record(1));
        }
        // Without a selection a list page gives a null pointer, which callers have to expect.
        w.LB_Servers()->SetListIndex(-1);
        QVERIFY(!w.FTP_GetServer());
        w.PagePanel1()->SetValue(3);
        QVERIFY(!w.FTP_GetServer());
        // The form needs no selected row: it builds a record from its fields and gives it a fresh
        // identifier.
        w.PagePanel1()->SetValue(1);
        const FTP_ServerPtr fromForm = w.FTP_GetServer();
        QVERIFY(fromForm && ServersFixture::isUniqueID(fromForm->UniqueID));
        // Only a login gives a server its last connection.
        QVERIFY(fromForm->LastModified && !fromForm->LastModified->isValid());
    }

    void theFormsInitialPath_data()
    {
        QTest::addColumn<QStringList>("paths");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QString>("initialPath");
        // With nothing selected the first path is used, while an empty list gives an empty initial
        // path.
        QTest::newRow("one path, none selected") << QStringList{u"/www"_qs} << -1 << u"/www"_qs;
        QTest::newRow("no path") << QStringList() << -1 << QString();
        QTest::newRow("the selected one, trimmed") << QStringList{u"/a"_qs, u" /b "_qs} << 1 << u"/b"_qs;
        // With one path in row 0, row 1 is the add row. Selecting it gives no path and does not
        // fall back to /a.
        QTest::newRow("the add row selected") << QStringList{u"/a"_qs} << 1 << QString();
    }
    void theFormsInitialPath()
    {
        QFETCH(QStringList, paths);
        QFETCH(int, selected);
        QFETCH(QString, initialPath);
        ServersFixture f;
        Dlg_Main& w = f.w();
        // The reset leaves only the add row, and the paths then go in at 0, 1 and so on ahead of
        // it. With two paths the add row ends up at index 2.
        w.Interface_ResetSettingsPanel();
        w.Interface_SelectPanel(1);
        for (int i = 0; i < paths.size(); ++i)
            w.Interface_PathList_AddRow(i, paths.at(i));
        w.LB_Paths()->SetListIndex(selected);
        QCOMPARE(w.FTP_GetServer()->InitialPath, initialPath);
    }

    // A TAB, CR or LF inside a saved path would split it in the server list
    // or end its line, and taking it out would name another folder: Save
    // refuses the path, says why and opens it for editing; nothing is
    // stored until it is mended, and then as typed.
    void aPathTheFileCannotHoldIsRefused_data()
    {
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("shown");
        // The message shows a visible sign where the character stood; a line feed and a carriage
        // return share one sign.
        QTest::newRow("a TAB") << u"/pasted\tname"_qs << u"/pasted⇥name"_qs;
        QTest::newRow("a line feed") << u"/pasted\nname"_qs << u"/pasted↵name"_qs;
        QTest::newRow("a carriage return") << u"/pasted\rname"_qs << u"/pasted↵name"_qs;
    }
    void aPathTheFileCannotHoldIsRefused()
    {
        QFETCH(QString, pasted);
        QFETCH(QString, shown);
        ServersFixture f;
        Dlg_Main& w = f.w();
        QVERIFY(formShowingServerB(f));
        tw::ListBox& list = *w.LB_Paths();
        QCOMPARE(list.Cell(0, 1), u"/b"_qs);
        // Puts the text into the path column of row 0 the way a user's entry would arrive,
        // replacing /b.
        QVERIFY(ListCell_Enter(list, 0, 1, pasted));

        // Taken after the entry and before Save, so any write by the refused save shows as a
        // difference.
        const QByteArray before = ServersFixture::accountsBytes();
        tw::test::ScriptedModal modal;
        bool pictured = false;
        // The handler has to be in place before Save opens the box; the flag tells that it really
        // ran.
        modal.OnMessageDialog(MessageBox_Pictured(ServersFixture::picturePath(u"servers-path-refused"_qs), pictured));
        w.PB_Save()->Push();
        tw::test::settle();
        QVERIFY(pictured);
        QCOMPARE(modal.MessageDialogs().size(), 1);
        const tw::MessageDialogRequest& box = modal.MessageDialogs().constFirst();
        QCOMPARE(box.icon, 1);
        QCOMPARE(box.message, u"The entry \"%1\" cannot be stored."_qs.arg(shown));
        QCOMPARE(box.explanation, u"The server list cannot hold a tab or a line break inside a path: take it out, "
                                  u"then try again."_qs);
        QCOMPARE(w.PagePanel1()->Value(), 1);
        // The refused path's row is selected and its cell is open again, so the user can mend it
        // at once.
        QCOMPARE(list.ListIndex(), 0);
        QVERIFY(list.IsEditing());
        QCOMPARE(ServersFixture::accountsBytes(), before);
        // The record in memory must be untouched as well, or a later save of the list would write
        // the refused path.
        QCOMPARE(f.record(1)->Paths, QStringList{u"/b"_qs});

        // The cell's editor is a line edit inside the list that is there while a cell is being
        // edited.
        auto* field = list.findChild<QLineEdit*>();
        QVERIFY(field);
        field->setText(u"/pasted name"_qs);
        QTest::keyClick(field, Qt::Key_Return);
        // The cell takes over the text only once events are handled, so this waits instead of
        // comparing at once.
        QTRY_COMPARE_WITH_TIMEOUT(list.Cell(0, 1), u"/pasted name"_qs, 10000);
        w.PB_Save()->Push();
        tw::test::settle();
        // Still the one box from before: the second Save raised no new one.
        QCOMPARE(modal.MessageDialogs().size(), 1);
        QCOMPARE(w.PagePanel1()->Value(), 0);
        const QString line = ServersFixture::accountsLineOf(u"20261202100000BBBBBBBBBB"_qs);
        // With a single path, field 9 decodes straight to its text, so the blank in it can be
        // checked as typed.
        QCOMPARE(QString::fromUtf8(QByteArray::fromBase64(Accounts_Fields(line)[9].toLatin1())), u"/pasted name"_qs);
    }

    // The same for the fields the server list keeps in its lines: a pasted
    // TAB or line break is refused with the reason, never taken out in silence.
    void aFieldTheFileCannotHoldIsRefused_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("shown");
        // The field's index in the saved line, used at the end to read the mended value back.
        QTest::addColumn<int>("column");
        QTest::newRow("a TAB in the name") << u"ED_Name"_qs << u"B\tsite"_qs << u"B⇥site"_qs << 0;
        // The line feed stands at the very end: it too is refused, not quietly trimmed.
        QTest::newRow("a line feed in the address") << u"ED_Site"_qs << u"b.test\n"_qs << u"b.test↵"_qs << 1;
        QTest::newRow("a carriage return in the user") << u"ED_User"_qs << u"an\rna"_qs << u"an↵na"_qs << 5;
        QTest::newRow("a TAB in the web URL") << u"ED_BaseURL"_qs << u"https://b.test/\t"_qs
                                             << u"https://b.test/⇥"_qs << 7;
    }
    void aFieldTheFileCannotHoldIsRefused()
    {
        QFETCH(QString, field);
        QFETCH(QString, pasted);
        QFETCH(QString, shown);
        QFETCH(int, column);
        ServersFixture f;
        Dlg_Main& w = f.w();
        QVERIFY(formShowingServerB(f));
        // Finding the field by its name lets one test body serve all four rows.
        tw::TextField& edit = *w.Control<tw::TextField>(field);
        // Inserting over a full selection replaces the old text, as pasting does.
        edit.selectAll();
        edit.insert(pasted);
        // The field itself must keep the TAB or line break; otherwise Save would have nothing to
        // refuse and the test would prove nothing.
        QCOMPARE(edit.Text(), pasted);

        const QByteArray before = ServersFixture::accountsBytes();
        tw::test::ScriptedModal modal;
        modal.AnswerMessageDialog(1);
        w.PB_Save()->Push();
        tw::test::settle();
        QVERIFY(modal.Consumed());
        const tw::MessageDialogRequest& box = modal.MessageDialogs().constFirst();
        QCOMPARE(box.icon, 1);
        QCOMPARE(box.message, u"The entry \"%1\" cannot be stored."_qs.arg(shown));
        QCOMPARE(box.explanation, u"The server list cannot hold a tab or a line break inside a name, an address, a "
                                  u"user name or a web URL: take it out, then try again."_qs);
        QCOMPARE(w.PagePanel1()->Value(), 1);
        // The whole refused entry is selected, so the user sees which field is meant and can type
        // over it.
        QCOMPARE(edit.selectedText(), pasted);
        QCOMPARE(ServersFixture::accountsBytes(), before);

        QString mended = pasted;
        // Taking the characters out is the user's part here: "B\tsite" becomes "Bsite", and the
        // form must then accept it.
        mended.remove(u'\t').remove(u'\r').remove(u'\n');
        edit.SetText(mended);
        w.PB_Save()->Push();
        tw::test::settle();
        QCOMPARE(modal.MessageDialogs().size(), 1);
        QCOMPARE(w.PagePanel1()->Value(), 0);
        QCOMPARE(Accounts_Fields(ServersFixture::accountsLineOf(u"20261202100000BBBBBBBBBB"_qs))[column], mended);
    }

    // Save is a button that takes no focus, so a click on it leaves a path's
    // cell open: what was typed there is saved all the same, not the text
    // the cell had before.
    void aPathStillBeingTypedIsSaved()
    {
        ServersFixture f;
        Dlg_Main& w = f.w();
        QVERIFY(formShowingServerB(f));
        tw::ListBox& list = *w.LB_Paths();
        list.EditCellAt(0, 1);
        auto* field = list.findChild<QLineEdit*>();
        QVERIFY(field);
        // Selecting all makes the typed text replace /b instead of adding to it.
        field->selectAll();
        QTest::keyClicks(field, u"/typed"_qs);
        // The cell must still be open right before Save. Had it closed, the text would already be
        // in the list and the case would not be tested.
        QVERIFY(list.IsEditing());

        w.PB_Save()->Push();
        tw::test::settle();
        QCOMPARE(w.PagePanel1()->Value(), 0);
        const QString line = ServersFixture::accountsLineOf(u"20261202100000BBBBBBBBBB"_qs);
        QCOMPARE(QString::fromUtf8(QByteArray::fromBase64(Accounts_Fields(line)[9].toLatin1())), u"/typed"_qs);
    }

    // Save finds the edited server by its identifier, whatever another
    // window's save did to the rows meanwhile, and adds it again when gone.
    void anEditStaysBoundToItsServer()
    {
        ServersFixture f;
        Dlg_Main& w = f.w();
        ServersFixture::writeAccounts(kFormThreeServers);
        w.Server_LoadList();
        w.Server_Edit(1);
        QCOMPARE(w.ED_Name()->Text(), u"B"_qs);
        const QString before = ServersFixture::accountsLineOf(u"20261201100000AAAAAAAAAA"_qs);
        // Cuts the text at C's line and swaps the two parts, which gives the order C, A, B.
        formReloadReordered(f, QByteArray(kFormThreeServers).mid(QByteArray(kFormThreeServers).indexOf("C\t"))
                                   + QByteArray(kFormThreeServers).left(QByteArray(kFormThreeServers).indexOf("C\t")));
        // Row 1, where B was when the form opened, is now A. A save that went by the row would
        // overwrite A.
        QCOMPARE(w.LB_Servers()->Cell(1, 0), u"A"_qs);
        w.ED_Port()->SetText(u"2222"_qs);
        w.PB_Save()->Push();
        QCOMPARE(Accounts_Fields(ServersFixture::accountsLineOf(u"20261202100000BBBBBBBBBB"_qs))[2], u"2222"_qs);
        QCOMPARE(Accounts_Fields(ServersFixture::accountsLineOf(u"20261202100000BBBBBBBBBB"_qs))[3], u"/b"_qs);
        // The whole line of A is compared, so a change to one of its other fields would be noticed
        // too.
        QCOMPARE(ServersFixture::accountsLineOf(u"20261201100000AAAAAAAAAA"_qs), before);
        QCOMPARE(ServersFixture::accountsLines().size(), 3);

        // Save leaves the saved server selected, so the list's index leads back to B wherever its
        // row is now.
        w.Server_Edit(w.LB_Servers()->ListIndex());
        // Keeps only the text before B's line, so the server being edited is gone from both the
        // file and the list.
        formReloadReordered(f, QByteArray(kFormThreeServers).left(QByteArray(kFormThreeServers).indexOf("B\t")));
        w.ED_Port()->SetText(u"2323"_qs);
        w.PB_Save()->Push();
        QCOMPARE(Accounts_Fields(ServersFixture::accountsLineOf(u"20261202100000BBBBBBBBBB"_qs))[2], u"2323"_qs);
        // A and the restored B: the server comes back under its old identifier, in one line.
        QCOMPARE(ServersFixture::accountsLines().size(), 2);
    }

    // The warning may outlast a reload of the list: the server it asked about goes.
    void aDeleteFindsItsServerAfterTheWarning()
    {
        ServersFixture f;
        tw::test::ScriptedModal modal;
        Dlg_Main& w = f.w();
        ServersFixture::writeAccounts(kFormThreeServers);
        w.Server_LoadList();
        // The reload happens while the question is open. The file then holds B and C, so B moves
        // to row 0 and C takes row 1.
        modal.OnMsgBox([&](const QString&, int, const QString&) {
            formReloadReordered(f, QByteArray(kFormThreeServers).mid(QByteArray(kFormThreeServers).indexOf("B\t")));
            return tw::msgbox::AnswerOK;
        });
        // The call names row 1, which is B at this moment. Going by the number after the answer
        // would delete C.
        w.Server_Delete(1);
        QStringList left;
        for (const QString& line : ServersFixture::accountsLines())
            left << Accounts_Fields(line).first();
        QCOMPARE(left, QStringList{u"C"_qs});
        QVERIFY(modal.Consumed());
    }

    // At the splitter's place on a first start (none saved) and at the least
    // a drag leaves, each control of the settings page lies inside the page's
    // group, is as wide as its text needs and is clear of the others.
    void theSettingsFitAtTheNarrowestSplitter_data()
    {
        QTest::addColumn<bool>("dragged");
        QTest::addColumn<int>("left");
        // The lower limit of the drag is only 20 below the starting place, and both widths have to
        // hold every control.
        QTest::newRow("first start") << false << 400;
        QTest::newRow("dragged to the least") << true << 380;
    }
    void theSettingsFitAtTheNarrowestSplitter()
    {
        QFETCH(bool, dragged);
        QFETCH(int, left);
        ServersFixture f;
        Dlg_Main& w = f.w();
        // 0 stands for no saved place and must be set before the state is restored, which reads
        // it.
        App().Prefs_HorizontalSplitter = 0;
        w.Interface_RestoreState();
        w.Interface_ResetSettingsPanel();
        w.Interface_SelectPanel(1);
        QVERIFY(f.show());
        kits::WindowSplitter& splitter = *w.WS_Horizontal();
        if (dragged) {
            // The pointer goes 300 to the left in two steps. From 400 that would end at 100, so it
            // is the limit that stops the splitter at 380.
            const QPoint grip(10, 300);
            QTest::mousePress(&splitter, Qt::LeftButton, {}, grip);
            QTest::mouseMove(&splitter, grip - QPoint(150, 0));
            QTest::mouseMove(&splitter, grip - QPoint(300, 0));
            QTest::mouseRelease(&splitter, Qt::LeftButton, {}, grip - QPoint(300, 0));
        }
        QCOMPARE(splitter.Left(), left);
        // Lets the layout follow the splitter before anything is pictured or measured.
        tw::test::settle();

        // TW_BUILD_DIR has to name a writable folder: the pictures go below it, and the test fails
        // when they cannot be saved.
        const QString shots = qEnvironmentVariable("TW_BUILD_DIR") + u"/tests/mainwindow-shots"_qs;
        QVERIFY(QDir().mkpath(shots));
        QVERIFY(w.PagePanel1()->grab().save(shots + u"/servers-settings-at-"_qs + QString::number(left) + u".png"_qs));

        const QWidget& group = *w.GroupBox1();
        QList<QWidget*> controls;
        // Direct children only: the inner parts of a list or a field lie inside their parent and
        // would be reported as overlaps.
        for (QWidget* c : group.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (c->isVisible())
                controls << c;
        }
        // Guards against a page that is hidden or not built, where the loops below would find no
        // fault because they had nothing to check.
        QVERIFY(controls.size() >= 20);
        // Faults are gathered, not failed one by one, so a single run names every control that is
        // wrong.
        QStringList faults;
        for (qsizetype i = 0; i < controls.size(); ++i) {
            const QWidget* c = controls.at(i);
            // Both rectangles are in the group's own coordinates, so they can be compared
            // directly.
            if (!group.contentsRect().contains(c->geometry()))
                faults << c->objectName() + u" sticks out"_qs;
            // Fields and lists scroll their text; the rest must show all of theirs.
            const bool showsAllItsText = qobject_cast<const QAbstractButton*>(c) || qobject_cast<const QComboBox*>(c)
                                         || qobject_cast<const QLabel*>(c);
            // The size hint is the width the control asks for with its present text and font;
            // anything less cuts the text.
            if (showsAllItsText && c->width() < c->sizeHint().width())
                faults << c->objectName() + u" is cut"_qs;
            // Starting after i compares each pair once and no control with itself.
            for (qsizetype j = i + 1; j < controls.size(); ++j) {
                if (c->geometry().intersects(controls.at(j)->geometry()))
                    faults << c->objectName() + u" overlaps "_qs + controls.at(j)->objectName();
            }
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u", "_qs)));
    }

    // Buy web space, Cancel and Save are drawn as buttons: a frame around
    // them, another look under the pointer and another while pressed.
    void theSettingsButtonsLookLikeButtons()
    {
        ServersFixture f;
        Dlg_Main& w = f.w();
        w.Interface_SelectPanel(1);
        QVERIFY(f.show());
        QList<QList<QImage>> looks;
        for (const tw::Ref<tw::BevelButton>& b : {w.PB_BuyWebSpace(), w.PB_Delete11(), w.PB_Save()}) {
            const QByteArray name = b->objectName().toLatin1();
            // Half the height keeps the samples clear of the corners and of the upper and lower
            // edges.
            const int middle = b->height() / 2;
            const QImage plain = b->grab().toImage();
            // The pixel at the left edge belongs to the frame and the one at 4 lies inside it;
            // equal colours would mean that no frame is drawn.
            QVERIFY2(plain.pixel(0, middle) != plain.pixel(4, middle), name.constData());
            QTest::mouseMove(&*b, QPoint(b->width() / 2, middle));
            // The button learns of the pointer through events, so the hovered picture must wait
            // until it has.
            QVERIFY2(QTest::qWaitFor([&] { return b->underMouse(); }), name.constData());
            const QImage hovered = b->grab().toImage();
            QVERIFY2(hovered != plain, name.constData());
            // Setting the button down gives the pressed look without a click, so neither the shop,
            // Cancel nor Save is set off. It is let up again before the next button's turn.
            b->setDown(true);
            const QImage pressed = b->grab().toImage();
            b->setDown(false);
            QVERIFY2(pressed != plain && pressed != hovered, name.constData());
            // Takes the pointer off the button, so that the next one is first pictured without it.
            QTest::mouseMove(&*w.GroupBox1(), QPoint(2, 2));
            looks.append({plain, hovered, pressed});
        }
        // The three looks of each button side by side, a row per button.
        const QSize cell = looks.first().first().size() + QSize(4, 4);
        // Each look gets two cell widths, measured from the first button, to leave room for wider
        // ones. A first button 80 wide makes cells of 84, a sheet of 504 and looks at 0, 168 and
        // 336.
        QImage sheet(cell.width() * 3 * 2, cell.height() * int(looks.size()), QImage::Format_RGB32);
        sheet.fill(Qt::white);
        QPainter painter(&sheet);
        for (qsizetype row = 0; row < looks.size(); ++row) {
            for (qsizetype look = 0; look < 3; ++look)
                painter.drawImage(QPoint(int(look) * cell.width() * 2, int(row) * cell.height()), looks[row][look]);
        }
        // The painter must be finished with the image before it is saved.
        painter.end();
        const QString shots = qEnvironmentVariable("TW_BUILD_DIR") + u"/tests/mainwindow-shots"_qs;
        QVERIFY(QDir().mkpath(shots));
        QVERIFY(sheet.save(shots + u"/servers-settings-button-looks.png"_qs));
    }

    void theSelectionDrivesTheOpenButton()
    {
        ServersFixture f;
        Dlg_Main& w = f.w();
        ServersFixture::writeAccounts(kFormThreeServers);
        w.Server_LoadList();
        // The selection is cleared by hand, so the disabled button follows from that and not from
        // whatever loading left selected.
        w.LB_Servers()->SetListIndex(-1);
        QVERIFY(!w.ToolbarMain()->OpenButton->Enabled());
        w.LB_Servers()->SetListIndex(0);
        QVERIFY(w.ToolbarMain()->OpenButton->Enabled());
    }
};

TW_TEST_MAIN(TestSettingsForm)
#include "tst_settings_form.moc"
