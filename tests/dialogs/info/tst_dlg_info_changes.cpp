/*
 * Presses the Apply buttons and the Calculate link of Dlg_Info, then checks which calls reach the
 * main window's connection and which message box explains a refusal. A typical test lists items in
 * the fixture, opens the window for the selected rows, types into its fields and presses. The
 * connection records a call as one line of text, which is compared with the expected line. Answers
 * for the boxes must be queued in the scripted modal before the press, and cleanup checks that
 * they were used up. The connection of the opening is kept apart, so that it can still be read
 * after the owner has lost or replaced it.
 */
#include "dialogs/info/info_fixture.h"

#include "framework/gui/menu_router.h"
#include "support/message_box_picture.h"

#include <QtTest>

#include "support/test_main.h"

namespace {

// Owner, group and size keep the defaults of TstInfoEntry, and expected texts such as "bob;staff"
// depend on them. The default location is also the folder the connection must be in before a
// rename is sent.
TstInfoEntry changesEntry(const QString& name, bool folder = false, const QString& location = u"/pub/docs"_qs)
{
    TstInfoEntry entry;
    entry.name = name;
    entry.folder = folder;
    entry.location = location;
    // In each group of three, r counts 4, w 2 and x 1: rwxr-xr-x gives the 755 and rw-r--r-- the
    // 644 that an untouched octal field sends.
    entry.permissions = folder ? u"rwxr-xr-x"_qs : u"rw-r--r--"_qs;
    return entry;
}

// These texts are compared whole with the explanation of a box, so a new wording in the dialog has
// to be made here too.
const QString kBadMode = QStringLiteral("Permissions are one to three digits from 0 to 7.");
const QString kBadOwner = QStringLiteral("An owner or group holds no blank and no \";\".");
const QString kBusy =
    QStringLiteral("The main window must be connected and idle: try again when its current task has ended.");
const QString kElsewhere =
    QStringLiteral("The main window shows another server or folder now: open the item's folder and try again.");
const QString kOtherConnection = QStringLiteral(
    "The main window has connected again since this window opened: choose Get Info again for the item.");
const QString kBadName = QStringLiteral("A name holds no \"/\" or line break and is not \".\" or \"..\".");

// What the owner's state is at the press.
enum class TstInfoOwnerState { Ready, Busy, NoConnection, OtherConnection, OtherConnectionBusy };

} // namespace

// Needed to carry the enum in a test data column. It stands outside the unnamed namespace because
// it specializes a template of the global one.
Q_DECLARE_METATYPE(TstInfoOwnerState)

class TstDlgInfoChanges : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<InfoFixture> fixture;
    std::unique_ptr<tw::test::ScriptedModal> modal;
    // Shares ownership of the connection the window was opened on, so its recorded calls outlive a
    // reset of owner().connection in setState.
    QSharedPointer<TstRemoteRecordingConnection> opened;

    TstInfoOwner& owner() const { return *fixture->owner; }
    // What reached the connection of the window's opening.
    QStringList reached() const { return opened ? opened->calls : QStringList(); }
    // Goes through real mouse events at the button's middle, so a disabled or covered button would
    // not be pressed by a shortcut in the test.
    static void press(tw::PushButton& button) { QTest::mouseClick(&button, Qt::LeftButton); }
    // The window shown, as the user sees it when pressing.
    Dlg_Info& shown(Dlg_Info& w) const
    {
        // The window must be exposed before it gets mouse events. A failure ends the run with
        // qFatal, because QVERIFY returns without a value and this method has to return a
        // reference.
        w.Show();
        if (!QTest::qWaitForWindowExposed(&w))
            qFatal("the window was not shown");
        return w;
    }
    // The one box the press showed: its explanation; empty for none.
    QString shownBox() const
    {
        // Takes the last box, so with several boxes the earlier ones must be checked through
        // MessageDialogs() itself.
        const auto& boxes = modal->MessageDialogs();
        return boxes.isEmpty() ? QString() : boxes.last().explanation;
    }
    // Every box is answered, one for each explanation expected.
    void expectBoxes(int count)
    {
        // Call this before the press: a modal box blocks the test inside the press, where no later
        // line could answer it. A count too high leaves answers over, which cleanup checks through
        // Consumed().
        for (int i = 0; i < count; ++i)
            modal->AnswerMessageDialog(1);
    }
    void setState(TstInfoOwnerState state)
    {
        // Idle stays true for NoConnection and OtherConnection, so those rows show that the
        // missing or changed connection alone is enough for a refusal.
        owner().idle = state != TstInfoOwnerState::Busy && state != TstInfoOwnerState::OtherConnectionBusy;
        if (state == TstInfoOwnerState::NoConnection)
            owner().connection.reset();
        // The new connection starts without recorded calls, which lets a test see that nothing was
        // sent to it either.
        if (state == TstInfoOwnerState::OtherConnection || state == TstInfoOwnerState::OtherConnectionBusy)
            owner().connection = TstInfoOwner::newConnection();
    }

private slots:
    void init()
    {
        // Runs before each data row, so no row sees the calls or boxes of another. The fixture
        // comes first because owner() reads it for the connection stored in opened.
        fixture = std::make_unique<InfoFixture>();
        modal = std::make_unique<tw::test::ScriptedModal>();
        opened = owner().connection;
    }
    void cleanup()
    {
        // A failed check returns from cleanup at once. The objects left behind are then replaced
        // by the next init.
        QVERIFY(modal->Consumed());
        modal.reset();
        opened.reset();
        fixture.reset();
    }

    void applyingPermissions_data()
    {
        QTest::addColumn<bool>("folder");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("recursive");
        QTest::addColumn<QString>("sent");
        QTest::addColumn<QString>("box");
        // A null typed text means the field is not touched, while the row "empty" uses an empty
        // but not null text, which is typed. The expected line reads: call, name, folder flag,
        // mode, recursive flag, location.
        QTest::newRow("a file as listed") << false << QString() << false
                                          << u"SetPermissions|notes.txt|0|644|0|/pub/docs"_qs << QString();
        QTest::newRow("a folder with its contents") << true << QString() << true
                                                    << u"SetPermissions|docs|1|755|1|/pub/docs"_qs << QString();
        // Missing digits are filled with 0 on the right: 75 is sent as 750 and 7 as 700, not as
        // 075 or 007.
        QTest::newRow("75: what the boxes show") << false << u"75"_qs << false
                                                 << u"SetPermissions|notes.txt|0|750|0|/pub/docs"_qs << QString();
        QTest::newRow("7") << false << u"7"_qs << false << u"SetPermissions|notes.txt|0|700|0|/pub/docs"_qs
                           << QString();
        QTest::newRow("000") << false << u"000"_qs << false << u"SetPermissions|notes.txt|0|000|0|/pub/docs"_qs
                             << QString();
        // A blank keeps its place and counts as 0, so a blank and a 6 become 06, filled on the
        // right to 060.
        QTest::newRow("a blank first: what the boxes show")
            << false << u" 6"_qs << false << u"SetPermissions|notes.txt|0|060|0|/pub/docs"_qs << QString();
        QTest::newRow("empty") << false << u""_qs << false << QString() << kBadMode;
        QTest::newRow("8") << false << u"8"_qs << false << QString() << kBadMode;
        QTest::newRow("7a") << false << u"7a"_qs << false << QString() << kBadMode;
    }
    void applyingPermissions()
    {
        QFETCH(bool, folder);
        QFETCH(QString, typed);
        QFETCH(bool, recursive);
        QFETCH(QString, sent);
        QFETCH(QString, box);
        fixture->list({changesEntry(folder ? u"docs"_qs : u"notes.txt"_qs, folder)}, {0});
        Dlg_Info& w = shown(fixture->open());
        // The focus check at the end needs an active window, since Qt reports a focus widget only
        // for that one.
        QVERIFY(Dialog_Activate(w));
        if (!typed.isNull())
            w.ED_Octal()->SetText(typed);
        w.CK_Permissions()->SetValue(recursive);
        expectBoxes(box.isEmpty() ? 0 : 1);
        press(*w.PB_Permissions());
        // The whole list is compared, so a second call sent by the same press would fail the row
        // as well.
        QCOMPARE(reached(), sent.isEmpty() ? QStringList() : QStringList{sent});
        QCOMPARE(shownBox(), box);
        // The field keeps what was typed; a refused one is selected for mending.
        QCOMPARE(w.ED_Octal()->Text(), typed.isNull() ? w.Interface_Perm_ToOctal() : typed);
        if (!box.isEmpty()) {
            // Typing again replaces the refused text, because it is selected and the field has the
            // focus.
            QCOMPARE(w.ED_Octal()->selectedText(), typed);
            QCOMPARE(QApplication::focusWidget(), &*w.ED_Octal());
        }
    }

    void applyingOwnerAndGroup_data()
    {
        QTest::addColumn<QString>("owner");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("sent");
        QTest::addColumn<QString>("box");
        QTest::newRow("both") << u"bob"_qs << u"web"_qs << u"SetOwnerAndGroup|notes.txt|0|bob;web|0|/pub/docs"_qs
                              << QString();
        // Blanks and tabs around a value are dropped before the check for blanks, so only one
        // inside a name, as in "g h", is refused.
        QTest::newRow("trimmed") << u" bob "_qs << u"\tweb"_qs
                                 << u"SetOwnerAndGroup|notes.txt|0|bob;web|0|/pub/docs"_qs << QString();
        QTest::newRow("no group") << u"alice"_qs << QString() << u"SetOwnerAndGroup|notes.txt|0|alice;|0|/pub/docs"_qs
                                  << QString();
        // Both fields empty is no error: the separator alone is sent.
        QTest::newRow("neither") << QString() << QString() << u"SetOwnerAndGroup|notes.txt|0|;|0|/pub/docs"_qs
                                 << QString();
        // Owner and group travel as one text with a semicolon between them. Sent unchecked, "a;b"
        // and "g" would give "a;b;g", and what follows the first semicolon would no longer be the
        // group typed.
        QTest::newRow("a ; would move the group") << u"a;b"_qs << u"g"_qs << QString() << kBadOwner;
        QTest::newRow("a blank inside") << u"a"_qs << u"g h"_qs << QString() << kBadOwner;
    }
    void applyingOwnerAndGroup()
    {
        QFETCH(QString, owner);
        QFETCH(QString, group);
        QFETCH(QString, sent);
        QFETCH(QString, box);
        fixture->list({changesEntry(u"notes.txt"_qs)}, {0});
        Dlg_Info& w = shown(fixture->open());
        // Both fields are set in each row, a null text clearing them, so the listed owner and
        // group cannot slip into the line sent.
        w.ED_Owner()->SetText(owner);
        w.ED_Group()->SetText(group);
        expectBoxes(box.isEmpty() ? 0 : 1);
        press(*w.PB_Ownership());
        QCOMPARE(reached(), sent.isEmpty() ? QStringList() : QStringList{sent});
        QCOMPARE(shownBox(), box);
    }

    void renaming_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("connectionFolder");
        QTest::addColumn<QString>("sent");
        QTest::addColumn<QString>("box");
        const QString here = u"/pub/docs"_qs;
        // An unchanged name is neither sent nor refused: no call and no box.
        QTest::newRow("unchanged") << u"readme.txt"_qs << here << QString() << QString();
        QTest::newRow("a change of case") << u"README.txt"_qs << here << u"Rename|readme.txt|README.txt|1"_qs
                                          << QString();
        // A blank can be part of a file name, so the name is not trimmed as an owner or group is.
        QTest::newRow("a trailing blank kept") << u"readme.txt "_qs << here << u"Rename|readme.txt|readme.txt |1"_qs
                                               << QString();
        QTest::newRow("a slash") << u"a/b"_qs << here << QString() << kBadName;
        QTest::newRow("the parent") << u".."_qs << here << QString() << kBadName;
        QTest::newRow("empty") << QString() << here << QString() << kBadName;
        QTest::newRow("a line break") << u"a\nb"_qs << here << QString() << kBadName;
        // The item lies in /pub/docs, and the recorded rename names no folder. The connection's
        // current folder must therefore be the item's own, compared with case.
        QTest::newRow("the owner in another folder") << u"new.txt"_qs << u"/pub"_qs << QString() << kElsewhere;
        QTest::newRow("another folder differs by case") << u"new.txt"_qs << u"/PUB/docs"_qs << QString()
                                                        << kElsewhere;
    }
    void renaming()
    {
        QFETCH(QString, typed);
        QFETCH(QString, connectionFolder);
        QFETCH(QString, sent);
        QFETCH(QString, box);
        // The item is at row 1 behind another one, so the 1 at the end of the expected line shows
        // the row and cannot be mistaken for a default of 0.
        fixture->list({changesEntry(u"other"_qs), changesEntry(u"readme.txt"_qs)}, {1});
        owner().connection->currentPath = connectionFolder;
        Dlg_Info& w = shown(fixture->open());
        // Unlike in applyingPermissions, a null text is typed too and empties the field, which is
        // how the row "empty" gets its refusal.
        w.ED_FileName()->SetText(typed);
        expectBoxes(box.isEmpty() ? 0 : 1);
        press(*w.PB_FileRename());
        QCOMPARE(reached(), sent.isEmpty() ? QStringList() : QStringList{sent});
        QCOMPARE(shownBox(), box);
        QCOMPARE(w.ED_FileName()->Text(), typed);
        // The window passes itself along as the caller of the rename. Rows that send nothing have
        // no first caller to look at.
        if (!sent.isEmpty())
            QCOMPARE(owner().connection->callers.first().get(), static_cast<QObject*>(&w));
        // A bad name comes with its own title and message. The refusals for the owner's state use
        // "Warning" and another message, as nothingGoesToAnOwnerThatCannotTakeIt checks.
        if (box == kBadName) {
            const tw::MessageDialogRequest& failure = modal->MessageDialogs().last();
            QCOMPARE(failure.title, u"Error"_qs);
            QCOMPARE(failure.message, u"The file 'readme.txt' was not renamed because of an error."_qs);
        }
    }

    void aRenameNamesTheRowThatShowsTheItemNow_data()
    {
        QTest::addColumn<int>("change");
        QTest::addColumn<QString>("sent");
        QTest::newRow("as opened") << 0 << u"Rename|readme.txt|new.txt|1"_qs;
        QTest::newRow("moved by a sort") << 1 << u"Rename|readme.txt|new.txt|0"_qs;
        QTest::newRow("listed again") << 2 << u"Rename|readme.txt|new.txt|1"_qs;
        // The rename still goes out when no row shows the item, with -1 in place of the row.
        QTest::newRow("no longer listed") << 3 << u"Rename|readme.txt|new.txt|-1"_qs;
    }
    void aRenameNamesTheRowThatShowsTheItemNow()
    {
        QFETCH(int, change);
        QFETCH(QString, sent);
        const QList<FTP_DirectoryItemPtr> items =
            fixture->list({changesEntry(u"other"_qs), changesEntry(u"readme.txt"_qs)}, {1});
        owner().connection->currentPath = u"/pub/docs"_qs;
        Dlg_Info& w = shown(fixture->open());
        cListBox& list = *owner().files;
        // Replaces the item a row stands for while the window is open, as a sort or a new listing
        // would, without touching the texts of the row.
        const auto tag = [&](int row, const FTP_DirectoryItemPtr& item) {
            list.SetCellTag(row, 0, QVariant::fromValue(item));
        };
        if (change == 1) {
            // The two tags change places: readme.txt was at row 1 and is now at row 0, which the
            // line sent must name.
            tag(0, items[1]);
            tag(1, items[0]);
        } else if (change == 2) {
            // This is a separate item object with the same name, and row 1 must still be found.
            // Comparing only the object pointers would give -1 here.
            tag(1, changesEntry(u"readme.txt"_qs).item());
        } else if (change == 3) {
            tag(1, changesEntry(u"gone.txt"_qs).item());
        }
        w.ED_FileName()->SetText(u"new.txt"_qs);
        press(*w.PB_FileRename());
        QCOMPARE(reached(), QStringList{sent});
    }

    void severalItemsChangeWhatTheWindowShows_data()
    {
        // The window opens for rows 0, 2 and 3. Whatever is selected later, the calls must go to
        // a, c and d, never to b.
        QTest::addColumn<QList<int>>("selectedAtThePress");
        QTest::newRow("the same rows") << QList<int>{0, 2, 3};
        QTest::newRow("another row") << QList<int>{1};
        QTest::newRow("none") << QList<int>{};
    }
    void severalItemsChangeWhatTheWindowShows()
    {
        QFETCH(QList<int>, selectedAtThePress);
        // Each selected item has its own location, which shows that the folder is taken from the
        // item and not from the first one or the connection.
        fixture->list({changesEntry(u"a"_qs, false, u"/one"_qs), changesEntry(u"b"_qs),
                       changesEntry(u"c"_qs, true, u"/two"_qs), changesEntry(u"d"_qs, false, u"/three"_qs)},
                      {0, 2, 3});
        Dlg_Info& w = shown(fixture->open());
        owner().files->DeselectAllRows();
        for (int row : selectedAtThePress)
            owner().files->SetSelected(row, true);
        w.ED_Octal()->SetText(u"640"_qs);
        w.CK_Permissions()->SetValue(true);
        press(*w.PB_Permissions());
        // Only the owner is typed. The group "staff" in the expected lines is the one the window
        // already shows for all three items.
        w.ED_Owner()->SetText(u"bob"_qs);
        press(*w.PB_Ownership());
        QCOMPARE(reached(), (QStringList{
                                      u"SetPermissions|a|0|640|1|/one"_qs,
                                      u"SetPermissions|c|1|640|1|/two"_qs,
                                      u"SetPermissions|d|0|640|1|/three"_qs,
                                      u"SetOwnerAndGroup|a|0|bob;staff|0|/one"_qs,
                                      u"SetOwnerAndGroup|c|1|bob;staff|0|/two"_qs,
                                      u"SetOwnerAndGroup|d|0|bob;staff|0|/three"_qs,
                                  }));
        // Pressed again, each sends again.
        press(*w.PB_Ownership());
        // Three items for each of three presses make 9 calls: the window does not skip a change
        // because it has sent the same one before.
        QCOMPARE(reached().size(), 9);
    }

    void nothingGoesToAnOwnerThatCannotTakeIt_data()
    {
        QTest::addColumn<TstInfoOwnerState>("state");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("picture");
        // A lost connection gives the busy text, while a changed one gives its own text even if
        // the owner is busy too, so the connection is the stronger reason.
        QTest::newRow("busy") << TstInfoOwnerState::Busy << kBusy << u"info-not-sent-busy"_qs;
        QTest::newRow("without a connection") << TstInfoOwnerState::NoConnection << kBusy << QString();
        // Only a new window can send then: its opening takes the new connection.
        QTest::newRow("on another connection") << TstInfoOwnerState::OtherConnection << kOtherConnection
                                               << u"info-not-sent-other-connection"_qs;
        QTest::newRow("on another connection, busy") << TstInfoOwnerState::OtherConnectionBusy << kOtherConnection
                                                     << QString();
    }
    void nothingGoesToAnOwnerThatCannotTakeIt()
    {
        QFETCH(TstInfoOwnerState, state);
        QFETCH(QString, box);
        QFETCH(QString, picture);
        fixture->list({changesEntry(u"docs"_qs, true)}, {0});
        owner().connection->currentPath = u"/pub/docs"_qs;
        Dlg_Info& w = shown(fixture->open());
        // The state changes only after the window is open, because the window has to hold the old
        // connection for the comparison at the press.
        setState(state);
        w.ED_FileName()->SetText(u"renamed"_qs);
        // The first box as the user sees it.
        bool pictured = false;
        // This handler takes the first of the four boxes and the three plain answers take the
        // rest, so it must be queued before them. A row without a picture name passes an empty
        // path and still has to set the flag.
        modal->OnMessageDialog(
            MessageBox_Pictured(picture.isEmpty() ? QString() : Dialog_PicturePath(picture), pictured));
        expectBoxes(3);
        for (tw::PushButton* apply : {&*w.PB_Permissions(), &*w.PB_Ownership(), &*w.PB_FileRename()})
            press(*apply);
        const tw::Ref<tw::Label> size = w.ST_Size();
        // The click on Calculate is the fourth request, after the three buttons. The folder's size
        // is unknown, so the label acts as a link.
        QTest::mousePress(&*size, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseRelease(&*size, Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(reached().isEmpty());
        // Nor to the connection the owner has now.
        QVERIFY(!owner().connection || owner().connection->calls.isEmpty());
        QVERIFY(pictured);
        // Three buttons and one link give four boxes: each request is refused for itself, with no
        // box left out after the first.
        QCOMPARE(modal->MessageDialogs().size(), 4);
        for (const tw::MessageDialogRequest& request : modal->MessageDialogs()) {
            QCOMPARE(request.title, u"Warning"_qs);
            QCOMPARE(request.message, u"The change was not sent."_qs);
            QCOMPARE(request.explanation, box);
        }
        // A refused Calculate stays the link, not bold.
        QCOMPARE(size->Text(), u"Calculate"_qs);
        QVERIFY(!size->Bold());
        QVERIFY(w.ProgressWheel_Size()->isHidden());
    }

    void aWindowWithoutItemsSendsNothing()
    {
        Dlg_Info& w = shown(fixture->open(nullptr));
        // With a text in the field, the silence comes from having no items and not from a name
        // left unchanged.
        w.ED_FileName()->SetText(u"x"_qs);
        for (tw::PushButton* apply : {&*w.PB_Permissions(), &*w.PB_Ownership(), &*w.PB_FileRename()})
            press(*apply);
        QVERIFY(reached().isEmpty());
        QVERIFY(modal->MessageDialogs().isEmpty());
    }
};

// The .moc include below must stay after the class: Q_OBJECT is used in a .cpp file, so the
// generated code needs the class definition above it.
TW_TEST_MAIN(TstDlgInfoChanges)

#include "tst_dlg_info_changes.moc"
