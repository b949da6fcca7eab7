#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>

// The date texts of one listing's rows, told from the listing's moment. The
// entries of a folder often share their minute: each second's text is made
// once, not once per row.
struct RemoteListingDates {
    QDateTime now;
    QHash<qint64, QString> bySecond;

    QString Text(const QDateTime& modified);
};
