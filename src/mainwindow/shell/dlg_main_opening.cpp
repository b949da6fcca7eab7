// Opening a main window: its set-up before it is placed and shown.

#include "mainwindow/layout/dlg_main.h"

#include "app/main.h"
#include "common/interface_platform_window_setup.h"
#include "framework/core/guarded.h"
#include "framework/gui/menu_item.h"
#include "framework/gui/menu_router.h"
#include "framework/gui/toolbar.h"
#include "mainwindow/remote/c_navigation_history.h"
#include "mainwindow/servers/log/dlg_log.h"

void Dlg_Main::Event_Opening()
{
    isOpening = true;
    App().MainWindowCount += 1;
    Interface_Init();
    tw::Router().RequestRefresh();
}

void Dlg_Main::Interface_Init()
{
    // What a usable window needs comes first, so that a failure of the later
    // steps (logged) leaves the window working.
    Status_WindowIsClosing = false;
    Status_NavigationHistory = QSharedPointer<cNavigationHistory>::create();
    NavigationHistory_Local = QSharedPointer<cNavigationHistory>::create();
    NavBar()->EnableBackButton(false);
    NavBar()->EnableForwardButton(false);
    NavBar_Local()->EnableBackButton(false);
    NavBar_Local()->EnableForwardButton(false);
    App().ParentWindow = this;
    // The window's connection log, hidden until asked for; it binds itself to this window.
    Dialog_Log = new Dlg_Log;

    tw::Guarded(u"[Dlg_Main] Interface_Init (method)", [this] {
        Interface_RestoreState();
        Toolbar_Main& toolbar = *ToolbarMain();
        toolbar.OpenButton->SetEnabled(false);
        toolbar.CloseButton->SetEnabled(false);
        toolbar.AbortButton->SetEnabled(false);
        const Main& app = App();
        for (tw::ListBox* list : Lists()) {
            list->SetFontName(app.Prefs_ListFont);
            list->SetFontSize(int(app.Prefs_ListFontSize));
        }
        Interface_PlatformWindowSetup(&*PM_Protocol());
        ST_Items()->SetText(QString());

        Server_LoadList();
        TransferModeAutomaticMenu()->SetChecked(true);
    });
}
