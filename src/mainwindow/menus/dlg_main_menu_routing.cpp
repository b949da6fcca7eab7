// Where the Item and Directory commands go, and the name a remote command asks for.

#include "mainwindow/layout/dlg_main.h"

#include "app/main.h"
#include "engine/ftp_command_socket.h"
#include "mainwindow/menus/menu_command_route.h"

MenuCommandRoute Dlg_Main::Interface_CommandRoute() const
{
    return MenuCommand_Route(Interface_Page(), Interface_FocusedList());
}

QString Dlg_Main::Interface_AskRemoteName(tw::WindowBase& prompt)
{
    const QWeakPointer<FTP_CommandSocket> connection = FTP_CurrentConnection();
    Main& app = App();
    app.Transfer_Str_Data.clear();
    const QPointer<Dlg_Main> self(this);
    app.ShowDialog(prompt, this, true);
    const QString name = app.Transfer_Str_Data.trimmed();
    app.Transfer_Str_Data.clear();
    // The prompt was modal: a listing, a disconnection or a closing may have come meanwhile.
    if (!self || IsClosed() || Interface_Page() != MenuPage::Remote)
        return {};
    const QSharedPointer<FTP_CommandSocket> now = FTP_CurrentConnection();
    if (!now || now != connection.toStrongRef())
        return {};
    return name;
}
