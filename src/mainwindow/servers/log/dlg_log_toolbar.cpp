// The connection log window's toolbar: Clear, Reload and Mark.

#include "mainwindow/servers/log/dlg_log.h"

#include "mainwindow/layout/dlg_main.h"
#include "mainwindow/servers/log/connection_log_text.h"

#include <QFile>

// The item's name picks the action, letter case ignored; another name does nothing.
void Dlg_Log::ToolbarLog_Pressed(tw::Toolbar*, tw::ToolbarItem* item)
{
    const QString name = item->Name();
    if (name.compare(u"ClearButton", Qt::CaseInsensitive) == 0) {
        ED_Log()->SetText(QString());
    } else if (name.compare(u"ReloadButton", Qt::CaseInsensitive) == 0) {
        if (!ParentWindow || !ParentWindow->ConnectionLogFile)
            return;
        // Entries may still be gathering in memory. They are written before the file is read, or
        // the reloaded text would lack the latest ones.
        ParentWindow->Log_FlushFiles();
        QFile file(ParentWindow->ConnectionLogFile.NativePath());
        if (!file.open(QIODevice::ReadOnly))
            throw tw::IOException(QStringLiteral("cannot read ") + file.fileName());
        ED_Log()->SetText(QString::fromUtf8(file.readAll()));
    } else if (name.compare(u"MarkButton", Qt::CaseInsensitive) == 0) {
        if (!ParentWindow)
            return;
        // Raised before use: a count of 0 makes the first mark "[01]".
        ParentWindow->Status_LogMark_Count += 1;
        ParentWindow->Interface_UpdateLog(ConnectionLog_MarkLine(ParentWindow->Status_LogMark_Count), QString(), false);
    }
}
