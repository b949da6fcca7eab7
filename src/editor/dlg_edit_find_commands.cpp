// The editor window's find commands and its search. In the plain field Find...
// and Use Selection for Find open (or take over) the main window's find
// window, Find Next and Find Previous go on from the window's own request; in
// the syntax editor all four work with the editor's own find bar.

#include "editor/dlg_edit.h"

#include "app/main.h"
#include "editor/editor_find.h"
#include "editor/textfield/dlg_find_replace.h"
#include "editor/textfield/find_window_owner.h"
#include "framework/core/exceptions.h"
#include "framework/gui/sound_player.h"
#include "kits/graffiti/graffiti_find_bar.h"

void Dlg_Edit::Document_Find(cFindSettings& settings, bool backward)
{
    Editor_DocumentFind(settings, backward);
}

Dlg_FindReplace& Dlg_Edit::findWindowForThis()
{
    auto* owner = dynamic_cast<FindWindowOwner*>(ParentWindow.data());
    if (!owner)
        throw tw::NilObjectException(QStringLiteral("the editor's main window is gone"));
    Dlg_FindReplace* window = owner->FindWindow();
    if (!owner->FindWindowVisible() || !window) {
        FindSettings = FindSettingsPtr::create(ED_Text().get(), QString(), true, false, false, 0, 0, 0, QString());
        window = new Dlg_FindReplace(FindSettings);
        owner->SetFindWindow(window);
    } else {
        // Another editor's request, or this one's: aimed at this text now.
        if (window->FindSettings)
            window->FindSettings->mTextArea = ED_Text().get();
        window->NewSearch = true;
    }
    window->Show();
    return *window;
}

bool Dlg_Edit::EditFindAsMenu_Action()
{
    Main& app = App();
    app.FindParentWindow = this;
    app.ParentWindow = ParentWindow.data();
    if (PP_ViewEdit()->Value() == int(EditorPage::SyntaxEditor))
        GSE_Edit()->ShowFind();
    else
        findWindowForThis();
    return false;
}

bool Dlg_Edit::findAgain(bool backward)
{
    // The syntax editor's bar holds its search; it beeps when it finds none.
    if (PP_ViewEdit()->Value() == int(EditorPage::SyntaxEditor)) {
        kits::GraffitiFindBar& bar = GSE_Edit()->FindBar();
        if (backward)
            bar.FindPrevious();
        else
            bar.FindNext();
        return true;
    }
    if (!FindSettings)
        return true;
    cFindSettings& settings = *FindSettings;
    if (settings.mTextToSearch.isEmpty()) {
        tw::Sound().Beep();
        return true;
    }
    // A search, whatever Replace All left in the request.
    settings.mReplaceAllString.clear();
    settings.mReplaceAll = false;
    const tw::StyledTextArea& area = *settings.mTextArea;
    settings.mStartPosition = area.SelectionStart() + area.SelectionLength();
    if (!settings.mSelectedTextOnly)
        settings.mStopPosition = area.TextLength();
    Document_Find(settings, backward);
    return true;
}

bool Dlg_Edit::EditFindNextMenu_Action()
{
    return findAgain(false);
}

bool Dlg_Edit::EditFindPreviousMenu_Action()
{
    return findAgain(true);
}

bool Dlg_Edit::EditUseSelectionForFindMenu_Action()
{
    Main& app = App();
    app.FindParentWindow = this;
    app.ParentWindow = ParentWindow.data();
    if (PP_ViewEdit()->Value() == int(EditorPage::SyntaxEditor))
        GSE_Edit()->UseSelectionForFind();
    else
        findWindowForThis().ED_Find()->SetText(ED_Text()->SelectedText());
    return true;
}
