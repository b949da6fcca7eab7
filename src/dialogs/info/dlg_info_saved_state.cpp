// The information window's place on the screen, kept in the preferences and
// shared by every information window.

#include "dialogs/info/dlg_info.h"

#include "app/main.h"
#include "common/window_placement.h"

#include <limits>

namespace {

// Windows opened while another is open step down and to the right.
constexpr int kInfoCascadeStep = 25;

int savedStateCoordinate(qint64 stored)
{
    return int(std::clamp<qint64>(stored, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace

void Dlg_Info::Interface_RestoreState()
{
    Main& app = App();
    int left = savedStateCoordinate(app.Prefs_GetInfoWindow_Left);
    int top = savedStateCoordinate(app.Prefs_GetInfoWindow_Top);
    if (!Interface_FitWindowPosition(left, top))
        return;
    if (app.Window_Count_GetInfo > 0) {
        left += kInfoCascadeStep;
        top += kInfoCascadeStep;
    }
    const QRect frame = Bounds();
    SetBounds(QRect(left, top, frame.width(), frame.height()));
    app.Prefs_GetInfoWindow_Left = left;
    app.Prefs_GetInfoWindow_Top = top;
}

void Dlg_Info::Interface_SaveState()
{
    Main& app = App();
    const QRect frame = Bounds();
    app.Prefs_GetInfoWindow_Top = frame.top();
    app.Prefs_GetInfoWindow_Left = frame.left();
    app.Prefs_Save();
}
