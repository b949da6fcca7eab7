// The web addresses of remote items: one row's, the selection's, copied or
// opened in the browser.

#include "mainwindow/layout/dlg_main.h"

#include "common/link_opening.h"
#include "framework/gui/input_state.h"
#include "framework/gui/modal_driver.h"
#include "mainwindow/remote/remote_web_url.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QUrl>

QString Dlg_Main::File_GetURL(qint64 row)
{
    const FTP_DirectoryItemPtr item = LB_Files()->CellTag(int(row), 0).value<FTP_DirectoryItemPtr>();
    const FTP_ServerPtr server = FTPServer.at(FTPServerID);
    return Remote_WebUrl({server->BaseURL, Status_HomeDirectory, Status_RemovedFromPath, item->Location, item->Name});
}

QString Dlg_Main::File_GetURLs()
{
    const tw::Ref<cListBox> list = LB_Files();
    QString urls;
    for (int row = 0; row < list->RowCount(); ++row) {
        if (!list->Selected(row))
            continue;
        if (!urls.isEmpty())
            urls += u'\n';
        urls += File_GetURL(row);
    }
    return urls;
}

void Dlg_Main::File_CopyURL()
{
    QGuiApplication::clipboard()->setText(File_GetURLs());
}

void Dlg_Main::File_OpenInBrowser()
{
    const int row = LB_Files()->ListIndex();
    if (row < 0)
        return;
    const QString url = File_GetURL(row);
    if (tw::Input().Modifiers().testFlag(Qt::ShiftModifier))
        tw::Modal().MsgBox(QStringLiteral("Add parameters to ") + url + u'?', tw::msgbox::OK, QString(), this);
    // A base address of another kind (a file or a program's scheme) is not
    // handed to the system.
    if (Remote_IsWebUrl(url))
        Interface_OpenUrl(QUrl(url, QUrl::StrictMode));
}
