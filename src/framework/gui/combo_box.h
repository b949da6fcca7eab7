#pragma once

#include "framework/core/event.h"
#include "framework/gui/control.h"
#include "framework/gui/menu_handlers.h"

#include <QComboBox>

namespace tw {

// An editable combo box: a text field with a drop-down list of rows. It does
// not complete what is typed, and neither typing nor Return ever adds a row:
// Return goes to the window, whose default button answers it. Choosing a row
// puts the row's text into the field. Rows are shown as plain text.
class ComboBox : public QComboBox, public ControlBase, public MenuTarget {
    Q_OBJECT
public:
    ComboBox();

    QString Text() const { return currentText(); }
    void SetText(const QString& text) { setEditText(text); }

    // Adds a row at the end; the field keeps its text and no row is chosen.
    void AddRow(const QString& text);
    int RowCount() const { return count(); }
    QString List(int row) const;
    void DeleteAllRows() { clear(); }

    struct EventsT {
        Event<void(ComboBox*)> Opening;
    } Events;

    void RaiseOpening() override { Events.Opening(this); }

    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace tw
