/*
 * Passes a prompt's answer to other code through one application-wide string, which the next
 * prompt's clearing or answer overwrites. A flag set by the answering path tells the closing event
 * whether to keep that text.
 */
#include "dialogs/prompt_window.h"

#include "app/main.h"
#include "app/menu.h"
#include "editor/textfield/select_menu_actions.h"

void PromptWindow::PB_Cancel_Pressed(tw::PushButton*)
{
    Answer(QString());
}

void PromptWindow::Answer(const QString& text)
{
    App().Transfer_Str_Data = text;
    // Set before Close, so that Event_Closing finds the mark and leaves the stored answer alone.
    answered_ = true;
    Close();
}

void PromptWindow::LayoutPromptWindow(const QString& title, int width, int height)
{
    SetTitle(title);
    resize(width, height);
    SetResizable(false);
    SetHasMaximizeBox(false);
}

void PromptWindow::ClearAnswer()
{
    App().Transfer_Str_Data.clear();
}

void PromptWindow::AddMenuHandlers()
{
    MenuHandlers.Add(QStringLiteral("EditSelectAllMenu"), [this] { return EditSelectAllMenu_Action(); });
    MenuHandlers.Add(QStringLiteral("EditSelectNoneMenu"), [this] { return EditSelectNoneMenu_Action(); });
    UseShortcutsOf(Menu_SharedInstance());
}

bool PromptWindow::EditSelectAllMenu_Action()
{
    // The leading :: reaches the free function; the bare name would find this member instead.
    return ::EditSelectAllMenu_Action(*this);
}

bool PromptWindow::EditSelectNoneMenu_Action()
{
    return ::EditSelectNoneMenu_Action(*this);
}

bool PromptWindow::IsEventImplemented(const QString& eventName) const
{
    // The comparison is case-sensitive: "Layout" matches, "layout" does not.
    for (const char16_t* implemented : {u"Layout", u"CreateControls", u"AddMenuHandlers", u"Opening", u"Closing"}) {
        if (eventName == QStringView(implemented))
            return true;
    }
    return false;
}

void PromptWindow::Event_Closing()
{
    if (!answered_)
        App().Transfer_Str_Data.clear();
}
