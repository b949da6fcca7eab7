/*
 * Builds menu states, runs each through Editor_MenuRules and compares the whole returned
 * EditorMenuEnabling with an expected one. Qt Test pairs the _data slot with the test slot of the
 * same name, so every row becomes one call of it. Two helpers fill in what the rows share, and a
 * row that needs more changes a named state before adding it.
 */
#include "editor/editor_menu_rules.h"

#include <QtTest>

#include "editor_metatypes.h"
#include "support/test_main.h"


namespace {

// Turns syntaxEditorSetting on for each state; the find and selection flags keep the struct's
// defaults, so a row sets just the flags it is about.
EditorMenuState rulesState(int page, EditorContent loaded, bool idle)
{
    EditorMenuState state;
    state.page = page;
    state.syntaxEditorSetting = true;
    state.loaded = loaded;
    state.ownerIdle = idle;
    return state;
}

// Print takes the saveAs value, and findNext and findPrevious share one, so a row cannot expect
// them to differ. An omitted find argument stays nullopt, which does not compare equal to false.
EditorMenuEnabling rulesResult(bool save, bool saveAs, std::optional<bool> findAs = std::nullopt,
                               std::optional<bool> next = std::nullopt, std::optional<bool> selection = std::nullopt)
{
    EditorMenuEnabling result;
    result.save = save;
    result.saveAs = saveAs;
    result.print = saveAs;
    result.findAs = findAs;
    result.findNext = next;
    result.findPrevious = next;
    result.useSelectionForFind = selection;
    return result;
}

} // namespace

// The enabling rules of the editor's bar, as a table of its cases.
class TstEditorMenuRules : public QObject {
    Q_OBJECT

private slots:
    void theRulesFollowPageTextOwnerAndFind_data()
    {
        QTest::addColumn<EditorMenuState>("state");
        QTest::addColumn<EditorMenuEnabling>("enabling");
        // A picture expects nullopt for the four find entries, not a disabled false.
        QTest::newRow("picture, owner idle") << rulesState(1, EditorContent::Picture, true)
                                             << rulesResult(false, false);
        QTest::newRow("syntax editor, idle") << rulesState(2, EditorContent::Text, true)
                                             << rulesResult(true, true, true, false, false);
        // A busy owner blocks save alone: saveAs and print stay true.
        QTest::newRow("syntax editor, busy") << rulesState(2, EditorContent::Text, false)
                                             << rulesResult(false, true, true, false, false);
        // With the setting off, page 2 loses save, saveAs and print although text is loaded and
        // the owner is idle; findAs stays true.
        EditorMenuState settingOff = rulesState(2, EditorContent::Text, true);
        settingOff.syntaxEditorSetting = false;
        QTest::newRow("syntax editor page, setting off") << settingOff << rulesResult(false, false, true, false, false);
        // The find bar's text and the editor's selection; the plain path's record is no matter there.
        EditorMenuState barText = rulesState(2, EditorContent::Text, true);
        barText.findBarText = true;
        // A field selection must not count on page 2, so useSelectionForFind is still expected
        // false.
        barText.fieldSelection = true;
        QTest::newRow("syntax editor, a bar text") << barText << rulesResult(true, true, true, true, false);
        EditorMenuState editorSelection = rulesState(2, EditorContent::Text, true);
        editorSelection.editorSelection = true;
        // The record holds a search text, yet findNext stays false: on page 2 it follows
        // findBarText.
        editorSelection.hasFindSettings = true;
        editorSelection.searchText = true;
        QTest::newRow("syntax editor, a selection") << editorSelection << rulesResult(true, true, true, false, true);
        EditorMenuState plainWithBar = rulesState(0, EditorContent::Text, true);
        plainWithBar.findBarText = true;
        plainWithBar.editorSelection = true;
        QTest::newRow("plain, the bar's state no matter")
            << plainWithBar << rulesResult(true, true, true, false, false);
        EditorMenuState plain = rulesState(0, EditorContent::Text, true);
        plain.fieldSelection = true;
        QTest::newRow("plain, no record, a selection") << plain << rulesResult(true, true, true, false, false);
        // The copy keeps fieldSelection, so the record is the one difference from the row before,
        // and it turns useSelectionForFind on. Without searchText, findNext remains false.
        EditorMenuState emptySearch = plain;
        emptySearch.hasFindSettings = true;
        QTest::newRow("plain, empty search text, a selection")
            << emptySearch << rulesResult(true, true, true, false, true);
        EditorMenuState searched = rulesState(0, EditorContent::Text, true);
        searched.hasFindSettings = true;
        searched.searchText = true;
        QTest::newRow("plain, a search text, no selection")
            << searched << rulesResult(true, true, true, true, false);
        // Its empty page 0 would upload an empty file.
        QTest::newRow("neither kind loaded") << rulesState(0, EditorContent::None, true)
                                             << rulesResult(false, false, true, false, false);
    }
    void theRulesFollowPageTextOwnerAndFind()
    {
        // QFETCH looks a column up by the variable's name, so names and types must match those
        // given to addColumn.
        QFETCH(EditorMenuState, state);
        QFETCH(EditorMenuEnabling, enabling);
        QCOMPARE(Editor_MenuRules(state), enabling);
    }
};

TW_TEST_APPLESS_MAIN(TstEditorMenuRules)
#include "tst_editor_menu_rules.moc"
