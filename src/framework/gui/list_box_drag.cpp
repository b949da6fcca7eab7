#include "framework/gui/list_box.h"

#include "framework/gui/list_box_model.h"
#include "framework/gui/qt_boundary.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

namespace tw {

namespace {

// Raw data travels under our own MIME type, with the sending window, so a drop
// can tell rows of its own window from those of another.
const QString kRawPrefix = QStringLiteral("application/x-tarnwell-");

QByteArray windowId(const QWidget* w)
{
    return QByteArray::number(quintptr(w->window()));
}

int frameworkAction(Qt::DropAction action)
{
    switch (action) {
    case Qt::CopyAction: return DragItem::Copy;
    case Qt::MoveAction: return DragItem::Move;
    case Qt::LinkAction: return DragItem::Link;
    default: return DragItem::Default;
    }
}

} // namespace

void ListBox::AcceptFileDrop(const QString& fileTypeSet)
{
    const QStringList types = fileTypeSet.split(u';', Qt::SkipEmptyParts);
    acceptFiles_ = acceptFiles_ || !types.isEmpty();
    acceptFolders_ = acceptFolders_ || types.contains(QStringLiteral("special/folder"));
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
}

void ListBox::AcceptRawDataDrop(const QString& type)
{
    rawTypes_.insert(type);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
}

bool ListBox::PrepareRowDrag(DragItem& item)
{
    model_->Flush();
    const QModelIndex current = currentIndex();
    const int row = current.isValid() ? current.row() : ListIndex();
    return Events.DragRow(this, item, row);
}

QMimeData* ListBox::mimeFor(const DragItem& item) const
{
    auto* mime = new QMimeData;
    for (const QString& type : item.RawTypes())
        mime->setData(kRawPrefix + type, windowId(this) + '\n' + item.RawData(type));
    return mime;
}

void ListBox::startDrag(Qt::DropActions supportedActions)
{
    AtQtBoundary(this, [&] {
        DragItem item;
        if (!PrepareRowDrag(item))
            return;
        auto* drag = new QDrag(this);
        drag->setMimeData(mimeFor(item));
        if (item.DragPicture) {
            drag->setPixmap(item.DragPicture.Best(devicePixelRatioF()));
            // The drag rectangle is in window coordinates: the pointer keeps its place on the picture.
            const QPoint pointer = window()->mapFromGlobal(QCursor::pos());
            drag->setHotSpot(item.DragRect.isValid() ? pointer - item.DragRect.topLeft() : QPoint());
        }
        drag->exec(supportedActions);
    });
}

DragItem ListBox::dropItem(const QMimeData* mime) const
{
    DragItem item;
    if (acceptFiles_) {
        for (const QUrl& url : mime->urls()) {
            if (!url.isLocalFile())
                continue;
            const QString path = url.toLocalFile();
            if (QFileInfo(path).isDir() && !acceptFolders_)
                continue;
            item.AddFolderItem(FolderItem(path));
        }
    }
    for (const QString& format : mime->formats()) {
        if (!format.startsWith(kRawPrefix))
            continue;
        const QString type = format.mid(kRawPrefix.size());
        const QByteArray payload = mime->data(format);
        const qsizetype newline = payload.indexOf('\n');
        if (!rawTypes_.contains(type) || newline < 0 || payload.left(newline) != windowId(this))
            continue;
        item.SetRawData(type, payload.mid(newline + 1));
    }
    return item;
}

bool ListBox::acceptsDrop(const QMimeData* mime) const
{
    const DragItem item = dropItem(mime);
    return item.FolderItemAvailable() || !item.RawTypes().isEmpty();
}

void ListBox::dragEnterEvent(QDragEnterEvent* event)
{
    AtQtBoundary(this, [&] {
        if (acceptsDrop(event->mimeData()))
            event->acceptProposedAction();
        else
            event->ignore();
    });
}

void ListBox::dragMoveEvent(QDragMoveEvent* event)
{
    AtQtBoundary(this, [&] {
        if (!acceptsDrop(event->mimeData())) {
            event->ignore();
            return;
        }
        DragItem item = dropItem(event->mimeData());
        const QPoint at = toControl(event->position());
        if (Events.DragOver(this, at.x(), at.y(), item, frameworkAction(event->proposedAction())))
            event->ignore();
        else
            event->acceptProposedAction();
    });
}

void ListBox::dragLeaveEvent(QDragLeaveEvent* event)
{
    event->accept();
}

void ListBox::dropEvent(QDropEvent* event)
{
    AtQtBoundary(this, [&] {
        if (!acceptsDrop(event->mimeData())) {
            event->ignore();
            return;
        }
        DragItem item = dropItem(event->mimeData());
        event->acceptProposedAction();
        Events.DropObject(this, item, frameworkAction(event->dropAction()));
    });
}

} // namespace tw
