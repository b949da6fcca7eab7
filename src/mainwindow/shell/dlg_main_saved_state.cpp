// The window's geometry, splitter and list settings kept in the preferences.

#include "mainwindow/layout/dlg_main.h"

#include "app/main.h"

namespace {

// One list's three settings in the application object.
struct SavedListSettings {
    // References into the application object, so the same three fields serve saving and restoring,
    // and a write through them changes the preference itself.
    QString& columnWidths;
    qint64& sortColumn;
    qint64& sortDirection;
};

void savedState_Save(const tw::ListBox& list, const SavedListSettings& settings)
{
    settings.columnWidths = list.ColumnWidths();
    const int column = list.SortingColumn();
    settings.sortColumn = column;
    // With no sorting column, -1, there is no direction to read, and the one saved earlier stays.
    if (column != -1 && column < list.ColumnCount())
        settings.sortDirection = list.ColumnSortDirectionAt(column);
}

// The saved direction is set directly, then the column made the sorting one.
void savedState_Restore(tw::ListBox& list, const SavedListSettings& settings)
{
    // Empty means no widths were saved; the list then keeps those it has.
    if (!settings.columnWidths.isEmpty())
        list.SetColumnWidths(settings.columnWidths);
    const qint64 column = settings.sortColumn;
    // A saved column is used only if the list has it: 5 in a list of four columns changes nothing,
    // while -1 turns sorting off.
    if (column >= 0 && column < list.ColumnCount()) {
        const qint64 direction = settings.sortDirection;
        // A direction outside -1 to 1 is passed over, but the column still becomes the sorting
        // one, with the direction it already had.
        if (direction >= -1 && direction <= 1)
            list.SetColumnSortDirectionAt(int(column), int(direction));
        list.SetSortingColumn(int(column));
    } else if (column == -1) {
        list.SetSortingColumn(-1);
    }
}

SavedListSettings savedState_ServerList(Main& app)
{
    return {app.Prefs_ServerListColumnWidth, app.Prefs_ServerListSortColumn, app.Prefs_ServerListSortDirection};
}

SavedListSettings savedState_FileList(Main& app)
{
    return {app.Prefs_FileListColumnWidth, app.Prefs_FileListSortColumn, app.Prefs_FileListSortDirection};
}

SavedListSettings savedState_LocalList(Main& app)
{
    return {app.Prefs_FileLocalListColumnWidth, app.Prefs_FileLocalListSortColumn,
            app.Prefs_FileLocalListSortDirection};
}

constexpr qint64 kSavedStateSmallestSplitter = 400;

} // namespace

void Dlg_Main::Interface_SaveState()
{
    Main& app = App();
    const QRect bounds = Bounds();
    app.Prefs_Window_Left = bounds.left();
    app.Prefs_Window_Top = bounds.top();
    app.Prefs_Window_Height = bounds.height();
    app.Prefs_Window_Width = bounds.width();
    app.Prefs_FullScreen = FullScreen() ? 1 : 0;
    app.Prefs_HorizontalSplitter = WS_Horizontal()->Left();
    savedState_Save(*LB_Servers(), savedState_ServerList(app));
    savedState_Save(*LB_Files(), savedState_FileList(app));
    savedState_Save(*LB_Files_Local(), savedState_LocalList(app));
    app.Prefs_LocalPath = Status_CurrentPath_Local;
}

void Dlg_Main::Interface_RestoreState()
{
    Main& app = App();
    // The raised value is written back to the preference: a saved 250 becomes 400 there as well as
    // on screen. There is no upper limit here.
    if (app.Prefs_HorizontalSplitter < kSavedStateSmallestSplitter)
        app.Prefs_HorizontalSplitter = kSavedStateSmallestSplitter;
    WS_Horizontal()->SetLeft(int(app.Prefs_HorizontalSplitter));
    // Runs after the splitter is placed, so the layout is worked out from its restored position.
    Interface_Resize();
    savedState_Restore(*LB_Servers(), savedState_ServerList(app));
    savedState_Restore(*LB_Files(), savedState_FileList(app));
    savedState_Restore(*LB_Files_Local(), savedState_LocalList(app));
    // Only the server list is sorted here; the remote list is sorted when a listing completes.
    if (LB_Servers()->SortingColumn() != -1)
        LB_Servers()->Sort();
}
