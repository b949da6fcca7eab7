#pragma once

#include "engine/ftp_directory_item.h"
#include "framework/gui/picture.h"

#include <QString>

// A listed entry made into its remote-list row, ready to be added: the texts
// of its four columns, its picture and its item. A listing makes the rows as
// its entries come and adds them once it is whole.
struct RemoteListRow {
    FTP_DirectoryItemPtr item;
    // Folders and links are expandable rows.
    bool expandable = false;
    QString name;
    QString date;
    QString size;
    QString kind;
    tw::Picture picture;
};
