#pragma once

#include <QString>
#include <QStringList>

namespace tw {
class ListBox;
class WindowBase;
}

// A list whose rows each carry a small button as the row picture of column 0:
// a remove button on every entry row (tag "0") and an add button on one last,
// empty row (tag "1"). The buttons are drawn deactivated, activated while the
// pointer is over their strip (0 < x < 20) and pressed while a press that began
// on that row is held there; a release over the button the press began on acts.
// The press state lives with the list's owner, which the handlers are given.
class cButtonRowList {
public:
    // What a release asks of the owner.
    enum class Action { None, RemoveRow, AddRow };

    struct State {
        qint64& lastMouseOverRow; // the row last drawn activated or pressed; -1 none
        bool& mouseDown;          // a press that began on a row is held
        qint64& mouseDownRow;     // the row the press began on; -1 outside the rows
    };

    cButtonRowList(tw::ListBox& list, State state) : list_(list), state_(state) {}

    // The design every such list shares: "SmallSystem" at its default size,
    // the button column and the text column ("24,*") under a heading, no
    // sorting, rows 20 high, one row selected at a time, a vertical scroll bar
    // as needed and no horizontal one, fixed column widths, no row dragging.
    static void ApplyDesign(tw::ListBox& list);

    // The last, empty row with the add button.
    void AppendAddRow();
    // Whether a new entry row is brought to the top of the view.
    enum class Scroll { ToTop, Keep };
    // An entry row at index, selected (and scrolled to the top unless asked
    // not to); an empty text opens its cell for typing.
    void InsertEntryRow(qint64 index, const QString& text, Scroll scroll = Scroll::ToTop);
    // Removes a row, selecting no other; -1 does nothing.
    void RemoveRow(qint64 row);
    // Column 1 of every row but the last, in list order: trimmed, blank ones
    // dropped, each as typed. RowsCanBeStored tells first of any row the
    // file cannot hold.
    QStringList KeptRows() const;
    // The first entry row whose text, trimmed, still holds a TAB, CR or LF:
    // taking it out would store another entry than the one typed. -1 for none.
    qint64 UnstorableRow() const;
    // False when a row cannot be stored as typed: the user is told why over
    // window, with explanation, and the row is selected and opened for editing.
    // A cell still open takes what was typed in it first.
    bool RowsCanBeStored(tw::WindowBase* window, const QString& explanation);
    // The kept rows sorted ignoring case, joined with TAB.
    QString Serialize() const;

    // The buttons' pictures for the pointer at (x, y) over row (-1 none).
    void UpdateButtons(qint64 row, qint64 x, qint64 y);
    // What a release at x over row does.
    Action ReleaseAction(qint64 row, qint64 x) const;

    // The list's own events; row under the point, -1 for none.
    void MouseMove(qint64 x, qint64 y);
    void MouseExit();
    // True when the press is claimed (the list neither selects nor edits).
    bool MouseDown(qint64 x, qint64 y);

    static bool InButtonStrip(qint64 x) { return 0 < x && x < 20; }

private:
    enum class Look { Deactivated, Activated, Pressed };
    void setLook(qint64 row, Look look);
    bool isRow(qint64 row) const;

    tw::ListBox& list_;
    State state_;
};
