// The size label's "Calculate" link: pressed, it asks the owner's connection
// for the size of what the window shows; the main window's engine handlers
// put the outcome into the label.

#include "dialogs/info/dlg_info.h"

#include "common/texts/localized_texts.h"
#include "dialogs/info/info_owner.h"
#include "engine/ftp_command_socket.h"
#include "framework/gui/menu_router.h"

namespace {

bool folderSizeIsLink(const tw::Label& label)
{
    return label.Text() == kStandardButtons::kCalculateBtn();
}

} // namespace

bool Dlg_Info::ST_Size_MouseDown(tw::Label* label, int, int)
{
    if (!folderSizeIsLink(*label))
        return false;
    label->SetBold(true);
    return true;
}

void Dlg_Info::ST_Size_MouseUp(tw::Label* label, int, int)
{
    if (folderSizeIsLink(*label)) {
        label->SetBold(false);
        // The link shows only with a folder or a link selected: the connection
        // walks the folders and learns what the links lead to.
        if (ownerTakesChange()) {
            label->SetText(QString());
            ProgressWheel_Size()->setVisible(true);
            CalculateFolderSize();
        }
    }
    tw::Router().RequestRefresh();
}

void Dlg_Info::ST_Size_MouseEnter(tw::Label* label)
{
    if (folderSizeIsLink(*label))
        label->SetPointerShape(tw::Label::Pointer::PointingHand);
}

void Dlg_Info::ST_Size_MouseExit(tw::Label* label)
{
    label->SetPointerShape(tw::Label::Pointer::Arrow);
}

void Dlg_Info::CalculateFolderSize()
{
    const QSharedPointer<FTP_CommandSocket> connection = ParentConnection.toStrongRef();
    InfoOwner* owner = Owner();
    if (!connection || !owner)
        return;
    // One folder's size also goes into its row, while a row still shows it.
    const qint64 row = Selection_Count == 1 ? currentRowOfItem() : -1;
    const Sending sending = sendEachItem([&](InfoOwner&, const FTP_DirectoryItem& item) {
        connection->FolderSize(item, FTP_Window(this), row, item.Location, QString());
    });
    // No outcome follows a refusal: the link comes back, to be pressed once the task has ended.
    if (sending == Sending::Refused) {
        HideSizeWheel();
        ShowSize(SizeLook::Link, QString());
        showNotTaken();
    }
}
