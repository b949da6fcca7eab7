/*
 * Passes Qt's mouse, key, hover and focus events to the handlers in Events and leaves to QTreeView
 * what they don't claim. A press claimed by MouseDown sets pressClaimed_, which sends the moves
 * that follow to MouseDrag and the release to MouseUp, with the tree view seeing none of them. A
 * resize of the viewport fits the columns anew.
 */
#include "framework/gui/list_box.h"

#include "framework/gui/framework_key.h"
#include "framework/gui/list_box_model.h"
#include "framework/gui/qt_boundary.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>

namespace tw {

void ListBox::mousePressEvent(QMouseEvent* event)
{
    AtQtBoundary(this, [&] {
        const QPoint at = toControl(event->position());
        contextualClick_ = event->button() == Qt::RightButton;
        pressClaimed_ = Events.MouseDown(this, at.x(), at.y());
        if (pressClaimed_)
            return;
        const QModelIndex index = indexAt(event->position().toPoint());
        if (index.isValid()) {
            const QRect cell = visualRect(index);
            // The handler gets the position within the cell: a press at (57, 43) in a cell that
            // starts at (50, 40) arrives as (7, 3).
            const QPoint inCell = event->position().toPoint() - cell.topLeft();
            // Claiming the cell stops selection and editing for this press, but pressClaimed_
            // stays false: the moves and the release still go to the tree view.
            if (Events.CellPressed(this, index.row(), index.column(), inCell.x(), inCell.y()))
                return;
        }
        QTreeView::mousePressEvent(event);
        if (index.isValid() && event->button() == Qt::LeftButton
            && columnTypes_[index.column()] == ColumnType::EditableTextField)
            EditCellAt(index.row(), index.column());
    });
}

void ListBox::mouseMoveEvent(QMouseEvent* event)
{
    AtQtBoundary(this, [&] {
        const QPoint at = toControl(event->position());
        if (pressClaimed_) {
            Events.MouseDrag(this, at.x(), at.y());
            return;
        }
        // With a button down and the press unclaimed, only the tree view hears of the move.
        if (event->buttons() == Qt::NoButton)
            Events.MouseMove(this, at.x(), at.y());
        QTreeView::mouseMoveEvent(event);
    });
}

void ListBox::mouseReleaseEvent(QMouseEvent* event)
{
    AtQtBoundary(this, [&] {
        if (pressClaimed_) {
            // Cleared before the handler runs, so that whatever the handler does, later moves are
            // no longer taken for drags.
            pressClaimed_ = false;
            const QPoint at = toControl(event->position());
            Events.MouseUp(this, at.x(), at.y());
            return;
        }
        QTreeView::mouseReleaseEvent(event);
    });
}

void ListBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    AtQtBoundary(this, [&] {
        // The second press of a double click is a press like the first.
        const QPoint at = toControl(event->position());
        contextualClick_ = event->button() == Qt::RightButton;
        pressClaimed_ = Events.MouseDown(this, at.x(), at.y());
        if (pressClaimed_)
            return;
        // CellPressed is not asked here, and DoublePressed carries no cell: it also comes when the
        // click hits no row.
        QTreeView::mouseDoubleClickEvent(event);
        if (event->button() == Qt::LeftButton)
            Events.DoublePressed(this);
    });
}

void ListBox::keyPressEvent(QKeyEvent* event)
{
    AtQtBoundary(this, [&] {
        // A key the cell editor left comes up here: CellKeyDown has had it, and
        // as a list key (Return renames) it would open the edit again.
        const bool fromEditor = IsEditing() && !hasFocus();
        if (!fromEditor && Events.KeyDown(this, FrameworkKey(event->key(), event->modifiers(), event->text()))) {
            event->accept();
            return;
        }
        // Copy and Select All are menu commands: the window's shortcuts get them.
        if (event->matches(QKeySequence::Copy) || event->matches(QKeySequence::SelectAll)) {
            event->ignore();
            return;
        }
        QTreeView::keyPressEvent(event);
    });
}

// Replaces the tree view's type-ahead search, so typed letters don't move the current row.
void ListBox::keyboardSearch(const QString&) {}

void ListBox::enterEvent(QEnterEvent* event)
{
    AtQtBoundary(this, [&] { Events.MouseEnter(this); });
    QTreeView::enterEvent(event);
}

void ListBox::leaveEvent(QEvent* event)
{
    AtQtBoundary(this, [&] { Events.MouseExit(this); });
    QTreeView::leaveEvent(event);
}

bool ListBox::viewportEvent(QEvent* event)
{
    // The viewport changes size without the list doing so when a scroll bar comes or goes, which
    // is why the widths are fitted here.
    if (event->type() == QEvent::Resize)
        AtQtBoundary(this, [&] { applyColumnWidths(); });
    return QTreeView::viewportEvent(event);
}

bool ListBox::holdsFocus(const QWidget* w) const
{
    return w && (w == this || isAncestorOf(w));
}

void ListBox::onFocusChanged(QWidget* old, QWidget* now)
{
    // The cell editor is part of the list: moving into it is no loss of focus.
    const bool had = holdsFocus(old);
    const bool has = holdsFocus(now);
    // paintEvent draws a frame only in the list that holds the focus, so gaining or losing it
    // needs a repaint.
    if (had != has)
        viewport()->update();
    if (!had && has)
        Events.FocusReceived(this);
    else if (had && !has)
        Events.FocusLost(this);
}

} // namespace tw
