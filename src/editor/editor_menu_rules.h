#pragma once

#include <optional>

// What the editor window has shown since its loading.
enum class EditorContent { None, Text, Picture };

// The pages of the editor's page panel.
enum class EditorPage : int { PlainText = 0, Picture = 1, SyntaxEditor = 2 };

// What the enabling rules of the editor's menu bar read.
struct EditorMenuState {
    int page = 0;
    // The application's syntax-editor setting is 1.
    bool syntaxEditorSetting = false;
    EditorContent loaded = EditorContent::None;
    bool ownerIdle = false;
    bool hasFindSettings = false;
    // The find record's search text is not empty.
    bool searchText = false;
    // The plain field has selected text.
    bool fieldSelection = false;
    // The syntax editor's find bar has a text to find.
    bool findBarText = false;
    // The syntax editor has selected text.
    bool editorSelection = false;
};

// The states the rules give; an empty find state leaves that item as it is.
struct EditorMenuEnabling {
    bool cutCopyPaste = true;
    bool save = false;
    bool saveAs = false;
    bool print = false;
    std::optional<bool> findAs;
    std::optional<bool> findNext;
    std::optional<bool> findPrevious;
    std::optional<bool> useSelectionForFind;

    friend bool operator==(const EditorMenuEnabling&, const EditorMenuEnabling&) = default;
};

// A text was loaded and the page that holds it is shown: the plain field, or
// the syntax editor while the setting says it holds the text. A file loaded as
// neither kind shows nothing, though its empty page 0 is shown.
bool Editor_ShowsText(int page, bool syntaxEditorSetting, EditorContent loaded);

EditorMenuEnabling Editor_MenuRules(const EditorMenuState& state);
