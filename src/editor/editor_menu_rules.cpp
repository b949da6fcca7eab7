/*
 * Derives the states of the editor's menu items from a snapshot of the window, touching nothing
 * else. The file items follow from whether a text is shown; the find items are chosen page by
 * page.
 */
#include "editor/editor_menu_rules.h"

bool Editor_ShowsText(int page, bool syntaxEditorSetting, EditorContent loaded)
{
    if (loaded != EditorContent::Text)
        return false;
    return page == int(EditorPage::PlainText) || (page == int(EditorPage::SyntaxEditor) && syntaxEditorSetting);
}

EditorMenuEnabling Editor_MenuRules(const EditorMenuState& state)
{
    EditorMenuEnabling result;
    const bool text = Editor_ShowsText(state.page, state.syntaxEditorSetting, state.loaded);
    // Save also waits for the main window to be idle, while Save As and Print need only a shown
    // text.
    result.save = state.ownerIdle && text;
    result.saveAs = text;
    result.print = text;
    switch (EditorPage(state.page)) {
    case EditorPage::PlainText:
        result.findAs = true;
        result.findNext = state.hasFindSettings && state.searchText;
        result.findPrevious = result.findNext;
        result.useSelectionForFind = state.hasFindSettings && state.fieldSelection;
        break;
    case EditorPage::SyntaxEditor:
        result.findAs = true;
        result.findNext = state.findBarText;
        result.findPrevious = result.findNext;
        result.useSelectionForFind = state.editorSelection;
        break;
    case EditorPage::Picture:
        break;
    }
    return result;
}
