/*
 * Takes the server from the row's tag; a tag holding another type gives null.
 */
#include "mainwindow/servers/server_list_rows.h"

#include "framework/gui/list_box.h"

FTP_ServerPtr ServerList_ServerAt(const tw::ListBox& list, qint64 row)
{
    if (row < 0)
        return {};
    return list.RowTag(int(row)).value<FTP_ServerPtr>();
}
