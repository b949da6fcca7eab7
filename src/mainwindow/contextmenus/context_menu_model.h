#pragma once

#include "framework/core/ref.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace tw {
class Picture;
}

// What a pop-up item does when chosen. Separators do nothing.
enum class ContextCommand {
    Separator,
    Connect,
    NewServer,
    Duplicate,
    Rename,
    Settings,
    Delete,
    Download,
    Upload,
    GetInfo,
    CopyURL,
    CalculateSize,
    ShowEdit,
    OpenInBrowser,
    Move,
    NewFolder,
    NewFile,
    AddToFavorites,
    ShowInvisibleFiles,
    Refresh,
    // Changes to the entry's target folder: home, a place, a volume, a favourite.
    OpenFolder,
    EditFavorites,
    Clear,
    SelectHome,
};

using ContextMenuIcon = tw::Ref<tw::Picture> (*)();

// One item of a pop-up menu as the window shows it; the choice is known by
// the item, so a folder labelled like a command still opens that folder.
struct ContextMenuEntry {
    ContextCommand command = ContextCommand::Separator;
    QString text;
    ContextMenuIcon icon = nullptr;
    // The folder that OpenFolder goes to.
    QString target;
    bool checked = false;
    bool enabled = true;

    bool IsSeparator() const { return command == ContextCommand::Separator; }
};

using ContextMenuModel = QList<ContextMenuEntry>;

// The server list's menu.
ContextMenuModel ContextMenu_Servers(bool rowSelected);

// What a file list's menu is built from: its selection and the window's state.
struct FilesMenuState {
    qint64 selectedCount = 0;
    bool firstSelectedIsFolder = false;
    bool selectionHasAFolder = false;
    bool idle = true;
    bool hiddenFilesVisible = false;
};

ContextMenuModel ContextMenu_Files(const FilesMenuState& state);
ContextMenuModel ContextMenu_FilesLocal(const FilesMenuState& state);

// The remote path bar's favourites: the login's home, the current folder and
// the connected server's favourites, already in the order shown.
struct FavoritesMenuState {
    QString currentPath;
    QString homeDirectory;
    QString removedFromPath;
    QStringList paths;
    bool idle = true;
};

ContextMenuModel ContextMenu_Favorites(const FavoritesMenuState& state);

// The settings path bar's menu.
ContextMenuModel ContextMenu_Server();

// A mounted file system as the places menu sees it.
struct LocalVolumeInfo {
    QString rootPath;
    QString displayName;
    bool valid = false;
    bool ready = false;
    bool readable = false;
};

// The volumes worth offering: valid, ready and readable, either the root file
// system or mounted under /media, /run/media or /mnt; each opens its root.
ContextMenuModel ContextMenu_LocalVolumes(const QList<LocalVolumeInfo>& volumes, const QString& currentPath);

// A favourite local folder as the menu labels it: "~" for the home folder when
// the path is it or lies inside it, and no trailing "/" unless it is the root.
QString ContextMenu_LocalFavoriteLabel(const QString& path, const QString& home);

// A special folder that is not there is empty: the menu leaves it out.
struct PlacesMenuState {
    QString home;
    QString desktop;
    QString documents;
    QString downloads;
    QString currentPath;
    // The volume items, from ContextMenu_LocalVolumes.
    ContextMenuModel volumes;
    // Already sorted.
    QStringList favorites;
    bool enabled = true;
};

ContextMenuModel ContextMenu_FavoritesLocal(const PlacesMenuState& state);

// The local home tab's menu of a sandboxed run.
ContextMenuModel ContextMenu_HomeLocal();

