#pragma once

#include "framework/core/ref.h"
#include "framework/gui/canvas.h"
#include "framework/gui/label.h"
#include "framework/gui/separator.h"
#include "framework/gui/window_base.h"

namespace tw {
class Graphics;
}

// The about window: the program's icon, name and version, the maker's logo
// for the appearance shown and the legal notice, in a small fixed window,
// with a tools button (the licence agreement, the factory reset) in its top
// right corner. There is at most one; it is visible once made, keeps no
// state and saves nothing. It has no menu bar: Ctrl+W closes it while it is
// in front.
class Dlg_About final : public tw::WindowBase {
    Q_OBJECT
public:
    Dlg_About();

#define X(name, type) \
    tw::Ref<type> name() const { return Control<type>(u"" #name); }
#include "updates/dlg_about_controls.inc"
#undef X

    void ST_Version_Opening(tw::Label* sender);
    void StaticText1_Opening(tw::Label* sender);
    void Canvas1_Paint(tw::Graphics& g);
    // The tools menu, popped up at the mouse pointer; always false.
    bool CV_Tools_MouseDown(int x, int y);
    void Canvas4_Paint(tw::Graphics& g);
    void Event_Opening() override;
    bool _FileClose_Action();

protected:
    void Layout() override;
    void CreateControls() override { _CreateControls0(); }
    void AddMenuHandlers() override;

private:
    void _CreateControls0();
    // The notice's design height holds one line: the label grows to the
    // lines its font wraps the notice into, and the window and the line
    // below it with the label.
    void fitNotice();
};

// The open about window, or a new one (shown as it is made).
Dlg_About& Dlg_About_Instance();
