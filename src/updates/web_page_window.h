#pragma once

#include "kits/htmlview/html_viewer.h"

#include "framework/core/ref.h"
#include "framework/gui/canvas.h"
#include "framework/gui/label.h"
#include "framework/gui/progress_wheel.h"
#include "framework/gui/push_button.h"
#include "framework/gui/window_base.h"

#include <QString>

namespace tw {
class Graphics;
}

// The frame of the windows that show a page of the maker's site: the view
// over the whole width, the program's icon, name and version along the
// bottom edge, a wheel turning until the first page has loaded or failed to,
// and Close, the default button (Return presses it; Escape does nothing).
// The window only shows; each kind loads its page at every activation, and a
// page that cannot be loaded says so in the view. Shown by its caller;
// closing it discards it.
class WebPageWindow : public tw::WindowBase {
    Q_OBJECT
public:
#define X(name, type) \
    tw::Ref<type> name() const { return Control<type>(u"" #name); }
#include "updates/web_page_window_controls.inc"
#undef X

    void HTML_Viewer_DocumentComplete(kits::HTMLViewer* sender, const QString& url);
    void HTML_Viewer_LoadFailed(kits::HTMLViewer* sender, const QString& url);
    void HTML_Viewer_LinkClicked(kits::HTMLViewer* sender, const QUrl& url);
    void PB_Close_Pressed(tw::PushButton* sender);
    void Canvas1_Paint(tw::Graphics& g);
    void StaticText4_Opening(tw::Label* sender);
    void Event_Opening() override {}

protected:
    WebPageWindow() = default;
    void Layout() override;
    void CreateControls() override;
    void AddMenuHandlers() override;
};
