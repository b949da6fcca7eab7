/*
 * Describes the whole menu bar as eight tables and has menu_rows::buildMenu turn each into one
 * menu. A row gives the item's name, its level, its kind, its text, its shortcut and its
 * AutoEnabled value. Row order matters: a top row opens the menu, item rows go into it, and entry
 * rows go into the submenu row last seen. Names are the keys by which parents and the accessors in
 * menu_accessors.cpp find items, so no name occurs twice across the tables.
 */
#include "app/menu.h"

#include "app/menu_rows.h"
#include "common/texts/localized_texts.h"

using menu_rows::buildMenu;
using menu_rows::kEntry;
using menu_rows::kItem;
using menu_rows::kPlain;
using menu_rows::kSeparator;
using menu_rows::kSub;
using menu_rows::kTop;

// Each call appends one top-level menu, so the order of the calls is the order of the menus from
// File to Help. An error in one table leaves the constructor, so a bar with only some of its menus
// is never handed out.
Menu::Menu()
{
    Untitled0();
    Untitled1();
    Untitled2();
    Untitled3();
    Untitled4();
    Untitled5();
    Untitled6();
    Untitled7();
}

// Builds the File menu. The three entry rows go into Open Recent and all start out visible;
// Main::Event_MenuBarSelected later shows either the "none" line alone or the separator and the
// clear command, depending on whether there are recent locations.
void Menu::Untitled0()
{
    // The clear row needs Kind::Recent and exactly this text constant: RecentLocationsClearMenu()
    // asks for a cRecentMenuItem, and cRecentMenuItem knows the clear command by comparing its
    // text with kClearRecentMenu. The quit row needs Kind::Quit, since a plain item would not call
    // Application::Quit.
    buildMenu(*this, {
        {u"FileMenu", kTop, kPlain, &StandardMenus::kFileMenu, u"", false},
        {u"FileNew", kItem, kPlain, &StandardMenus::kFileNewMenu, u"Ctrl+N", false},
        {u"FileClose", kItem, kPlain, &StandardMenus::kFileCloseMenu, u"Ctrl+W", true},
        {u"UntitledItem3", kItem, kPlain, kSeparator, u"", true},
        {u"FileSave", kItem, kPlain, &StandardMenus::kFileSaveMenu, u"Ctrl+S", false},
        {u"FileSaveAs", kItem, kPlain, &StandardMenus::kFileSaveasMenu, u"Ctrl+Shift+S", false},
        {u"UntitledItem1", kItem, kPlain, kSeparator, u"", true},
        {u"FileMenuRecentLocations", kSub, kPlain, &StandardMenus::kFileOpenRecentMenu, u"", false},
        {u"RecentLocationNoneMenu", kEntry, kPlain, &GenericMenus::kNoneItem, u"", false},
        {u"RecentLocationsSeparator", kEntry, kPlain, kSeparator, u"", false},
        {u"RecentLocationsClearMenu", kEntry, menu_rows::Kind::Recent, &GenericMenus::kClearRecentMenu, u"", false},
        {u"UntitledSeparator13", kItem, kPlain, kSeparator, u"", true},
        {u"FilePageSetup", kItem, kPlain, &StandardMenus::kFilePageSetupMenu, u"", true},
        {u"FilePrint", kItem, kPlain, &StandardMenus::kFilePrintMenu, u"Ctrl+P", false},
        {u"UntitledSeparator12", kItem, kPlain, kSeparator, u"", true},
        {u"FileQuit", kItem, menu_rows::Kind::Quit, &StandardMenus::kFileQuitMenu, u"Ctrl+Q", true},
    });
}

// Builds the Edit menu. The five entry rows after EditFindMenu form the Find submenu, and
// EditPreferences, being an item row again, lands back in Edit itself. An entry row placed before
// EditFindMenu would find no submenu and end the build with an exception.
void Menu::Untitled1()
{
    buildMenu(*this, {
        {u"EditMenu", kTop, kPlain, &StandardMenus::kEditMenu, u"", false},
        {u"EditUndo", kItem, kPlain, &StandardMenus::kEditUndoMenu, u"Ctrl+Z", false},
        {u"EditRedo", kItem, kPlain, &StandardMenus::kEditRedoMenu, u"Ctrl+Shift+Z", false},
        {u"UntitledMenu1", kItem, kPlain, kSeparator, u"", false},
        {u"EditCut", kItem, kPlain, &StandardMenus::kEditCutMenu, u"Ctrl+X", false},
        {u"EditCopy", kItem, kPlain, &StandardMenus::kEditCopyMenu, u"Ctrl+C", false},
        {u"EditPaste", kItem, kPlain, &StandardMenus::kEditPasteMenu, u"Ctrl+V", false},
        {u"EditClear", kItem, kPlain, &StandardMenus::kEditClearMenu, u"", false},
        {u"UntitledSeparator", kItem, kPlain, kSeparator, u"", true},
        {u"EditSelectAllMenu", kItem, kPlain, &StandardMenus::kEditSelectAllMenu, u"Ctrl+A", true},
        {u"EditSelectNoneMenu", kItem, kPlain, &StandardMenus::kEditSelectNoneMenu, u"Ctrl+Shift+A", true},
        {u"UntitledItem2", kItem, kPlain, kSeparator, u"", true},
        {u"EditFindMenu", kSub, kPlain, &StandardMenus::kEditFindMenu, u"", true},
        {u"EditFindAsMenu", kEntry, kPlain, &StandardMenus::kEditFindSubMenu, u"Ctrl+F", false},
        {u"EditFindNextMenu", kEntry, kPlain, &StandardMenus::kEditFindNextMenu, u"Ctrl+G", false},
        {u"EditFindPreviousMenu", kEntry, kPlain, &StandardMenus::kEditFindPreviousMenu, u"Ctrl+Shift+G", false},
        {u"EditUseSelectionForFindMenu", kEntry, kPlain, &StandardMenus::kEditFindUseSelectionForFindMenu, u"Ctrl+E",
         false},
        {u"EditJumpToSelectionMenu", kEntry, kPlain, &StandardMenus::kEditFindJumpToSelectionMenu, u"Ctrl+J", false},
        {u"EditPreferences", kItem, kPlain, &StandardMenus::kEditPreferencesMenu, u"", false},
    });
}

// Builds the Server menu, all of it at one level. Its New, Duplicate, Delete and Rename rows use
// the same text constants as the rows in the Item menu, so a changed wording shows in both places
// while the names keep the items apart.
void Menu::Untitled2()
{
    buildMenu(*this, {
        {u"ServerMenu", kTop, kPlain, &Multilingua::kServer, u"", true},
        {u"ServerNewMenu", kItem, kPlain, &SpecificMenus::kFileNewAsMenu, u"Ctrl+Shift+N", false},
        {u"UntitledSeparator11", kItem, kPlain, kSeparator, u"", true},
        {u"ServerDuplicateMenu", kItem, kPlain, &GenericMenus::kGenericDuplicateMenu, u"Ctrl+D", false},
        {u"ServerDeleteMenu", kItem, kPlain, &GenericMenus::kGenericDeleteMenu, u"Ctrl+backspace", false},
        {u"ServerRenameMenu", kItem, kPlain, &kStandardButtons::kRenameAsBtn, u"", false},
        {u"UntitledSeparator1", kItem, kPlain, kSeparator, u"", true},
        {u"ServerSettingsMenu", kItem, kPlain, &SpecificMenus::kFileServerSettingsMenu, u"Ctrl+Shift+S", false},
        {u"ServerConnectionLogMenu", kItem, kPlain, &kMenus::kConnectionLogMenu, u"Ctrl+L", true},
        {u"UntitledSeparator2", kItem, kPlain, kSeparator, u"", true},
        {u"ServerShowInvisibleFiles", kItem, kPlain, &kMenus::kShowInvisibleFilesMenu, u"Ctrl+Y", false},
        {u"ServerSendFTPCommandMenu", kItem, kPlain, &kMenus::kSendFTPCommand, u"", false},
        {u"UntitledSeparator0", kItem, kPlain, kSeparator, u"", true},
        {u"ServerConnectMenu", kItem, kPlain, &GenericMenus::kConnectMenu, u"Ctrl+K", true},
    });
}

// Builds the Directory menu from item rows only. A separator row has no text and takes no
// shortcut, but it still needs a name of its own, as every row becomes a named item.
void Menu::Untitled3()
{
    buildMenu(*this, {
        {u"DirectoryMenu", kTop, kPlain, &Multilingua::kDirectory, u"", true},
        {u"DirectoryNewMenu", kItem, kPlain, &SpecificMenus::kFileNewAsMenu, u"Ctrl+Shift+N", false},
        {u"UntitledSeparator9", kItem, kPlain, kSeparator, u"", true},
        {u"DirectoryHomeDirectoryMenu", kItem, kPlain, &Multilingua::kHomeDirectory, u"Ctrl+H", false},
        {u"DirectoryBackMenu", kItem, kPlain, &kStandardButtons::kBackBtn, u"Ctrl+[", true},
        {u"DirectoryForwardMenu", kItem, kPlain, &kStandardButtons::kForwardBtn, u"Ctrl+]", true},
        {u"UntitledSeparator6", kItem, kPlain, kSeparator, u"", true},
        {u"DirectoryAddToFavoritesMenu", kItem, kPlain, &kStandardButtons::kAddToFavoritesBtn, u"Ctrl+Shift+F", false},
        {u"DirectoryCalculateSizeMenu", kItem, kPlain, &Multilingua::kCalculateSizeBtn, u"", false},
        {u"UntitledSeparator7", kItem, kPlain, kSeparator, u"", true},
        {u"DirectoryRefreshMenu", kItem, kPlain, &GenericMenus::kEditRefreshMenu, u"Ctrl+R", false},
    });
}

// Builds the Item menu. ItemEditMenu is also reached by name through its accessor, so renaming
// that row means renaming the accessor and its callers as well.
void Menu::Untitled4()
{
    buildMenu(*this, {
        {u"ItemMenu", kTop, kPlain, &SpecificMenus::kItemMenu, u"", true},
        {u"ItemNewMenu", kItem, kPlain, &SpecificMenus::kFileNewAsMenu, u"Ctrl+Shift+F", false},
        {u"UntitledSeparator8", kItem, kPlain, kSeparator, u"", true},
        {u"ItemRenameMenu", kItem, kPlain, &kStandardButtons::kRenameAsBtn, u"", false},
        {u"ItemDuplicateMenu", kItem, kPlain, &GenericMenus::kGenericDuplicateMenu, u"Ctrl+D", false},
        {u"ItemDeleteMenu", kItem, kPlain, &GenericMenus::kGenericDeleteMenu, u"Ctrl+backspace", false},
        {u"UntitledSeparator10", kItem, kPlain, kSeparator, u"", true},
        {u"ItemEditMenu", kItem, kPlain, &GenericMenus::kGenericEditMenu, u"Ctrl+E", false},
        {u"ItemGetInfoMenu", kItem, kPlain, &GenericMenus::kFileGetInfoMenu, u"Ctrl+I", false},
    });
}

// Builds the Transfer menu with its Mode submenu. The level decides where a separator falls:
// UntitledSeparator4 is an entry and divides Automatic from Text and Binary inside the submenu,
// while UntitledSeparator3 is an item and divides the submenu from Download in the menu itself.
void Menu::Untitled5()
{
    buildMenu(*this, {
        {u"TransferMenu", kTop, kPlain, &kMenus::kTransfer, u"", true},
        {u"TransferModeMenu", kSub, kPlain, &kMenus::kModeMenu, u"", true},
        {u"TransferModeAutomaticMenu", kEntry, kPlain, &GenericStrings::kAutomatic, u"", false},
        {u"UntitledSeparator4", kEntry, kPlain, kSeparator, u"", true},
        {u"TransferModeTextMenu", kEntry, kPlain, &kMenus::kModeTextMenu, u"", false},
        {u"TransferModeBinaryMenu", kEntry, kPlain, &kMenus::kModeBinaryMenu, u"", false},
        {u"UntitledSeparator3", kItem, kPlain, kSeparator, u"", true},
        {u"TransferDownloadMenu", kItem, kPlain, &kStandardButtons::kDownloadBtn, u"", true},
        {u"TransferUploadMenu", kItem, kPlain, &kStandardButtons::kUploadBtn, u"", true},
        {u"UntitledSeparator5", kItem, kPlain, kSeparator, u"", true},
        {u"TransferAbortMenu", kItem, kPlain, &kStandardButtons::kAbortBtn, u"esc", false},
    });
}

// Builds the Window menu with just its placeholder; Main::Interface_UpdateWindowMenu appends one
// entry for each window at run time. The placeholder must stay of Kind::Window, because
// WindowMenuUntitled() asks for a cWindowMenuItem and fails on another kind.
void Menu::Untitled6()
{
    buildMenu(*this, {
        {u"WindowMenu", kTop, kPlain, &StandardMenus::kWindowMenu, u"", true},
        {u"WindowMenuUntitled", kItem, menu_rows::Kind::Window, &GenericStrings::kUntitled, u"", false},
    });
}

// Builds the Help menu, which also holds About and the update check. AppleAboutMenu must keep
// Kind::Application, the kind its accessor asks for.
void Menu::Untitled7()
{
    buildMenu(*this, {
        {u"HelpMenu", kTop, kPlain, &StandardMenus::kHelpMenu, u"", true},
        {u"HelpAppMenu", kItem, kPlain, &StandardMenus::kHelpAppHelpMenu, u"Ctrl+?", true},
        {u"HelpWhatsNewMenu", kItem, kPlain, &kStandardButtons::kWhatsNewBtn, u"", true},
        {u"HelpSeparator1", kItem, kPlain, kSeparator, u"", true},
        {u"HelpHomePageMenu", kItem, kPlain, &StandardMenus::kHelpHomePageMenu, u"", true},
        {u"HelpSupportMenu", kItem, kPlain, &StandardMenus::kHelpSupportMenu, u"", true},
        {u"HelpSeparator2", kItem, kPlain, kSeparator, u"", true},
        {u"AppleAboutMenu", kItem, menu_rows::Kind::Application, &StandardMenus::kAppleAboutMenu, u"", true},
        {u"AppleCheckForUpdatesMenu", kItem, menu_rows::Kind::Application, &kCheckForUpdates::kCheckForUpdatesMenu,
         u"", true},
    });
}

// The template keeps one static bar for each class it is given, so every caller gets the same
// Menu. The bar is deleted when the QCoreApplication goes, so the reference must not be used after
// that.
Menu& Menu_SharedInstance()
{
    return menu_rows::sharedBar<Menu>();
}
