/*
 * Carries row drags out of a list and takes dropped files and rows in. PrepareRowDrag lets the
 * handler fill a DragItem, and mimeFor records the drag as the process's current one and packs the
 * raw data with its mark. The enter, move and drop handlers rebuild a DragItem through dropItem,
 * which checks that mark, so the record must last until the drop is delivered; endRowDrag then
 * clears it. ListBoxDragDriver takes the same path with events it sends itself, and its End stands
 * for the return of the system's drag.
 */
#include "framework/gui/list_box.h"

#include "framework/gui/list_box_model.h"
#include "framework/gui/qt_boundary.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QPointer>
#include <QRandomGenerator>
#include <QUrl>

namespace tw {

namespace {

// Raw data travels under our own MIME type, marked with the drag it belongs
// to: this process, the sending window and the drag's number. A drop takes raw
// data only from the row drag under way in this process and of its own window,
// so rows of another window, another process or an older drag are ignored.
const QString kRawPrefix = QStringLiteral("application/x-tarnwell-");

// The row drag under way in this process. The QPointer turns null if the source list is destroyed
// during the drag, and dropItem then refuses its data.
struct ListBoxRowDrag {
    QPointer<ListBox> source;
    QByteArray mark;
};

ListBoxRowDrag& listBoxCurrentRowDrag()
{
    static ListBoxRowDrag current;
    return current;
}

// Drawn at random on first use and then kept, so the marks made in one process share it.
QByteArray listBoxProcessMark()
{
    static const QByteArray mark = QByteArray::number(QRandomGenerator::system()->generate64(), 16);
    return mark;
}

QByteArray listBoxWindowMark(const QWidget* w)
{
    return QByteArray::number(quintptr(w->window()));
}

// The counter gives two drags from the same window different marks. All parts are digits,
// hexadecimal digits or colons, so a mark never contains the newline that mimeFor puts after it.
QByteArray listBoxNewDragMark(const QWidget* w)
{
    static quint64 drags = 0;
    return listBoxProcessMark() + ':' + listBoxWindowMark(w) + ':' + QByteArray::number(++drags);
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
    // Calls add up: a later one cannot withdraw files or folders accepted before. One non-empty
    // entry of whatever name is enough to accept files, while folders need "special/folder". An
    // empty set still switches drops on.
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
    // Without a current cell the first selected row counts, and the handler gets -1 when there is
    // none either.
    const int row = current.isValid() ? current.row() : ListIndex();
    return Events.DragRow(this, item, row);
}

// Recording the new drag replaces the previous record, so data packed for an earlier drag no
// longer matches. The caller must take ownership of the result: startDrag gives it to the QDrag,
// the driver to its unique_ptr.
QMimeData* ListBox::mimeFor(const DragItem& item)
{
    ListBoxRowDrag& current = listBoxCurrentRowDrag();
    current.source = this;
    current.mark = listBoxNewDragMark(this);
    auto* mime = new QMimeData;
    for (const QString& type : item.RawTypes())
        mime->setData(kRawPrefix + type, current.mark + '\n' + item.RawData(type));
    return mime;
}

void ListBox::endRowDrag()
{
    ListBoxRowDrag& current = listBoxCurrentRowDrag();
    // If another list's drag has become the current one, or this one has already ended, nothing
    // happens, so a drag's end is not reported twice.
    if (current.source != this)
        return;
    // Cleared before the event is raised: a handler that starts a new drag would otherwise have
    // its record wiped.
    current = {};
    Events.RowDragEnded(this);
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
            // With the pointer at (130, 58) and the rectangle's corner at (100, 50), the hot spot
            // is (30, 8). Without a valid rectangle it is the picture's top left corner.
            drag->setHotSpot(item.DragRect.isValid() ? pointer - item.DragRect.topLeft() : QPoint());
        }
        // exec returns only when the drag is over, and a drop on a list of this program is
        // delivered before that. Ending the row drag earlier would clear the mark the drop is
        // checked against.
        drag->exec(supportedActions);
        endRowDrag();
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
        // The first newline ends the mark, so the data after it may contain newlines of its own.
        const qsizetype newline = payload.indexOf('\n');
        const ListBoxRowDrag& current = listBoxCurrentRowDrag();
        const bool ownDrag = current.source && current.source->window() == window() && newline >= 0
            && payload.left(newline) == current.mark;
        if (!rawTypes_.contains(type) || !ownDrag)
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
        // Entering only asks whether the list can use the data at all; the DragOver handler has
        // its say at each move.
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
        // The item is rebuilt for every move, so changes a handler makes to it do not reach the
        // next move or the drop.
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
        // The drop is accepted before the handler runs, and DropObject returns nothing, so a
        // refusal has to come from DragOver beforehand.
        event->acceptProposedAction();
        Events.DropObject(this, item, frameworkAction(event->dropAction()));
    });
}

ListBoxDragDriver::ListBoxDragDriver() = default;

ListBoxDragDriver::~ListBoxDragDriver()
{
    End();
}

bool ListBoxDragDriver::StartRowDrag(ListBox& source)
{
    // The previous drag is ended first, even if the new one is then refused, so that its list
    // still gets RowDragEnded before mimeFor replaces the record.
    End();
    DragItem item;
    if (!source.PrepareRowDrag(item))
        return false;
    source_ = &source;
    mime_.reset(source.mimeFor(item));
    return true;
}

// No source list is set, so End raises no RowDragEnded for a file drag.
void ListBoxDragDriver::StartFileDrag(const QList<FolderItem>& files)
{
    End();
    QList<QUrl> urls;
    for (const FolderItem& file : files)
        urls.append(QUrl::fromLocalFile(file.NativePath()));
    mime_ = std::make_unique<QMimeData>();
    mime_->setUrls(urls);
}

bool ListBoxDragDriver::Over(ListBox& target, QPoint at)
{
    if (!mime_)
        return false;
    // The events go to the viewport in its own coordinates, as Qt delivers them to a scroll area,
    // and the list's handlers convert the point back with toControl.
    const QPoint inViewport = target.viewport()->mapFrom(&target, at);
    QDragEnterEvent enter(inViewport, Qt::CopyAction | Qt::MoveAction, mime_.get(), Qt::LeftButton, {});
    QApplication::sendEvent(target.viewport(), &enter);
    if (!enter.isAccepted())
        return false;
    QDragMoveEvent move(inViewport, Qt::CopyAction | Qt::MoveAction, mime_.get(), Qt::LeftButton, {});
    QApplication::sendEvent(target.viewport(), &move);
    return move.isAccepted();
}

bool ListBoxDragDriver::Drop(ListBox& target, QPoint at)
{
    // Going over the point first means that a place DragOver refuses gets no drop event.
    if (!Over(target, at))
        return false;
    const QPoint inViewport = target.viewport()->mapFrom(&target, at);
    QDropEvent drop(inViewport, Qt::CopyAction | Qt::MoveAction, mime_.get(), Qt::LeftButton, {});
    QApplication::sendEvent(target.viewport(), &drop);
    return drop.isAccepted();
}

void ListBoxDragDriver::End()
{
    // source_ is null for a file drag and also when the list has been destroyed since the start;
    // in both cases only the data is released.
    if (source_)
        source_->endRowDrag();
    source_ = nullptr;
    mime_.reset();
}

} // namespace tw
