// What goes from the information window to its owner's connection: only
// while the owner works on the connection of the opening and is idle, so a
// change can neither join another task's run nor reach another server.

#include "dialogs/info/dlg_info.h"

#include "common/message_dialog.h"
#include "common/texts/localized_texts.h"
#include "dialogs/info/info_owner.h"

#include <QPointer>

void Dlg_Info::showNotSent(const QString& why)
{
    Interface_ShowMessageDialog(AlertIcon::Caution, GenericStrings::kWarning(),
                                kGenericAlerts::kAlert_InfoChangeNotSent(), why, kStandardButtons::kOkBtn(), QString(),
                                QString(), false, false, this, false);
}

bool Dlg_Info::ownerTakesChange()
{
    InfoOwner* owner = Owner();
    const QSharedPointer<FTP_CommandSocket> current = owner ? owner->FTP_CurrentConnection() : nullptr;
    if (current && current != ParentConnection.toStrongRef()) {
        showNotSent(kGenericAlerts::kAlert_InfoOtherConnection());
        return false;
    }
    if (!current || !owner->Info_Idle()) {
        showNotSent(kGenericAlerts::kAlert_InfoOwnerBusy());
        return false;
    }
    return true;
}

Dlg_Info::Sending Dlg_Info::sendEachItem(const std::function<void(InfoOwner&, const FTP_DirectoryItem&)>& send)
{
    const QPointer<Dlg_Info> self(this);
    InfoOwner* owner = Owner();
    const QSharedPointer<FTP_CommandSocket> connection = ParentConnection.toStrongRef();
    if (!owner || !connection)
        return Sending::Stopped;
    for (const FTP_DirectoryItemPtr& item : QList(Selection_Items)) {
        const qint64 refusedBefore = owner->Info_TasksRefused();
        send(*owner, *item);
        // What the call set going may have closed this window or its owner.
        if (!self || Owner() != owner || owner->FTP_CurrentConnection() != connection)
            return Sending::Stopped;
        // The window looks idle while a task it did not start runs (a raw
        // command awaiting its reply): the connection then takes nothing.
        if (owner->Info_TasksRefused() != refusedBefore)
            return Sending::Refused;
    }
    return Sending::Sent;
}

void Dlg_Info::showNotTaken()
{
    showNotSent(kGenericAlerts::kAlert_InfoOwnerBusy());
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
