#pragma once

#include "framework/core/folder_item.h"
#include "framework/gui/picture.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QRect>
#include <QString>

namespace tw {

// What a drag carries, as the framework presents it: the picture and rectangle a
// drag starts with, raw-data items by type name and the local files of a drop,
// walked one at a time. Plain data, so handlers run without a drag session.
class DragItem {
public:
    // Drop actions as the framework numbers them.
    enum Action { Default = 0, Copy = 1, Move = 2, Link = 3 };

    Picture DragPicture;
    QRect DragRect;

    void SetRawData(const QString& type, const QByteArray& data) { raw_.insert(type, data); }
    bool RawDataAvailable(const QString& type) const { return raw_.contains(type); }
    QByteArray RawData(const QString& type) const { return raw_.value(type); }
    QStringList RawTypes() const { return raw_.keys(); }

    void AddFolderItem(const FolderItem& item) { files_.append(item); }
    // True while the walk stands on a file item.
    bool FolderItemAvailable() const { return current_ < files_.size(); }
    // The file item the walk stands on; nil when there is none.
    tw::FolderItem FolderItem() const { return FolderItemAvailable() ? files_[current_] : tw::FolderItem(); }
    // Moves the walk to the next file item; false when there is none.
    bool NextItem();

private:
    QMap<QString, QByteArray> raw_;
    QList<tw::FolderItem> files_;
    qsizetype current_ = 0;
};

} // namespace tw
