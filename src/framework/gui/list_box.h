#pragma once

#include "framework/core/event.h"
#include "framework/core/exceptions.h"
#include "framework/core/ref.h"
#include "framework/gui/control.h"
#include "framework/gui/drag_item.h"
#include "framework/gui/list_row.h"
#include "framework/gui/menu_handlers.h"
#include "framework/gui/picture.h"

#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QTreeView>
#include <QVariant>

#include <memory>
#include <vector>

class QMimeData;

namespace tw {

class Graphics;
class ListBoxDelegate;
class ListBoxDragDriver;
class ListBoxModel;
class MenuItem;

// The framework's multi-column list box on Qt model/view. Rows and columns are
// 0-based; a row or column outside the list throws OutOfBoundsException. Every
// event goes to its bound handler; an unbound event gives the framework default.
// Qt's own behaviour is switched off where the framework decides otherwise: no
// type-ahead, no Ctrl+C / Ctrl+A of the view (they are menu commands), no header
// sorting of Qt, no edit triggers (editing only through EditCellAt), no
// QContextMenuEvent (a right click is a MouseDown like any other). As a control
// of a window it opens with the window's other controls, in creation order, and
// its owner may bind menu commands to it by item name.
class ListBox : public QTreeView, public ControlBase, public MenuTarget {
    Q_OBJECT

public:
    enum class RowSelection { Single, Multiple };
    enum class ColumnType { Default, EditableTextField };

    explicit ListBox(QWidget* parent = nullptr);
    ~ListBox() override;

    // Rows.
    void AddRow(const QStringList& cells = {});
    void AddRow(const QString& text) { AddRow(QStringList{text}); }
    void AddExpandableRow(const QString& text);
    // Rows made whole beforehand, appended in their order: many rows cost one move.
    void AddRows(std::vector<ListRow> rows);
    // Inserts before row r; r = RowCount() appends.
    void InsertRow(int r, const QString& text);
    void RemoveRow(int r);
    void DeleteAllRows();

    // The rows' font: a family name, or "System" / "SmallSystem" for the
    // interface font and its small form; the size in logical pixels, 0 for the
    // font's default.
    QString FontName() const { return fontName_; }
    void SetFontName(const QString& name);
    int FontSize() const { return fontSize_; }
    void SetFontSize(int size);
    int RowCount() const;
    int LastIndex() const;                      // the row last added or inserted, -1 before any
    bool RowIsExpandable(int r) const;

    // Cells and tags.
    QString Cell(int r, int c) const;
    void SetCell(int r, int c, const QString& text);
    QVariant CellTag(int r, int c) const;
    void SetCellTag(int r, int c, const QVariant& tag);
    // The cell tag as a T: an empty tag throws NilObjectException, another type IllegalCastException.
    template <class T>
    T CellTagAs(int r, int c) const { return tagAs<T>(cellTagRef(r, c)); }
    // A cell drawn in the bold form of the list's font by the list's own text drawing.
    bool CellBold(int r, int c) const;
    void SetCellBold(int r, int c, bool bold);
    QVariant RowTag(int r) const;
    void SetRowTag(int r, const QVariant& tag);
    template <class T>
    T RowTagAs(int r) const { return tagAs<T>(RowTag(r)); }
    Picture RowPicture(int r) const;
    void SetRowPicture(int r, const Picture& picture);
    // As the picture accessors and the icon cache hand pictures out; nil clears the row's picture.
    void SetRowPicture(int r, Ref<Picture> picture) { SetRowPicture(r, picture ? *picture : Picture()); }
    // Repaints a cell; c = -1 the whole row, r = -1 the whole column (both -1: everything).
    void InvalidateCell(int r, int c);

    // Selection.
    RowSelection RowSelectionType() const;
    void SetRowSelectionType(RowSelection type);
    int ListIndex() const;                      // first selected row, -1 for none
    void SetListIndex(int r);                   // selects only row r; -1 clears the selection
    bool Selected(int r) const;
    void SetSelected(int r, bool selected);
    int SelCount() const;
    void SelectAllRows();
    void DeselectAllRows();

    // Scrolling and geometry (control coordinates: the list's own, header included).
    int ScrollPosition() const;                 // first visible row
    void SetScrollPosition(int r);
    int DefaultRowHeight() const { return rowHeight_; }
    void SetDefaultRowHeight(int pixels);
    int RowFromXY(int x, int y) const;          // -1 when no row is there
    int ColumnFromXY(int x, int y) const;       // -1 when no column is there

    // Columns.
    int ColumnCount() const;
    void SetColumnCount(int count);
    QString ColumnWidths() const { return widthsText_; }
    void SetColumnWidths(const QString& text);
    int ColumnWidth(int c) const;               // as shown, in pixels
    // The texts column c usually shows: while its width is a share or a
    // percentage, the column is never narrower than the widest of them needs
    // in the list's font. A width in pixels (a column the user dragged)
    // stands as it is.
    QStringList ColumnUsualTexts(int c) const;
    void SetColumnUsualTexts(int c, const QStringList& texts);
    QString Heading(int c) const;
    void SetHeading(int c, const QString& text);
    bool HasHeading() const;
    void SetHasHeading(bool shown);
    Qt::Alignment ColumnAlignment(int c) const;
    void SetColumnAlignment(int c, Qt::Alignment alignment);
    ColumnType ColumnTypeAt(int c) const;
    void SetColumnType(int c, ColumnType type);
    bool ColumnSortable(int c) const;
    void SetColumnSortable(int c, bool sortable);

    // Sorting: directions 1 ascending, -1 descending, 0 none (sorts as ascending).
    int SortingColumn() const { return sortingColumn_; }
    void SetSortingColumn(int c);               // -1 for none; does not sort
    int ColumnSortDirectionAt(int c) const;
    void SetColumnSortDirectionAt(int c, int direction);
    int HeadingIndex() const { return sortingColumn_; }
    // Presses the heading of column c from code: reverses its direction, makes it the
    // sorting column and sorts. -1 leaves no sorting column.
    void SetHeadingIndex(int c);
    // Sorts by the sorting column through RowComparison, else by text ignoring case.
    void Sort();

    // Editing.
    void EditCellAt(int r, int c);
    bool IsEditing() const { return editRow_ >= 0; }
    // The open cell's field, if any, is written to its cell and closed, as
    // leaving it does: a button that takes no focus leaves it open.
    void EndEditing();

    // Drags and drops.
    bool DragEnabled() const { return dragEnabled(); }
    void SetDragEnabled(bool enabled) { setDragEnabled(enabled); }
    // "special/any;special/folder": files and folders; "special/any": files only.
    void AcceptFileDrop(const QString& fileTypeSet);
    void AcceptRawDataDrop(const QString& type);
    // Raises DragRow for the row the drag starts on; true when the drag may go ahead.
    bool PrepareRowDrag(DragItem& item);

    // On, the list keeps its active colours (the selection's above all) while
    // its window is inactive.
    bool KeepsActiveLook() const { return keepActiveLook_; }
    void SetKeepActiveLook(bool on);

    // The last press came from the secondary button.
    bool IsContextualClick() const { return contextualClick_; }

    // Sender first; an unbound event gives the framework's default.
    struct EventsT {
        Event<void(ListBox*)> Opening, SelectionChanged, DoublePressed, FocusReceived, FocusLost, MouseEnter,
            MouseExit;
        Event<bool(ListBox*, int x, int y)> MouseDown;      // true: claimed; no selection, MouseDrag/MouseUp follow
        Event<void(ListBox*, int x, int y)> MouseUp, MouseMove, MouseDrag;
        Event<bool(ListBox*, QChar key)> KeyDown;            // true: handled
        Event<bool(ListBox*, int row1, int row2, int column, int& result)> RowComparison;  // false: text order
        Event<bool(ListBox*, Graphics& g, int row, int column)> PaintCellBackground;    // false: plain fill
        Event<bool(ListBox*, Graphics& g, int row, int column, int x, int y)> PaintCellText;  // false: list draws
        Event<void(ListBox*, int row, int column)> CellFocusReceived, CellFocusLost;
        Event<void(ListBox*, int row)> RowExpanded;
        Event<bool(ListBox*, int row, int column, QChar key)> CellKeyDown;             // true: key consumed
        Event<bool(ListBox*, int row, int column, int x, int y)> CellPressed;          // true: press consumed
        Event<bool(ListBox*, DragItem& drag, int row)> DragRow;                        // true: drag goes ahead
        Event<bool(ListBox*, int x, int y, DragItem& drag, int action)> DragOver;      // true: drop refused
        Event<void(ListBox*, DragItem& drag, int action)> DropObject;
        // A row drag this list started has ended, dropped anywhere or abandoned.
        Event<void(ListBox*)> RowDragEnded;
        Event<bool(ListBox*, MenuItem& base, int x, int y)> ConstructContextualMenu;
    } Events;

    void RaiseOpening() override { Events.Opening(this); }

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void keyboardSearch(const QString& search) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    // Qt's own ways into editing (double clicks, keys, Tab to the next cell) are refused.
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;

private:
    friend class ListBoxDelegate;
    friend class ListBoxDragDriver;

    void applyActiveLook();

    template <class T>
    static T tagAs(const QVariant& tag)
    {
        if (!tag.isValid())
            throw NilObjectException(QStringLiteral("empty tag"));
        if (tag.metaType() != QMetaType::fromType<T>())
            throw IllegalCastException(QStringLiteral("tag of another type"));
        // The type is exactly T: no conversion is needed (sorting hooks read tags by the million).
        return *static_cast<const T*>(tag.constData());
    }

    void applyFont();

    QString fontName_ = QStringLiteral("System");
    int fontSize_ = 0;

    const QVariant& cellTagRef(int r, int c) const;
    void checkRow(int r) const;
    void checkColumn(int c) const;
    void checkCell(int r, int c) const;
    QModelIndex modelIndex(int r, int c) const;
    QPoint toControl(QPointF viewportPos) const;

    void applyColumnWidths();
    QList<int> smallestColumnWidths() const;
    void onSectionResized(int column, int oldSize, int newSize);
    void onHeaderClicked(int column);
    void updateSortIndicator();
    void onFocusChanged(QWidget* old, QWidget* now);
    bool holdsFocus(const QWidget* w) const;

    void forgetEditedRow(int first, int last);
    // The cell editor's keys go here before the delegate sees them.
    bool editorKey(QKeyEvent* event);
    // Makes this list's row drag the one under way in the process.
    QMimeData* mimeFor(const DragItem& item);
    // Ends this list's row drag, when it is still the one under way.
    void endRowDrag();
    DragItem dropItem(const QMimeData* mime) const;
    bool acceptsDrop(const QMimeData* mime) const;

    ListBoxModel* model_;
    ListBoxDelegate* delegate_;
    int lastIndex_ = -1;
    int rowHeight_ = 20;
    QString widthsText_;
    bool applyingWidths_ = false;
    int sortingColumn_ = -1;
    QList<int> sortDirections_;
    QList<ColumnType> columnTypes_;
    QList<bool> sortable_;
    QList<QStringList> usualTexts_;
    bool contextualClick_ = false;
    bool keepActiveLook_ = false;
    bool pressClaimed_ = false;
    int editRow_ = -1;
    int editColumn_ = -1;
    bool openingEditor_ = false;
    bool acceptFiles_ = false;
    bool acceptFolders_ = false;
    QSet<QString> rawTypes_;
};

// Runs a drag through the lists' own drag code without a drag session: the
// row drag a list starts (or files from outside the program), drag-over at a
// point and the drop, in control coordinates; then its end, as when the
// system's drag returns.
class ListBoxDragDriver {
public:
    ListBoxDragDriver();
    ~ListBoxDragDriver();
    ListBoxDragDriver(const ListBoxDragDriver&) = delete;
    ListBoxDragDriver& operator=(const ListBoxDragDriver&) = delete;

    // False when the list does not let its rows be dragged.
    bool StartRowDrag(ListBox& source);
    void StartFileDrag(const QList<FolderItem>& files);
    // True when the list takes the drag there.
    bool Over(ListBox& target, QPoint at);
    // Drags over the point, then drops there; true when the drop was taken.
    bool Drop(ListBox& target, QPoint at);
    void End();

private:
    QPointer<ListBox> source_;
    std::unique_ptr<QMimeData> mime_;
};

} // namespace tw
