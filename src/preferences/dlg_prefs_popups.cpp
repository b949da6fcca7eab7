// The font, size and theme pop-ups of the Appearance section.

#include "preferences/dlg_prefs.h"

#include "common/texts/localized_texts.h"
#include "framework/core/guarded.h"
#include "kits/graffiti/text_editor_themes.h"
#include "preferences/prefs_font_families.h"

#include <QFontDatabase>
#include <QStringList>

namespace {

// The languages whose list-size pop-up also offers 14, 16 and 18.
bool popupsOffersLargeListSizes()
{
    const QString code = Version::kLanguageCode();
    for (const char16_t* large : {u"SCH", u"TCH", u"JP", u"KR", u"AR", u"HE"}) {
        // The whole code has to match, in either case: "jp" counts as "JP", while a longer code
        // that merely starts with it does not.
        if (code.compare(QStringView(large), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// The row order is a contract with PrefsSize_RowForSize and PrefsSize_SizeForRow, which know only
// a row or a size, not which pop-up it is from. Default is row 0, the separator row 1, 9 to 13 are
// rows 2 to 6, and 14, 16 and 18 are rows 7 to 9. The larger sizes therefore come last, and in a
// short pop-up of 7 rows a stored size of row 7 or above falls back to Default.
void popupsAddSizes(tw::PopupMenu& popup, bool large)
{
    popup.AddRow(GenericStrings::kDefault());
    popup.AddSeparator();
    for (const char* size : {"9", "10", "11", "12", "13"})
        popup.AddRow(QString::fromLatin1(size));
    if (large) {
        for (const char* size : {"14", "16", "18"})
            popup.AddRow(QString::fromLatin1(size));
    }
    popup.SetListIndex(0);
}

} // namespace

void Dlg_Prefs::LoadFonts()
{
    tw::Guarded(u"[Dlg_Prefs] LoadFonts (method)", [&] {
        const tw::Ref<tw::PopupMenu> popup = PopupFonts_Lists();
        const QStringList families = PrefsFont_Families(QFontDatabase::families());
        // Default has to be row 0: Event_Opening picks that row for the stored name "System", and
        // Prefs_Save turns its text back into "System". Rows are appended without clearing, so a
        // second call would list them twice.
        popup->AddRow(GenericStrings::kDefault());
        popup->AddSeparator();
        for (const QString& family : families)
            popup->AddRow(family);
        popup->SetListIndex(0);
    });
}

void Dlg_Prefs::LoadFontSize()
{
    tw::Guarded(u"[Dlg_Prefs] LoadFontSize (method)",
                [&] { popupsAddSizes(*PopupFonts_Lists_Size(), popupsOffersLargeListSizes()); });
}

void Dlg_Prefs::LoadFontSize_TextEditor()
{
    tw::Guarded(u"[Dlg_Prefs] LoadFontSize_TextEditor (method)",
                [&] { popupsAddSizes(*Popup_TextEditorSize(), true); });
}

void Dlg_Prefs::Theme_Set(const QString& name)
{
    const tw::Ref<tw::PopupMenu> popup = Popup_TextEditorTheme();
    // Row 0 is chosen first as the fallback, and stays if no row has the name.
    popup->SetListIndex(0);
    for (int row = 0; row < popup->RowCount(); ++row) {
        if (popup->List(row).compare(name, Qt::CaseInsensitive) == 0) {
            popup->SetListIndex(row);
            return;
        }
    }
}

void Dlg_Prefs::Theme_Load(const QString& name)
{
    const tw::Ref<tw::PopupMenu> popup = Popup_TextEditorTheme();
    const auto& themes = TextEditorThemeNames();
    for (std::size_t theme = 0; theme < themes.size(); ++theme)
        popup->AddRow(themes[theme], int(theme));
    // No name yet: the editors show their design's theme, so the pop-up
    // names it. The rows are in theme order.
    if (name.isEmpty())
        popup->SetListIndex(kTextEditorDesignTheme);
    else
        Theme_Set(name);
}
