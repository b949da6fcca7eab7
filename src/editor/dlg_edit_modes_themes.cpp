// The syntax editor's mode from the file's extension, and its theme and font
// size from the preferences.

#include "editor/dlg_edit.h"

#include "app/main.h"
#include "common/file_extension.h"
#include "framework/core/exceptions.h"
#include "framework/core/guarded.h"
#include "kits/graffiti/text_editor_modes.h"
#include "kits/graffiti/text_editor_themes.h"

#include <limits>

// Chosen once, at loading: a later Save As keeps it.
void Dlg_Edit::Interface_SetTextEditorMode(const tw::FolderItem& file)
{
    const QString extension = Files_GetExtension(file.Name());
    if (const std::optional<int> mode = TextEditorModeForExtension(extension, TextEditorModeUser::EditorWindow))
        GSE_Edit()->SetMode(*mode);
}

// Run at every activation too, so what the preferences window stored shows
// when the window comes back to the front.
void Dlg_Edit::Interface_SetTextEditorTheme()
{
    tw::Guarded(u"[Dlg_Edit] Interface_SetTextEditorTheme (method)", [this] {
        const Main& app = App();
        const tw::Ref<kits::GraffitiSyntaxEditor> editor = GSE_Edit();
        if (const std::optional<int> theme = TextEditorThemeForName(app.Prefs_TextEditorTheme))
            editor->SetTheme(*theme);
        const qint64 size = app.Prefs_TextEditorSize;
        if (size > std::numeric_limits<int>::max() || size < std::numeric_limits<int>::min())
            throw tw::OutOfBoundsException(QStringLiteral("text editor size %1").arg(size));
        editor->SetFontSize(int(size));
    });
}
