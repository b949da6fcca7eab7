#pragma once

#include "mainwindow/shell/server_window_run.h"

#include "app/file_types.h"
#include "app/main.h"
#include "app/preferences_format.h"
#include "app/window_registry.h"
#include "editor/dlg_edit.h"

// A real-server window test that edits the server's files as the user does.
class TstEditorServerRun : public TstServerWindowRun {
public:
    using TstServerWindowRun::TstServerWindowRun;

protected:
    // A window whose downloaded texts open in editor windows, in the syntax editor.
    void openEditorRun()
    {
        env = std::make_unique<TstEngineEventsWindow>();
        Main& app = env->fixture.bar.app();
        app.Prefs_TextFile_Ext = Prefs_DefaultTextFileExtensions();
        app.Prefs_ImageFile_Ext = kImageFileExtensions.toString();
        app.Prefs_UseHTMLSyntaxEditor = 1;
        Windows().Dlg_Edit = Dlg_Edit_New;
    }
    void closeEditorWindows()
    {
        for (const QPointer<tw::WindowBase>& editor : w().Dialog_Edit)
            delete editor.data();
        Windows().Dlg_Edit = nullptr;
    }
    Dlg_Edit* lastEditor() const
    {
        return w().Dialog_Edit.isEmpty() ? nullptr : qobject_cast<Dlg_Edit*>(w().Dialog_Edit.last().data());
    }
    // Item > Edit on the remote row of that name: the copy comes down and
    // opens in an editor window; nullptr when none opened.
    Dlg_Edit* edit(const QString& name) const
    {
        const qsizetype before = w().Dialog_Edit.size();
        w().LB_Files()->DeselectAllRows();
        w().LB_Files()->SetSelected(rowNamed(name), true);
        w().File_Edit(false);
        if (!twtest::WaitUntil([&] { return w().Dialog_Edit.size() > before && w().Status_Idle; }, waitMs()))
            return nullptr;
        return lastEditor();
    }
    static void typeAtStart(Dlg_Edit& editor, const QString& text)
    {
        editor.GSE_Edit()->setCursorPosition(0, 0);
        editor.GSE_Edit()->InsertText(text);
    }
};
