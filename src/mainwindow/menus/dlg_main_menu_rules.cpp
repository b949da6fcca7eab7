// Menu enabling, the analysis of a list's selection and the focused list.

#include "mainwindow/layout/dlg_main.h"

#include "common/texts/localized_texts.h"
#include "framework/core/guarded.h"
#include "framework/gui/menu_item.h"
#include "framework/gui/menu_router.h"
#include "framework/gui/toolbar.h"
#include "mainwindow/menus/menu_enabling.h"

#include <QItemSelectionModel>

#include <algorithm>
#include <utility>

namespace {

// The selected rows' spans, sorted and merged, so a selection of many rows
// is walked once in row order without asking the view about each row.
QList<std::pair<int, int>> menuRules_SelectedSpans(const tw::ListBox& list)
{
    // The ranges come in no promised order and may touch. (5,7), (0,2), (3,4) sort to (0,2),
    // (3,4), (5,7) and merge to the single span (0,7).
    QList<std::pair<int, int>> spans;
    const QItemSelection selection = list.selectionModel()->selection();
    spans.reserve(selection.size());
    for (const QItemSelectionRange& range : selection)
        spans.append({range.top(), range.bottom()});
    std::sort(spans.begin(), spans.end());
    QList<std::pair<int, int>> merged;
    for (const auto& span : spans) {
        // The + 1 joins spans that merely touch, and the max keeps the longer end when one span
        // lies inside another: (0,9) followed by (2,4) stays (0,9). Without the merge a row
        // covered twice would be counted twice.
        if (!merged.isEmpty() && span.first <= merged.last().second + 1)
            merged.last().second = std::max(merged.last().second, span.second);
        else
            merged.append(span);
    }
    return merged;
}

// A remote row's item; a row without one is a fault the run reports.
const FTP_DirectoryItem& menuRules_RemoteItem(const tw::ListBox& list, int row)
{
    // The returned reference does not keep the item alive once this local pointer is gone; the
    // row's cell tag does. Use it before the row can be changed or removed.
    const FTP_DirectoryItemPtr item = list.CellTagAs<FTP_DirectoryItemPtr>(row, 0);
    if (!item)
        throw tw::NilObjectException(QStringLiteral("remote row without its item"));
    return *item;
}

void menuRules_WriteButton(tw::ToolbarItem* button, ButtonWrite write)
{
    // MenuEnabling_Base leaves every button Unwritten, so the first of the two writes in an
    // enabling run does not touch these toolbar buttons.
    if (write == ButtonWrite::Unwritten)
        return;
    tw::Ref<tw::ToolbarItem>(button)->SetEnabled(write == ButtonWrite::On);
}

// A new shortcut rebuilds every window's keys: only a change is written.
void menuRules_Label(tw::MenuItem& item, const QString& text, const QString& shortcut)
{
    if (item.Text() != text)
        item.SetText(text);
    if (item.Shortcut() != shortcut)
        item.SetShortcut(shortcut);
}

} // namespace

// Answers from the control Interface_SetFocusedControl recorded. A control that is none of the
// four lists gives None, just as no control does, and the routing rule then sends the command
// nowhere.
FocusedList Dlg_Main::Interface_FocusedList() const
{
    const QObject* focused = FocusedControl.get();
    if (!focused)
        return FocusedList::None;
    if (focused == LB_Servers().get())
        return FocusedList::Servers;
    if (focused == LB_Files().get())
        return FocusedList::Files;
    if (focused == LB_History().get())
        return FocusedList::History;
    if (focused == LB_Files_Local().get())
        return FocusedList::FilesLocal;
    return FocusedList::None;
}

MenuPage Dlg_Main::Interface_Page() const
{
    // The cast relies on the values of MenuPage being the panel's page numbers: a Value() of 2 is
    // Remote. Reordering the panel's pages means changing the enumeration too.
    return MenuPage(PagePanel1()->Value());
}

// Leaves its answer in three Status_ members: the number of selected rows, whether a folder is
// among them, and the item's name when exactly one row is selected. For a list other than the two
// file lists only the count is filled in. Call it just before reading these members, since they
// describe the list analysed last.
void Dlg_Main::Interface_AnalyseFileSelection(tw::ListBox* list)
{
    // Cleared before anything is read, so an empty selection or an early return leaves no result
    // of an earlier list behind.
    Status_SelectedFilesCount = 0;
    Status_SelectionHasAFolder = false;
    Status_SelectedItemName.clear();
    const tw::Ref<tw::ListBox> analysed(list);
    const bool remote = list == LB_Files().get();
    const bool local = list == LB_Files_Local().get();
    const auto isFolder = [&](int row) {
        if (remote)
            return FTP_KindOf(menuRules_RemoteItem(*analysed, row)) == FTP_EntryKind::Folder;
        return analysed->CellTagAs<tw::FolderItem>(row, 0).IsFolder();
    };
    for (const auto& [top, bottom] : menuRules_SelectedSpans(*analysed)) {
        for (int row = top; row <= bottom; ++row) {
            ++Status_SelectedFilesCount;
            // The list test comes first, so the cell tags of other lists are never read as file
            // items.
            if ((remote || local) && isFolder(row))
                Status_SelectionHasAFolder = true;
        }
    }
    if (Status_SelectedFilesCount != 1 || !(remote || local))
        return;
    // With exactly one row selected, the first selected row is the one just counted.
    const int row = analysed->ListIndex();
    if (remote)
        Status_SelectedItemName = menuRules_RemoteItem(*analysed, row).Name;
    else
        Status_SelectedItemName = analysed->CellTagAs<tw::FolderItem>(row, 0).Name();
}

void Dlg_Main::Interface_SetFocusedControl(QObject* control)
{
    FocusedControl = control;
    // The enabling rules and the command route both depend on the focused list, so a change of
    // focus calls for a new enabling pass.
    tw::Router().RequestRefresh();
}

// Writes the menu state twice. The base state goes out first, then the selection is analysed and
// the full result is written over it. Should reading a row throw, the second write is not reached
// and the menus stay in the base state: all managed items off except Abort and Connect, which
// follow the toolbar.
void Dlg_Main::Interface_EnableMenuItems()
{
    if (!Status_EnableMenuItems)
        return;
    tw::Guarded(u"[Dlg_Main] Interface_EnableMenuItems (method)", [this] {
        Toolbar_Main& toolbar = *ToolbarMain();
        // The enableMenuItems member keeps its default of true, because the gate was already
        // tested above.
        MenuEnablingState state;
        state.idle = Status_Idle;
        state.showInvisibleFiles = Status_ShowInvisibleFiles;
        state.page = Interface_Page();
        state.focus = Interface_FocusedList();
        state.serverRowSelected = LB_Servers()->ListIndex() >= 0;
        state.localRowSelected = LB_Files_Local()->ListIndex() >= 0;
        const int firstRemoteRow = LB_Files()->ListIndex();
        state.remoteRowSelected = firstRemoteRow >= 0;
        // These three buttons are read, never written, by the run: Abort follows the abort button,
        // and the Connect item follows the other two.
        state.openButton = tw::Ref<tw::ToolbarItem>(toolbar.OpenButton)->Enabled();
        state.closeButton = tw::Ref<tw::ToolbarItem>(toolbar.CloseButton)->Enabled();
        state.abortButton = tw::Ref<tw::ToolbarItem>(toolbar.AbortButton)->Enabled();
        state.navBarBack = NavBar()->BackButtonEnabled();
        state.navBarForward = NavBar()->ForwardButtonEnabled();
        Interface_ApplyMenuEnabling(MenuEnabling_Base(state));

        if (state.focus == FocusedList::Files)
            Interface_AnalyseFileSelection(&*LB_Files());
        else if (state.focus == FocusedList::FilesLocal)
            Interface_AnalyseFileSelection(&*LB_Files_Local());
        // With another control focused this is still the value of the last analysis. That does no
        // harm, as the rules use it only when a file list has the focus and a selected row.
        state.selectionHasAFolder = Status_SelectionHasAFolder;
        // remoteRowSelected guards the call below: without it a row of -1 would be looked up and
        // throw for its missing item.
        if (state.page == MenuPage::Remote && state.focus == FocusedList::Files && state.remoteRowSelected)
            state.firstRemoteRowIsFolder = FTP_MayBeFolder(menuRules_RemoteItem(*LB_Files(), firstRemoteRow));
        Interface_ApplyMenuEnabling(MenuEnabling_Compute(state));
    });
}

void Dlg_Main::Interface_ApplyMenuEnabling(const MenuEnablingResult& result)
{
    if (!result.applies)
        return;
    // The index ties the two arrays together: entry 0 of the names is ItemNewMenu, and so is entry
    // 0 of the enabled flags.
    for (std::size_t i = 0; i < kMenuEnablingItemCount; ++i)
        tw::Ref<tw::MenuItem>(menuBarItem(kMenuEnablingItemNames[i]))->SetEnabled(result.enabled[i]);
    // ServerConnectMenu_Action tells connecting from disconnecting by this very text, so label and
    // command change together.
    switch (result.connect) {
    case ConnectLabel::Connect:
        menuRules_Label(*ServerConnectMenu(), GenericMenus::kConnectMenu(), QStringLiteral("Ctrl+K"));
        break;
    case ConnectLabel::Disconnect:
        menuRules_Label(*ServerConnectMenu(), GenericMenus::kDisconnectMenu(), QStringLiteral("Ctrl+U"));
        break;
    case ConnectLabel::Unchanged:
        break;
    }
    if (result.writeShowInvisibleMark)
        ServerShowInvisibleFiles()->SetChecked(result.showInvisibleMark);
    Toolbar_Main& toolbar = *ToolbarMain();
    menuRules_WriteButton(toolbar.DownloadButton, result.Button(MenuEnablingButton::Download));
    menuRules_WriteButton(toolbar.UploadButton, result.Button(MenuEnablingButton::Upload));
    menuRules_WriteButton(toolbar.EditButton, result.Button(MenuEnablingButton::Edit));
    menuRules_WriteButton(toolbar.DeleteButton, result.Button(MenuEnablingButton::Delete));
    menuRules_WriteButton(toolbar.GetInfoButton, result.Button(MenuEnablingButton::GetInfo));
}
