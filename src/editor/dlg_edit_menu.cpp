// The editor window's side of its menu bar: the items by name, the commands
// bound to them and the rules that enable them.

#include "editor/dlg_edit.h"

#include "app/main.h"
#include "editor/editor_owner.h"
#include "editor/menu_edit.h"
#include "editor/textfield/select_menu_actions.h"
#include "kits/graffiti/graffiti_find_bar.h"

#include <QLineEdit>

// Ties the window to the menu bar it shares with other users of Menu_Edit_SharedInstance. Each X
// entry of the included list becomes an accessor that looks its item up by name in that instance.
// AddMenuHandlers binds command names to the action methods. When the menu bar is opened,
// Event_MenuBarSelected takes a snapshot from MenuState, has Editor_MenuRules decide on it and
// sets the items accordingly.
#define X(name, type) \
    type& Dlg_Edit::name() const { return Menu_Edit_SharedInstance().Item<type>(u"" #name); }
#include "editor/dlg_edit_menu_items.inc"
#undef X

// The handlers capture this, so they may run only while the window exists.
void Dlg_Edit::AddMenuHandlers()
{
    MenuHandlers.Add(QStringLiteral("FileClose"), [this] { return FileClose_Action(); });
    MenuHandlers.Add(QStringLiteral("FileSave"), [this] { return FileSave_Action(); });
    MenuHandlers.Add(QStringLiteral("EditSelectAllMenu"), [this] { return EditSelectAllMenu_Action(); });
    MenuHandlers.Add(QStringLiteral("EditSelectNoneMenu"), [this] { return EditSelectNoneMenu_Action(); });
    MenuHandlers.Add(QStringLiteral("FilePrint"), [this] { return FilePrint_Action(); });
    MenuHandlers.Add(QStringLiteral("EditFindAsMenu"), [this] { return EditFindAsMenu_Action(); });
    MenuHandlers.Add(QStringLiteral("EditFindNextMenu"), [this] { return EditFindNextMenu_Action(); });
    MenuHandlers.Add(QStringLiteral("EditFindPreviousMenu"), [this] { return EditFindPreviousMenu_Action(); });
    MenuHandlers.Add(QStringLiteral("EditUseSelectionForFindMenu"),
                     [this] { return EditUseSelectionForFindMenu_Action(); });
    MenuHandlers.Add(QStringLiteral("FileSaveAs"), [this] { return FileSaveAs_Action(); });
    MenuHandlers.Add(QStringLiteral("EditClear"), [this] { return EditClear_Action(); });
    MenuHandlers.Add(QStringLiteral("EditCopy"), [this] { return EditCopy_Action(); });
    MenuHandlers.Add(QStringLiteral("EditCut"), [this] { return EditCut_Action(); });
    MenuHandlers.Add(QStringLiteral("EditPaste"), [this] { return EditPaste_Action(); });
}

// Gathers plain values, so the rules can decide without touching a window or control. Both text
// views are read whichever one is in front; the page and the setting go along to tell them apart.
EditorMenuState Dlg_Edit::MenuState() const
{
    EditorMenuState state;
    state.page = PP_ViewEdit()->Value();
    state.syntaxEditorSetting = App().Prefs_UseHTMLSyntaxEditor == 1;
    state.loaded = loaded_;
    const EditorOwner* owner = Owner();
    // Without an owner the state says not idle, the same as with a busy one.
    state.ownerIdle = owner && owner->Editor_OwnerIdle();
    state.hasFindSettings = !FindSettings.isNull();
    // True only when there are find settings and their text is not empty, so it never holds
    // without hasFindSettings.
    state.searchText = FindSettings && !FindSettings->mTextToSearch.isEmpty();
    state.fieldSelection = !ED_Text()->SelectedText().isEmpty();
    const kits::GraffitiSyntaxEditor& editor = *GSE_Edit();
    state.findBarText = !editor.FindBar().Field().text().isEmpty();
    state.editorSelection = editor.hasSelectedText();
    return state;
}

void Dlg_Edit::Event_MenuBarSelected()
{
    const EditorMenuEnabling rules = Editor_MenuRules(MenuState());
    EditCut().SetEnabled(rules.cutCopyPaste);
    EditCopy().SetEnabled(rules.cutCopyPaste);
    EditPaste().SetEnabled(rules.cutCopyPaste);
    FileSave().SetEnabled(rules.save);
    FilePrint().SetEnabled(rules.print);
    FileSaveAs().SetEnabled(rules.saveAs);
    // An empty optional means the rules have no say: the item keeps the state it had, which is not
    // the same as disabling it.
    const auto apply = [](tw::MenuItem& item, const std::optional<bool>& enabled) {
        if (enabled)
            item.SetEnabled(*enabled);
    };
    apply(EditFindAsMenu(), rules.findAs);
    apply(EditFindNextMenu(), rules.findNext);
    apply(EditFindPreviousMenu(), rules.findPrevious);
    apply(EditUseSelectionForFindMenu(), rules.useSelectionForFind);
    // The application opens the preferences from any window.
    EditPreferences().SetEnabled(true);
}

bool Dlg_Edit::FileClose_Action()
{
    Close();
    return true;
}

bool Dlg_Edit::EditSelectAllMenu_Action()
{
    // The leading :: is needed. Without it the name would find this method, which takes no
    // argument, and the call would not compile.
    return ::EditSelectAllMenu_Action(*this);
}

bool Dlg_Edit::EditSelectNoneMenu_Action()
{
    return ::EditSelectNoneMenu_Action(*this);
}

bool Dlg_Edit::FilePrint_Action()
{
    // The plain field is passed even when the syntax editor is in use; Print then takes the text
    // from that editor itself. The command counts as handled even if a print dialog is cancelled.
    Print(*ED_Text());
    return true;
}

// Cut, Copy, Paste and Clear belong to the focused control: passed on.
bool Dlg_Edit::EditClear_Action()
{
    return false;
}

bool Dlg_Edit::EditCopy_Action()
{
    return false;
}

bool Dlg_Edit::EditCut_Action()
{
    return false;
}

bool Dlg_Edit::EditPaste_Action()
{
    return false;
}
