// The information windows of the remote selection.

#include "mainwindow/layout/dlg_main.h"

#include "app/main.h"
#include "app/window_registry.h"

// Opens a further information window on each successful call, made by the registered factory and
// kept in Dialog_Info, and reports whether the toolbar's abort button is enabled.
void Dlg_Main::File_GetInfo()
{
    App().ParentWindow = this;
    const auto& makeInfo = Windows().Dlg_Info;
    if (!makeInfo)
        return;
    tw::WindowBase* info = makeInfo(Dialog_Info.size());
    if (!info)
        return;
    Dialog_Info.append(info);
    info->Show();
}

bool Dlg_Main::Info_AbortEnabled() const
{
    return ToolbarMain()->AbortButton->Enabled();
}
