/*
 * Pins down the main window's make-up: which controls and menu items exist, of which class, in
 * which order, with which events bound and with which starting values. The expected names come
 * from two include lists, expanded here into tables of accessors, and the window is compared with
 * them entry by entry. For the bindings, each control is fetched by name, its bound events are
 * gathered through a chain of class checks, and the sorted names are compared with a table written
 * out by hand. Each slot and data row gets a window of its own.
 */
#include "mainwindow/layout/main_window_fixture.h"

#include "startup/resources/resource_accessors.h"

#include <QtTest>

#include <memory>

#include "support/test_main.h"

namespace {

// One control as the include list names it, with two independent ways to reach it: the window's
// accessor and the lookup by name and class. The class name is empty when the listed type is not a
// QObject.
struct ControlEntry {
    QString name;
    QString className;
    std::function<QObject*(const Dlg_Main&)> accessor;
    std::function<bool(const Dlg_Main&)> registeredWithClass;
};

// Decided at compile time, because a type that does not derive from QObject has no
// staticMetaObject to ask. The empty string it then gives tells the caller to skip the class
// check.
template <class T>
QString classNameOf()
{
    if constexpr (std::is_base_of_v<QObject, T>)
        return QString::fromLatin1(T::staticMetaObject.className());
    else
        return QString();
}

QList<ControlEntry> controlTable()
{
    // The include file is a list of X(name, type) lines, and X turns each into one table entry.
    // X(PB_Save, T), for example, gives the name "PB_Save", a call of w.PB_Save() and a lookup of
    // Control<T> by that name. The dynamic_cast also finds the QObject behind a type that is not
    // one itself. X is undefined afterwards so that the menu table can define its own.
    return {
#define X(name, type)                                                                                         \
    {u"" #name##_qs, classNameOf<type>(),                                                                     \
     [](const Dlg_Main& w) -> QObject* { return dynamic_cast<QObject*>(w.name().get()); },                    \
     [](const Dlg_Main& w) { return !w.Control<type>(u"" #name).IsNull(); }},
#include "mainwindow/layout/dlg_main_controls.inc"
#undef X
    };
}

// One menu item with the class it is declared as. The accessor returns a tw::MenuItem without a
// cast, so a listed type that does not derive from it fails to compile.
struct MenuEntry {
    QString name;
    QString className;
    std::function<tw::MenuItem*(const Dlg_Main&)> accessor;
};

QList<MenuEntry> menuTable()
{
    return {
#define X(name, type) {u"" #name##_qs, classNameOf<type>(), [](const Dlg_Main& w) -> tw::MenuItem* { return w.name().get(); }},
#include "mainwindow/layout/dlg_main_menu_items.inc"
#undef X
    };
}

void addIfBound(QStringList& names, const char* name, bool bound)
{
    if (bound)
        names << QString::fromLatin1(name);
}

// Uses the name twice, as text and as member: TW_BOUND(e, Opening) adds "Opening" when
// e.Opening.IsBound(). It writes to a local list that must be called bound.
#define TW_BOUND(events, name) addIfBound(bound, #name, (events).name.IsBound())

// The names of the control's bound events, sorted.
QStringList boundEvents(QObject* control)
{
    // The first class that fits decides which events are read, so a derived class has to be tested
    // before its base. An event that is not named in its branch goes unnoticed by the test, so a
    // new event needs a line here.
    QStringList bound;
    if (auto* list = qobject_cast<tw::ListBox*>(control)) {
        const auto& e = list->Events;
        TW_BOUND(e, Opening);
        TW_BOUND(e, SelectionChanged);
        TW_BOUND(e, DoublePressed);
        TW_BOUND(e, FocusReceived);
        TW_BOUND(e, FocusLost);
        TW_BOUND(e, MouseEnter);
        TW_BOUND(e, MouseExit);
        TW_BOUND(e, MouseDown);
        TW_BOUND(e, MouseUp);
        TW_BOUND(e, MouseMove);
        TW_BOUND(e, MouseDrag);
        TW_BOUND(e, KeyDown);
        TW_BOUND(e, RowComparison);
        TW_BOUND(e, PaintCellBackground);
        TW_BOUND(e, PaintCellText);
        TW_BOUND(e, CellFocusReceived);
        TW_BOUND(e, CellFocusLost);
        TW_BOUND(e, RowExpanded);
        TW_BOUND(e, CellKeyDown);
        TW_BOUND(e, CellPressed);
        TW_BOUND(e, DragRow);
        TW_BOUND(e, DragOver);
        TW_BOUND(e, DropObject);
        TW_BOUND(e, ConstructContextualMenu);
        // The copy handler is a member of cListBox itself and not of Events, so it is read only
        // when the list is of that class.
        if (auto* copying = qobject_cast<cListBox*>(control))
            addIfBound(bound, "MenuHandler_Copy", copying->MenuHandler_Copy.IsBound());
    } else if (auto* bar = qobject_cast<cNavBar*>(control)) {
        // The path bar is a tw::Canvas with an Events member of its own, which hides the one of
        // the base. Both are read, the second through the cast to tw::Canvas below; with the
        // canvas branch placed first, the bar's own events would never be looked at.
        const auto& e = bar->Events;
        TW_BOUND(e, Change);
        TW_BOUND(e, Action);
        TW_BOUND(e, Open);
        TW_BOUND(e, Back);
        TW_BOUND(e, Forward);
        TW_BOUND(e, Home);
        TW_BOUND(e, HeadingButton);
        TW_BOUND(e, ActionMenu);
        TW_BOUND(e, HomeMenu);
        const auto& c = static_cast<tw::Canvas*>(bar)->Events;
        TW_BOUND(c, Opening);
        TW_BOUND(c, Paint);
        TW_BOUND(c, MouseDown);
        TW_BOUND(c, MouseUp);
    } else if (auto* canvas = qobject_cast<tw::Canvas*>(control)) {
        const auto& c = canvas->Events;
        TW_BOUND(c, Opening);
        TW_BOUND(c, Paint);
        TW_BOUND(c, MouseDown);
        TW_BOUND(c, MouseUp);
    } else if (auto* toolbar = qobject_cast<tw::Toolbar*>(control)) {
        TW_BOUND(toolbar->Events, Opening);
        TW_BOUND(toolbar->Events, Pressed);
        TW_BOUND(toolbar->Events, MenuItemSelected);
    } else if (auto* popup = qobject_cast<tw::PopupMenu*>(control)) {
        TW_BOUND(popup->Events, Opening);
        TW_BOUND(popup->Events, SelectionChanged);
    } else if (auto* button = qobject_cast<tw::BevelButton*>(control)) {
        TW_BOUND(button->Events, Opening);
        TW_BOUND(button->Events, Pressed);
    } else if (auto* field = qobject_cast<tw::TextField*>(control)) {
        TW_BOUND(field->Events, Opening);
        TW_BOUND(field->Events, TextChanged);
        TW_BOUND(field->Events, KeyDown);
        TW_BOUND(field->Events, FocusReceived);
        TW_BOUND(field->Events, FocusLost);
    } else if (auto* label = qobject_cast<tw::Label*>(control)) {
        TW_BOUND(label->Events, Opening);
    } else if (auto* box = qobject_cast<tw::CheckBox*>(control)) {
        TW_BOUND(box->Events, Opening);
        TW_BOUND(box->Events, Action);
    } else if (auto* progress = qobject_cast<tw::ProgressBar*>(control)) {
        TW_BOUND(progress->Events, Opening);
    } else if (auto* separator = qobject_cast<tw::Separator*>(control)) {
        TW_BOUND(separator->Events, Opening);
    } else if (auto* panel = qobject_cast<tw::PagePanel*>(control)) {
        TW_BOUND(panel->Events, Opening);
        TW_BOUND(panel->Events, Change);
    } else if (auto* group = qobject_cast<tw::GroupBox*>(control)) {
        TW_BOUND(group->Events, Opening);
    } else if (auto* triangle = qobject_cast<tw::DisclosureTriangle*>(control)) {
        TW_BOUND(triangle->Events, Opening);
        TW_BOUND(triangle->Events, Action);
    } else if (auto* splitter = qobject_cast<kits::WindowSplitter*>(control)) {
        TW_BOUND(splitter->Events, Opening);
        TW_BOUND(splitter->Events, SplitterMoved);
    } else if (auto* editor = qobject_cast<kits::GraffitiSyntaxEditor*>(control)) {
        const auto& e = editor->Events;
        TW_BOUND(e, Opening);
        TW_BOUND(e, Change);
        TW_BOUND(e, SelChange);
        TW_BOUND(e, FileDropped);
        TW_BOUND(e, FocusReceived);
        TW_BOUND(e, FocusLost);
        TW_BOUND(e, BreakpointAdded);
        TW_BOUND(e, BreakpointRemoved);
    } else {
        // A control of a class not handled above gets a name that no expected list contains. An
        // empty result would pass for a control that rightly has no bindings.
        bound << QStringLiteral("<unknown control>");
    }
    // Sorted like the expected names, so neither the order of the checks above nor that of the
    // table matters.
    bound.sort();
    return bound;
}

#undef TW_BOUND

// Takes the list by value, so the caller's own stays in the order it was written.
QStringList sorted(QStringList names)
{
    names.sort();
    return names;
}

} // namespace

class TestDlgMainControls : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls init and cleanup around each data row as well, but runs the data functions
    // before init. Those functions therefore must not use the fixture.
    void init() { fixture = std::make_unique<MainWindowFixture>(); }
    void cleanup() { fixture.reset(); }

    void everyControlIsRegisteredWithItsClassBeforeTheFirstShow()
    {
        const Dlg_Main& w = fixture->w();
        // Registration has to be complete after construction alone, so the window must not have
        // been shown yet.
        QVERIFY(!w.isVisible());
        const QList<ControlEntry> table = controlTable();
        // A fixed count, to be changed together with the include list when a control is added or
        // removed.
        QCOMPARE(table.size(), 56);
        QStringList created;
        for (const QObject* c : w.AllControls())
            created << c->objectName();
        QStringList listed;
        for (const ControlEntry& entry : table) {
            listed << entry.name;
            QVERIFY2(entry.registeredWithClass(w), qPrintable(entry.name));
            QObject* first = entry.accessor(w);
            QVERIFY2(first, qPrintable(entry.name));
            // Two calls must give the same object, which rules out an accessor that makes a new
            // control each time.
            QCOMPARE(first, entry.accessor(w));
            QCOMPARE(first->objectName(), entry.name);
            // inherits() also accepts a subclass, so a control may be of a more special class than
            // the one listed.
            if (!entry.className.isEmpty())
                QVERIFY2(first->inherits(qPrintable(entry.className)), qPrintable(entry.name));
        }
        // Compares names and order at once. A control missing from the include list, listed twice
        // or listed in a different place than the window keeps it makes this fail.
        QCOMPARE(created, listed);
    }

    void theEngineListenerIsTheWindowsOwn()
    {
        Dlg_Main& w = fixture->w();
        // The cast checks the class of the object at run time, as the accessor's type alone does
        // not show which listener was installed.
        auto* handler = dynamic_cast<_wrapper_FTP_Handler*>(w.FTP_Handler().get());
        QVERIFY(handler);
        QCOMPARE(handler->Window(), &w);
        // The plain and the shared handle must lead to one listener. Both sides are compared as
        // pointers to the interface, because two different base pointers to one object need not be
        // equal.
        QCOMPARE(static_cast<FTP_InterfaceHandler*>(w.FTP_HandlerShared().get()), w.FTP_Handler().get());
    }

    void everyMenuItemIsReachedAsItsClass()
    {
        const QList<MenuEntry> table = menuTable();
        QCOMPARE(table.size(), 91);
        for (const MenuEntry& entry : table) {
            tw::MenuItem* item = entry.accessor(fixture->w());
            QVERIFY2(item, qPrintable(entry.name));
            QCOMPARE(item->Name(), entry.name);
            // The class must match exactly here, unlike for the controls: an item that is only a
            // subclass of the listed type fails.
            QCOMPARE(QString::fromLatin1(item->metaObject()->className()), entry.className);
        }
    }

    void bindings_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QStringList>("events");
        // Holds only the controls that have bindings. The lookup below gives an empty list for the
        // others, so these are expected to have no bound event at all.
        const QHash<QString, QStringList> bound{
            {u"ToolbarMain"_qs, {u"Opening"_qs, u"Pressed"_qs, u"MenuItemSelected"_qs}},
            {u"PM_Protocol"_qs, {u"Opening"_qs, u"SelectionChanged"_qs}},
            {u"PB_Save"_qs, {u"Pressed"_qs}},
            {u"PB_Delete11"_qs, {u"Pressed"_qs}},
            {u"PB_BuyWebSpace"_qs, {u"Pressed"_qs}},
            {u"LB_Paths"_qs,
             {u"Opening"_qs, u"MouseMove"_qs, u"MouseExit"_qs, u"MouseDown"_qs, u"MouseUp"_qs, u"MouseDrag"_qs,
              u"PaintCellText"_qs, u"CellFocusLost"_qs, u"CellFocusReceived"_qs, u"CellKeyDown"_qs, u"CellPressed"_qs,
              u"PaintCellBackground"_qs}},
            {u"NavBar"_qs,
             {u"Change"_qs, u"Action"_qs, u"Open"_qs, u"Back"_qs, u"Forward"_qs, u"Home"_qs, u"HeadingButton"_qs,
              u"ActionMenu"_qs}},
            {u"LB_Files"_qs,
             {u"MouseMove"_qs, u"PaintCellText"_qs, u"PaintCellBackground"_qs, u"DoublePressed"_qs, u"Opening"_qs,
              u"DropObject"_qs, u"MouseEnter"_qs, u"CellFocusLost"_qs, u"MenuHandler_Copy"_qs, u"SelectionChanged"_qs,
              u"RowComparison"_qs, u"MouseDown"_qs, u"KeyDown"_qs, u"DragOver"_qs, u"DragRow"_qs, u"FocusReceived"_qs,
              u"FocusLost"_qs, u"CellKeyDown"_qs, u"CellFocusReceived"_qs}},
            {u"LB_Servers"_qs,
             {u"DoublePressed"_qs, u"PaintCellText"_qs, u"Opening"_qs, u"SelectionChanged"_qs,
              u"ConstructContextualMenu"_qs, u"MouseDown"_qs, u"KeyDown"_qs, u"CellFocusLost"_qs, u"CellPressed"_qs,
              u"DropObject"_qs, u"MouseMove"_qs, u"MouseUp"_qs, u"DragOver"_qs, u"RowComparison"_qs,
              u"PaintCellBackground"_qs, u"FocusReceived"_qs, u"FocusLost"_qs}},
            {u"NavBar_Servers"_qs, {u"HeadingButton"_qs, u"ActionMenu"_qs, u"Open"_qs}},
            {u"NavBar_Settings"_qs, {u"HeadingButton"_qs, u"ActionMenu"_qs, u"Open"_qs}},
            {u"LB_History"_qs,
             {u"PaintCellText"_qs, u"PaintCellBackground"_qs, u"Opening"_qs, u"MouseEnter"_qs, u"SelectionChanged"_qs,
              u"RowComparison"_qs, u"MouseDown"_qs, u"FocusReceived"_qs, u"FocusLost"_qs, u"KeyDown"_qs}},
            {u"NavBar_History"_qs, {u"HeadingButton"_qs, u"Action"_qs, u"Open"_qs}},
            {u"PopupMenu_PathSelector"_qs, {u"SelectionChanged"_qs}},
            {u"CV_ConnectionStatus"_qs, {u"Opening"_qs}},
            {u"WS_Horizontal"_qs, {u"SplitterMoved"_qs}},
            {u"NavBar_Local"_qs,
             {u"Action"_qs, u"Home"_qs, u"Back"_qs, u"Forward"_qs, u"ActionMenu"_qs, u"HeadingButton"_qs,
              u"HomeMenu"_qs, u"Open"_qs}},
            {u"GSE_Edit"_qs,
             {u"Change"_qs, u"BreakpointAdded"_qs, u"BreakpointRemoved"_qs, u"SelChange"_qs, u"FileDropped"_qs,
              u"Opening"_qs, u"FocusReceived"_qs, u"FocusLost"_qs}},
            {u"CV_BackGroundEnd1"_qs, {u"Paint"_qs}},
            {u"Canvas1"_qs, {u"MouseDown"_qs, u"MouseUp"_qs}},
            {u"CV_InlinePicture"_qs, {u"Paint"_qs}},
            {u"LB_Files_Local"_qs,
             {u"PaintCellText"_qs, u"PaintCellBackground"_qs, u"Opening"_qs, u"SelectionChanged"_qs, u"MouseMove"_qs,
              u"MouseEnter"_qs, u"MenuHandler_Copy"_qs, u"RowComparison"_qs, u"DoublePressed"_qs, u"DragRow"_qs,
              u"MouseDown"_qs, u"DragOver"_qs, u"DropObject"_qs, u"KeyDown"_qs, u"CellFocusLost"_qs,
              u"FocusReceived"_qs, u"FocusLost"_qs, u"CellKeyDown"_qs, u"CellFocusReceived"_qs, u"RowExpanded"_qs}},
        };
        // Counts the expected events that really reached a data row. A misspelt control name in
        // the hash is never looked up, so its events would be missing from the sum.
        int total = 0;
        for (const ControlEntry& entry : controlTable()) {
            // The engine's listener is in the control list but has no control events to read, so
            // it gets no row.
            if (entry.name == u"FTP_Handler")
                continue;
            const QStringList events = bound.value(entry.name);
            total += events.size();
            // Controls without expected events get a row too, so a binding added to one of them by
            // accident shows up.
            QTest::newRow(qPrintable(entry.name)) << entry.name << sorted(events);
        }
        // The hash names 126 events in all, for example 3 for ToolbarMain, 19 for LB_Files and 20
        // for LB_Files_Local. A binding added to the hash or taken out of it has to be followed
        // here.
        QCOMPARE(total, 28 + 97 + 1);
    }
    void bindings()
    {
        QFETCH(QString, control);
        QFETCH(QStringList, events);
        // Asking for a plain QObject finds the control by name whatever its class is; boundEvents
        // then works out the class.
        QObject* c = fixture->w().Control<QObject>(control).get();
        QVERIFY(c);
        QCOMPARE(boundEvents(c), events);
    }

    void theWindowAtCreation()
    {
        // These values are read without showing the window, so they are what construction and the
        // fixture's preset preferences leave behind.
        Dlg_Main& w = fixture->w();
        QCOMPARE(w.Width(), 1124);
        QCOMPARE(w.Height(), 700);
        QCOMPARE(w.Title(), u"Untitled"_qs);
        QVERIFY(w.Resizable());
        // The minimum lies below the opening size of 1124 by 700, so the window can be made
        // smaller, but only down to this content size.
        QCOMPARE(w.MinimumContentSize(), QSize(1000, 550));
        QCOMPARE(w.PagePanel1()->PageCount(), 4);
        QCOMPARE(w.PagePanel1()->Value(), 0);
        QCOMPARE(w.PP_ViewEdit()->PageCount(), 2);
        QCOMPARE(w.PP_ViewEdit()->Value(), 0);
        // The two file lists start differently: the remote one stays disabled in a window without
        // a connection, while the local one can be used at once.
        QVERIFY(!w.LB_Files()->isEnabled());
        QVERIFY(w.LB_Files_Local()->isEnabled());
        QVERIFY(w.ProgressBar1()->isHidden());
        QVERIFY(w.ProgressBar2()->isHidden());
        QVERIFY(w.ToolbarSeparator()->isHidden());
        QCOMPARE(w.ST_Status()->Text(), u"Idle..."_qs);
        // The remote count's designed "-" is emptied by the opening.
        QCOMPARE(w.ST_Items()->Text(), QString());
        QCOMPARE(w.ST_Items_Local()->Text(), u"-"_qs);
        QCOMPARE(w.ST_LocalFiles()->Text(), u"Local Files"_qs);
        QCOMPARE(w.StaticText5()->Text(), u"/"_qs);
        QCOMPARE(w.ED_Port()->Text(), u"21"_qs);
        QVERIFY(w.ED_Password()->Password());
        QVERIFY(!w.ED_Name()->Password());
        QVERIFY(w.CK_PassiveMode()->Value());
        QVERIFY(w.CK_ShowHiddenFiles()->Value());
        QCOMPARE(w.PM_Protocol()->RowCount(), 3);
        QCOMPARE(w.PM_Protocol()->List(2), u"FTPS"_qs);
        QCOMPARE(w.PM_Protocol()->ListIndex(), 0);
        QCOMPARE(w.PB_Delete11()->Caption(), u"Cancel"_qs);
        // Compares the pictures by value, so the control may hold its own copy of the icon.
        QCOMPARE(w.CV_ConnectionStatus()->Backdrop(), *Icon_Unplugged());
        QCOMPARE(w.Canvas1()->Backdrop(), *Icon_Remove_Pressed());
        QCOMPARE(w.GSE_Edit()->Mode(), 49);
        QCOMPARE(w.GSE_Edit()->Theme(), 33);
        QVERIFY(w.GSE_Edit()->Text().isEmpty());
        // Both sides of the splitter keep at least 380, together 760, which fits into the minimum
        // content width of 1000.
        QCOMPARE(w.WS_Horizontal()->MinBeforeArea, 380);
        QCOMPARE(w.WS_Horizontal()->MinAfterArea, 380);
        QCOMPARE(w.WS_Horizontal()->focusPolicy(), Qt::NoFocus);
    }

    void theListsOpenWithTheirHeadings_data()
    {
        // The number of visible columns is a value of its own, because a list may hold more
        // columns than it shows.
        QTest::addColumn<QString>("list");
        QTest::addColumn<QStringList>("headings");
        QTest::addColumn<int>("visibleColumns");
        QTest::newRow("LB_Servers") << u"LB_Servers"_qs << QStringList{u"Server"_qs, u"Path"_qs, u"Last Connection"_qs}
                                    << 3;
        const QStringList files{u"Name"_qs, u"Date Modified"_qs, u"Size"_qs, u"Kind"_qs};
        QTest::newRow("LB_Files") << u"LB_Files"_qs << files << 4;
        QTest::newRow("LB_Files_Local") << u"LB_Files_Local"_qs << files << 4;
        QTest::newRow("LB_History") << u"LB_History"_qs << QStringList{u"Name"_qs, u"Action"_qs, u"Date"_qs} << 3;
    }
    void theListsOpenWithTheirHeadings()
    {
        QFETCH(QString, list);
        QFETCH(QStringList, headings);
        QFETCH(int, visibleColumns);
        // The window is shown first, so the widths counted below are those of an opened list.
        QVERIFY(fixture->show());
        tw::ListBox& lb = *fixture->w().Control<tw::ListBox>(list);
        for (int c = 0; c < headings.size(); ++c)
            QCOMPARE(lb.Heading(c), headings[c]);
        int shown = 0;
        // Goes through all columns and not only those with an expected heading. A column of width
        // 0 counts as hidden, so an extra column passes only while it has no width.
        for (int c = 0; c < lb.ColumnCount(); ++c)
            shown += lb.ColumnWidth(c) > 0 ? 1 : 0;
        QCOMPARE(shown, visibleColumns);
        QCOMPARE(lb.DefaultRowHeight(), 20);
    }

    void onlyTheFileListsAlignTheSizeRight()
    {
        Dlg_Main& w = fixture->w();
        // An alignment can carry a vertical part as well; the mask removes it, so only the
        // horizontal part is compared.
        QCOMPARE(w.LB_Files()->ColumnAlignment(2) & Qt::AlignHorizontal_Mask, Qt::AlignRight);
        QCOMPARE(w.LB_Files_Local()->ColumnAlignment(2) & Qt::AlignHorizontal_Mask, Qt::AlignRight);
        QVERIFY(w.LB_Files()->SortingColumn() == 0 && w.LB_History()->SortingColumn() == 2);
        // The fixture sets the saved sort column of the server list to -1 before it creates the
        // window, and the list has to take that over.
        QCOMPARE(w.LB_Servers()->SortingColumn(), -1);
        QVERIFY(w.LB_Files()->KeepsActiveLook() && w.LB_History()->KeepsActiveLook()
                && w.LB_Files_Local()->KeepsActiveLook());
        // The server list is the exception among these lists: it neither keeps the active look nor
        // lets its rows be dragged.
        QVERIFY(!w.LB_Servers()->KeepsActiveLook());
        QVERIFY(w.LB_Files()->DragEnabled() && w.LB_History()->DragEnabled() && w.LB_Files_Local()->DragEnabled());
        QVERIFY(!w.LB_Servers()->DragEnabled() && !w.LB_Paths()->DragEnabled());
    }

    void thePathBarsOpenWithTheirHeadingButtons()
    {
        Dlg_Main& w = fixture->w();
        // These three bars show a heading button and an action button but no path and no back or
        // forward buttons. The bars of the two file lists are not part of this check.
        for (const tw::Ref<cNavBar>& bar : {w.NavBar_Servers(), w.NavBar_Settings(), w.NavBar_History()}) {
            QVERIFY(bar->Status_ShowHeadingButton);
            QVERIFY(bar->Status_ShowActionButton);
            QVERIFY(!bar->Status_ShowBackForwardButtons);
            QVERIFY(!bar->Status_ShowNavigationBar);
        }
        QCOMPARE(w.NavBar_Servers()->Status_HeadingButtonLabel, u"New Server"_qs);
        QCOMPARE(w.NavBar_Settings()->Status_HeadingButtonLabel, u"New Server"_qs);
        QCOMPARE(w.NavBar_History()->Status_HeadingButtonLabel, u"Close"_qs);
    }

private:
    std::unique_ptr<MainWindowFixture> fixture;
};

TW_TEST_MAIN(TestDlgMainControls)
#include "tst_dlg_main_controls.moc"
