// The connection log window's frame in the preferences.

#include "mainwindow/servers/log/dlg_log.h"

#include "app/main.h"
#include "common/window_placement.h"

// All four values are set before the one save, so the preferences are not stored with half a
// frame.
void Dlg_Log::Interface_SaveState()
{
    Main& app = App();
    const QRect frame = Bounds();
    app.Prefs_LogWindow_Top = frame.top();
    app.Prefs_LogWindow_Left = frame.left();
    app.Prefs_LogWindow_Width = frame.width();
    app.Prefs_LogWindow_Height = frame.height();
    app.Prefs_Save();
}

void Dlg_Log::Interface_RestoreState()
{
    Main& app = App();
    int left = int(app.Prefs_LogWindow_Left);
    int top = int(app.Prefs_LogWindow_Top);
    // The position may be changed here. When it cannot be fitted, the window and the preferences
    // stay untouched.
    if (!Interface_FitWindowPosition(left, top))
        return;
    // A saved size below the minimum, 0 included, is raised to it.
    int width = std::max(int(app.Prefs_LogWindow_Width), minimumWidth());
    int height = std::max(int(app.Prefs_LogWindow_Height), minimumHeight());
    // Both tests read the present size, not the saved one.
    const QRect present = Bounds();
    const QList<tw::ScreenArea> screens = tw::Screens().Screens();
    const int index = Interface_ScreenIndexAt(left, top);
    if (index >= 0 && index < screens.size()) {
        // A window too large for the screen drops to its minimum, not to the space available: a
        // present height of 1000 on 800 available gives minimumHeight().
        const QRect available = screens[index].available;
        if (available.height() < present.height())
            height = minimumHeight();
        if (available.width() < present.width())
            width = minimumWidth();
    }
    SetBounds(QRect(left, top, width, height));
    // Keeps the fitted values in memory; Interface_SaveState is what stores them.
    app.Prefs_LogWindow_Top = top;
    app.Prefs_LogWindow_Left = left;
    app.Prefs_LogWindow_Width = width;
    app.Prefs_LogWindow_Height = height;
}
