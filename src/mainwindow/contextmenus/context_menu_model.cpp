/*
 * Builds the main window's pop-up menus as plain lists of entries, from state handed in by the
 * caller, without touching a window or a widget. Small helpers make items, separators and folder
 * entries; the ContextMenu_ functions string them together according to the selection, the current
 * path and the folders given. An entry carries its command and, for OpenFolder, its target, so the
 * text is there for display alone. Where a menu depends on the window being idle or enabled, that
 * flag is laid over the finished list as the last step.
 */
#include "mainwindow/contextmenus/context_menu_model.h"

#include "common/texts/localized_texts.h"
#include "startup/resources/resource_accessors.h"

#include <algorithm>

namespace {

ContextMenuEntry contextMenuItem(ContextCommand command, const QString& text, ContextMenuIcon icon)
{
    ContextMenuEntry entry;
    entry.command = command;
    entry.text = text;
    entry.icon = icon;
    return entry;
}

ContextMenuEntry contextMenuSeparator()
{
    return contextMenuItem(ContextCommand::Separator, QStringLiteral("-"), nullptr);
}

// Text and target are separate because they often differ: a favourite may be shown shortened while
// the target keeps the path to open.
ContextMenuEntry contextMenuFolder(const QString& text, ContextMenuIcon icon, const QString& target, bool checked)
{
    ContextMenuEntry entry = contextMenuItem(ContextCommand::OpenFolder, text, icon);
    entry.target = target;
    entry.checked = checked;
    return entry;
}

// Overwrites the flag of each entry, separators and entries taken from another model included. So
// it has to run after the last item is appended: one added later would keep the default, enabled,
// while the rest is greyed out.
ContextMenuModel contextMenuEnabled(ContextMenuModel model, bool enabled)
{
    for (ContextMenuEntry& entry : model)
        entry.enabled = enabled;
    return model;
}

QString contextMenuShowEditText()
{
    return kStandardButtons::kShowBtn() + u'/' + kStandardButtons::kEditAsBtn();
}

// The part both file lists end with, whatever is selected.
void contextMenuAppendFolderCommands(ContextMenuModel& model, bool hiddenFilesVisible)
{
    model << contextMenuItem(ContextCommand::NewFolder, kStandardButtons::kNewFolderBtn(), Icon_Menu_NewFolder)
          << contextMenuItem(ContextCommand::NewFile, kStandardButtons::kNewFileBtn(), Icon_Menu_NewFile)
          << contextMenuSeparator()
          << contextMenuItem(ContextCommand::AddToFavorites, kStandardButtons::kAddToFavoritesBtn(), Icon_Menu_Add)
          << contextMenuSeparator();
    // Made apart from the chain because it is a toggle: its check mark shows whether hidden files
    // are visible now.
    ContextMenuEntry invisible =
        contextMenuItem(ContextCommand::ShowInvisibleFiles, kMenus::kShowInvisibleFilesMenu(), Icon_Menu_ShowInvisible);
    invisible.checked = hiddenFilesVisible;
    model << invisible << contextMenuItem(ContextCommand::Refresh, kStandardButtons::kRefreshBtn(), Icon_Menu_Refresh);
}

// Ends with a separator because the folder commands follow directly in both file lists; the
// callers add none between the two groups.
void contextMenuAppendItemCommands(ContextMenuModel& model)
{
    model << contextMenuItem(ContextCommand::Duplicate, kStandardButtons::kDuplicateBtn(), Icon_Menu_Duplicate)
          << contextMenuItem(ContextCommand::Move, Multilingua::kMoveAsBtn(), Icon_Menu_Move)
          << contextMenuItem(ContextCommand::Delete, GenericMenus::kGenericDeleteMenu(), Icon_Menu_Remove)
          << contextMenuSeparator();
}

// Used for the remote paths, where a difference in case alone still counts as the same folder. The
// local menus compare paths exactly.
bool contextMenuSameText(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Tells whether path is root or lies below it, by whole folder names: "/mnt/data" holds
// "/mnt/data/x" but not "/mnt/database", because a "/" must follow the root's name. One trailing
// "/" of the root is ignored, so "/mnt/data/" holds "/mnt/data" too.
bool contextMenuVolumeHolds(const QString& root, const QString& path)
{
    // The root needs its own case: with its "/" chopped the base would be empty, and "/" itself
    // would match just by way of the second test.
    if (root == u"/")
        return path.startsWith(u'/');
    const QString base = root.endsWith(u'/') ? root.chopped(1) : root;
    return path == base || path.startsWith(base + u'/');
}

bool contextMenuOfferedVolume(const LocalVolumeInfo& volume)
{
    if (!volume.valid || !volume.ready || !volume.readable || volume.displayName.isEmpty())
        return false;
    const QString& root = volume.rootPath;
    if (root == u"/")
        return true;
    // The trailing "/" asks for something mounted below these folders: "/media/usb" passes, "/mnt"
    // itself does not, nor does "/boot/efi". A volume without a display name has already been
    // turned away, as its item would have no text.
    for (const QStringView under : {u"/media/", u"/run/media/", u"/mnt/"}) {
        if (root.startsWith(under))
            return true;
    }
    return false;
}

} // namespace

// Without a selected row there is no server for the other commands to act on, so creating one is
// all that is offered. No enabled flag is applied here: the entries keep their default, enabled.
ContextMenuModel ContextMenu_Servers(bool rowSelected)
{
    if (!rowSelected)
        return {contextMenuItem(ContextCommand::NewServer, kMenus::kFileNewServerAsMenu(), Icon_Menu_Add)};
    return {contextMenuItem(ContextCommand::Connect, GenericMenus::kConnectMenu(), Icon_Menu_Server),
            contextMenuSeparator(),
            contextMenuItem(ContextCommand::NewServer, kMenus::kFileNewServerAsMenu(), Icon_Menu_Add),
            contextMenuItem(ContextCommand::Duplicate, GenericMenus::kGenericDuplicateMenu(), Icon_Menu_Duplicate),
            contextMenuSeparator(),
            contextMenuItem(ContextCommand::Rename, kStandardButtons::kRenameAsBtn(), Icon_Menu_Rename),
            contextMenuItem(ContextCommand::Settings, SpecificMenus::kSettingsMenu(), Icon_Menu_Prefs),
            contextMenuSeparator(),
            contextMenuItem(ContextCommand::Delete, GenericMenus::kGenericDeleteMenu(), Icon_Menu_Remove)};
}

// The selection decides the upper part, the folder commands always follow. Two files give
// Download, GetInfo, ShowEdit, Duplicate, Move and Delete; CopyURL, OpenInBrowser and Rename need
// exactly one item. With nothing selected the menu starts at NewFolder.
ContextMenuModel ContextMenu_Files(const FilesMenuState& state)
{
    ContextMenuModel model;
    const qint64 n = state.selectedCount;
    if (n >= 1) {
        model << contextMenuItem(ContextCommand::Download, kStandardButtons::kDownloadBtn(), Icon_Menu_Import_2)
              << contextMenuSeparator()
              << contextMenuItem(ContextCommand::GetInfo, kStandardButtons::kGetInfoBtn(), Icon_Menu_GetInfo);
        if (n == 1)
            model << contextMenuItem(ContextCommand::CopyURL, kMenus::kCopyURLMenu(), Icon_Menu_Clipboard);
        // This looks at the first selected item alone, while ShowEdit below is dropped as soon as
        // a folder is anywhere in the selection. A file followed by a folder therefore gets
        // neither.
        if (state.firstSelectedIsFolder)
            model << contextMenuItem(ContextCommand::CalculateSize, Multilingua::kCalculateSizeBtn(),
                                     Icon_Menu_Compute);
        model << contextMenuSeparator();
        if (!state.selectionHasAFolder)
            model << contextMenuItem(ContextCommand::ShowEdit, contextMenuShowEditText(), Icon_Menu_Edit2);
        if (n == 1 && !state.selectionHasAFolder)
            model << contextMenuItem(ContextCommand::OpenInBrowser, GenericMenus::kOpenInBrowserMenu(),
                                     Icon_Menu_OpenInBrowser);
        if (n == 1)
            model << contextMenuItem(ContextCommand::Rename, kStandardButtons::kRenameAsBtn(), Icon_Menu_Rename);
        contextMenuAppendItemCommands(model);
    }
    contextMenuAppendFolderCommands(model, state.hiddenFilesVisible);
    return contextMenuEnabled(model, state.idle);
}

ContextMenuModel ContextMenu_FilesLocal(const FilesMenuState& state)
{
    ContextMenuModel model;
    const qint64 n = state.selectedCount;
    if (n >= 1) {
        model << contextMenuItem(ContextCommand::Upload, kStandardButtons::kUploadBtn(), Icon_Menu_Export_2)
              << contextMenuSeparator();
        // Calculate Size brings its own separator, so that a selection starting with a file does
        // not show two separators in a row after Upload.
        if (state.firstSelectedIsFolder)
            model << contextMenuItem(ContextCommand::CalculateSize, Multilingua::kCalculateSizeBtn(),
                                     Icon_Menu_Compute)
                  << contextMenuSeparator();
        if (!state.selectionHasAFolder)
            model << contextMenuItem(ContextCommand::ShowEdit, contextMenuShowEditText(), Icon_Menu_Edit2);
        if (n == 1)
            model << contextMenuItem(ContextCommand::Rename, kStandardButtons::kRenameAsBtn(), Icon_Menu_Rename);
        contextMenuAppendItemCommands(model);
    }
    contextMenuAppendFolderCommands(model, state.hiddenFilesVisible);
    return contextMenuEnabled(model, state.idle);
}

// Favourites are shown relative to removedFromPath and opened relative to the login's home. With
// removedFromPath "/var/www" and home "/web", the entry "/var/www/img" is labelled "/img" and
// opens "/web/img". The home item comes first, even when there are no favourites.
ContextMenuModel ContextMenu_Favorites(const FavoritesMenuState& state)
{
    const QString& home = state.homeDirectory;
    // A blank home still needs somewhere to go, so its target becomes "/". The check mark beside
    // it compares with the home as given, not with this replacement.
    const QString homeTarget = home.trimmed().isEmpty() ? QStringLiteral("/") : home;
    ContextMenuModel model;
    model << contextMenuFolder(Multilingua::kHomeDirectory(), Icon_Menu_Home, homeTarget,
                               contextMenuSameText(state.currentPath, home))
          << contextMenuSeparator();
    for (const QString& entry : state.paths) {
        QString label = entry;
        if (!state.removedFromPath.isEmpty() && entry.startsWith(state.removedFromPath, Qt::CaseInsensitive)) {
            label = entry.mid(state.removedFromPath.size());
            // The entry was the removed path itself. It gets the label "/", which the target step
            // below turns into the home folder.
            if (label.isEmpty())
                label = QStringLiteral("/");
        }
        QString target;
        if (label == u"/")
            target = homeTarget;
        else if (home.endsWith(u'/') || label.startsWith(u'/'))
            target = home + label;
        else
            target = home + u'/' + label;
        // The label may come with or without a leading "/", so both ways of joining it to the home
        // are tried: for home "/web" and label "img" it is the second, "/web/img", that can match.
        const bool checked = contextMenuSameText(state.currentPath, home + label)
                             || contextMenuSameText(state.currentPath, home + u'/' + label);
        model << contextMenuFolder(label, Icon_Menu_Folder, target, checked);
    }
    if (!state.paths.isEmpty())
        model << contextMenuSeparator();
    model << contextMenuItem(ContextCommand::AddToFavorites, kStandardButtons::kAddToFavoritesBtn(), Icon_Menu_Add);
    return contextMenuEnabled(model, state.idle);
}

ContextMenuModel ContextMenu_Server()
{
    return {contextMenuItem(ContextCommand::Clear, kStandardButtons::kClearBtn(), Icon_Menu_Clear)};
}

// Keeps the order of volumes and checks at most one of them. A current folder on a volume that is
// not offered counts for the nearest offered one above it: with "/" in the list, "/boot/efi"
// checks "/".
ContextMenuModel ContextMenu_LocalVolumes(const QList<LocalVolumeInfo>& volumes, const QString& currentPath)
{
    ContextMenuModel model;
    qsizetype holder = -1;
    qsizetype holderLength = -1;
    for (const LocalVolumeInfo& volume : volumes) {
        if (!contextMenuOfferedVolume(volume))
            continue;
        // The longest root that holds the path wins: for "/mnt/data/x", "/" has length 1 and
        // "/mnt/data" 9, so the latter is checked in whatever order they come. Of two equally long
        // roots the first stays. Starting at -1 lets any root beat the initial value.
        if (contextMenuVolumeHolds(volume.rootPath, currentPath) && volume.rootPath.size() > holderLength) {
            // The index is that of the entry about to be appended, not the place in volumes, since
            // skipped volumes have no entry. It must be taken before the append below.
            holder = model.size();
            holderLength = volume.rootPath.size();
        }
        model << contextMenuFolder(volume.displayName, Icon_Menu_Harddisk, volume.rootPath, false);
    }
    // The current folder lies on the volume mounted deepest above it.
    if (holder >= 0)
        model[holder].checked = true;
    return model;
}

QString ContextMenu_LocalFavoriteLabel(const QString& path, const QString& home)
{
    QString label = path;
    const QString base = home.endsWith(u'/') ? home.chopped(1) : home;
    // With home "/home/user", "/home/user/docs/" becomes "~/docs/" and then "~/docs", while
    // "/home/user2" stays as it is. A home of "/" or an empty one leaves base empty, and nothing
    // is shortened; otherwise every absolute path would get a "~".
    if (!base.isEmpty() && (path == base || path.startsWith(base + u'/')))
        label = u'~' + path.mid(base.size());
    // The length test keeps the root's "/" from being cut to an empty label.
    if (label.size() > 1 && label.endsWith(u'/'))
        label.chop(1);
    return label;
}

// Up to four groups: special folders, volumes, favourites and the two commands. A group that is
// empty leaves out its separator as well. Several items can be checked at once, such as the home
// folder and the volume it lies on, because each group marks the current path for itself.
ContextMenuModel ContextMenu_FavoritesLocal(const PlacesMenuState& state)
{
    const QString& current = state.currentPath;
    ContextMenuModel model;
    const auto place = [&](const QString& label, ContextMenuIcon icon, const QString& path) {
        if (!path.isEmpty())
            model << contextMenuFolder(label, icon, path, path == current);
    };
    place(Multilingua::kHomeDirectory(), Icon_Menu_Home, state.home);
    place(Multilingua::kDesktop(), Icon_Menu_Desktop, state.desktop);
    place(GenericStrings::kDocuments(), Icon_Menu_DocumentsFolder, state.documents);
    place(Multilingua::kDownloads(), Icon_Menu_Downloads, state.downloads);
    if (!model.isEmpty())
        model << contextMenuSeparator();
    // The volume entries arrive with their check marks already set, which are kept; their enabled
    // flags are replaced at the end by this menu's.
    if (!state.volumes.isEmpty())
        model << state.volumes << contextMenuSeparator();
    for (const QString& favorite : state.favorites)
        model << contextMenuFolder(ContextMenu_LocalFavoriteLabel(favorite, state.home), Icon_Menu_Folder, favorite,
                                   favorite == current);
    if (!state.favorites.isEmpty())
        model << contextMenuSeparator();
    model << contextMenuItem(ContextCommand::EditFavorites, kStandardButtons::kEditAsBtn(), Icon_Menu_Edit2)
          << contextMenuItem(ContextCommand::AddToFavorites, kStandardButtons::kAddToFavoritesBtn(), Icon_Menu_Add);
    return contextMenuEnabled(model, state.enabled);
}

ContextMenuModel ContextMenu_HomeLocal()
{
    return {contextMenuItem(ContextCommand::SelectHome, kStandardButtons::kSelectAsBtn(), Icon_Menu_Folder)};
}

