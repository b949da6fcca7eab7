// Dragging rows between and within the two file lists: the drags' start and
// picture, the drop targets under the pointer and the drops; the local list's
// contextual click, copy of paths and double-click.

#include "mainwindow/layout/dlg_main.h"

#include "app/main.h"
#include "common/texts/localized_texts.h"
#include "common/texts/placeholders.h"
#include "engine/ftp_command_socket.h"
#include "framework/core/guarded.h"
#include "framework/gui/drag_item.h"
#include "framework/gui/menu_router.h"
#include "mainwindow/local/drag_picture.h"
#include "mainwindow/local/local_browser_rules.h"
#include "mainwindow/local/local_warning.h"
#include "mainwindow/remote/c_navigation_history.h"

#include <QClipboard>
#include <QCursor>
#include <QGuiApplication>
#include <QPointer>

#include <utility>

namespace {

// Marks a drag as one of list rows. The drop handlers test only that this type is present; the
// items themselves travel in Status_DraggedItems or Status_Dragged_FolderItems.
const QString kDragRowsType = QStringLiteral("rows");

// Both the drop target and the dragged entries get their paths here, so the drop can compare them
// as plain text: Location "/a" and Name "b" give "/a/b".
QString remoteDragsFolderPath(const FTP_DirectoryItem& item)
{
    return item.Location + u'/' + item.Name;
}

} // namespace

// The drag's rectangle across the list, centred on the pointer, and its picture.
static void localDragsDecorate(Dlg_Main& window, tw::ListBox& list, tw::DragItem& drag,
                               const QList<DragPictureRow>& rows)
{
    const int height = Drag_PictureHeight(rows.size(), list.DefaultRowHeight(), list.height());
    const int width = list.width();
    // List and pointer are both brought into the window's coordinates, since the rectangle mixes
    // the list's left edge with the pointer's height. With the pointer at 300 and a picture 80
    // high, the top is 260.
    const QPoint left = list.mapTo(&window, QPoint(0, 0));
    const int mouseY = window.mapFromGlobal(QCursor::pos()).y();
    drag.DragRect = QRect(left.x(), int(mouseY - height / 2.0), width, height);
    drag.DragPicture = Drag_RowsPicture(rows, width, height);
}

// A dragged row in the picture: a folder shows the folder picture (that of
// the temporary folder), a file its type's, at both densities.
static DragPictureRow localDragsPictureRow(Dlg_Main& window, const QString& name, bool folder, const QString& size)
{
    if (folder) {
        const tw::FolderItem temporary = App().Folder_Temporary;
        return {window.Local_File_GetIcon(temporary, 16), window.Local_File_GetIcon(temporary, 32), name, size};
    }
    return {window.File_GetIcon(name, 16), window.File_GetIcon(name, 32), name, size};
}

// The selected rows of a file list drawn top to bottom, from what nameAndFolder
// tells of each row's first-cell tag; the tags kept in dragged from the bottom up.
template <class Item, class NameAndFolder>
static QList<DragPictureRow> localDragsTake(Dlg_Main& window, const tw::ListBox& list, tw::Array<Item>& dragged,
                                            NameAndFolder nameAndFolder)
{
    QList<DragPictureRow> rows;
    // Walking upwards while appending items and prepending pictures gives the two opposite orders:
    // with rows 2 and 5 selected, dragged holds 5 then 2, and the picture shows 2 above 5.
    for (int row = list.RowCount() - 1; row >= 0; --row) {
        if (!list.Selected(row))
            continue;
        const Item item = list.CellTagAs<Item>(row, 0);
        dragged.append(item);
        const auto [name, folder] = nameAndFolder(item);
        rows.prepend(localDragsPictureRow(window, name, folder, list.Cell(row, 2)));
    }
    return rows;
}

// Both arrays are emptied before one is filled, because the drop handlers tell the source list by
// which array holds something. Leftovers from a remote drag would make this one look like a
// download.
bool Dlg_Main::LB_Files_Local_DragRow(tw::ListBox* sender, tw::DragItem& drag, qint64)
{
    Status_DraggedItems.clear();
    Status_Dragged_FolderItems.clear();
    const QList<DragPictureRow> rows =
        localDragsTake(*this, *sender, Status_Dragged_FolderItems,
                       [](const tw::FolderItem& item) { return std::pair(item.Name(), item.IsFolder()); });
    localDragsDecorate(*this, *sender, drag, rows);
    drag.SetRawData(kDragRowsType, QByteArray());
    return true;
}

// The remote counterpart of LB_Files_Local_DragRow: it fills Status_DraggedItems and leaves the
// local array empty, which a drop on the local list takes as a download and a drop on this list as
// a move.
bool Dlg_Main::LB_Files_DragRow(tw::ListBox* sender, tw::DragItem& drag, qint64)
{
    Status_DraggedItems.clear();
    Status_Dragged_FolderItems.clear();
    const QList<DragPictureRow> rows =
        localDragsTake(*this, *sender, Status_DraggedItems,
                       [](const FTP_DirectoryItemPtr& item) { return std::pair(item->Name, item->Folder); });
    localDragsDecorate(*this, *sender, drag, rows);
    drag.SetRawData(kDragRowsType, QByteArray::number(Status_DraggedItems.size()));
    return true;
}

// A drag may end without reaching either list's drop handler, so the items are forgotten here as
// well.
void Dlg_Main::LB_Files_RowDragEnded(tw::ListBox*)
{
    Status_DraggedItems.clear();
    Status_Dragged_FolderItems.clear();
}

// Keeps Status_Download_TargetFolder in step with the pointer, for LB_Files_Local_DropObject to
// use: the folder under it, or the folder shown when it is over a file or below the last row.
bool Dlg_Main::LB_Files_Local_DragOver(tw::ListBox* sender, qint64 x, qint64 y, tw::DragItem&, qint64)
{
    // Menu items are held off while the selection follows the pointer, and switched on again after
    // the guarded block. The early return inside leaves only the lambda, so it can't skip that
    // step.
    Status_EnableMenuItems = false;
    tw::Guarded(u"[Dlg_Main] LB_Files_Local.DragOver (event)", [&] {
        const int row = sender->RowFromXY(int(x), int(y));
        const tw::FolderItem shown(Status_CurrentPath_Local);
        if (row < 0 || row >= sender->RowCount()) {
            sender->DeselectAllRows();
            Status_Download_TargetFolder = shown;
            return;
        }
        const tw::FolderItem item = sender->CellTagAs<tw::FolderItem>(row, 0);
        if (item.IsFolder()) {
            // A row already selected is left alone, so passing over it doesn't set the selection
            // anew at every pointer move.
            if (!sender->Selected(row))
                sender->SetListIndex(row);
            if (FocusedControl.get() != sender)
                sender->setFocus();
            Interface_SetFocusedControl(sender);
            Status_Download_TargetFolder = item;
        } else {
            if (!sender->Selected(row))
                sender->DeselectAllRows();
            Status_Download_TargetFolder = shown;
        }
    });
    Status_EnableMenuItems = true;
    return false;
}

// Works as the local list's handler does, but the target is a path, and an empty one means that no
// folder row is under the pointer. LB_Files_DropObject reads that differently for uploads and for
// moves.
bool Dlg_Main::LB_Files_DragOver(tw::ListBox* sender, qint64 x, qint64 y, tw::DragItem&, qint64)
{
    Status_EnableMenuItems = false;
    tw::Guarded(u"[Dlg_Main] LB_Files.DragOver (event)", [&] {
        const int row = sender->RowFromXY(int(x), int(y));
        if (row < 0 || row >= sender->RowCount()) {
            sender->DeselectAllRows();
            Status_Upload_TargetFolder.clear();
            return;
        }
        const FTP_DirectoryItemPtr item = sender->CellTagAs<FTP_DirectoryItemPtr>(row, 0);
        if (item->Folder) {
            if (!sender->Selected(row))
                sender->SetListIndex(row);
            if (FocusedControl.get() != sender)
                sender->setFocus();
            Interface_SetFocusedControl(sender);
            Status_Upload_TargetFolder = remoteDragsFolderPath(*item);
        } else {
            if (!sender->Selected(row))
                sender->DeselectAllRows();
            Status_Upload_TargetFolder.clear();
        }
    });
    Status_EnableMenuItems = true;
    return false;
}

// Remote rows dropped here are downloaded, local rows are moved. The target was chosen by the last
// LB_Files_Local_DragOver, and is cleared at the end so that it can't serve a later drop.
void Dlg_Main::LB_Files_Local_DropObject(tw::ListBox*, tw::DragItem& drag, qint64)
{
    if (!Interface_AllowActionFromLocalListControls(qint64(LocalAction::Drop)))
        return;
    // An answer given for all items of an earlier job must not decide for this one.
    Status_ApplyToAll = false;
    // Files from outside the program dropped here do nothing; rows count
    // only from this window's own drag under way.
    if (!drag.FolderItemAvailable() && drag.RawDataAvailable(kDragRowsType)) {
        if (!Status_DraggedItems.isEmpty()) {
            if (Status_Download_TargetFolder)
                File_DownloadDraggedItems(Status_Download_TargetFolder);
            Status_DraggedItems.clear();
        } else if (!Status_Dragged_FolderItems.isEmpty()) {
            // The target is copied because the move asks a question first, and the member may
            // change while that question is open.
            const tw::FolderItem target = Status_Download_TargetFolder;
            if (target) {
                // One dragged item that is itself the target cancels the whole move: with folders
                // A and B selected, a drop onto B moves neither.
                bool ontoItself = false;
                for (const tw::FolderItem& item : Status_Dragged_FolderItems)
                    ontoItself = ontoItself || tw::FolderItem::SamePlace(item.NativePath(), target.NativePath());
                if (!ontoItself)
                    Local_File_MoveDraggedItems(target);
            }
            Status_Dragged_FolderItems.clear();
        }
    }
    Status_Download_TargetFolder = tw::FolderItem();
    Status_EnableMenuItems = true;
    tw::Router().RequestRefresh();
}

// Files from outside and local rows are uploaded, remote rows are moved on the server. Without a
// connection the uploads are passed over, but the drag's state is still cleared.
void Dlg_Main::LB_Files_DropObject(tw::ListBox*, tw::DragItem& drag, qint64)
{
    if (!Interface_AllowActionFromLocalListControls(qint64(LocalAction::Drop)))
        return;
    Status_ApplyToAll = false;
    const QSharedPointer<FTP_CommandSocket> connection = FTP_CurrentConnection();
    const auto upload = [&](const tw::FolderItem& item) {
        Status_CurrentProcess = 5;
        // With a folder under the pointer, its path goes along as the destination; otherwise the
        // path is empty and the third argument is true instead.
        if (!Status_Upload_TargetFolder.isEmpty())
            connection->Upload(item, Status_Upload_TargetFolder, false, QString());
        else
            connection->Upload(item, QString(), true, QString());
    };
    if (drag.FolderItemAvailable()) {
        if (connection) {
            // The drag already stands on its first item, so that one is uploaded before NextItem
            // is asked for another.
            do
                upload(drag.FolderItem());
            while (drag.NextItem());
        }
    } else if (drag.RawDataAvailable(kDragRowsType)) {
        if (!Status_Dragged_FolderItems.isEmpty()) {
            // The items are copied and the member emptied before the first upload starts, so the
            // loop doesn't depend on an array that other handlers clear.
            const tw::Array<tw::FolderItem> items = Status_Dragged_FolderItems;
            Status_Dragged_FolderItems.clear();
            if (connection) {
                for (const tw::FolderItem& item : items)
                    upload(item);
            }
        } else if (!Status_DraggedItems.isEmpty()) {
            // A move needs a folder row as its target: remote rows dropped on a file or on the
            // empty part of their own list stay where they are.
            if (!Status_Upload_TargetFolder.isEmpty()) {
                bool ontoItself = false;
                for (const FTP_DirectoryItemPtr& item : Status_DraggedItems)
                    ontoItself = ontoItself || remoteDragsFolderPath(*item) == Status_Upload_TargetFolder;
                if (!ontoItself)
                    File_MoveDraggedItems(Status_Upload_TargetFolder);
            }
            Status_DraggedItems.clear();
        }
    }
    Status_Upload_TargetFolder.clear();
    Status_EnableMenuItems = true;
    tw::Router().RequestRefresh();
}

void Dlg_Main::Local_File_MoveDraggedItems(const tw::FolderItem& target)
{
    const QString current = Status_CurrentPath_Local;
    // Items dropped on a file or on empty space get the shown folder as target, where they already
    // are, so no question is asked.
    if (tw::FolderItem::SamePlace(target.NativePath(), current))
        return;
    // The items are taken before the question: afterwards the window acts on
    // them, whatever the arrays then hold.
    const tw::Array<tw::FolderItem> items = Status_Dragged_FolderItems;
    if (items.isEmpty())
        return;
    const QString shown = Local_ShownMoveTarget(target.NativePath(), tw::FolderItem(current).NativePath());
    const QString question = items.size() == 1
                                 ? tw::Fill(kAlerts::kAlert_MoveCopySelectedItem(), items.first().Name(), shown)
                                 : tw::Fill(kAlerts::kAlert_MoveCopySelectedItems(), shown);
    // The window can be closed while the question is open; the weak pointer then turns null and no
    // member is touched afterwards.
    const QPointer<Dlg_Main> self(this);
    if (!Local_AskCannotBeUndone(question) || !self)
        return;
    for (const tw::FolderItem& item : items) {
        // Never a folder into itself or into a folder inside it.
        if (!target.IsInside(item))
            item.MoveInto(target);
    }
    // The list is read again even if some items stayed behind, so it shows what is really in the
    // folder.
    Local_File_Refresh(LB_Files_Local().get());
}

bool Dlg_Main::LB_Files_Local_MouseDown(tw::ListBox* sender, qint64, qint64)
{
    // The contextual menu opens only when this list is already the focused control; other clicks
    // return false, leaving them unhandled here.
    if (!sender->IsContextualClick() || FocusedControl.get() != sender)
        return false;
    Interface_SetFocusedControl(sender);
    Interface_CM_Files_Local(false);
    return true;
}

// Copies one path per selected row, top to bottom, with a line break between paths but none at
// either end. With no row selected the clipboard text becomes empty.
bool Dlg_Main::LB_Files_Local_MenuHandler_Copy(cListBox* sender)
{
    QString text;
    for (int row = 0; row < sender->RowCount(); ++row) {
        if (!sender->Selected(row))
            continue;
        if (!text.isEmpty())
            text += u'\n';
        text += sender->CellTagAs<tw::FolderItem>(row, 0).ShellPath();
    }
    QGuiApplication::clipboard()->setText(text);
    return true;
}

void Dlg_Main::LB_Files_Local_DoublePressed(tw::ListBox* sender)
{
    if (!Interface_AllowActionFromLocalListControls(qint64(LocalAction::Open)))
        return;
    const int row = sender->ListIndex();
    if (row < 0)
        return;
    // A link to a folder opens that folder too.
    const tw::FolderItem item = sender->CellTagAs<tw::FolderItem>(row, 0);
    // Only the row at ListIndex decides between the two cases, but Local_File_Edit then works on
    // the whole selection: with a file at that row and others selected too, all of them are
    // handled.
    if (item.IsFolder())
        Local_Directory_Change(item.NativePath(), sender, NavBar_Local().get(), NavigationHistory_Local.get());
    else
        Local_File_Edit(sender);
}
