#pragma once

#include "app/main_window_api.h"

#include "framework/core/ref.h"
#include "framework/gui/push_button.h"
#include "framework/gui/window_base.h"

#include <QString>

// What the name prompts and the move destination share: the answer in
// App().Transfer_Str_Data, written by the buttons; every other ending (the
// close box, quitting, the program hiding the window) answers the empty text,
// which means cancelled. The Edit menu's Select All and Select None act on the
// focused field, with the shared bar's keys.
class PromptWindow : public tw::WindowBase {
    Q_OBJECT
public:
    // The main window the prompt serves, copied from App() when it opens.
    tw::Ref<MainWindowApi> ParentWindow;

    tw::Ref<tw::PushButton> PB_Ok() const { return Control<tw::PushButton>(u"PB_Ok"); }
    tw::Ref<tw::PushButton> PB_Cancel() const { return Control<tw::PushButton>(u"PB_Cancel"); }

    void PB_Cancel_Pressed(tw::PushButton* sender);

    bool EditSelectAllMenu_Action();
    bool EditSelectNoneMenu_Action();

    bool IsEventImplemented(const QString& eventName) const;

protected:
    // Stores the answer and closes the window.
    void Answer(const QString& text);
    // The window values the prompts share: content size, fixed, with a close
    // and a minimise box and no maximise box.
    void LayoutPromptWindow(const QString& title, int width, int height);
    // The window's opening, last: the earlier answer goes, so no ending but
    // an accepting button can hand it back.
    void ClearAnswer();

    void AddMenuHandlers() override;
    void Event_Closing() override;

private:
    bool answered_ = false;
};
