// The information window: its frame, menu commands and what the main
// window's engine handlers change in it.

#include "dialogs/info/dlg_info.h"

#include "app/menu.h"
#include "app/menu_accessors.h"
#include "common/texts/localized_texts.h"
#include "dialogs/info/dlg_info_design.h"
#include "dialogs/info/info_owner.h"
#include "editor/textfield/select_menu_actions.h"

#include <algorithm>

namespace {

constexpr int kInfoWindowHeight = 565;

} // namespace

tw::WindowBase* Dlg_Info_New(qint64 windowID)
{
    return new Dlg_Info(windowID);
}

Dlg_Info::Dlg_Info(qint64 windowID)
{
    Super_Constructor();
    // Set after Super_Constructor, so code that runs during that call still sees the default 0.
    WindowID = windowID;
}

void Dlg_Info::Layout()
{
    SetTitle(GenericStrings::kFileInfo());
    SetWidth(kInfoWindowWidth);
    SetHeight(kInfoWindowHeight);
    SetResizable(false);
    SetHasMaximizeBox(false);
}

void Dlg_Info::CreateControls()
{
    CreateControls0();
    CreateControls1();
}

void Dlg_Info::AddMenuHandlers()
{
    MenuHandlers.Add(QStringLiteral("EditSelectAllMenu"), [this] { return EditSelectAllMenu_Action(); });
    MenuHandlers.Add(QStringLiteral("EditSelectNoneMenu"), [this] { return EditSelectNoneMenu_Action(); });
    MenuHandlers.Add(QStringLiteral("TransferAbortMenu"), [this] { return TransferAbortMenu_Action(); });
    // No bar of its own: the shared bar's keys of these three reach it.
    UseShortcutsOf(Menu_SharedInstance());
}

InfoOwner* Dlg_Info::Owner() const
{
    // A run-time cast: a null pointer and a window that is no InfoOwner both come out as nullptr,
    // so callers test the result before using it.
    return dynamic_cast<InfoOwner*>(ParentWindow.get());
}

void Dlg_Info::Event_MenuBarSelected()
{
    const InfoOwner* owner = Owner();
    // Asked afresh at each of these events; without an owner the command is disabled and the owner
    // is never dereferenced.
    TransferAbortMenu().SetEnabled(owner && owner->Info_AbortEnabled());
}

bool Dlg_Info::EditSelectAllMenu_Action()
{
    // The leading :: reaches the free function; without it the lookup would stop at this member,
    // which takes no argument.
    return ::EditSelectAllMenu_Action(*this);
}

bool Dlg_Info::EditSelectNoneMenu_Action()
{
    return ::EditSelectNoneMenu_Action(*this);
}

bool Dlg_Info::TransferAbortMenu_Action()
{
    // The owner's task stops at once: the user chose Abort here already.
    if (InfoOwner* owner = Owner())
        owner->FTP_AbortProcess(false);
    // The result is the same with or without an owner, so it does not tell whether a task was
    // stopped.
    return true;
}

FTP_DirectoryItem& Dlg_Info::selectedItem() const
{
    if (!SelectedItem)
        throw tw::NilObjectException(QStringLiteral("no selected item"));
    return *SelectedItem;
}

void Dlg_Info::Update_SelectedItemName(const QString& name)
{
    // With one row selected the item is shared with the list, so the list's record is renamed too;
    // with several, only the window's own item changes.
    selectedItem().Name = name;
}

// Every look sets underline, colour and text, because the label may come from either of the
// others: a Result after a Link would otherwise stay underlined. The text argument is used for
// Result alone.
void Dlg_Info::ShowSize(SizeLook look, const QString& text)
{
    const tw::Ref<tw::Label> size = ST_Size();
    switch (look) {
    case SizeLook::Result:
        size->SetUnderline(false);
        size->SetTextColor(kInfoTextBlack);
        size->SetText(text);
        break;
    case SizeLook::Link:
        size->SetText(kStandardButtons::kCalculateBtn());
        size->SetTextColor(kInfoLinkColor);
        size->SetUnderline(true);
        break;
    case SizeLook::Failure:
        size->SetUnderline(false);
        size->SetTextColor(kInfoFailureColor);
        size->SetText(GenericStrings::kError());
        break;
    }
}

void Dlg_Info::ShowListedValuesAfterRefusal(const FTP_CommandSocket* connection, const QStringList& names)
{
    // The null test has to stand beside the comparison: once the connection is destroyed the weak
    // pointer yields null, and a null argument would then count as a match.
    if (!connection || ParentConnection.toStrongRef().get() != connection)
        return;
    // Names are compared with letter case, and one match is enough. An empty selection gives
    // false, so the fields stay as they are.
    const bool concerned = std::any_of(Selection_Items.begin(), Selection_Items.end(),
                                       [&](const FTP_DirectoryItemPtr& item) { return names.contains(item->Name); });
    if (concerned)
        Interface_PopulateChangeableValues();
}

void Dlg_Info::HideSizeWheel()
{
    ProgressWheel_Size()->setVisible(false);
}
