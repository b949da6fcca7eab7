#pragma once

#include "engine/ftp_directory_item.h"
#include "framework/gui/picture.h"

#include <QDateTime>
#include <QHash>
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

// The date texts of one listing's rows, told from the listing's moment. The
// entries of a folder often share their minute: each second's text is made
// once, not once per row.
struct RemoteListingDates {
    QDateTime now;
    QHash<qint64, QString> bySecond;

    QString Text(const QDateTime& modified);
};
