#pragma once

#include <array>
#include <cstddef>

// The main window's enabling rules as a pure function: what the window shows
// and does in, the state of its managed menu items and toolbar buttons out.

// The page PagePanel1 shows.
enum class MenuPage { Servers = 0, ServerSettings = 1, Remote = 2, History = 3 };

// The list the window recorded as focused last.
enum class FocusedList { None, Servers, Files, History, FilesLocal };

// The managed items: the ones switched off first, in that order, then Abort and Connect.
enum class MenuEnablingItem {
    ItemNewMenu,
    ItemRenameMenu,
    ItemDuplicateMenu,
    ItemDeleteMenu,
    ItemEditMenu,
    ItemGetInfoMenu,
    ServerNewMenu,
    ServerSettingsMenu,
    ServerDuplicateMenu,
    ServerDeleteMenu,
    ServerRenameMenu,
    ServerShowInvisibleFiles,
    ServerSendFTPCommandMenu,
    DirectoryNewMenu,
    DirectoryHomeDirectoryMenu,
    DirectoryBackMenu,
    DirectoryForwardMenu,
    DirectoryAddToFavoritesMenu,
    DirectoryCalculateSizeMenu,
    DirectoryRefreshMenu,
    TransferUploadMenu,
    TransferDownloadMenu,
    TransferModeAutomaticMenu,
    TransferModeTextMenu,
    TransferModeBinaryMenu,
    TransferAbortMenu,
    ServerConnectMenu,
};
inline constexpr std::size_t kMenuEnablingItemCount = std::size_t(MenuEnablingItem::ServerConnectMenu) + 1;
// The items named as the menu bar names them, in the order of MenuEnablingItem.
extern const std::array<const char16_t*, kMenuEnablingItemCount> kMenuEnablingItemNames;

enum class MenuEnablingButton { Download, Upload, Edit, Delete, GetInfo };
inline constexpr std::size_t kMenuEnablingButtonCount = std::size_t(MenuEnablingButton::GetInfo) + 1;

// A toolbar button the rules leave alone keeps what it had.
enum class ButtonWrite { Unwritten, Off, On };

// What the Connect item says, or that it keeps its text and shortcut.
enum class ConnectLabel { Unchanged, Connect, Disconnect };

struct MenuEnablingState {
    bool enableMenuItems = true;
    bool idle = true;
    bool showInvisibleFiles = false;
    MenuPage page = MenuPage::Servers;
    FocusedList focus = FocusedList::None;
    bool serverRowSelected = false;
    bool remoteRowSelected = false;
    bool localRowSelected = false;
    // The first selected remote row is a folder.
    bool firstRemoteRowIsFolder = false;
    // The focused file list's selection holds a folder.
    bool selectionHasAFolder = false;
    bool openButton = false;
    bool closeButton = false;
    bool abortButton = false;
    bool navBarBack = false;
    bool navBarForward = false;
};

struct MenuEnablingResult {
    // False when the gate stops the run: nothing below is to be written.
    bool applies = false;
    std::array<bool, kMenuEnablingItemCount> enabled{};
    ConnectLabel connect = ConnectLabel::Unchanged;
    // The Show Invisible Files mark to set, on page 2 only.
    bool writeShowInvisibleMark = false;
    bool showInvisibleMark = false;
    std::array<ButtonWrite, kMenuEnablingButtonCount> buttons{};

    bool Enabled(MenuEnablingItem item) const { return enabled[std::size_t(item)]; }
    ButtonWrite Button(MenuEnablingButton button) const { return buttons[std::size_t(button)]; }
};

// The gate, the reset, Abort and Connect: what a run writes before it reads any selection.
MenuEnablingResult MenuEnabling_Base(const MenuEnablingState& state);
// The whole run.
MenuEnablingResult MenuEnabling_Compute(const MenuEnablingState& state);
