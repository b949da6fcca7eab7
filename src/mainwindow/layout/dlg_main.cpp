#include "mainwindow/layout/dlg_main.h"

#include "app/menu.h"

#include "framework/gui/menu_item.h"

Dlg_Main::Dlg_Main()
{
    Super_Constructor();
    // A hidden window receives its resize events only when shown; the panes
    // are laid out from the splitter now.
    Event_Resized();
}

Dlg_Main::~Dlg_Main()
{
    // The lists report the focus leaving them to members of this class: it
    // leaves them now, while the window is whole, not while its base is
    // being destroyed.
    hide();
}

void Dlg_Main::Layout()
{
    // The designed white background is switched off: the system's window
    // background shows.
    SetMenuBar(Menu_SharedInstance());
    SetResizable(true);
    SetWidth(1124);
    SetHeight(700);
    SetMinimumContentSize(1000, 550);
    SetMaximumContentSize(32000, 32000);
    SetHasCloseBox(true);
    SetHasMinimizeBox(true);
    SetHasMaximizeBox(true);
    SetFullScreen(false);
    SetTitle(QStringLiteral("Untitled"));
}

void Dlg_Main::CreateControls()
{
    CreateControls0();
    CreateControls1();
}

QList<tw::ListBox*> Dlg_Main::Lists() const
{
    return {&*LB_Servers(), &*LB_Files(), &*LB_History(), &*LB_Files_Local()};
}

tw::MenuItem* Dlg_Main::menuBarItem(QStringView name)
{
    return Menu_SharedInstance().Find(name);
}
