#pragma once

#include "framework/gui/label.h"
#include "framework/gui/progress_bar.h"
#include "framework/gui/push_button.h"
#include "framework/gui/window_base.h"

// A modeless window with a status line, a progress bar and a Cancel button
// that raises isCancelled and tells Cancelled at once; its caller shows,
// updates, reads and closes it. It has no close box: only the program closes it.
class Dlg_Progress final : public tw::WindowBase {
    Q_OBJECT
public:
    // On screen from the moment it is built.
    Dlg_Progress();

    bool isCancelled = false;

    tw::Ref<tw::ProgressBar> ProgressBar1() const { return Control<tw::ProgressBar>(u"ProgressBar1"); }
    tw::Ref<tw::Label> ST_Status() const { return Control<tw::Label>(u"ST_Status"); }
    tw::Ref<tw::PushButton> PB_Cancel() const { return Control<tw::PushButton>(u"PB_Cancel"); }

    void PB_Cancel_Pressed(tw::PushButton* sender);

    // Shows the text and advances the bar by one.
    void UpdateStatus(const QString& text);
    // Shows the text and sets the bar to done as a percentage of total,
    // unrounded; a total of 0 or less gives no percentage and the bar keeps
    // its value.
    void UpdateStatus(const QString& text, qint64 total, qint64 done);
    // Shows Cancel beside the bar, or hides it and widens the bar.
    void ShowCancelButton(bool show);

Q_SIGNALS:
    // Cancel was pressed (or Escape): a caller waiting on a request ends it now.
    void Cancelled();

protected:
    void Layout() override;
    void CreateControls() override { CreateControls0(); }
    void CreateControls0();
};

// The progress window that is open, or a new one (on screen at once).
Dlg_Progress& Dlg_Progress_Instance();
