#pragma once

#include "framework/core/event.h"
#include "framework/gui/control.h"

#include <QComboBox>
#include <QVariant>

namespace tw {

// A pop-up menu: a list of rows of which one is chosen; the user cannot type
// into it. Each row may carry a tag. Rows are 0-based; a row outside the list
// throws OutOfBoundsException.
class PopupMenu : public QComboBox, public ControlBase {
    Q_OBJECT
public:
    PopupMenu();

    void AddRow(const QString& text, const QVariant& tag = {});
    // A separator row: it reads "-" and is drawn as a line; the user cannot
    // choose it, the program can.
    void AddSeparator();
    bool IsSeparator(int row) const;
    int RowCount() const { return count(); }
    QString List(int row) const;
    QVariant RowTag(int row) const;
    void SetRowTag(int row, const QVariant& tag);
    void DeleteAllRows() { clear(); }

    // The chosen row; 0 when the menu has no rows.
    int ListIndex() const;
    // Chooses a row; -1 chooses none.
    void SetListIndex(int row);
    // The chosen row's text, empty for none.
    QString Text() const { return currentText(); }

    struct EventsT {
        Event<void(PopupMenu*)> Opening;
        // The chosen row changed, by the user or by the program; -1 for none.
        Event<void(PopupMenu*, int row)> SelectionChanged;
    } Events;

    void RaiseOpening() override { Events.Opening(this); }

private:
    void checkRow(int row) const;
};

} // namespace tw
