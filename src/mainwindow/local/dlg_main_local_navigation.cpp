// Showing a local folder: loading it into the list, the path bar's tabs, the
// local history, refreshing, the path bar's events and the restore of a new
// window's folder.

#include "mainwindow/layout/dlg_main.h"

#include "app/main.h"
#include "framework/core/clock.h"
#include "framework/core/guarded.h"
#include "framework/gui/menu_router.h"
#include "mainwindow/local/local_browser_rules.h"
#include "mainwindow/remote/c_navigation_history.h"

#include <QCoreApplication>
#include <QPointer>

#include <optional>
#include <vector>

namespace {

// Folders of more entries show the progress bar and let events run while loading.
constexpr qsizetype kLocalLargeFolder = 200;
// Entries between two turns of the event loop in a large load: 450 entries give nine turns, at i =
// 0, 50 and so on up to 400.
constexpr qsizetype kLocalLoadEventsEvery = 50;

// Repaints, timers and other posted work run in the middle of a load here, so code reached from
// them may ask for another load or close the window. Local_Directory_Load is built around both
// cases.
void localNavigationLetEventsRun()
{
    // User input is held back, not dropped: clicks and keys are delivered once the normal event
    // loop runs again.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

// The path is settled first, then the tabs, the history and the rows all follow
// Status_CurrentPath_Local rather than the argument, so they agree on one folder. True does not
// mean that the rows are there yet: during a running load the new one is only queued.
bool Dlg_Main::Local_Directory_Change(const QString& path, tw::ListBox* list, cNavBar* bar,
                                      cNavigationHistory* history)
{
    return tw::Guarded(u"[Dlg_Main] Local_Directory_Change (method)", [&] {
        const tw::FolderItem folder(path);
        if (!folder)
            return false;
        // Only an existing, readable folder replaces the current path. For any other valid item
        // the steps below show the current folder again and the answer is still true, so callers
        // that need a fallback must test the path themselves.
        if (folder.Exists() && folder.IsReadable() && folder.IsFolder())
            Status_CurrentPath_Local = path;
        Local_UpdateNavBar(NavBar_Local().get(), Status_CurrentPath_Local);
        Local_UpdateNavigationHistory(Status_CurrentPath_Local, bar, history);
        Local_Directory_Load(Status_CurrentPath_Local, list);
        return true;
    });
}

// Runs one load at a time. The first call becomes the loop that works off requests; calls arriving
// meanwhile leave theirs in localPendingLoad_ and return at once.
void Dlg_Main::Local_Directory_Load(const QString& path, tw::ListBox* list)
{
    // A load asked for while a large one lets events run waits for it; the
    // last one asked for is done once, after it.
    if (localLoading_) {
        localPendingLoad_ = LocalPendingLoad{path, list};
        return;
    }
    localLoading_ = true;
    // Turns null when the window is destroyed during a load, so that neither the loop nor the
    // reset of localLoading_ after it touches members that are gone.
    const QPointer<Dlg_Main> self(this);
    std::optional<LocalPendingLoad> next = LocalPendingLoad{path, list};
    while (next && self) {
        const LocalPendingLoad load = *next;
        // Emptied before the load, so whatever it holds afterwards was asked for during that load.
        // Clearing it afterwards would lose that request.
        localPendingLoad_.reset();
        // The list is held by a QPointer and may have been destroyed while its request waited;
        // such a request is dropped.
        if (load.list)
            Local_Directory_LoadOnce(load.path, load.list);
        next = self ? localPendingLoad_ : std::nullopt;
    }
    if (self)
        localLoading_ = false;
}

// Expects localLoading_ to be set by Local_Directory_Load: events run midway, and a second fill of
// the same list would otherwise start between the emptying and the adding of rows.
void Dlg_Main::Local_Directory_LoadOnce(const QString& path, tw::ListBox* list)
{
    const tw::Ref<tw::ProgressBar> progress = ProgressBar2();
    const tw::Ref<tw::Label> count = ST_Items_Local();
    bool large = false;
    const bool loaded = tw::Guarded(u"[Dlg_Main] Local_Directory_Load (method)", [&] {
        // Emptied before the folder is looked at, so a folder that no longer exists leaves an
        // empty list instead of the rows of the one before.
        list->DeleteAllRows();
        list->SetListIndex(-1);
        const tw::FolderItem folder(path);
        if (folder && folder.Exists()) {
            const QList<tw::FolderItem> entries = folder.Entries();
            // Declared outside the guarded block because the clean-up after it needs the value.
            // Exactly 200 entries still count as small; 201 are large.
            large = entries.size() > kLocalLargeFolder;
            // The load's own moment for every row: asking the clock costs a
            // time-zone look-up per entry.
            const QDateTime now = tw::Clock_Now();
            if (large) {
                progress->SetValue(0);
                progress->SetMaximum(0);
                progress->setVisible(true);
                count->setVisible(false);
                // Gives the progress bar a chance to be painted before the first row is built.
                localNavigationLetEventsRun();
            }
            // The rows are made whole and join the list in one move.
            std::vector<tw::ListRow> rows;
            rows.reserve(size_t(entries.size()));
            for (qsizetype i = 0; i < entries.size(); ++i) {
                // Entries that get no row, such as ".DS_Store", come back empty, so the list can
                // end up shorter than the folder's entries and i is not a row number.
                if (std::optional<tw::ListRow> row = Local_ListRow(entries[i], now))
                    rows.push_back(std::move(*row));
                if (large && i % kLocalLoadEventsEvery == 0)
                    localNavigationLetEventsRun();
            }
            list->AddRows(std::move(rows));
        }
        list->Sort();
        if (list->ScrollPosition() != 0)
            list->SetScrollPosition(-1);
        Local_UpdateItemCount();
        return true;
    });
    // Swaps the progress bar back for the item count after a large load and after one that failed
    // at whatever point. A small load that went well changed neither, so it skips this.
    if (!loaded || large) {
        progress->setVisible(false);
        count->setVisible(true);
    }
}

// Rebuilds the whole bar. "/usr/lib" gives the tabs "/", "usr" and "lib", which carry the paths
// "/", "/usr/" and "/usr/lib/".
void Dlg_Main::Local_UpdateNavBar(cNavBar* bar, const QString& path)
{
    bar->DeleteAllTabs();
    for (const LocalPathTab& tab : Local_PathTabs(path))
        bar->AppendTab(tab.label, tab.path);
}

// Back, forward and refresh arrive here too, through Local_Directory_Change, so AddPlace is also
// given paths the history already knows. The buttons therefore follow the position it returns, not
// the number of places alone.
void Dlg_Main::Local_UpdateNavigationHistory(const QString& path, cNavBar* bar, cNavigationHistory* history)
{
    const qint64 pointer = history->AddPlace(path);
    bar->EnableBackButton(pointer > 0);
    // With three places, position 1 enables both buttons, position 2 only back and position 0 only
    // forward.
    bar->EnableForwardButton(pointer < history->Count() - 1);
    tw::Router().RequestRefresh();
}

void Dlg_Main::Local_Navigation_back(cNavigationHistory* history, tw::ListBox* list, cNavBar* bar)
{
    const QString previous = history->GetPrevious();
    // With no place before this one there is nowhere to go.
    if (!previous.isEmpty())
        Local_Directory_Change(previous, list, bar, history);
}

void Dlg_Main::Local_Navigation_forward(cNavigationHistory* history, tw::ListBox* list, cNavBar* bar)
{
    const QString next = history->GetNext();
    // An empty string means there is no later place; the list, the path and the history then stay
    // as they are.
    if (!next.isEmpty())
        Local_Directory_Change(next, list, bar, history);
}

// A refresh is a full change to the folder already shown, so the tabs and the history buttons are
// renewed along with the rows. The selection is not carried over here.
void Dlg_Main::Local_File_Refresh(tw::ListBox* list)
{
    Local_Directory_Change(Status_CurrentPath_Local, list, NavBar_Local().get(), NavigationHistory_Local.get());
}

// Remembers the selected entries by name, because a reload can add, remove or reorder rows and old
// row numbers would then point at other entries.
void Dlg_Main::Local_File_RefreshKeepingSelection(tw::ListBox* list)
{
    const int scroll = list->ScrollPosition();
    const int first = list->ListIndex();
    QStringList names;
    if (first >= 0) {
        // The scan begins at the list index, which is taken as the topmost selected row; selected
        // rows above it would not be noted.
        for (int row = first; row < list->RowCount(); ++row) {
            if (list->Selected(row))
                names.append(list->Cell(row, 0));
        }
    }
    Local_File_Refresh(list);
    list->SetScrollPosition(scroll);
    // The old index may lie past the end of a list that has shrunk: index 7 with five rows left
    // becomes -1, no row.
    list->SetListIndex(first < list->RowCount() ? first : -1);
    if (first < 0)
        return;
    for (const QString& name : names) {
        for (int row = 0; row < list->RowCount(); ++row) {
            // The first row with the name is taken. A name that has left the folder matches no row
            // and is passed over.
            if (list->Cell(row, 0) == name) {
                list->SetSelected(row, true);
                break;
            }
        }
    }
}

void Dlg_Main::LB_Files_Local_RowExpanded(tw::ListBox* sender, qint64 row)
{
    // Through the change of folder, so the list, the path, the bar and the
    // history all show the same folder.
    const tw::FolderItem folder = sender->CellTagAs<tw::FolderItem>(int(row), 0);
    Local_Directory_Change(folder.NativePath(), sender, NavBar_Local().get(), NavigationHistory_Local.get());
}

void Dlg_Main::LB_Files_Local_SelectionChanged(tw::ListBox*)
{
    // A lock on the controls holds back only the menu refresh; the item count, which includes the
    // selected rows, is brought up to date either way.
    if (!isControlLocked)
        tw::Router().RequestRefresh();
    Local_UpdateItemCount();
}

// Feeds the window's task code and idle state to the rule in Local_ActionAllowed. The path bar
// handlers below ask it before they act, and on a refusal they do nothing and show no message.
bool Dlg_Main::Interface_AllowActionFromLocalListControls(qint64 action)
{
    return Local_ActionAllowed(Status_CurrentProcess, Status_Idle, action);
}

void Dlg_Main::NavBar_Local_Action(cNavBar* sender, qint64, const QString&, const QString& path, const QVariant&,
                                   bool)
{
    if (Interface_AllowActionFromLocalListControls(qint64(LocalAction::Navigate)))
        Local_Directory_Change(path, LB_Files_Local().get(), sender, NavigationHistory_Local.get());
}

void Dlg_Main::NavBar_Local_Home(cNavBar* sender)
{
    if (Interface_AllowActionFromLocalListControls(qint64(LocalAction::Navigate)))
        Local_Directory_Change(App().SpecialFolder_UserHome.NativePath(), LB_Files_Local().get(), sender,
                               NavigationHistory_Local.get());
}

void Dlg_Main::NavBar_Local_Back(cNavBar* sender)
{
    if (Interface_AllowActionFromLocalListControls(qint64(LocalAction::Navigate)))
        Local_Navigation_back(NavigationHistory_Local.get(), LB_Files_Local().get(), sender);
}

void Dlg_Main::NavBar_Local_Forward(cNavBar* sender)
{
    if (Interface_AllowActionFromLocalListControls(qint64(LocalAction::Navigate)))
        Local_Navigation_forward(NavigationHistory_Local.get(), LB_Files_Local().get(), sender);
}

void Dlg_Main::NavBar_Local_ActionMenu(cNavBar*)
{
    if (Interface_AllowActionFromLocalListControls(qint64(LocalAction::ActionMenu)))
        Interface_CM_Files_Local(true);
}

void Dlg_Main::NavBar_Local_HeadingButton(cNavBar*)
{
    // The places menu counts as navigation, not as an action menu. With task code 1 and the window
    // not idle it still opens, while the action button is refused.
    if (Interface_AllowActionFromLocalListControls(qint64(LocalAction::Navigate)))
        Interface_CM_Favorites_Local(true);
}

void Dlg_Main::NavBar_Local_HomeMenu(cNavBar*)
{
    // Only a sandboxed run has a home folder to choose.
    if (App().isSandBoxed)
        Interface_CM_Home_Local(true);
}

// Tries the saved folder first and falls back to the user's home folder when nothing is saved or
// the saved one cannot be used.
bool Dlg_Main::Local_Directory_Restore()
{
    const Main& app = App();
    const QString saved = app.Prefs_LocalPath;
    if (!saved.trimmed().isEmpty()) {
        const tw::FolderItem folder(saved);
        // Tested here because Local_Directory_Change returns true even for a path it does not take
        // over, so its result could not trigger the fallback to home.
        if (folder && folder.Exists() && folder.IsReadable())
            return Local_Directory_Change(saved, LB_Files_Local().get(), NavBar_Local().get(),
                                          NavigationHistory_Local.get());
    }
    return Local_Directory_Change(app.SpecialFolder_UserHome.NativePath(), LB_Files_Local().get(),
                                  NavBar_Local().get(), NavigationHistory_Local.get());
}

void Dlg_Main::Local_Directory_SetHomeFolderBookMark(const QString&)
{
    // Runs are never sandboxed here: the home folder needs no bookmark.
}
