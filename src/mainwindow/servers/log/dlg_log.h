#pragma once

#include "common/toolbar_log.h"
#include "framework/gui/separator.h"
#include "framework/gui/text_area.h"
#include "framework/gui/window_base.h"

#include <QPointer>

class Dlg_Main;

// A main window's connection log: every command, reply and listing line of
// its connections, as they come. Closing it hides it, so that its text lives
// as long as its main window; its frame is kept in the preferences.
class Dlg_Log final : public tw::WindowBase {
    Q_OBJECT
public:
    Dlg_Log();

    // The main window the log serves; nil for a window opened without one.
    QPointer<Dlg_Main> ParentWindow;

    tw::Ref<Toolbar_Log> ToolbarLog() const { return Control<Toolbar_Log>(u"ToolbarLog"); }
    tw::Ref<tw::Separator> ToolbarSeparator() const { return Control<tw::Separator>(u"ToolbarSeparator"); }
    tw::Ref<tw::TextArea> ED_Log() const { return Control<tw::TextArea>(u"ED_Log"); }

    void ToolbarLog_Opening(tw::Toolbar* sender);
    void ToolbarLog_Pressed(tw::Toolbar* sender, tw::ToolbarItem* item);
    void ED_Log_Opening(tw::TextArea* sender);

    void Event_Opening() override;
    void Event_Closing() override;
    bool Event_CancelClosing(bool appQuitting) override;

    bool EditSelectAllMenu_Action();
    bool EditSelectNoneMenu_Action();

    // The frame into the preferences, which are saved.
    void Interface_SaveState();
    void Interface_Init();
    // Places the window at the saved frame, fitted to the screens.
    void Interface_RestoreState();

protected:
    void Layout() override;
    void CreateControls() override { CreateControls0(); }
    void CreateControls0();
    void AddMenuHandlers() override;
};
