// The local browser: the window's methods.

#include "mainwindow/layout/dlg_main.h"

// The parameters stay unnamed because the body reads none of them, and the list gains no row.
void Dlg_Main::Local_AddItemToList(const tw::FolderItem&, tw::ListBox*)
{
}

bool Dlg_Main::Local_Directory_Change(const QString&, tw::ListBox*, cNavBar*, cNavigationHistory*)
{
    // False tells the caller that no change of folder took place; the list, the bar and the
    // history it passed are left as they were.
    return false;
}

void Dlg_Main::Local_Directory_Load(const QString&, tw::ListBox*)
{
}

void Dlg_Main::Local_Navigation_back(cNavigationHistory*, tw::ListBox*, cNavBar*)
{
}

void Dlg_Main::Local_Navigation_forward(cNavigationHistory*, tw::ListBox*, cNavBar*)
{
}

void Dlg_Main::Local_UpdateItemCount()
{
}

void Dlg_Main::Local_UpdateNavBar(cNavBar*, const QString&)
{
}

void Dlg_Main::Local_UpdateNavigationHistory(const QString&, cNavBar*, cNavigationHistory*)
{
}

void Dlg_Main::Local_Navigation_AddToFavorites(tw::ListBox*)
{
}

void Dlg_Main::Local_File_Delete(tw::ListBox*)
{
}

void Dlg_Main::Local_File_Refresh(tw::ListBox*)
{
}

void Dlg_Main::Local_File_NewFolder(tw::ListBox*)
{
}

void Dlg_Main::Local_File_NewFile(tw::ListBox*)
{
}

void Dlg_Main::Local_File_Rename(tw::ListBox*, const tw::FolderItem&, const QString&, const QString&)
{
}

tw::Ref<tw::Picture> Dlg_Main::Local_File_GetIcon(const tw::FolderItem&, qint64)
{
    // An empty reference, which tests false, so a row builder that checks it before use falls back
    // to a default picture.
    return {};
}

void Dlg_Main::Local_File_Edit(tw::ListBox*)
{
}

void Dlg_Main::Local_File_Duplicate(tw::ListBox*)
{
}

void Dlg_Main::Local_File_MoveDraggedItems(const tw::FolderItem&)
{
}

void Dlg_Main::Local_File_Delete_ProcessDirectory(const tw::FolderItem&)
{
}

qint64 Dlg_Main::Local_File_DirectorySize(const tw::FolderItem&)
{
    // Empty braces make a qint64 zero, so a folder measures 0 here whatever it holds.
    return {};
}

void Dlg_Main::Local_File_RefreshKeepingSelection(tw::ListBox*)
{
}

void Dlg_Main::Local_File_DisplayFolderSize(tw::ListBox*, qint64)
{
}

void Dlg_Main::Local_File_Move(tw::ListBox*)
{
}

bool Dlg_Main::Interface_AllowActionFromLocalListControls(qint64)
{
    // Refuses whatever the action code is, so a handler that asks first goes no further.
    return false;
}

bool Dlg_Main::Local_Directory_Restore()
{
    // Reports that no folder was shown, neither a saved one nor the home folder.
    return false;
}
