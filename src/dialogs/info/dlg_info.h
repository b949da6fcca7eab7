#pragma once

#include "app/main_window_api.h"
#include "app/window_menu_member.h"
#include "common/info_window_api.h"
#include "dialogs/info/dlg_info_ck_perm.h"
#include "engine/ftp_directory_item.h"
#include "framework/core/array.h"
#include "framework/core/ref.h"
#include "framework/gui/canvas.h"
#include "framework/gui/check_box.h"
#include "framework/gui/disclosure_triangle.h"
#include "framework/gui/label.h"
#include "framework/gui/picture.h"
#include "framework/gui/progress_wheel.h"
#include "framework/gui/push_button.h"
#include "framework/gui/separator.h"
#include "framework/gui/text_field.h"
#include "framework/gui/window_base.h"

#include <QSharedPointer>
#include <QString>
#include <QWeakPointer>

#include <functional>

class FTP_CommandSocket;
class InfoOwner;

// A new information window, as the window registry makes it: its owner is
// the application object's ParentWindow at that moment.
tw::WindowBase* Dlg_Info_New(qint64 windowID);

// The information window about the rows selected in a main window's remote
// list: one item's icon, name, kind, size, place, date, owner, group and
// permissions, or what several items share. It takes the selection once, as
// it opens, and belongs to the main window that opened it for its whole life;
// it is destroyed when it closes.
class Dlg_Info final : public tw::WindowBase, public WindowMenuMember, public InfoWindowApi {
    Q_OBJECT
public:
    // windowID: the window's index in its owner's list of information windows.
    explicit Dlg_Info(qint64 windowID);

    WindowKind MenuWindowKind() const override { return WindowKind::Info; }

    // The controls, each as its class; the permission boxes by index 0 to 8.
#define X(name, type) \
    tw::Ref<type> name() const { return Control<type>(u"" #name); }
#define XSET(name, type) \
    tw::Ref<type> name(int index) const { return Control<type>(u"" #name, index); }
#include "dialogs/info/dlg_info_controls.inc"
#undef XSET
#undef X

    // The window's state.
    // True while the octal field is applied to the boxes: a box then leaves
    // the field alone.
    bool Status_Locked = false;
    // The main window that opened this one, taken once at opening, and its
    // connection of that moment: changes go only to that one.
    tw::Ref<MainWindowApi> ParentWindow;
    QWeakPointer<FTP_CommandSocket> ParentConnection;
    // One row: that row's own item, shared with the list. Several rows: a new
    // item holding only the first one's location.
    FTP_DirectoryItemPtr SelectedItem;
    // What CheckSelection found: the selected rows' items in list order (the
    // parent row "../" is no item), their count, whether one is a folder or a
    // link, the bytes of the others, and the row of a single one (-1 else).
    tw::Array<FTP_DirectoryItemPtr> Selection_Items;
    qint64 Selection_Count = 0;
    bool Selection_HasFolder = false;
    qint64 Selection_Size = 0;
    qint64 Selection_Index = 0;
    qint64 WindowID = 0;
    // The row of a single selected item; 0 for several.
    qint64 SelectedItemIndex = 0;

    // The owner as an information window's owner; nullptr when there is none
    // or it is gone.
    InfoOwner* Owner() const;

    // What the main window's engine handlers change.
    void Update_SelectedItemName(const QString& name) override;
    void ShowSize(SizeLook look, const QString& text) override;
    void HideSizeWheel() override;
    void ShowListedValuesAfterRefusal(const FTP_CommandSocket* connection, const QStringList& names) override;

    // Control events.
    void CK_Perm_ValueChanged(tw::CheckBox* box);
    void ED_Octal_TextChanged(tw::TextField* field);
    // The one handler of the four panel triangles.
    void DisclosureTriangle_Pressed(tw::DisclosureTriangle* triangle);
    bool ST_GeneralGroup_MouseDown(tw::Label* label, int x, int y);
    bool ST_NameGroup_MouseDown(tw::Label* label, int x, int y);
    bool ST_OwnershipGroup_MouseDown(tw::Label* label, int x, int y);
    bool ST_PermissionsGroup_MouseDown(tw::Label* label, int x, int y);
    void PB_Permissions_Pressed(tw::PushButton* button);
    void PB_Ownership_Pressed(tw::PushButton* button);
    void PB_FileRename_Pressed(tw::PushButton* button);
    bool ST_Size_MouseDown(tw::Label* label, int x, int y);
    void ST_Size_MouseUp(tw::Label* label, int x, int y);
    void ST_Size_MouseEnter(tw::Label* label);
    void ST_Size_MouseExit(tw::Label* label);

    // Window events.
    void Event_Opening() override;
    void Event_Closing() override;
    void Event_MenuBarSelected() override;

    // Menu commands.
    bool EditSelectAllMenu_Action();
    bool EditSelectNoneMenu_Action();
    bool TransferAbortMenu_Action();

    // The frame's place in the preferences, shared by every information window.
    void Interface_SaveState();
    void Interface_RestoreState();

    // Counts the owner's selected rows into the Selection_ fields.
    void CheckSelection();
    // Fills the texts, icon, title and Window-menu entry from the selection.
    void Interface_PopulateData();
    // The owner, group and permissions fields from the selection's items.
    void Interface_PopulateChangeableValues();

    // The nine boxes as "755" and as "rwxr-xr-x", and back.
    QString Interface_Perm_ToOctal() const;
    QString Interface_Perm_ToString() const;
    void Interface_Perm_FromOctal(const QString& octal);
    void Interface_Perm_FromString(const QString& symbolic);

    // The header's pictures, 32 by 32 with a double-resolution representation;
    // a null picture when there is none.
    tw::Picture Interface_GetFileIcon(const QString& name);
    tw::Picture Interface_GetFolderIcon();
    tw::Picture Interface_GetLinkIcon();
    // Asks the connection for the size of each item shown.
    void CalculateFolderSize();

    // Fits columns, fields and buttons to the measured texts, then stacks the panels.
    void Interface_Init();

    // The panels: each shows or hides its body and places the boundary below it.
    void Interface_ShowDetailsPanel(bool open);
    void Interface_ShowNamePanel(bool open);
    void Interface_HideNamePanel();
    void Interface_ShowOwnerShipPanel(bool open);
    void Interface_ShowPermissionsPanel(bool open);
    // Stacks the panels from the triangles' states and sets the window's height.
    void Interface_DistributeControls();

protected:
    void Layout() override;
    void CreateControls() override;
    void AddMenuHandlers() override;

private:
    void CreateControls0();
    void CreateControls1();
    // The item shown; throws NilObjectException before there is one.
    FTP_DirectoryItem& selectedItem() const;
    // Opens or folds a panel as a click on its triangle does.
    void toggleWithLabel(tw::DisclosureTriangle& triangle);
    // Whether the owner takes a change now: still on the connection of the
    // opening, and idle. When not, the user is told why: only a new window
    // can send once the owner has connected again.
    bool ownerTakesChange();
    // Tells the user that nothing was sent, and why.
    void showNotSent(const QString& why);
    // The same for what the connection refused.
    void showNotTaken();
    // What the Apply buttons do.
    void applyPermissions();
    void applyOwnership();
    void applyName();
    // The row a rename names: where the item is listed now.
    qint64 renameRow() const;
    // The row of the owner's list that holds the window's one item now; -1
    // when a listing has replaced it.
    qint64 currentRowOfItem() const;
    // How handing the items over ended.
    enum class Sending {
        Sent,    // every item went to the connection
        Refused, // the connection refused one (a task runs already): no more went
        Stopped, // the window, its owner or the owner's connection went meanwhile
    };
    // Hands each item shown to send, while this window, its owner and the
    // connection of the opening stay.
    Sending sendEachItem(const std::function<void(InfoOwner&, const FTP_DirectoryItem&)>& send);
};
