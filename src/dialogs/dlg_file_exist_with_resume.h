#pragma once

#include "framework/gui/canvas.h"
#include "framework/gui/check_box.h"
#include "framework/gui/label.h"
#include "framework/gui/push_button.h"
#include "framework/gui/window_base.h"

namespace tw {
class Graphics;
}

// Asks what to do with a file that already exists at a transfer's
// destination (App().Transfer_FolderItem): Replace 1, Resume 2, Skip 0 or
// Stop -1 in App().ActionResult, and for the first three whether the answer
// holds for the rest of the transfer in App().ActionApplyToAll. Any ending but
// those three answers Stop, and Stop never applies to all.
class Dlg_FileExistWithResume final : public tw::WindowBase {
    Q_OBJECT
public:
    Dlg_FileExistWithResume();

    tw::Ref<tw::Label> StaticText1() const { return Control<tw::Label>(u"StaticText1"); }
    tw::Ref<tw::PushButton> PB_Replace() const { return Control<tw::PushButton>(u"PB_Replace"); }
    tw::Ref<tw::PushButton> PB_Stop() const { return Control<tw::PushButton>(u"PB_Stop"); }
    tw::Ref<tw::Canvas> Canvas1() const { return Control<tw::Canvas>(u"Canvas1"); }
    tw::Ref<tw::PushButton> PB_Skip() const { return Control<tw::PushButton>(u"PB_Skip"); }
    tw::Ref<tw::PushButton> PB_Resume() const { return Control<tw::PushButton>(u"PB_Resume"); }
    tw::Ref<tw::CheckBox> CK_ApplyToAll() const { return Control<tw::CheckBox>(u"CK_ApplyToAll"); }

    void PB_Replace_Pressed(tw::PushButton* sender);
    void PB_Stop_Pressed(tw::PushButton* sender);
    void Canvas1_Paint(tw::Graphics& g);
    void PB_Skip_Pressed(tw::PushButton* sender);
    void PB_Resume_Pressed(tw::PushButton* sender);

protected:
    void Layout() override;
    void CreateControls() override { CreateControls0(); }
    void CreateControls0();
    void Event_Opening() override;
    void Event_Closing() override;

private:
    // Writes the answer and closes the window.
    void answer(qint64 result, bool applyToAll);
    bool answered_ = false;
};

Dlg_FileExistWithResume& Dlg_FileExistWithResume_Instance();
