// The remote path bar, the path selector and the remote history.

#include "mainwindow/layout/dlg_main.h"

#include "framework/gui/menu_router.h"
#include "mainwindow/remote/c_navigation_history.h"
#include "mainwindow/remote/remote_path_levels.h"

#include <QSignalBlocker>

namespace {

// Keeps the path bar, the path selector and the back and forward buttons in step with the remote
// folder, and turns their events into FTP_ChangeDirectory calls. Bar and selector are both filled
// from Remote_PathLevels, with a label to show and a path to go to. The history hands out a place
// first, and the folder change follows. The bar's events that change the folder are ignored unless
// Status_Idle is set.
bool remoteNavigationSameText(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

void Dlg_Main::Interface_UpdateNavBar(const QString& path)
{
    const tw::Ref<cNavBar> bar = NavBar();
    bar->DeleteAllTabs();
    for (const RemotePathLevel& level : Remote_PathLevels(path))
        bar->AppendTab(level.label, level.path);
}

void Dlg_Main::Interface_UpdatePathSelector(const QString& path)
{
    const tw::Ref<tw::PopupMenu> selector = PopupMenu_PathSelector();
    // Refilling selects rows on the way (the first row added is selected);
    // those are not the user's choice and must not change the folder.
    const QSignalBlocker refilling(selector.get());
    selector->DeleteAllRows();
    for (const RemotePathLevel& level : Remote_PathLevels(path))
        selector->AddRow(level.label, level.path);
    // Done while the signals are still blocked, so selecting the last level starts no folder
    // change. An empty selector is left without a selection.
    if (selector->RowCount() > 0)
        selector->SetListIndex(selector->RowCount() - 1);
}

void Dlg_Main::Interface_UpdateNavigationHistory(const QString& path)
{
    const qint64 pointer = Status_NavigationHistory->AddPlace(path);
    const tw::Ref<cNavBar> bar = NavBar();
    // With three places, pointer 0 allows only forward, 1 allows both and 2 only back. A single
    // place allows neither.
    bar->EnableBackButton(pointer > 0);
    bar->EnableForwardButton(pointer < Status_NavigationHistory->Count() - 1);
    tw::Router().RequestRefresh();
}

void Dlg_Main::PopupMenu_PathSelector_SelectionChanged(tw::PopupMenu* sender, qint64)
{
    const int row = sender->ListIndex();
    if (row < 0)
        return;
    const QString path = sender->RowTag(row).toString();
    // Choosing the folder already shown, even in other case, sends nothing to the server.
    if (!remoteNavigationSameText(path, CurrentPath))
        FTP_ChangeDirectory(path, true);
}

void Dlg_Main::Navigation_back()
{
    const QString previous = Status_NavigationHistory->GetPrevious();
    // With no place before this one there is nowhere to go back to.
    if (!previous.isEmpty())
        FTP_ChangeDirectory(previous, true);
}

void Dlg_Main::Navigation_forward()
{
    // An empty text means there is no later place, so the folder stays as it is.
    const QString next = Status_NavigationHistory->GetNext();
    if (!next.isEmpty())
        FTP_ChangeDirectory(next, true);
}

void Dlg_Main::NavBar_Open(cNavBar* sender)
{
    sender->ShowHeadingButton(true, QString());
    sender->Move(0, 8);
}

void Dlg_Main::NavBar_Action(cNavBar*, qint64, const QString&, const QString& path, const QVariant&, bool)
{
    if (Status_Idle)
        FTP_ChangeDirectory(path, true);
}

void Dlg_Main::NavBar_Home(cNavBar* sender)
{
    if (!Status_Idle)
        return;
    FTP_ChangeDirectory(Status_HomeDirectory, true);
    sender->DeleteAllTabs();
}

void Dlg_Main::NavBar_Back(cNavBar*)
{
    // The idle test is here and not in Navigation_back, so another caller of that method has to
    // make it itself.
    if (Status_Idle)
        Navigation_back();
}

void Dlg_Main::NavBar_Forward(cNavBar*)
{
    if (Status_Idle)
        Navigation_forward();
}

void Dlg_Main::NavBar_HeadingButton(cNavBar*)
{
    Interface_CM_Favorites(true);
}

void Dlg_Main::NavBar_ActionMenu(cNavBar*)
{
    Interface_CM_Files(true);
}

void Dlg_Main::NavBar_Change(cNavBar*, qint64)
{
}
