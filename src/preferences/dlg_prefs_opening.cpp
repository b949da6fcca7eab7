// Opening from the settings, OK, Cancel, closing and factory settings.

#include "preferences/dlg_prefs.h"

#include "kits/graffiti/text_editor_themes.h"

#include "app/main.h"
#include "app/preferences_format.h"
#include "common/button_row_list.h"
#include "common/dialog_layout.h"
#include "common/parent_button_opening.h"
#include "common/texts/localized_texts.h"
#include "dialogs/dialog_instance.h"
#include "framework/core/exceptions.h"
#include "preferences/prefs_font_families.h"
#include "preferences/prefs_size_rows.h"

namespace {

// The row of a stored size, or "Default" where the pop-up lacks that row.
void openingSelectSize(tw::PopupMenu& popup, qint64 size)
{
    const int row = PrefsSize_RowForSize(size);
    popup.SetListIndex(row < popup.RowCount() ? row : 0);
}

bool openingSameText(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

void Dlg_Prefs::Event_Opening()
{
    Main& app = App();
    ParentWindow = app.ParentWindow;
    // Its frame centred on the parent's as it is shown, when both frames are known.
    CentreOver(ParentWindow.get());
    Interface_SwapControlPositions(PB_Cancel().get(), PB_Ok().get());
    Interface_SetButtonHeight(PB_Ok().get());
    Interface_SetButtonHeight(PB_Cancel().get());
    Interface_SetButtonHeight(PB_FactorySettings().get());
    CK_CheckUpdatesAtLaunch()->SetValue(app.Prefs_CheckForUpdatesAtLaunch == 1);

    LoadFonts();
    const tw::Ref<tw::PopupMenu> fonts = PopupFonts_Lists();
    if (openingSameText(app.Prefs_ListFont, QStringLiteral("System"))) {
        fonts->SetListIndex(0);
    } else {
        for (int row = 0; row < fonts->RowCount(); ++row) {
            // A family stored with its foundry's mark is that family.
            if (openingSameText(fonts->List(row), PrefsFont_FamilyName(app.Prefs_ListFont))) {
                fonts->SetListIndex(row);
                break;
            }
        }
    }
    if (fonts->currentIndex() < 0 && fonts->RowCount() > 0)
        fonts->SetListIndex(0);

    LoadFontSize();
    openingSelectSize(*PopupFonts_Lists_Size(), app.Prefs_ListFontSize);
    Theme_Load(app.Prefs_TextEditorTheme);
    LoadFontSize_TextEditor();
    openingSelectSize(*Popup_TextEditorSize(), app.Prefs_TextEditorSize);
    FileTypes_Load();
    LoadSounds();
    selectStoredSound();
    Show();
}

void Dlg_Prefs::Prefs_Save()
{
    Main& app = App();
    const QString font = PopupFonts_Lists()->Text();
    app.Prefs_ListFont = openingSameText(font, GenericStrings::kDefault()) || font == u"-" ? QStringLiteral("System")
                                                                                            : font;
    app.Prefs_ListFontSize = PrefsSize_SizeForRow(PopupFonts_Lists_Size()->currentIndex());
    // No theme stored stands for the design's: it stays so until another is chosen.
    const tw::Ref<tw::PopupMenu> theme = Popup_TextEditorTheme();
    if (!app.Prefs_TextEditorTheme.isEmpty() || theme->ListIndex() != kTextEditorDesignTheme)
        app.Prefs_TextEditorTheme = theme->Text();
    app.Prefs_TextEditorSize = PrefsSize_SizeForRow(Popup_TextEditorSize()->currentIndex());
    app.Prefs_TextFile_Ext = FileTypes_Serialize();
    app.Prefs_CheckForUpdatesAtLaunch = CK_CheckUpdatesAtLaunch()->Value() ? 1 : 0;
    app.Prefs_TaskComplete_PlaySound = CK_TaskCompleteSound()->Value() ? 1 : 0;
    const tw::Ref<tw::PopupMenu> sound = Popup_TaskCompleteSound();
    const int soundRow = sound->ListIndex();
    app.Prefs_TaskComplete_Sound = soundRow >= 2 ? sound->RowTag(soundRow).toString() : GenericStrings::kDefault();
    // A file that cannot be replaced is logged as the settings' own saving
    // logs its failures; the window still closes with the settings taken.
    try {
        app.Prefs_Save();
    } catch (const tw::IOException& e) {
        app.Log_Exception(QStringLiteral("[Main] Prefs_Save (method)"), e.Kind());
    }
}

void Dlg_Prefs::PB_Ok_Pressed(tw::PushButton*)
{
    // An extension changed in silence would be another one: it is mended first.
    if (!TextFileList().RowsCanBeStored(this, kGenericAlerts::kAlert_EntryHoldsTabOrBreak()))
        return;
    Prefs_Save();
    App().Document_SetListsFontAndSize();
    Close();
}

void Dlg_Prefs::PB_Cancel_Pressed(tw::PushButton* sender)
{
    Interface_CloseOwnerWindow(this, sender);
}

void Dlg_Prefs::Event_Closing()
{
    if (ParentWindow)
        ParentWindow->Interface_EnableMenuItems();
}

void Dlg_Prefs::PB_FactorySettings_Pressed(tw::PushButton*)
{
    PopupFonts_Lists()->SetListIndex(0);
    PopupFonts_Lists_Size()->SetListIndex(0);
    Popup_TextEditorSize()->SetListIndex(0);
    Theme_Set(App().Prefs_DefaultTextEditorTheme);
    // Only the list shows the factory extensions: the setting changes at OK,
    // so Cancel leaves the user's list in place.
    fileTypesLoadFrom(Prefs_DefaultTextFileExtensions());
    CK_CheckUpdatesAtLaunch()->SetValue(true);
}

void Dlg_Prefs::PB_FactorySettings_Opening(tw::PushButton* sender)
{
    PB_Parent_Opening(sender);
}

void Dlg_Prefs::CK_CheckUpdatesAtLaunch_Opening(tw::CheckBox* sender)
{
    if (openingSameText(Version::kLanguageCode(), QStringLiteral("RU")))
        sender->setFont(Interface_FontOf(QStringLiteral("SmallSystem"), 0, false));
}

void Dlg_Prefs::Popup_TextEditorTheme_SelectionChanged(tw::PopupMenu*, int)
{
}

Dlg_Prefs& Dlg_Prefs_Instance()
{
    return Dialog_OpenOrNew<Dlg_Prefs>();
}
