// The information window's life: what it takes from its owner as it opens,
// and what it gives back as it closes.

#include "dialogs/info/dlg_info.h"

#include "app/main.h"
#include "dialogs/info/info_owner.h"

#include <limits>

namespace {

// The parent folder's row is no item: acting on it would change the folder above.
bool openingIsParentRow(const FTP_DirectoryItem& item)
{
    return item.Name == u"../";
}

qint64 openingAddedSize(qint64 total, quint64 size)
{
    constexpr qint64 kLargest = std::numeric_limits<qint64>::max();
    const qint64 bytes = qint64(std::min<quint64>(size, quint64(kLargest)));
    return bytes > kLargest - total ? kLargest : total + bytes;
}

} // namespace

void Dlg_Info::Event_Opening()
{
    ParentWindow = App().ParentWindow;
    Interface_RestoreState();
    InfoOwner* owner = Owner();
    if (!owner)
        return;
    ParentConnection = owner->FTP_CurrentConnection();
    CheckSelection();
    // Nothing selected that is an item: the window keeps its design.
    if (Selection_Count == 0)
        return;
    if (Selection_Count == 1) {
        SelectedItemIndex = Selection_Index;
        SelectedItem = Selection_Items.first();
    } else {
        SelectedItem = FTP_DirectoryItemPtr::create();
        SelectedItem->Location = Selection_Items.first()->Location;
    }
    Interface_PopulateData();
    Interface_Init();
}

void Dlg_Info::CheckSelection()
{
    Selection_Count = 0;
    Selection_HasFolder = false;
    Selection_Size = 0;
    Selection_Items.clear();
    const tw::Ref<cListBox> list = Owner()->Info_RemoteList();
    for (int row = 0; row < list->RowCount(); ++row) {
        if (!list->Selected(row))
            continue;
        const auto item = list->CellTagAs<FTP_DirectoryItemPtr>(row, 0);
        if (!item)
            throw tw::NilObjectException(QStringLiteral("row without item"));
        if (openingIsParentRow(*item))
            continue;
        Selection_Count += 1;
        Selection_Index = row;
        Selection_Items.append(item);
        if (item->Folder || item->Linked)
            Selection_HasFolder = true;
        else
            Selection_Size = openingAddedSize(Selection_Size, item->Size);
    }
    if (Selection_Count != 1)
        Selection_Index = -1;
}

void Dlg_Info::Event_Closing()
{
    Main& app = App();
    // A preferences file that cannot be written must not keep the closed
    // window in the Window menu.
    try {
        Interface_SaveState();
    } catch (const tw::IOException& e) {
        app.Log_Exception(QStringLiteral("[Dlg_Info] Event_Closing (method)"), e.Kind());
    }
    // A window whose opening stopped early holds no entry; it must not take
    // another window's away.
    if (WindowNumber >= 0 && WindowNumber < app.WindowPtr.size() && app.WindowPtr[WindowNumber].get() == this) {
        app.Interface_ReleaseWindowMenuSlot(*this);
        app.Window_Count_GetInfo -= 1;
    }
}
