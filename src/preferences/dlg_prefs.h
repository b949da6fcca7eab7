#pragma once

#include "app/main_window_api.h"
#include "framework/core/ref.h"
#include "framework/gui/check_box.h"
#include "framework/gui/label.h"
#include "framework/gui/list_box.h"
#include "framework/gui/popup_menu.h"
#include "framework/gui/push_button.h"
#include "framework/gui/separator.h"
#include "framework/gui/window_base.h"

#include <QString>

class cButtonRowList;

// The preferences window: the settings the application object holds (update
// check at launch, text-file extensions, completion sound, the lists' font and
// size, the text editor's theme and size). The controls keep the edits; only
// OK copies them into the settings and writes the preferences file. There is
// at most one, reached through Dlg_Prefs_Instance; it is built hidden and
// shows itself as it opens.
class Dlg_Prefs final : public tw::WindowBase {
    Q_OBJECT
public:
    Dlg_Prefs();

#define X(name, type) \
    tw::Ref<type> name() const { return Control<type>(u"" #name); }
#define XOWN(name, type)
#include "preferences/dlg_prefs_controls.inc"
#undef XOWN
#undef X

    // Control events.
    void PB_FactorySettings_Opening(tw::PushButton* sender);
    void PB_FactorySettings_Pressed(tw::PushButton* sender);
    void CK_CheckUpdatesAtLaunch_Opening(tw::CheckBox* sender);
    void PB_Ok_Pressed(tw::PushButton* sender);
    void PB_Cancel_Pressed(tw::PushButton* sender);
    void LB_TextFiles_Opening(tw::ListBox* sender);
    // Also the list's MouseDrag.
    void LB_TextFiles_MouseMove(tw::ListBox* sender, int x, int y);
    void LB_TextFiles_MouseExit(tw::ListBox* sender);
    bool LB_TextFiles_MouseDown(tw::ListBox* sender, int x, int y);
    void LB_TextFiles_MouseUp(tw::ListBox* sender, int x, int y);
    void Popup_TaskCompleteSound_SelectionChanged(tw::PopupMenu* sender, int row);
    void CK_TaskCompleteSound_Opening(tw::CheckBox* sender);
    void CK_TaskCompleteSound_ValueChanged(tw::CheckBox* sender);
    void Popup_TextEditorTheme_SelectionChanged(tw::PopupMenu* sender, int row);

    // The text-file extension list: one row per extension with a remove
    // button, and a last row with an add button.
    void Interface_UpdateListButton(qint64 row, qint64 x, qint64 y);
    void Interface_ListButtonAction(qint64 row, qint64 x, qint64 y);
    void List_RemoveRow(qint64 row);
    void List_AddRow(qint64 row, const QString& text);
    void FileTypes_Load();
    // Copies the controls into the application object's settings and saves
    // the preferences file.
    void Prefs_Save();
    // The extensions of the rows, sorted ignoring case, joined with ",".
    QString FileTypes_Serialize();

    // The pop-ups' loaders: each appends its rows and chooses row 0.
    void LoadSounds();
    void LoadFonts();
    void LoadFontSize();
    void LoadFontSize_TextEditor();
    // Chooses the theme of that name (case ignored), else row 0.
    void Theme_Set(const QString& name);
    // The 34 themes, tagged 0 to 33; then the named one unless the name is empty.
    void Theme_Load(const QString& name);

protected:
    void Layout() override;
    void CreateControls() override { _CreateControls0(); }
    void Event_Opening() override;
    void Event_Closing() override;

private:
    void _CreateControls0();
    tw::Ref<tw::PopupMenu> Popup_TextEditorTheme() const { return Control<tw::PopupMenu>(u"Popup_TextEditorTheme"); }
    cButtonRowList TextFileList();
    void fileTypesLoadFrom(const QString& extensions);
    // The sound step of the opening: the stored sound's row, chosen silently.
    void selectStoredSound();

    tw::Ref<MainWindowApi> ParentWindow;
    bool Status_MouseDown = false;
    qint64 Status_MouseDown_Row = 0;
    qint64 LastMouseOverRow = -1;
    bool Status_LockSoundMenu = false;
};

// The preferences window, made (hidden, opened) when there is none.
Dlg_Prefs& Dlg_Prefs_Instance();
