// The editor window's life: placement from the shared editor geometry,
// activation, the save prompt and what closing gives back.

#include "editor/dlg_edit.h"

#include "app/main.h"
#include "app/product_name.h"
#include "common/message_dialog.h"
#include "common/texts/localized_texts.h"
#include "common/texts/placeholders.h"
#include "common/window_placement.h"
#include "editor/editor_owner.h"
#include "framework/gui/screen_info.h"

#include <QMetaObject>

#include <algorithm>
#include <limits>

namespace {

// Windows opened while another is open step down and to the right.
constexpr int kLifeCascadeStep = 25;
const QString kLifeMakerName = QStringLiteral("Corvane");

int lifeCoordinate(qint64 stored)
{
    return int(std::clamp<qint64>(stored, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

enum class SaveAnswer : int { Cancel = 0, Save = 1, DoNotSave = 2 };

} // namespace

EditorOwner* Dlg_Edit::Owner() const
{
    return dynamic_cast<EditorOwner*>(ParentWindow.data());
}

void Dlg_Edit::Event_Opening()
{
    ParentWindow = App().ParentWindow.get();
    AppleAboutMenu().SetText(tw::Fill(StandardMenus::kAppleAboutMenu(), Product_Name()));
    HelpAppMenu().SetText(tw::Fill(StandardMenus::kHelpAppHelpMenu(), Product_Name()));
    HelpHomePageMenu().SetText(tw::Fill(StandardMenus::kHelpHomePageMenu(), kLifeMakerName));
    Interface_RestoreState();
}

void Dlg_Edit::Interface_RestoreState()
{
    Main& app = App();
    int left = lifeCoordinate(app.Prefs_EditWindow_Left);
    int top = lifeCoordinate(app.Prefs_EditWindow_Top);
    // A saved place no screen holds: the design stands, nothing is stored.
    if (!Interface_FitWindowPosition(left, top))
        return;
    if (app.Window_Count_Edit > 0) {
        left += kLifeCascadeStep;
        top += kLifeCascadeStep;
    }
    // The frame's limits: the content's with the frame and bars around it.
    const QRect frame = Bounds();
    const QSize around = frame.size() - QSize(Width(), Height());
    const QSize minimum = MinimumContentSize() + around;
    int width = std::max(lifeCoordinate(app.Prefs_EditWindow_Width), minimum.width());
    int height = std::max(lifeCoordinate(app.Prefs_EditWindow_Height), minimum.height());
    const QList<tw::ScreenArea> screens = tw::Screens().Screens();
    const int index = Interface_ScreenIndexAt(left, top);
    if (index >= 0 && index < screens.size()) {
        const QRect available = screens.at(index).available;
        if (available.height() < frame.height())
            height = minimum.height();
        if (available.width() < frame.width())
            width = minimum.width();
    }
    SetBounds(QRect(left, top, width, height));
    app.Prefs_EditWindow_Top = top;
    app.Prefs_EditWindow_Left = left;
    if (ItemType == 0) {
        app.Prefs_EditWindow_Width = width;
        app.Prefs_EditWindow_Height = height;
    }
}

void Dlg_Edit::Interface_SaveState()
{
    Main& app = App();
    const QRect frame = Bounds();
    app.Prefs_EditWindow_Top = frame.top();
    app.Prefs_EditWindow_Left = frame.left();
    // A picture window's size follows its picture.
    if (ItemType == 0) {
        app.Prefs_EditWindow_Width = frame.width();
        app.Prefs_EditWindow_Height = frame.height();
    }
    app.Prefs_Save();
}

void Dlg_Edit::checkWindowMenuEntry(bool checked) const
{
    const Main& app = App();
    if (WindowNumber >= 0 && WindowNumber < app.WindowMenuItem.size()) {
        if (const tw::Ref<cWindowMenuItem> entry = app.WindowMenuItem[WindowNumber])
            entry->SetChecked(checked);
    }
}

void Dlg_Edit::Event_Activated()
{
    checkWindowMenuEntry(true);
    if (Opening) {
        Opening = false;
        Interface_SetFindDlgSettings();
    }
    Interface_SetTextEditorTheme();
}

void Dlg_Edit::Event_Deactivated()
{
    checkWindowMenuEntry(false);
    if (EditorOwner* owner = Owner())
        owner->Editor_EnableMenuItems();
}

bool Dlg_Edit::Event_CancelClosing(bool)
{
    if (!ContentsChanged() || !ShowsText()) {
        SetContentsChanged(false);
        return false;
    }
    const QPointer<MainWindowApi> owner = ParentWindow;
    const int answer = Interface_ShowMessageDialog(
        AlertIcon::Question, GenericStrings::kCaution(), kGenericAlerts::kAlert_SaveChangesBeforeClosing(),
        kGenericAlerts::kAlert_SaveChangesBeforeClosing_Explanation(), kStandardButtons::kSaveBtn(),
        kStandardButtons::kCancelBtn(), u'&' + kStandardButtons::kDoNotSaveBtn(), true, true, this, false);
    EditorOwner* const editorOwner = owner ? Owner() : nullptr;
    switch (SaveAnswer(answer)) {
    case SaveAnswer::Save:
        // The window stays until the upload has ended well; a save that did
        // not start keeps it open and changed, and stops the owner's closing.
        if (SaveText(QString())) {
            closeAfterSave_ = true;
        } else if (editorOwner) {
            editorOwner->Editor_SetOwnerClosing(false);
        }
        return true;
    case SaveAnswer::DoNotSave:
        SetContentsChanged(false);
        // Asked once this window has closed, not inside the owner's own closing.
        if (editorOwner && editorOwner->Editor_OwnerClosing())
            QMetaObject::invokeMethod(
                owner.data(), [owner] {
                    if (owner)
                        owner->Close();
                },
                Qt::QueuedConnection);
        return false;
    case SaveAnswer::Cancel:
        if (editorOwner)
            editorOwner->Editor_SetOwnerClosing(false);
        SetContentsChanged(true);
        return true;
    }
    return ContentsChanged();
}

void Dlg_Edit::Event_Closing()
{
    Main& app = App();
    // A preferences file that cannot be written must not keep the window open.
    try {
        Interface_SaveState();
    } catch (const tw::IOException& e) {
        app.Log_Exception(QStringLiteral("[Dlg_Edit] Event_Closing (method)"), e.Kind());
    }
    // A window whose loading made no entry must not take another window's away.
    if (WindowNumber >= 0 && WindowNumber < app.WindowPtr.size() && app.WindowPtr[WindowNumber].get() == this) {
        app.Interface_ReleaseWindowMenuSlot(*this);
        app.Window_Count_Edit -= 1;
    }
    if (EditorOwner* owner = Owner()) {
        owner->Editor_ReleaseSlot(WindowID);
        owner->Editor_EnableMenuItems();
    }
}
