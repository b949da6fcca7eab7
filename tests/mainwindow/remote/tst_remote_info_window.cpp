/*
 * Drives the information window (Dlg_Info) from the main window's remote file list, against a
 * recording connection instead of a real server. Before each test, init opens a connection, raises
 * a small listing through the engine's listener and leaves the main window idle; the tests then
 * open windows with Get Info, directly or through the user's routes. Outcomes of renames and
 * folder sizes are raised by hand on the same listener, with the window that asked passed along as
 * the caller. The checks compare the window, the list's row and the main window's busy state.
 * Closing and destroying are separate moments here: a closed window lives on until
 * tw::test::settle() runs, and several tests depend on looking in between.
 */
#include "mainwindow/layout/main_window_fixture.h"
#include "remote_recording_connection.h"

#include "app/main.h"
#include "app/menu.h"
#include "app/window_registry.h"
#include "dialogs/info/dlg_info.h"
#include "dialogs/info/info_owner.h"
#include "engine/ftp_protocol.h"
#include "framework/core/clock.h"
#include "framework/gui/menu_item.h"
#include "framework/gui/menu_router.h"
#include "framework/gui/toolbar.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QImage>
#include <QLocale>
#include <QMenu>
#include <QPointer>
#include <QtTest>

#include <memory>

#include "support/test_main.h"

namespace {

// Serves both as the listed path and as each listed item's Location, so the window's "Where" text
// and the path in recorded requests are compared with this one value.
const QString kInfoWinPath = QStringLiteral("/srv/site");
const QDateTime kInfoWinDate(QDate(2025, 11, 4), QTime(9, 30));
// The colour of the size label while it reads "Calculate" and can be pressed; a total is shown in
// black and a failure in kInfoWinRed.
const QColor kInfoWinLink(0x39, 0x6D, 0x84);
const QColor kInfoWinRed(0xFF, 0x00, 0x00);

// One row of the listing the tests raise, with what the window shows of it.
struct TstInfoWinRow {
    QString name;
    bool folder = false;
    // In bytes. The three files add up to 1536 + 2048 + 512 = 4096, which the test with three
    // selected rows expects as "4.0 KB (4,096 Bytes)".
    quint64 size = 0;
    QString permissions;
};

// Two files alike, one unlike them, and a folder listed with size 0.
const QList<TstInfoWinRow> kInfoWinRows{{u"a.txt"_qs, false, 1536, u"rw-r-----"_qs},
                                        {u"b.txt"_qs, false, 2048, u"rw-r-----"_qs},
                                        {u"c.txt"_qs, false, 512, u"rw-r-----"_qs},
                                        {u"docs"_qs, true, 0, u"rwxr-x---"_qs}};

// The user's ways to Get Info that getInfoBy can take. openFor uses none of them and calls the
// main window's File_GetInfo directly.
enum class TstInfoWinRoute { ItemMenu, ToolbarButton, ContextMenu };

// Every label's and field's text of the window, by control name, and its title.
void tstInfoWinTextInto(QStringList& texts, const char* name, const tw::Label& label)
{
    texts << QString::fromLatin1(name) + u'=' + label.Text();
}
void tstInfoWinTextInto(QStringList& texts, const char* name, const tw::TextField& field)
{
    texts << QString::fromLatin1(name) + u'=' + field.Text();
}
// Takes the controls that are neither labels nor text fields, and adds nothing. For an exact
// tw::Label or tw::TextField the plain overloads win; a type merely derived from one of them would
// match this template better and so drop out of the texts.
template <class Other>
void tstInfoWinTextInto(QStringList&, const char*, const Other&)
{
}
// A snapshot for comparing a window before and after an event: equal lists mean that no label,
// field or title changed.
QStringList tstInfoWinTexts(const Dlg_Info& w)
{
    QStringList texts{u"title="_qs + w.Title()};
// The included control list calls X once per control, so each becomes one call of the overloads
// above, with the control's name as text. A control added to that list is covered without a change
// here.
#define X(name, type) tstInfoWinTextInto(texts, #name, *w.name());
// Defined as nothing so that the list's XSET entries vanish; without it the include would not
// compile.
#define XSET(name, type)
#include "dialogs/info/dlg_info_controls.inc"
#undef XSET
#undef X
    return texts;
}

// The information windows not closed yet, wherever they are.
QList<Dlg_Info*> tstInfoWinOpen()
{
    // Searches all widgets of the application rather than the main window's own list, so a window
    // opened but not registered there is found as well.
    QList<Dlg_Info*> open;
    for (QWidget* widget : QApplication::allWidgets()) {
        // A closed window stays among the widgets until it is destroyed, hence the test of
        // IsClosed().
        if (auto* info = qobject_cast<Dlg_Info*>(widget); info && !info->IsClosed())
            open << info;
    }
    return open;
}

// A value of the preferences file as written, "" when the key is missing.
QByteArray tstInfoWinPreference(const QByteArray& key)
{
    for (const QByteArray& line : FreshApp::prefsBytes().split('\n')) {
        // The '=' belongs to the match, so a key that merely begins with the wanted one is passed
        // over. The first matching line wins, and trimming drops a carriage return at its end.
        if (line.startsWith(key + '='))
            return line.mid(key.size() + 1).trimmed();
    }
    return {};
}

// The identity under which the engine's outcomes find their way back to a window. It does not keep
// the window alive: once the window is destroyed, the caller tests as null.
FTP_Window tstInfoWinCaller(Dlg_Info* info)
{
    return FTP_Window(static_cast<QObject*>(info));
}

} // namespace

// The test functions share the members below, which init builds anew and cleanup takes down around
// every test function and every data row, so no window or listing carries over.
class TstRemoteInfoWindow : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<MainWindowFixture> fixture;
    // Hands the main window its connection and keeps both sides within reach: the listener to
    // raise events on, and the connection that records what was asked of it.
    std::unique_ptr<TstRemoteRecordingFactory> factory;
    std::unique_ptr<tw::test::ScriptedModal> modal;
    // The maker of information windows found in the shared Windows() table before init put
    // Dlg_Info_New there, kept so that cleanup can put it back.
    std::function<tw::WindowBase*(qint64)> savedFactory;

    Dlg_Main& w() const { return fixture->w(); }
    tw::ListBox& files() const { return *w().LB_Files(); }
    // Valid only after FTP_OpenConnection, which is when the factory gets its first listener;
    // first() on an empty list is not allowed.
    FTP_InterfaceHandler& engine() const { return *factory->listeners.first(); }

    // The listing of kInfoWinPath as the engine raises it, every row owned by alice:web.
    void list()
    {
        FTP_InterfaceHandler& listener = engine();
        listener.Send_CurrentPathUpdated(kInfoWinPath);
        listener.Send_DirectoryListInitiated();
        for (const TstInfoWinRow& row : kInfoWinRows) {
            // Every call makes new items. After a second list() the rows hold other objects than a
            // window opened earlier, which the rename test uses to part the window's item from its
            // row.
            auto item = FTP_DirectoryItemPtr::create(kInfoWinDate);
            item->Name = row.name;
            item->Folder = row.folder;
            item->Size = row.size;
            item->Permissions = row.permissions;
            item->Owner = u"alice"_qs;
            item->Group = u"web"_qs;
            item->Location = kInfoWinPath;
            item->ModificationDate = kInfoWinDate;
            listener.Send_DirectoryListItem(item);
        }
        listener.Send_DirectoryListComplete();
        // Set by hand so that the main window counts as idle for whatever the test does next.
        w().Status_Idle = true;
    }
    // Finds a row by the exact text of column 0, or gives -1. Tests go by name because a row's
    // place may change when the list is refilled or a file renamed.
    int rowOf(const QString& name) const
    {
        for (int row = 0; row < files().RowCount(); ++row) {
            if (files().Cell(row, 0) == name)
                return row;
        }
        return -1;
    }
    // The item stored with the row itself, not a copy, so comparing it with a window's
    // SelectedItem tells whether the two share one object. The name must be listed, as rowOf's -1
    // is not caught here.
    FTP_DirectoryItemPtr itemOf(const QString& name) const
    {
        return files().CellTag(rowOf(name), 0).value<FTP_DirectoryItemPtr>();
    }
    void select(const QStringList& names) const
    {
        // Needed because SetSelected adds to the selection; rows left from an earlier call would
        // otherwise be described too.
        files().DeselectAllRows();
        for (const QString& name : names)
            files().SetSelected(rowOf(name), true);
    }
    // The main window in front with its remote list focused, as a click on the list leaves it.
    bool frontWithListFocused() const
    {
        // The window has to be active before its list can hold the keyboard focus, so each step is
        // waited for in turn and a failed wait ends the attempt.
        w().activateWindow();
        if (!QTest::qWaitForWindowActive(&w()))
            return false;
        files().setFocus();
        if (!QTest::qWaitFor([this] { return files().hasFocus(); }))
            return false;
        // Tells the main window outright which control has the focus, then lets the router look
        // again, so that the menu and toolbar states read afterwards belong to the focused list.
        w().Interface_SetFocusedControl(&files());
        tw::Router().Refresh();
        return true;
    }
    // Returns true only if the route was really on offer: a disabled item or button counts as a
    // failure instead of being triggered anyway.
    bool getInfoBy(TstInfoWinRoute route, const QString& clicked) const
    {
        if (!frontWithListFocused())
            return false;
        switch (route) {
        case TstInfoWinRoute::ItemMenu: {
            tw::MenuItem* item = Menu_SharedInstance().Find(u"ItemGetInfoMenu");
            return item->Enabled() && tw::Router().Choose(*item);
        }
        case TstInfoWinRoute::ToolbarButton: {
            tw::ToolbarItem* button = w().ToolbarMain()->GetInfoButton;
            if (!button->Enabled())
                return false;
            // Calls the toolbar's handler with the button as its argument, so no mouse event is
            // involved and the enabled state had to be tested by hand above.
            w().ToolbarMain_Pressed(&*w().ToolbarMain(), button);
            return true;
        }
        case TstInfoWinRoute::ContextMenu: {
            bool offered = false;
            // Installed before the click, because the answer is asked for while the menu is up.
            // The callback picks the enabled "Get Info" entry, or returns null to choose nothing,
            // and notes in offered which of the two happened.
            modal->OnPopUp([&offered](QMenu& menu) -> QAction* {
                for (QAction* action : menu.actions()) {
                    const auto* item = qobject_cast<const tw::MenuItem*>(action);
                    if (item && item->Text() == u"Get Info" && action->isEnabled()) {
                        offered = true;
                        return action;
                    }
                }
                return nullptr;
            });
            const QPoint at = files().visualRect(files().model()->index(rowOf(clicked), 0)).center();
            // A synthesized click does not move the real cursor, so it is placed first for code
            // that asks where the pointer is.
            QCursor::setPos(files().viewport()->mapToGlobal(at));
            QTest::mouseClick(files().viewport(), Qt::RightButton, {}, at);
            // Lets the menu and what it triggered run their course before offered is read and goes
            // out of scope.
            tw::test::settle();
            return offered;
        }
        }
        // Reached only by a value outside the enumerators, since every case above returns.
        return false;
    }
    // Get Info on the rows, as every route asks it; the window it opened.
    Dlg_Info* openFor(const QStringList& names)
    {
        select(names);
        // Entries stay in Dialog_Info after their windows are gone, so the size only grows here
        // and exactly one more means that exactly one window was added. Anything else gives null,
        // which the callers check.
        const qsizetype before = w().Dialog_Info.size();
        w().File_GetInfo();
        if (w().Dialog_Info.size() != before + 1)
            return nullptr;
        return qobject_cast<Dlg_Info*>(w().Dialog_Info.last().data());
    }
    // A press on the size label and its release, through the window's handle
    // as the system delivers them.
    static void pressCalculate(Dlg_Info& info)
    {
        // A point just inside the label, expressed in the window's coordinates. Sending the events
        // to the window handle leaves it to Qt to find the widget under that point; the handle
        // must exist, so callers wait until the window is exposed.
        const QPoint at = info.ST_Size()->mapTo(&info, QPoint(5, 5));
        QTest::mousePress(info.windowHandle(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(info.windowHandle(), Qt::LeftButton, {}, at);
    }
    // Built from the default locale's formats rather than spelled out, so the expected text
    // follows the locale data in use. The line break separates the long date from the short time.
    static QString dateText()
    {
        const QLocale locale;
        return locale.toString(kInfoWinDate.date(), QLocale::LongFormat) + u'\n'
               + locale.toString(kInfoWinDate.time(), QLocale::ShortFormat);
    }

private slots:
    // Runs once, before the first init. The expected texts rely on it, for instance the comma in
    // "1,536 Bytes" and the formats dateText asks for.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void init()
    {
        fixture = std::make_unique<MainWindowFixture>();
        factory = std::make_unique<TstRemoteRecordingFactory>();
        modal = std::make_unique<tw::test::ScriptedModal>();
        savedFactory = Windows().Dlg_Info;
        // Must be in place before a test asks for Get Info, so that real information windows are
        // made.
        Windows().Dlg_Info = Dlg_Info_New;
        const FTP_ServerPtr server = FTP_ServerPtr::create(
            u"Site"_qs, u"ftp.example.test"_qs, 21, QString(), QString(), true, u"user"_qs, u"secret"_qs,
            FTP_StoredProtocol(FTP_Protocol::Plain), QString(), FTP_Date::create(tw::Clock_Now()), false, QString());
        QVERIFY(fixture->show());
        // The factory has to exist by now: this call creates the connection and registers the
        // listener that engine() returns on the next line.
        w().FTP_OpenConnection(server, -1);
        engine().Send_ServiceReady();
        w().Interface_SelectPanel(2);
        list();
        // At least the listed rows, not exactly: the tests look rows up by name, so further rows
        // in the list would do no harm.
        QVERIFY(files().RowCount() >= kInfoWinRows.size());
    }
    void cleanup()
    {
        // Fails the test if a scripted answer was left unused or a dialog came up that no script
        // expected; the message names the unexpected ones.
        QVERIFY2(modal->Consumed(), qPrintable(modal->Unexpected().join(u", ")));
        Windows().Dlg_Info = savedFactory;
        modal.reset();
        // The fixture goes before the factory, so the main window does not outlive what its
        // connection came from.
        fixture.reset();
        factory.reset();
    }

    // Each way to Get Info opens one window more, numbered by its place in
    // the main window's list, owned by it and describing what was selected.
    void eachRouteOpensOneWindowOfTheSelection()
    {
        // One way to Get Info together with the texts its window must show. clicked matters to the
        // context menu alone, where it is the row under the pointer and one of those selected.
        struct Case {
            TstInfoWinRoute route;
            QStringList selected;
            QString clicked;
            QString header;
            QString kind;
            QString size;
            QString octal;
            QString symbolic;
            QString modified;
        };
        // 1536 bytes are 1.5 × 1024, hence "1.5 KB". The octal field follows the permission
        // letters: rw-r----- gives 6, 4, 0 and rwxr-x--- gives 7, 5, 0. Three rows share their
        // owner, group and permissions, which are shown as for one row, while the date reads "--"
        // even though it is the same for all three.
        const Case cases[] = {
            {TstInfoWinRoute::ItemMenu, {u"a.txt"_qs}, u"a.txt"_qs, u"a.txt"_qs, u"File"_qs,
             u"1.5 KB (1,536 Bytes)"_qs, u"640"_qs, u"rw-r-----"_qs, dateText()},
            {TstInfoWinRoute::ToolbarButton, {u"docs"_qs}, u"docs"_qs, u"docs"_qs, u"Folder"_qs, u"Calculate"_qs,
             u"750"_qs, u"rwxr-x---"_qs, dateText()},
            {TstInfoWinRoute::ContextMenu, {u"a.txt"_qs, u"b.txt"_qs, u"c.txt"_qs}, u"b.txt"_qs, u"3 items"_qs,
             u"Misc."_qs, u"4.0 KB (4,096 Bytes)"_qs, u"640"_qs, u"rw-r-----"_qs, u"--"_qs},
        };
        // The windows stay open from case to case, so this is both the number opened before and
        // the next WindowID: 0, 1, 2.
        qint64 number = 0;
        for (const Case& c : cases) {
            const QByteArray what = c.header.toUtf8();
            select(c.selected);
            // Taken before the route runs; removing these from the windows open afterwards leaves
            // only the new one, whichever place it has among the widgets.
            const QList<Dlg_Info*> before = tstInfoWinOpen();
            QVERIFY2(getInfoBy(c.route, c.clicked), what.constData());
            QList<Dlg_Info*> opened = tstInfoWinOpen();
            for (Dlg_Info* old : before)
                opened.removeOne(old);
            QVERIFY2(opened.size() == 1, what.constData());
            Dlg_Info& info = *opened.first();
            QCOMPARE(qint64(w().Dialog_Info.size()), number + 1);
            QCOMPARE(w().Dialog_Info.last().data(), static_cast<tw::WindowBase*>(&info));
            QCOMPARE(info.WindowID, number);
            QVERIFY(info.isVisible());
            // Parent and owner are the same main window seen through two of its base classes, so
            // each comparison casts to the matching one.
            QCOMPARE(info.ParentWindow.get(), static_cast<MainWindowApi*>(&w()));
            QCOMPARE(info.Owner(), static_cast<InfoOwner*>(&w()));

            QCOMPARE(info.Selection_Count, qint64(c.selected.size()));
            if (c.selected.size() == 1) {
                QCOMPARE(info.SelectedItem, itemOf(c.selected.first()));
            } else {
                // A new item, at the first row's place only.
                for (const QString& name : c.selected)
                    QVERIFY(info.SelectedItem != itemOf(name));
                QVERIFY(info.SelectedItem->Name.isEmpty());
                QCOMPARE(info.SelectedItem->Location, kInfoWinPath);
            }
            QCOMPARE(info.ST_FileName()->Text(), c.header);
            QCOMPARE(info.ST_Kind()->Text(), c.kind);
            QCOMPARE(info.ST_Size()->Text(), c.size);
            // The underline marks the label as a link, so it is expected only when the size still
            // has to be calculated.
            QCOMPARE(info.ST_Size()->Underline(), c.size == u"Calculate");
            QCOMPARE(info.ST_Where()->Text(), kInfoWinPath);
            QCOMPARE(info.ST_Modified()->Text(), c.modified);
            // Several items have no common name to edit, so the field stays empty although the
            // header counts them.
            QCOMPARE(info.ED_FileName()->Text(), c.selected.size() == 1 ? c.header : QString());
            QCOMPARE(info.ED_Owner()->Text(), u"alice"_qs);
            QCOMPARE(info.ED_Group()->Text(), u"web"_qs);
            QCOMPARE(info.ED_Octal()->Text(), c.octal);
            QCOMPARE(info.ST_Perm()->Text(), c.symbolic);
            ++number;
        }
        QCOMPARE(tstInfoWinOpen().size(), 3);
        QCOMPARE(App().Window_Count_GetInfo, 3);
    }

    // Rows whose information windows the user closed before the main window.
    void closingTheMainWindowClosesItsInformationWindows_data()
    {
        // Indices into the windows in the order they are opened, listed in the order the user
        // closes them. That order matters: in the last row the window with index 1 is the last to
        // save its place.
        QTest::addColumn<QList<int>>("closedBefore");
        QTest::newRow("all still open") << QList<int>{};
        QTest::newRow("the middle one closed before") << QList<int>{1};
        QTest::newRow("the last one closed before") << QList<int>{2};
        QTest::newRow("all closed before") << QList<int>{2, 0, 1};
    }
    void closingTheMainWindowClosesItsInformationWindows()
    {
        QFETCH(QList<int>, closedBefore);
        Main& app = App();
        // Guarded pointers, which turn null when a window is destroyed; this lets the test tell
        // closed from destroyed without touching a dead object.
        QList<QPointer<Dlg_Info>> infos;
        QList<QRect> places;
        QStringList titles;
        for (const QString& name : {u"a.txt"_qs, u"b.txt"_qs, u"docs"_qs}) {
            Dlg_Info* info = openFor({name});
            QVERIFY(info);
            // Each somewhere else, so the place saved tells which window saved last.
            const qsizetype i = infos.size();
            // Gives the corners (200, 100), (240, 130) and (280, 160). The bounds are read back
            // after settling because the window system may put a window elsewhere than asked.
            info->SetBounds(QRect(QPoint(200 + 40 * int(i), 100 + 30 * int(i)), info->Bounds().size()));
            tw::test::settle();
            infos << info;
            places << info->Bounds();
            titles << info->Title();
        }
        QCOMPARE(app.Window_Count_GetInfo, 3);
        QVERIFY(places[0].topLeft() != places[1].topLeft() && places[1].topLeft() != places[2].topLeft());
        for (int i : closedBefore)
            QVERIFY(infos[i]->Close());
        tw::test::settle();
        // Works out whose place the preferences must hold. The main window closes what is left
        // from first to last, so the highest index not closed before wins. With {1} closed before,
        // the loop goes to 0 and then 2; with {2} it ends at 1; with {2, 0, 1} nothing is left and
        // the start value 1 stands.
        int lastClosed = closedBefore.isEmpty() ? -1 : closedBefore.last();
        for (int i = 0; i < infos.size(); ++i) {
            if (!closedBefore.contains(i))
                lastClosed = i;
        }

        // Connected on the remote page: the main window asks first.
        modal->OnMsgBox([](const QString&, int, const QString&) { return tw::msgbox::AnswerOK; });
        // Kept after closing, so its list can be read once the windows are gone.
        w().DestroyOnClose = false;
        QVERIFY(w().Close());
        // Closed, not destroyed yet: no Window-menu slot holds any of them.
        for (const QPointer<Dlg_Info>& info : std::as_const(infos)) {
            QVERIFY(!info || info->IsClosed());
            // Compared by address alone. The window is cast to tw::WindowBase first because a void
            // pointer is comparable only when both sides point at the same base object.
            for (const tw::Ref<tw::WindowBase>& held : std::as_const(app.WindowPtr))
                QVERIFY(!info || held.Identity() != static_cast<const void*>(static_cast<tw::WindowBase*>(info.data())));
        }
        // Already zero before any window is destroyed: closing does the counting. The same check
        // further down makes sure that destruction does not count a second time.
        QCOMPARE(app.Window_Count_GetInfo, 0);
        tw::test::settle();

        for (const QPointer<Dlg_Info>& info : std::as_const(infos))
            QVERIFY(!info);
        // The list keeps its entries and only their pointers turn null, so the positions that
        // serve as window numbers do not shift.
        QCOMPARE(w().Dialog_Info.size(), 3);
        for (const QPointer<tw::WindowBase>& entry : std::as_const(w().Dialog_Info))
            QVERIFY(!entry);
        const QRect saved = places[lastClosed];
        QCOMPARE(tstInfoWinPreference("GetInfoWindow_Top"), QByteArray::number(saved.top()));
        QCOMPARE(tstInfoWinPreference("GetInfoWindow_Left"), QByteArray::number(saved.left()));
        QCOMPARE(app.Window_Count_GetInfo, 0);
        // Read after the windows are gone: none of their titles may be left in the Window menu.
        const QStringList entries = AppWithBar::shownEntries(u"WindowMenu");
        for (const QString& title : std::as_const(titles))
            QVERIFY2(!entries.contains(title), qPrintable(entries.join(u", ")));
    }

    // The rename's outcome reaches the window's item by name only; the window
    // shows what it showed. With the list refilled since it opened, the window's
    // item is no row's any more and only the window's own update renames it.
    void renameOutcomesRenameOnlyTheItem_data()
    {
        // The name column is what the window's item must be called in the end: the new name after
        // a completed rename, the old one after a cancelled one.
        QTest::addColumn<bool>("complete");
        QTest::addColumn<bool>("refilled");
        QTest::addColumn<QString>("name");
        QTest::newRow("complete") << true << false << u"z.txt"_qs;
        QTest::newRow("complete, the list refilled since") << true << true << u"z.txt"_qs;
        QTest::newRow("cancelled") << false << false << u"a.txt"_qs;
        QTest::newRow("cancelled, the list refilled since") << false << true << u"a.txt"_qs;
    }
    // Raises the rename's start and outcome as the engine would, then checks that the item was
    // renamed in place, being still the same object, while no text of the window changed.
    void renameOutcomesRenameOnlyTheItem()
    {
        QFETCH(bool, complete);
        QFETCH(bool, refilled);
        QFETCH(QString, name);
        Dlg_Info* info = openFor({u"a.txt"_qs});
        QVERIFY(info);
        const FTP_DirectoryItemPtr item = info->SelectedItem;
        QCOMPARE(item, itemOf(u"a.txt"_qs));
        // Taken before the rename. As the item's name changes underneath, a window that redrew
        // itself from the item would differ from this.
        const QStringList texts = tstInfoWinTexts(*info);
        if (refilled)
            list();
        // Looked up only after the possible refill, so that it is a row of the current list.
        const int row = rowOf(u"a.txt"_qs);
        const FTP_Window caller = tstInfoWinCaller(info);
        engine().Send_FileRenamingInitiated(u"a.txt"_qs, u"z.txt"_qs, row, caller);
        if (complete)
            engine().Send_FileRenamingComplete(u"a.txt"_qs, u"z.txt"_qs, row, caller);
        else
            engine().Send_FileRenamingCancelled(u"a.txt"_qs, u"z.txt"_qs, row, caller);
        tw::test::settle();
        QCOMPARE(info->SelectedItem, item);
        QCOMPARE(item->Name, name);
        QCOMPARE(tstInfoWinTexts(*info), texts);
        QCOMPARE(w().Status_CurrentProcess, -1);
    }

    // What a folder's calculation gives the window that asked, step by step;
    // each step hides the wheel the calculation showed.
    void folderSizeOutcomesGiveTheSizeItsLook_data()
    {
        // Events raised one after the other: a number is a completed total in bytes, "cancel" and
        // "error" are the other outcomes. The remaining columns describe the state after the last
        // step.
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("color");
        QTest::addColumn<bool>("underline");
        QTest::addColumn<QString>("cell");
        const QColor black(Qt::black);
        QTest::newRow("a total") << QStringList{u"4096"_qs} << u"4 KB"_qs << black << false << u"4 KB"_qs;
        // The label and the list part ways here: cancelling turns the label back into the link,
        // but the row keeps the 512 bytes of the earlier total.
        QTest::newRow("cancelled after a total") << QStringList{u"512"_qs, u"cancel"_qs} << u"Calculate"_qs
                                                 << kInfoWinLink << true << u"512 Bytes"_qs;
        QTest::newRow("a total after a cancelled one") << QStringList{u"cancel"_qs, u"3072"_qs} << u"3 KB"_qs << black
                                                       << false << u"3 KB"_qs;
        QTest::newRow("failed") << QStringList{u"error"_qs} << u"Error"_qs << kInfoWinRed << false << u"--"_qs;
        QTest::newRow("failed after a cancelled one")
            << QStringList{u"cancel"_qs, u"error"_qs} << u"Error"_qs << kInfoWinRed << false << u"--"_qs;
    }
    // Plays the steps against one window without pressing the label, so the looks are tested apart
    // from the request. The wheel is shown by hand before each step to prove that each outcome
    // hides it.
    void folderSizeOutcomesGiveTheSizeItsLook()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, text);
        QFETCH(QColor, color);
        QFETCH(bool, underline);
        QFETCH(QString, cell);
        Dlg_Info* info = openFor({u"docs"_qs});
        QVERIFY(info);
        QCOMPARE(info->ST_Size()->Text(), u"Calculate"_qs);
        const int row = rowOf(u"docs"_qs);
        const FTP_Window caller = tstInfoWinCaller(info);
        for (const QString& step : steps) {
            // As the calculation's start shows it.
            info->ProgressWheel_Size()->setVisible(true);
            engine().Send_FolderSizeInitiated();
            if (step == u"cancel")
                engine().Send_FolderSizeCancelled(caller);
            else if (step == u"error")
                engine().Send_FolderSizeError(caller, row, QString());
            else
                engine().Send_FolderSizeComplete(step.toLongLong(), caller, row);
            // Checked without settling first, so the outcome must hide the wheel at once.
            // isHidden() asks about the wheel itself, whereas isVisible() would also depend on its
            // parents.
            QVERIFY2(info->ProgressWheel_Size()->isHidden(), qPrintable(step));
        }
        tw::test::settle();
        const tw::Ref<tw::Label> size = info->ST_Size();
        QCOMPARE(size->Text(), text);
        QCOMPARE(size->TextColor(), color);
        QCOMPARE(size->Underline(), underline);
        QCOMPARE(files().Cell(row, 2), cell);
        QCOMPARE(w().Status_CurrentProcess, -1);
    }

    // An outcome for a window the user closed meanwhile touches no other
    // window and asks nothing, whether the window is gone yet or not.
    void outcomesForAClosedWindowReachNoOtherWindow_data()
    {
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<bool>("destroyed");
        // Each outcome is tried twice, giving ten rows. Those beginning with "rename" concern
        // a.txt; the others concern the folder docs.
        for (const char* outcome : {"renamed", "rename cancelled", "size", "size cancelled", "size failed"}) {
            QTest::addRow("%s, the window destroyed", outcome) << QString::fromLatin1(outcome) << true;
            QTest::addRow("%s, the window not destroyed yet", outcome) << QString::fromLatin1(outcome) << false;
        }
    }
    void outcomesForAClosedWindowReachNoOtherWindow()
    {
        QFETCH(QString, outcome);
        QFETCH(bool, destroyed);
        const bool renaming = outcome.startsWith(u"rename");
        QPointer<Dlg_Info> closed = openFor({renaming ? u"a.txt"_qs : u"docs"_qs});
        QVERIFY(closed);
        // Opened for docs in every row, so for the size outcomes both windows describe the same
        // folder. An update that went by item instead of by caller would show up in this one.
        Dlg_Info* other = openFor({u"docs"_qs});
        QVERIFY(other);
        const QStringList otherTexts = tstInfoWinTexts(*other);
        const FTP_Window caller = tstInfoWinCaller(closed);
        QVERIFY(closed->Close());
        // Settling here lets the destruction happen before the outcome, and the caller turns null
        // with it. Otherwise the closed window still exists when the outcome arrives and is gone
        // only after the later settle.
        if (destroyed) {
            tw::test::settle();
            QVERIFY(!closed);
            QVERIFY(!caller);
        }
        const int row = rowOf(renaming ? u"a.txt"_qs : u"docs"_qs);
        if (renaming) {
            engine().Send_FileRenamingInitiated(u"a.txt"_qs, u"z.txt"_qs, row, caller);
            if (outcome == u"renamed")
                engine().Send_FileRenamingComplete(u"a.txt"_qs, u"z.txt"_qs, row, caller);
            else
                engine().Send_FileRenamingCancelled(u"a.txt"_qs, u"z.txt"_qs, row, caller);
        } else {
            engine().Send_FolderSizeInitiated();
            if (outcome == u"size")
                engine().Send_FolderSizeComplete(2048, caller, row);
            else if (outcome == u"size cancelled")
                engine().Send_FolderSizeCancelled(caller);
            else
                engine().Send_FolderSizeError(caller, row, QString());
        }
        tw::test::settle();
        QVERIFY(!closed);
        QCOMPARE(tstInfoWinTexts(*other), otherTexts);
        QCOMPARE(other->SelectedItem->Name, u"docs"_qs);
        QCOMPARE(w().Status_CurrentProcess, -1);
        // The main window's own part still happens.
        if (outcome == u"renamed")
            QCOMPARE(files().Cell(rowOf(u"z.txt"_qs), 0), u"z.txt"_qs);
        // The row takes the total even though the window that asked is closed: 2048 bytes are 2
        // KB.
        if (outcome == u"size")
            QCOMPARE(files().Cell(row, 2), u"2 KB"_qs);
    }

    // A press on "Calculate" asks the window's connection; the outcome then
    // reaches the window, the folder's row and the main window's busy state,
    // and decides whether the label can be pressed again. A window closed
    // before the outcome takes nothing, and the main window still leaves its
    // busy state.
    void aPressedCalculationsOutcome_data()
    {
        QTest::addColumn<QStringList>("selected");
        QTest::addColumn<QString>("outcome");
        // "open", "closed" (not destroyed yet) or "gone" (destroyed) at the outcome.
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("color");
        QTest::addColumn<bool>("underline");
        // What the folder's row shows in column 2 afterwards; null: what it showed before.
        QTest::addColumn<QString>("cell");
        QTest::addColumn<bool>("pressableAgain");
        const QColor black(Qt::black);
        const QStringList folder{u"docs"_qs};
        // The total sent is 1048576 bytes, that is 1024 × 1024, hence "1.00 MB". A finished total
        // is no longer a link, so a second press must ask nothing.
        QTest::newRow("a total") << folder << u"complete"_qs << u"open"_qs << u"1.00 MB"_qs << black << false
                                 << u"1.00 MB"_qs << false;
        QTest::newRow("a total of a file and a folder: no row takes it")
            << QStringList{u"a.txt"_qs, u"docs"_qs} << u"complete"_qs << u"open"_qs << u"1.00 MB"_qs << black << false
            << QString() << false;
        QTest::newRow("cancelled") << folder << u"cancel"_qs << u"open"_qs << u"Calculate"_qs << kInfoWinLink << true
                                   << QString() << true;
        QTest::newRow("failed") << folder << u"error"_qs << u"open"_qs << u"Error"_qs << kInfoWinRed << false
                                << QString() << false;
        // For a closed or destroyed window there is no label left to compare, so text, colour,
        // underline and pressableAgain are only fillers: the test returns before it uses them. The
        // cell still counts, as the row takes a total without the window.
        for (const char* window : {"closed", "gone"}) {
            const QString state = QString::fromLatin1(window);
            QTest::addRow("a total, the window %s", window)
                << folder << u"complete"_qs << state << QString() << black << false << u"1.00 MB"_qs << false;
            QTest::addRow("cancelled, the window %s", window)
                << folder << u"cancel"_qs << state << QString() << black << false << QString() << false;
            QTest::addRow("failed, the window %s", window)
                << folder << u"error"_qs << state << QString() << black << false << QString() << false;
        }
    }
    // Follows one press through to the end: the recorded request, the waiting look, the busy main
    // window, the outcome, and a second press that shows whether the label is a link again.
    void aPressedCalculationsOutcome()
    {
        QFETCH(QStringList, selected);
        QFETCH(QString, outcome);
        QFETCH(QString, window);
        QFETCH(QString, text);
        QFETCH(QColor, color);
        QFETCH(bool, underline);
        QFETCH(QString, cell);
        QFETCH(bool, pressableAgain);
        QPointer<Dlg_Info> info = openFor(selected);
        QVERIFY(info);
        QVERIFY(QTest::qWaitForWindowExposed(info));
        const int row = rowOf(u"docs"_qs);
        const QString cellBefore = files().Cell(row, 2);
        // The row travels with the request only when a single item is selected. For several it is
        // -1, so the combined total is not written to a row.
        const qint64 sentRow = selected.size() == 1 ? row : -1;
        // One request per selected item, in the order of selection. For a.txt and docs together:
        // "FolderSize|a.txt|-1|/srv/site|" and "FolderSize|docs|-1|/srv/site|", each ending in an
        // empty field.
        QStringList requests;
        for (const QString& name : selected)
            requests << QStringList{u"FolderSize"_qs, name, QString::number(sentRow), kInfoWinPath, QString()}.join(u'|');
        TstRemoteRecordingConnection& connection = factory->last();
        // Opening the connection may have left calls in the record, so later checks look only at
        // what comes after these positions.
        const qsizetype callsBefore = connection.calls.size();
        const qsizetype callersBefore = connection.callers.size();

        pressCalculate(*info);
        QCOMPARE(connection.calls.mid(callsBefore), requests);
        QCOMPARE(connection.callers.size() - callersBefore, requests.size());
        for (const FTP_Window& caller : connection.callers.mid(callersBefore))
            QCOMPARE(caller.get(), static_cast<QObject*>(info.data()));
        // While it waits, the label is empty and the wheel takes its place; both must hold before
        // the engine has reported anything.
        QVERIFY(info->ST_Size()->Text().isEmpty());
        QVERIFY(!info->ProgressWheel_Size()->isHidden());
        // The caller as the connection received it, not one built by the test, so the outcome goes
        // back the way a real one would.
        const FTP_Window caller = connection.callers.last();
        engine().Send_FolderSizeInitiated();
        QVERIFY(!w().Status_Idle);
        QVERIFY(w().ToolbarMain()->AbortButton->Enabled());

        if (window != u"open") {
            QVERIFY(info->Close());
            if (window == u"gone") {
                tw::test::settle();
                QVERIFY(!info);
            }
        }
        if (outcome == u"complete")
            engine().Send_FolderSizeComplete(1048576, caller, sentRow);
        else if (outcome == u"cancel")
            engine().Send_FolderSizeCancelled(caller);
        else
            engine().Send_FolderSizeError(caller, sentRow, QString());
        // Has to be looked at before the settle below destroys the window. Its label and wheel
        // prove that the outcome did not touch it.
        if (window == u"closed") {
            // Still as the press left it.
            QVERIFY(info && info->IsClosed());
            QVERIFY(info->ST_Size()->Text().isEmpty());
            QVERIFY(!info->ProgressWheel_Size()->isHidden());
        }
        tw::test::settle();
        QVERIFY(w().Status_Idle);
        QCOMPARE(w().Status_CurrentProcess, -1);
        QVERIFY(files().isEnabled());
        QVERIFY(!w().ToolbarMain()->AbortButton->Enabled());
        // A null cell in the data means unchanged, which is why isNull() is asked and not
        // isEmpty().
        QCOMPARE(files().Cell(row, 2), cell.isNull() ? cellBefore : cell);
        if (window != u"open") {
            QCOMPARE(tstInfoWinOpen().size(), 0);
            return;
        }
        const tw::Ref<tw::Label> size = info->ST_Size();
        QCOMPARE(size->Text(), text);
        QCOMPARE(size->TextColor(), color);
        QCOMPARE(size->Underline(), underline);
        QVERIFY(!size->Bold());
        QVERIFY(info->ProgressWheel_Size()->isHidden());

        // Only after a cancelled calculation does this send the same requests again and bring back
        // the empty label and the wheel; after a total or a failure, nothing may move.
        pressCalculate(*info);
        QCOMPARE(connection.calls.mid(callsBefore), pressableAgain ? requests + requests : requests);
        QCOMPARE(size->Text(), pressableAgain ? QString() : text);
        QCOMPARE(info->ProgressWheel_Size()->isHidden(), !pressableAgain);
        if (pressableAgain)
            QCOMPARE(connection.callers.last().get(), static_cast<QObject*>(info.data()));
    }

    // The connection refuses what the window sends while another task runs
    // (a raw command awaits its reply, the window idle all the same): the
    // window says that nothing was sent, and a refused size turns back into
    // the link, to be pressed again once the task has ended.
    void whatTheConnectionRefusesIsToldAsNotSent_data()
    {
        // What is pressed in the window, and the name of the operation the connection must see for
        // it.
        QTest::addColumn<QString>("pressed");
        QTest::addColumn<QString>("operation");
        QTest::newRow("Calculate") << u"Calculate"_qs << u"FolderSize"_qs;
        QTest::newRow("the permissions' Apply") << u"permissions"_qs << u"SetPermissions"_qs;
        QTest::newRow("the ownership's Apply") << u"ownership"_qs << u"SetOwnerAndGroup"_qs;
    }
    void whatTheConnectionRefusesIsToldAsNotSent()
    {
        QFETCH(QString, pressed);
        QFETCH(QString, operation);
        Dlg_Info* info = openFor({u"docs"_qs});
        QVERIFY(info);
        QVERIFY(QTest::qWaitForWindowExposed(info));
        TstRemoteRecordingConnection& connection = factory->last();
        QStringList refused;
        // Stands in for a connection that is busy: it notes the operation and reports the refusal
        // to the main window, naming STAT as the running task. The refused call is not recorded,
        // so the number of calls stays as it was.
        connection.refuse = [&](const QString& name) {
            refused << name;
            engine().Send_TaskRefused(name, u"STAT"_qs);
        };
        const qsizetype callsBefore = connection.calls.size();
        const auto press = [&] {
            if (pressed == u"Calculate")
                pressCalculate(*info);
            else
                QTest::mouseClick(pressed == u"permissions" ? &*info->PB_Permissions() : &*info->PB_Ownership(),
                                  Qt::LeftButton);
        };
        // The answer is scripted before the press, because the message comes up while the press is
        // being handled.
        modal->AnswerMessageDialog(1);
        press();
        QCOMPARE(refused, QStringList{operation});
        QCOMPARE(connection.calls.size(), callsBefore);
        QCOMPARE(modal->MessageDialogs().size(), 1);
        const tw::MessageDialogRequest& box = modal->MessageDialogs().constFirst();
        QCOMPARE(box.message, u"The change was not sent."_qs);
        QCOMPARE(box.explanation,
                 u"The main window must be connected and idle: try again when its current task has ended."_qs);
        // Checked for all three buttons: after a refused calculation the label must have turned
        // back into the link, and after the other two it must not have changed at all.
        const tw::Ref<tw::Label> size = info->ST_Size();
        QCOMPARE(size->Text(), u"Calculate"_qs);
        QCOMPARE(size->TextColor(), kInfoWinLink);
        QVERIFY(size->Underline());
        QVERIFY(info->ProgressWheel_Size()->isHidden());
        if (pressed == u"Calculate") {
            const QString dir = qEnvironmentVariable("TW_BUILD_DIR") + u"/tests/dialog-shots"_qs;
            QVERIFY(QDir().mkpath(dir));
            QVERIFY(info->grab().toImage().save(dir + u"/info-size-refused.png"_qs));
        }

        // The task has ended: the same press sends.
        connection.refuse = nullptr;
        // The same window and the same button, now without the refusal: exactly one call is
        // recorded and no second message appears, so the refusal left nothing behind.
        press();
        QCOMPARE(connection.calls.size(), callsBefore + 1);
        QVERIFY(connection.calls.last().startsWith(operation + u'|'));
        QCOMPARE(modal->MessageDialogs().size(), 1);
    }

    // A row listed without a date (its month was not read) opens its window,
    // the date shown as unknown.
    void aRowWithoutADateOpensItsWindow()
    {
        FTP_InterfaceHandler& listener = engine();
        listener.Send_DirectoryListInitiated();
        // An invalid date stands for one that could not be read. Only name, size and location are
        // filled in, so the window must also cope with an item that lacks permissions, owner and
        // group.
        auto undated = FTP_DirectoryItemPtr::create(QDateTime());
        undated->Name = u"undated.txt"_qs;
        undated->Size = 700;
        undated->Location = kInfoWinPath;
        listener.Send_DirectoryListItem(undated);
        listener.Send_DirectoryListComplete();
        w().Status_Idle = true;
        // The list leaves the date cell empty, while the window writes "--" for the same missing
        // date.
        QCOMPARE(files().Cell(rowOf(u"undated.txt"_qs), 1), QString());
        Dlg_Info* info = openFor({u"undated.txt"_qs});
        QVERIFY(info);
        QVERIFY(QTest::qWaitForWindowExposed(info));
        QCOMPARE(info->SelectedItem, undated);
        QCOMPARE(info->ST_Modified2()->Text(), u"Modified: --"_qs);
        QCOMPARE(info->ST_Modified()->Text(), u"--"_qs);
    }

    // Saves a picture of the window for someone to look at; the test itself checks only that a
    // picture was taken and written.
    void pictureOfAWindowOpenedForAFolder()
    {
        Dlg_Info* info = openFor({u"docs"_qs});
        QVERIFY(info);
        QVERIFY(QTest::qWaitForWindowExposed(info));
        // Lets pending layout and painting finish, so that the picture shows the window in its
        // final state.
        tw::test::settle();
        const QString dir = qEnvironmentVariable("TW_BUILD_DIR") + u"/tests/dialog-shots"_qs;
        QVERIFY(QDir().mkpath(dir));
        const QImage picture = info->grab().toImage();
        QVERIFY(!picture.isNull());
        QVERIFY(picture.save(dir + u"/info-from-main-window.png"_qs));
    }
};

// The moc include that follows is needed because the Q_OBJECT class is defined in this source file
// and not in a header.
TW_TEST_MAIN(TstRemoteInfoWindow)
#include "tst_remote_info_window.moc"
