// What the find window keeps when it closes: its texts for the rest of the
// run, and its place and three of its options in the preferences.

#include "editor/textfield/dlg_find_replace.h"

#include "app/main.h"
#include "common/window_placement.h"
#include "editor/textfield/find_window_owner.h"

#include <algorithm>
#include <limits>

namespace {

int findSavedCoordinate(qint64 stored)
{
    return int(std::clamp<qint64>(stored, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

qint64 findSavedOption(const tw::CheckBox& box)
{
    return box.Value() ? 1 : 0;
}

} // namespace

void Dlg_FindReplace::Event_Closing()
{
    Main& app = App();
    app.SearchWindow_LastSearch_Text = ED_Find()->Text();
    app.SearchWindow_LastSearch_ReplaceWith = ED_ReplaceWith()->Text();
    // The main window that this one opened for, whichever ParentWindow names now.
    if (FindWindowOwner* owner = Owner())
        owner->SetFindWindowVisible(false);
    // A preferences file that cannot be written must not keep the window open.
    try {
        Interface_SaveState();
    } catch (const tw::IOException& e) {
        app.Log_Exception(QStringLiteral("[Dlg_FindReplace] Event_Closing (event)"), e.Kind());
    }
}

void Dlg_FindReplace::Interface_SaveState()
{
    Main& app = App();
    const QRect frame = Bounds();
    app.Prefs_FindWindow_Top = frame.top();
    app.Prefs_FindWindow_Left = frame.left();
    app.Prefs_FindWindow_WholeWord = findSavedOption(*CK_WholeWord());
    app.Prefs_FindWindow_MatchCase = findSavedOption(*CK_MatchCase());
    app.Prefs_FindWindow_WrapAround = findSavedOption(*CK_WrapAround());
    app.Prefs_Save();
}

void Dlg_FindReplace::Interface_RestoreState()
{
    Main& app = App();
    int left = findSavedCoordinate(app.Prefs_FindWindow_Left);
    int top = findSavedCoordinate(app.Prefs_FindWindow_Top);
    if (Interface_FitWindowPosition(left, top)) {
        const QRect frame = Bounds();
        SetBounds(QRect(left, top, frame.width(), frame.height()));
        app.Prefs_FindWindow_Left = left;
        app.Prefs_FindWindow_Top = top;
    }
    // Only 1 checks a box; a box that changes starts a new search.
    CK_WholeWord()->SetValue(app.Prefs_FindWindow_WholeWord == 1);
    CK_MatchCase()->SetValue(app.Prefs_FindWindow_MatchCase == 1);
    CK_WrapAround()->SetValue(app.Prefs_FindWindow_WrapAround == 1);
}
