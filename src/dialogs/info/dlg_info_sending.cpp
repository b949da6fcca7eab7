// What goes from the information window to its owner's connection: only
// while the owner works on the connection of the opening and is idle, so a
// change can neither join another task's run nor reach another server.

#include "dialogs/info/dlg_info.h"

#include "common/message_dialog.h"
#include "common/texts/localized_texts.h"
#include "dialogs/info/info_owner.h"

#include <QPointer>

namespace {

constexpr int kCautionIcon = 1;

} // namespace

void Dlg_Info::showNotSent(const QString& why)
{
    Interface_ShowMessageDialog(kCautionIcon, GenericStrings::kWarning(), kGenericAlerts::kAlert_InfoChangeNotSent(),
                                why, kStandardButtons::kOkBtn(), QString(), QString(), false, false, this, false);
}

bool Dlg_Info::ownerTakesChange()
{
    InfoOwner* owner = Owner();
    const QSharedPointer<FTP_CommandSocket> current = owner ? owner->FTP_CurrentConnection() : nullptr;
    const bool idle = current && owner->Info_Idle();
    if (idle && current == ParentConnection.toStrongRef())
        return true;
    showNotSent(idle ? kGenericAlerts::kAlert_InfoOtherFolder() : kGenericAlerts::kAlert_InfoOwnerBusy());
    return false;
}

void Dlg_Info::sendEachItem(const std::function<void(InfoOwner&, const FTP_DirectoryItem&)>& send)
{
    const QPointer<Dlg_Info> self(this);
    InfoOwner* owner = Owner();
    const QSharedPointer<FTP_CommandSocket> connection = ParentConnection.toStrongRef();
    if (!owner || !connection)
        return;
    for (const FTP_DirectoryItemPtr& item : QList(Selection_Items)) {
        send(*owner, *item);
        // What the call set going may have closed this window or its owner.
        if (!self || Owner() != owner || owner->FTP_CurrentConnection() != connection)
            return;
    }
}

qint64 Dlg_Info::currentRowOfItem() const
{
    const InfoOwner* owner = Owner();
    if (!owner || !SelectedItem)
        return -1;
    const tw::Ref<cListBox> list = owner->Info_RemoteList();
    for (int row = 0; row < list->RowCount(); ++row) {
        if (list->CellTag(row, 0).value<FTP_DirectoryItemPtr>() == SelectedItem)
            return row;
    }
    return -1;
}
