#pragma once

#include "framework/core/folder_item.h"

#include <QString>

#include <functional>

namespace tw {
class WindowBase;
}
class MainWindowApi;

// The windows the application object opens but cannot know: filled by the
// composition root, by fakes in tests. An empty slot opens nothing.
struct WindowRegistry {
    // A new main window, hidden, its opening already run.
    std::function<MainWindowApi*()> MainWindow;
    // The single shared About and preferences windows.
    std::function<tw::WindowBase*()> Dlg_About_Instance;
    std::function<tw::WindowBase*()> Dlg_Prefs_Instance;
    // The single shared editor of the favourite local folders.
    std::function<tw::WindowBase*()> Dlg_EditFavorites_Instance;
    // A new version-history window: title, product code, from and to version.
    std::function<tw::WindowBase*(const QString&, const QString&, const QString&, const QString&)>
        Dlg_VersionHistory;
    // Starts an update check: product code, application name, asked for by the user.
    std::function<void(const QString&, const QString&, bool)> cVersionChecker;
    // A new editor window of a main window, constructed, not shown: the main
    // window, the item's name, its remote path, its local file and the
    // window's number.
    std::function<tw::WindowBase*(MainWindowApi*, const QString&, const QString&, const tw::FolderItem&, qint64)>
        Dlg_Edit;
    // A new information window about the remote selection of the main window
    // in the application object's ParentWindow, constructed, not shown: the
    // window's index in that main window's list.
    std::function<tw::WindowBase*(qint64)> Dlg_Info;
};

WindowRegistry& Windows();
