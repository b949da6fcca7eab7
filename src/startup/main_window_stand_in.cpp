/*
 * Keeps the application object in step with the life of one window. Opening counts the window,
 * activating and deactivating set and clear the check on its window menu entry, and closing undoes
 * the count, saves the frame and gives up what the window held. Opening and closing both finish by
 * requesting a menu refresh, after the shared state has changed.
 */
#include "startup/main_window_stand_in.h"

#include "app/main.h"
#include "app/menu.h"

#include "framework/gui/menu_router.h"

MainWindowStandIn::MainWindowStandIn()
{
    Super_Constructor();
}

void MainWindowStandIn::Layout()
{
    resize(1124, 700);
    SetMinimumSize(1000, 550);
    SetTitle(QStringLiteral("Untitled"));
    SetMenuBar(Menu_SharedInstance());
}

void MainWindowStandIn::AddMenuHandlers()
{
    MenuHandlers.Add(QStringLiteral("FileClose"), [this] {
        Close();
        return true;
    });
}

void MainWindowStandIn::Event_Opening()
{
    App().MainWindowCount += 1;
    tw::Router().RequestRefresh();
}

// Does nothing when the window's number is outside the list or its slot is empty.
void MainWindowStandIn::checkEntry(bool checked) const
{
    const Main& app = App();
    if (WindowNumber >= 0 && WindowNumber < app.WindowMenuItem.size()) {
        if (const tw::Ref<cWindowMenuItem> entry = app.WindowMenuItem[WindowNumber])
            entry->SetChecked(checked);
    }
}

void MainWindowStandIn::Event_Activated()
{
    checkEntry(true);
}

void MainWindowStandIn::Event_Deactivated()
{
    checkEntry(false);
}

void MainWindowStandIn::Event_Closing()
{
    Main& app = App();
    app.MainWindowCount -= 1;
    const QRect frame = Bounds();
    // The frame and full-screen state must be in the preferences before Prefs_Save, or the old
    // values would be saved.
    app.Prefs_Window_Left = frame.left();
    app.Prefs_Window_Top = frame.top();
    app.Prefs_Window_Width = frame.width();
    app.Prefs_Window_Height = frame.height();
    app.Prefs_FullScreen = FullScreen() ? 1 : 0;
    app.Prefs_Save();
    app.Interface_ReleaseWindowMenuSlot(*this);
    app.SessionDlg = nullptr;
    if (DocumentNumber > 0 && DocumentNumber < app.OpenedDoc.size())
        app.OpenedDoc[DocumentNumber] = nullptr;
    tw::Router().RequestRefresh();
}
