#pragma once

#include <QString>

#include <optional>

// Who asks: the editor window gives .htaccess files the Apache mode, the
// main window's pane shows them as plain text.
enum class TextEditorModeUser {
    EditorWindow,
    InlinePane,
};

// The syntax editor's mode for a file's extension (compared without regard
// to case): the kit's mode number; none for the extensions that keep the mode
// of the file shown before; plain text for every other extension, the empty
// one included.
std::optional<int> TextEditorModeForExtension(const QString& extension, TextEditorModeUser user);
