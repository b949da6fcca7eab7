// The owner's find window handed over to this editor, and dialogs shown over it.

#include "editor/dlg_edit.h"

#include "app/main.h"
#include "common/window_placement.h"
#include "editor/textfield/dlg_find_replace.h"
#include "editor/textfield/find_window_owner.h"

// The find window is this window's own main window's: the one the
// application names may be another by now, and the owner never changes.
void Dlg_Edit::Interface_SetFindDlgSettings()
{
    auto* owner = dynamic_cast<FindWindowOwner*>(ParentWindow.data());
    if (!owner || !owner->FindWindowVisible())
        return;
    Dlg_FindReplace* findWindow = owner->FindWindow();
    if (!findWindow)
        return;
    App().FindParentWindow = this;
    if (!FindSettings) {
        FindSettings = FindSettingsPtr::create(ED_Text().get(), QString(), true, false, false, 0, 0, 0, QString());
        findWindow->NewSearch = true;
    }
    if (findWindow->FindSettings)
        findWindow->FindSettings->mTextArea = ED_Text().get();
}

void Dlg_Edit::ShowDialog(tw::WindowBase& dialog, bool modal)
{
    const QRect dialogFrame = dialog.Bounds();
    const QPoint at = Placement_CenteredOver(Bounds(), dialogFrame.size());
    dialog.SetBounds(QRect(at, dialogFrame.size()));
    if (modal)
        dialog.ShowModal();
    else
        dialog.Show();
}
