/*
 * Binds the keys of the preferences file to the places where their values live, and converts
 * single entries in both directions. Prefs_Load, Prefs_Save and the factory reset walk the same
 * table, so one line in it brings a setting into all three. std::visit unpacks an entry's field,
 * valueOf or placeOf turns it into a reference, and the type of that reference selects the write
 * or read overload. Starting values are not kept here; Prefs_SetDefaults gives those.
 */
#include "app/main_prefs_keys.h"

#include "app/review_state.h"

namespace {

// Prefs_Save writes in this order and Prefs_ApplyLine takes the first key that matches. The form
// must suit the field: Integer for qint64, Flag for bool, Text or Base64 for QString. The compiler
// does not check this, because only the QString overloads look at the form; a string marked
// Integer would be written as text.
const PrefsKey kKeys[] = {
    {u"FileVersion=", PrefsForm::Integer, &Main::Prefs_FileVersion},
    {u"LaunchCount=", PrefsForm::Integer, &Review_LaunchCount},
    {u"Reviewed=", PrefsForm::Flag, &Review_IsReviewed},
    {u"Review_Title=", PrefsForm::Base64, &Review_SavedTitle},
    {u"Review_Text=", PrefsForm::Base64, &Review_SavedText},
    {u"CheckForUpdatesAtLaunch=", PrefsForm::Integer, &Main::Prefs_CheckForUpdatesAtLaunch},
    {u"LastUpdateCheckDate=", PrefsForm::Integer, &Main::Prefs_LastUpdateCheckDate},
    {u"PrinterSettings=", PrefsForm::Base64, &Main::Prefs_PrinterSettings},
    {u"WindowLeft=", PrefsForm::Integer, &Main::Prefs_Window_Left},
    {u"WindowTop=", PrefsForm::Integer, &Main::Prefs_Window_Top},
    {u"WindowHeight=", PrefsForm::Integer, &Main::Prefs_Window_Height},
    {u"WindowWidth=", PrefsForm::Integer, &Main::Prefs_Window_Width},
    {u"FullScreen=", PrefsForm::Integer, &Main::Prefs_FullScreen},
    {u"WindowHorizontalSplitter=", PrefsForm::Integer, &Main::Prefs_HorizontalSplitter},
    {u"ServerListColumnWidth=", PrefsForm::Text, &Main::Prefs_ServerListColumnWidth},
    {u"ServerListSortColumn=", PrefsForm::Integer, &Main::Prefs_ServerListSortColumn},
    {u"ServerListSortDirection=", PrefsForm::Integer, &Main::Prefs_ServerListSortDirection},
    {u"FileListColumnWidth=", PrefsForm::Text, &Main::Prefs_FileListColumnWidth},
    {u"FileListSortColumn=", PrefsForm::Integer, &Main::Prefs_FileListSortColumn},
    {u"FileListSortDirection=", PrefsForm::Integer, &Main::Prefs_FileListSortDirection},
    {u"FileLocalListColumnWidth=", PrefsForm::Text, &Main::Prefs_FileLocalListColumnWidth},
    {u"FileLocalListSortColumn=", PrefsForm::Integer, &Main::Prefs_FileLocalListSortColumn},
    {u"FileLocalListSortDirection=", PrefsForm::Integer, &Main::Prefs_FileLocalListSortDirection},
    {u"KnowledgeBaseWindow_Top=", PrefsForm::Integer, &Main::Prefs_KnowledgeBaseWindow_Top},
    {u"KnowledgeBaseWindow_Left=", PrefsForm::Integer, &Main::Prefs_KnowledgeBaseWindow_Left},
    {u"KnowledgeBaseWindow_Width=", PrefsForm::Integer, &Main::Prefs_KnowledgeBaseWindow_Width},
    {u"KnowledgeBaseWindow_Height=", PrefsForm::Integer, &Main::Prefs_KnowledgeBaseWindow_Height},
    {u"KnowledgeBaseWindow_Splitter_Top=", PrefsForm::Integer, &Main::Prefs_KnowledgeBaseWindow_Splitter_Top},
    {u"LogWindow_Top=", PrefsForm::Integer, &Main::Prefs_LogWindow_Top},
    {u"LogWindow_Left=", PrefsForm::Integer, &Main::Prefs_LogWindow_Left},
    {u"LogWindow_Width=", PrefsForm::Integer, &Main::Prefs_LogWindow_Width},
    {u"LogWindow_Height=", PrefsForm::Integer, &Main::Prefs_LogWindow_Height},
    {u"EditWindow_Top=", PrefsForm::Integer, &Main::Prefs_EditWindow_Top},
    {u"EditWindow_Left=", PrefsForm::Integer, &Main::Prefs_EditWindow_Left},
    {u"EditWindow_Width=", PrefsForm::Integer, &Main::Prefs_EditWindow_Width},
    {u"EditWindow_Height=", PrefsForm::Integer, &Main::Prefs_EditWindow_Height},
    {u"FindWindow_Top=", PrefsForm::Integer, &Main::Prefs_FindWindow_Top},
    {u"FindWindow_Left=", PrefsForm::Integer, &Main::Prefs_FindWindow_Left},
    {u"FindWindow_Width=", PrefsForm::Integer, &Main::Prefs_FindWindow_Width},
    {u"FindWindow_Height=", PrefsForm::Integer, &Main::Prefs_FindWindow_Height},
    {u"FindWindow_WholeWord=", PrefsForm::Integer, &Main::Prefs_FindWindow_WholeWord},
    {u"FindWindow_MatchCase=", PrefsForm::Integer, &Main::Prefs_FindWindow_MatchCase},
    {u"FindWindow_WrapAround=", PrefsForm::Integer, &Main::Prefs_FindWindow_WrapAround},
    {u"GetInfoWindow_Top=", PrefsForm::Integer, &Main::Prefs_GetInfoWindow_Top},
    {u"GetInfoWindow_Left=", PrefsForm::Integer, &Main::Prefs_GetInfoWindow_Left},
    {u"ConnectionID=", PrefsForm::Integer, &Main::Prefs_ConnectionID},
    {u"ListFont=", PrefsForm::Text, &Main::Prefs_ListFont},
    {u"ListSize=", PrefsForm::Integer, &Main::Prefs_ListFontSize},
    {u"TextEditorTheme=", PrefsForm::Text, &Main::Prefs_TextEditorTheme},
    {u"TextEditorSize=", PrefsForm::Integer, &Main::Prefs_TextEditorSize},
    {u"TextFileExtensions=", PrefsForm::Text, &Main::Prefs_TextFile_Ext},
    {u"TaskComplete_PlaySound=", PrefsForm::Integer, &Main::Prefs_TaskComplete_PlaySound},
    {u"TaskComplete_Sound=", PrefsForm::Base64, &Main::Prefs_TaskComplete_Sound},
    {u"FileLocalListHiddenFilesVisible=", PrefsForm::Integer, &Main::Prefs_FileLocalListHiddenFilesVisible},
    {u"FileLocalPath=", PrefsForm::Text, &Main::Prefs_LocalPath},
    {u"HomeFolderBookMark=", PrefsForm::Base64, &Main::HomeFolderBookMark},
};

// Prefs_Load looks these up in the table above by exact comparison, so a key spelled differently
// here would write nothing. The order is this list's own: GetInfoWindow comes before FindWindow,
// the reverse of the table. "FileVersion=" has to be included, since the new file is read back at
// once: without it the version would stay 0, below 2, and the file would be handled as an old one.
// Keys left out reach the file with the first full save.
const QStringView kFirstRunKeys[] = {
    u"FileVersion=",
    u"CheckForUpdatesAtLaunch=",
    u"LastUpdateCheckDate=",
    u"PrinterSettings=",
    u"WindowLeft=",
    u"WindowTop=",
    u"WindowHeight=",
    u"WindowWidth=",
    u"FullScreen=",
    u"LogWindow_Top=",
    u"LogWindow_Left=",
    u"LogWindow_Width=",
    u"LogWindow_Height=",
    u"EditWindow_Top=",
    u"EditWindow_Left=",
    u"EditWindow_Width=",
    u"EditWindow_Height=",
    u"GetInfoWindow_Top=",
    u"GetInfoWindow_Left=",
    u"FindWindow_WholeWord=",
    u"FindWindow_MatchCase=",
    u"FindWindow_WrapAround=",
    u"ConnectionID=",
    u"ListFont=",
    u"ListSize=",
    u"TextEditorTheme=",
    u"TextEditorSize=",
    u"TextFileExtensions=",
    u"TaskComplete_PlaySound=",
    u"TaskComplete_Sound=",
    u"FileLocalListHiddenFilesVisible=",
};

} // namespace

namespace {

// The writing side sees the application object as const, so saving cannot change a setting.
const qint64& valueOf(const Main& app, qint64 Main::*field) { return app.*field; }
const QString& valueOf(const Main& app, QString Main::*field) { return app.*field; }
// Takes the plain pointers of PrefsField. A pointer to member never matches T*, so those go to the
// two overloads above, and the application object is not used here.
template <class T>
const T& valueOf(const Main&, T* global) { return *global; }

// The reading counterparts return a reference that can be assigned, so read stores directly into
// the setting.
qint64& placeOf(Main& app, qint64 Main::*field) { return app.*field; }
QString& placeOf(Main& app, QString Main::*field) { return app.*field; }
template <class T>
T& placeOf(Main&, T* global) { return *global; }

void write(PreferencesWriter& out, const PrefsKey& entry, qint64 value) { out.Integer(entry.key, value); }
// Without this overload a bool would convert to qint64 and be written through Integer instead of
// Flag.
void write(PreferencesWriter& out, const PrefsKey& entry, bool value) { out.Flag(entry.key, value); }
void write(PreferencesWriter& out, const PrefsKey& entry, const QString& value)
{
    // Strings are the one type with two forms, so the entry decides; a form other than Base64 is
    // written as plain text.
    if (entry.form == PrefsForm::Base64)
        out.Base64(entry.key, value);
    else
        out.Text(entry.key, value);
}

void read(qint64& place, const PrefsKey&, const QString& value) { place = Prefs_IntegerValue(value); }
// Only the exact text "1" is true; "true", "01" and an empty value all give false.
void read(bool& place, const PrefsKey&, const QString& value) { place = value == u"1"; }
void read(QString& place, const PrefsKey& entry, const QString& value)
{
    // This must mirror the choice in write, or a Base64 setting would come back still encoded and
    // be encoded again at the next save.
    place = entry.form == PrefsForm::Base64 ? Prefs_Base64Value(value) : value;
}

} // namespace

std::span<const PrefsKey> Prefs_Keys()
{
    // The span refers to the static table; callers own nothing and must not free it.
    return kKeys;
}

std::span<const QStringView> Prefs_FirstRunKeys()
{
    return kFirstRunKeys;
}

void Prefs_WriteKey(PreferencesWriter& out, const PrefsKey& entry, const Main& app)
{
    // The lambda is compiled for each alternative of PrefsField, so a new field type without
    // matching overloads stops the build rather than being skipped at run time.
    std::visit([&](auto field) { write(out, entry, valueOf(app, field)); }, entry.field);
}

void Prefs_ReadKey(const PrefsKey& entry, Main& app, const QString& value)
{
    // For "WindowLeft=" the field is a qint64 member, so placeOf yields app.Prefs_Window_Left and
    // the integer read fills it. The "FileVersion=" entry would overwrite the property in the same
    // way, which is why Prefs_ApplyLine handles that line itself.
    std::visit([&](auto field) { read(placeOf(app, field), entry, value); }, entry.field);
}
