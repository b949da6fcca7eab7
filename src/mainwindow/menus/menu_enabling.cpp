/*
 * Turns a snapshot of the window into the states of its menu items and toolbar buttons, without
 * touching a widget. A run starts with every item off and every button unwritten; base() settles
 * the gate, Abort and Connect, and pages() then switches on what the page, focus and selection
 * allow. Later writes replace earlier ones, so the order of the steps is part of the rules.
 * MenuEnabling_Base stops after the first step, while MenuEnabling_Compute goes through both.
 */
#include "mainwindow/menus/menu_enabling.h"

// Position is the only link to MenuEnablingItem: a name inserted in one place but not at the same
// place in the enumeration would switch the wrong item.
const std::array<const char16_t*, kMenuEnablingItemCount> kMenuEnablingItemNames = {
    u"ItemNewMenu",
    u"ItemRenameMenu",
    u"ItemDuplicateMenu",
    u"ItemDeleteMenu",
    u"ItemEditMenu",
    u"ItemGetInfoMenu",
    u"ServerNewMenu",
    u"ServerSettingsMenu",
    u"ServerDuplicateMenu",
    u"ServerDeleteMenu",
    u"ServerRenameMenu",
    u"ServerShowInvisibleFiles",
    u"ServerSendFTPCommandMenu",
    u"DirectoryNewMenu",
    u"DirectoryHomeDirectoryMenu",
    u"DirectoryBackMenu",
    u"DirectoryForwardMenu",
    u"DirectoryAddToFavoritesMenu",
    u"DirectoryCalculateSizeMenu",
    u"DirectoryRefreshMenu",
    u"TransferUploadMenu",
    u"TransferDownloadMenu",
    u"TransferModeAutomaticMenu",
    u"TransferModeTextMenu",
    u"TransferModeBinaryMenu",
    u"TransferAbortMenu",
    u"ServerConnectMenu",
};

namespace {

using Item = MenuEnablingItem;
using Button = MenuEnablingButton;

class MenuEnablingRun {
public:
    explicit MenuEnablingRun(const MenuEnablingState& state) : s(state) {}

    void set(Item item, bool on) { r.enabled[std::size_t(item)] = on; }
    void set(std::initializer_list<Item> items, bool on)
    {
        for (Item item : items)
            set(item, on);
    }
    void write(Button button, bool on) { r.buttons[std::size_t(button)] = on ? ButtonWrite::On : ButtonWrite::Off; }
    void write(std::initializer_list<Button> buttons, bool on)
    {
        for (Button button : buttons)
            write(button, on);
    }

    void base()
    {
        // With the gate closed, applies stays false and Interface_ApplyMenuEnabling writes nothing
        // at all.
        r.applies = s.enableMenuItems;
        if (!r.applies)
            return;
        set(Item::TransferAbortMenu, s.abortButton);
        // The open button wins if both are enabled. If neither is, the label stays Unchanged and
        // the item goes off.
        if (s.openButton)
            r.connect = ConnectLabel::Connect;
        else if (s.closeButton)
            r.connect = ConnectLabel::Disconnect;
        set(Item::ServerConnectMenu, s.openButton || s.closeButton);
    }

    void pages()
    {
        switch (s.page) {
        case MenuPage::Servers:
            serverPage();
            return;
        case MenuPage::ServerSettings:
        case MenuPage::History:
            // No menu item is switched on for these pages, so only Abort and Connect can be
            // enabled.
            write({Button::Edit, Button::Delete, Button::Upload, Button::Download, Button::GetInfo}, false);
            return;
        case MenuPage::Remote:
            // Focus first, then selection. On an idle window with the local list focused, the
            // first step switches DirectoryAddToFavoritesMenu off and the second switches it on
            // when a local row is selected.
            remotePageByFocus();
            remotePageBySelection();
            r.writeShowInvisibleMark = true;
            r.showInvisibleMark = s.showInvisibleFiles;
            return;
        }
    }

    MenuEnablingResult result() const { return r; }

private:
    void serverPage()
    {
        set(Item::ServerNewMenu, true);
        if (s.focus == FocusedList::FilesLocal) {
            // Buttons an earlier server selection switched on go off with nothing to act on.
            set(Item::TransferUploadMenu, s.serverRowSelected);
            // An upload from this page needs a selected server, not a selected local row.
            write(Button::Upload, s.serverRowSelected);
            set({Item::ItemNewMenu, Item::DirectoryNewMenu}, true);
            set({Item::ItemRenameMenu, Item::ItemDuplicateMenu, Item::ItemDeleteMenu, Item::ItemEditMenu,
                 Item::DirectoryAddToFavoritesMenu, Item::DirectoryCalculateSizeMenu},
                s.localRowSelected);
            set({Item::DirectoryHomeDirectoryMenu, Item::DirectoryBackMenu, Item::DirectoryForwardMenu,
                 Item::DirectoryRefreshMenu},
                true);
            write({Button::Edit, Button::Delete}, s.localRowSelected);
        } else {
            // A selected row is not enough, since it can stay selected while another control has
            // the focus.
            const bool onServer = s.serverRowSelected && s.focus == FocusedList::Servers;
            set({Item::ServerSettingsMenu, Item::ServerDuplicateMenu, Item::ServerDeleteMenu, Item::ServerRenameMenu,
                 Item::TransferUploadMenu},
                onServer);
            write({Button::Edit, Button::Delete, Button::Upload}, onServer);
        }
        write({Button::Download, Button::GetInfo}, false);
    }

    void remotePageByFocus()
    {
        const bool local = s.focus == FocusedList::FilesLocal;
        const bool remote = s.focus == FocusedList::Files;
        // False as well when neither file list is focused, which turns off everything this step
        // writes. Back and Forward ask the navigation bar only for the remote list.
        const bool idle = s.idle && (local || remote);
        set({Item::ItemNewMenu, Item::DirectoryNewMenu, Item::DirectoryHomeDirectoryMenu, Item::DirectoryRefreshMenu,
             Item::TransferUploadMenu},
            idle);
        set(Item::DirectoryBackMenu, idle && (local || s.navBarBack));
        set(Item::DirectoryForwardMenu, idle && (local || s.navBarForward));
        set({Item::DirectoryAddToFavoritesMenu, Item::ServerShowInvisibleFiles, Item::ServerSendFTPCommandMenu,
             Item::TransferModeAutomaticMenu, Item::TransferModeTextMenu, Item::TransferModeBinaryMenu},
            idle && remote);
        write(Button::Upload, idle);
    }

    void remotePageBySelection()
    {
        // One folder in the selection is enough to stop editing: with two files and a folder
        // selected on an idle window, Edit is off while Rename and Delete stay on.
        const bool noFolder = s.idle && !s.selectionHasAFolder;
        if (s.focus == FocusedList::FilesLocal && s.localRowSelected) {
            set({Item::ItemRenameMenu, Item::ItemDuplicateMenu, Item::ItemDeleteMenu,
                 Item::DirectoryAddToFavoritesMenu, Item::DirectoryCalculateSizeMenu},
                s.idle);
            set(Item::ItemEditMenu, noFolder);
            write(Button::Edit, noFolder);
            write(Button::Delete, s.idle);
            write({Button::Download, Button::GetInfo}, false);
        } else if (s.focus == FocusedList::Files && s.remoteRowSelected) {
            set(Item::DirectoryCalculateSizeMenu, s.idle && s.firstRemoteRowIsFolder);
            set({Item::ItemRenameMenu, Item::ItemDuplicateMenu, Item::ItemDeleteMenu, Item::ItemGetInfoMenu,
                 Item::TransferDownloadMenu},
                s.idle);
            set(Item::ItemEditMenu, noFolder);
            write({Button::Download, Button::GetInfo, Button::Delete}, s.idle);
            write(Button::Edit, noFolder);
        } else {
            set({Item::ItemEditMenu, Item::ItemGetInfoMenu, Item::ItemDuplicateMenu, Item::TransferDownloadMenu},
                false);
            // Also reached when a file list is focused but has no selected row.
            write({Button::Download, Button::GetInfo, Button::Edit, Button::Delete}, false);
        }
    }

    // Only a reference, so the state must outlive the run; both functions below keep the run
    // within their own call.
    const MenuEnablingState& s;
    MenuEnablingResult r;
};

} // namespace

MenuEnablingResult MenuEnabling_Base(const MenuEnablingState& state)
{
    MenuEnablingRun run(state);
    run.base();
    return run.result();
}

MenuEnablingResult MenuEnabling_Compute(const MenuEnablingState& state)
{
    MenuEnablingRun run(state);
    run.base();
    if (state.enableMenuItems)
        run.pages();
    return run.result();
}
