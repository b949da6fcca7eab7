#pragma once

#include "framework/core/folder_item.h"

#include <QByteArray>
#include <QDate>
#include <QString>

#include <limits>

// The latest entry's stamp: the entries of a second share it.
struct ConnectionLogStamp {
    qint64 second = std::numeric_limits<qint64>::min();
    qint64 kind = 0;
    QByteArray bytes;
};

// The file of the latest entry, and what its name was worked out from.
struct ConnectionLogFileOfDay {
    qint64 number = 0;
    QDate day;
    QString folder;
    tw::FolderItem file;
};
