// The local path bar's places menu: the usual folders, the volumes and the
// favourite local folders.

#include "mainwindow/layout/dlg_main.h"

#include "app/main.h"
#include "app/window_registry.h"
#include "common/favorites_order.h"
#include "framework/core/guarded.h"
#include "mainwindow/contextmenus/context_menu_popup.h"

#include <QFileInfo>
#include <QStandardPaths>
#include <QStorageInfo>

namespace {

// Offers places in the local file system as a menu and acts on the one picked. The two helpers
// read the file system into plain values, the method adds the application's preferences and the
// window's local path, and the finished state goes to the menu model. The menu is then shown
// against a snapshot taken first, and the chosen command edits the favourites, adds to them or
// changes the local folder.
QList<LocalVolumeInfo> cmPlacesMountedVolumes()
{
    QList<LocalVolumeInfo> volumes;
    for (const QStorageInfo& storage : QStorageInfo::mountedVolumes()) {
        LocalVolumeInfo volume;
        volume.rootPath = storage.rootPath();
        volume.displayName = storage.displayName();
        volume.valid = storage.isValid();
        volume.ready = storage.isReady();
        // QStorageInfo tells whether a volume is mounted and ready, not whether this user may read
        // it, so the root folder itself is asked.
        volume.readable = QFileInfo(volume.rootPath).isReadable();
        volumes << volume;
    }
    return volumes;
}

// The folder when it is there; a home without a desktop or a downloads folder
// offers none, as choosing one could open nothing.
QString cmPlacesExisting(const QString& path)
{
    // A missing path and a plain file both give an empty string; a link to a folder passes, as
    // QFileInfo follows it.
    return !path.isEmpty() && QFileInfo(path).isDir() ? path : QString();
}

} // namespace

void Dlg_Main::Interface_CM_Favorites_Local(bool atButton)
{
    tw::Guarded(u"[Dlg_Main] Interface_CM_Favorites_Local (method)", [&] {
        const ContextMenuSnapshot snapshot(*this, ContextMenuSnapshot::Scope::Local);
        Main& app = App();
        PlacesMenuState state;
        state.home = cmPlacesExisting(app.SpecialFolder_UserHome.NativePath());
        state.desktop = cmPlacesExisting(app.SpecialFolder_Desktop.NativePath());
        state.documents = cmPlacesExisting(app.SpecialFolder_Documents.NativePath());
        state.downloads = cmPlacesExisting(QStandardPaths::writableLocation(QStandardPaths::DownloadLocation));
        state.currentPath = Status_CurrentPath_Local;
        state.volumes = ContextMenu_LocalVolumes(cmPlacesMountedVolumes(), Status_CurrentPath_Local);
        // Sorted before the copy below is taken, so that the menu shows the sorted order.
        ContextMenu_SortFavorites(app.Prefs_FileLocalListFavorites);
        state.favorites = app.Prefs_FileLocalListFavorites;
        state.enabled = Interface_AllowActionFromLocalListControls(1);

        const std::optional<ContextMenuEntry> chosen =
            ContextMenu_Choose(ContextMenu_FavoritesLocal(state), atButton, snapshot);
        if (!chosen)
            return;
        switch (chosen->command) {
        case ContextCommand::EditFavorites:
            app.ParentWindow = this;
            // Two things may be absent, the registered function and the window it returns; in
            // either case the command ends without showing anything.
            if (const auto& editor = Windows().Dlg_EditFavorites_Instance) {
                if (tw::WindowBase* window = editor())
                    window->Show();
            }
            return;
        case ContextCommand::AddToFavorites:
            Local_Navigation_AddToFavorites(LB_Files_Local().get());
            return;
        case ContextCommand::OpenFolder:
            // The bool that comes back is dropped: nothing here reacts to how the change went.
            Local_Directory_Change(chosen->target, LB_Files_Local().get(), NavBar_Local().get(),
                                   NavigationHistory_Local.get());
            return;
        default:
            return;
        }
    });
}
