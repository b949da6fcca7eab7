// The three Apply buttons: permissions, owner and group, and the name, each
// checked before anything is sent.

#include "dialogs/info/dlg_info.h"

#include "common/message_dialog.h"
#include "common/texts/localized_texts.h"
#include "common/texts/placeholders.h"
#include "dialogs/info/info_owner.h"
#include "engine/ftp_command_socket.h"
#include "framework/gui/menu_router.h"

#include <QPointer>
#include <QRegularExpression>

namespace {

// One to three octal digits; what the boxes then show is what is sent.
bool changesIsMode(const QString& text)
{
    static const QRegularExpression mode(QStringLiteral("^[0-7]{1,3}$"));
    return mode.match(text).hasMatch();
}

// The engine splits owner and group at ";": neither may hold one, nor a blank.
bool changesIsOwnerPart(const QString& text)
{
    return std::none_of(text.begin(), text.end(), [](QChar c) { return c == u';' || c.isSpace(); });
}

// A name that names one entry of its folder.
bool changesIsEntryName(const QString& name)
{
    return !name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/') && !name.contains(u'\n') &&
           !name.contains(u'\r') && !name.contains(QChar(0));
}

} // namespace

void Dlg_Info::PB_Permissions_Pressed(tw::PushButton*)
{
    applyPermissions();
    tw::Router().RequestRefresh();
}

void Dlg_Info::PB_Ownership_Pressed(tw::PushButton*)
{
    applyOwnership();
    tw::Router().RequestRefresh();
}

void Dlg_Info::PB_FileRename_Pressed(tw::PushButton*)
{
    applyName();
    tw::Router().RequestRefresh();
}

void Dlg_Info::applyPermissions()
{
    if (Selection_Items.isEmpty())
        return;
    const QPointer<Dlg_Info> self(this);
    if (!changesIsMode(ED_Octal()->Text().trimmed())) {
        showNotSent(kGenericAlerts::kAlert_InfoBadMode());
        if (self) {
            ED_Octal()->setFocus();
            ED_Octal()->selectAll();
        }
        return;
    }
    if (!ownerTakesChange())
        return;
    const QString mode = Interface_Perm_ToOctal();
    const Sending sending = sendEachItem([this, &mode](InfoOwner& owner, const FTP_DirectoryItem& item) {
        owner.File_SetPermissions(item.Name, item.Folder, mode, CK_Permissions()->Value(), item.Location);
    });
    if (sending == Sending::Refused)
        showNotTaken();
}

void Dlg_Info::applyOwnership()
{
    if (Selection_Items.isEmpty())
        return;
    const QString owner = ED_Owner()->Text().trimmed();
    const QString group = ED_Group()->Text().trimmed();
    if (!changesIsOwnerPart(owner) || !changesIsOwnerPart(group)) {
        showNotSent(kGenericAlerts::kAlert_InfoBadOwner());
        return;
    }
    if (!ownerTakesChange())
        return;
    const QString value = owner + u';' + group;
    const Sending sending = sendEachItem([this, &value](InfoOwner& window, const FTP_DirectoryItem& item) {
        window.File_SetOwnerAndGroup(item.Name, item.Folder, value, CK_OwnerShip()->Value(), item.Location);
    });
    if (sending == Sending::Refused)
        showNotTaken();
}

void Dlg_Info::applyName()
{
    const QString newName = ED_FileName()->Text();
    if (Selection_Count != 1 || !SelectedItem || newName == SelectedItem->Name)
        return;
    const QString oldName = SelectedItem->Name;
    if (!changesIsEntryName(newName)) {
        Interface_ShowMessageDialog(AlertIcon::Stop, GenericStrings::kError(),
                                    tw::Fill(kErrors::kError_FileRenamingFailure(), oldName),
                                    kGenericAlerts::kAlert_InfoBadName(), kStandardButtons::kOkBtn(), QString(),
                                    QString(), false, false, this, false);
        return;
    }
    if (!ownerTakesChange())
        return;
    // The rename names the item in the connection's folder: that must be the item's own.
    if (ParentConnection.toStrongRef()->GetCurrentPath() != SelectedItem->Location) {
        showNotSent(kGenericAlerts::kAlert_InfoOtherFolder());
        return;
    }
    Owner()->File_Rename(oldName, newName, renameRow(), FTP_Window(this));
}

qint64 Dlg_Info::renameRow() const
{
    // The list may have been sorted or listed again since the window opened:
    // the row that shows the item now, else the row listing its name.
    const qint64 held = currentRowOfItem();
    if (held >= 0)
        return held;
    const tw::Ref<cListBox> list = Owner()->Info_RemoteList();
    for (int row = 0; row < list->RowCount(); ++row) {
        const auto listed = list->CellTag(row, 0).value<FTP_DirectoryItemPtr>();
        if (listed && listed->Name == SelectedItem->Name && listed->Location == SelectedItem->Location)
            return row;
    }
    return -1;
}
