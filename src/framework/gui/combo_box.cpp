#include "framework/gui/combo_box.h"

#include "framework/core/exceptions.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace tw {

ComboBox::ComboBox()
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
    lineEdit()->installEventFilter(this);
}

void ComboBox::AddRow(const QString& text)
{
    // Qt chooses the first row added, and with it its text.
    const QString shown = currentText();
    const bool noneChosen = currentIndex() < 0;
    addItem(text);
    if (noneChosen) {
        setCurrentIndex(-1);
        setEditText(shown);
    }
}

QString ComboBox::List(int row) const
{
    if (row < 0 || row >= count())
        throw OutOfBoundsException(QStringLiteral("combo box row %1").arg(row));
    return itemText(row);
}

bool ComboBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != lineEdit() || event->type() != QEvent::KeyPress)
        return QComboBox::eventFilter(watched, event);
    const auto* press = static_cast<QKeyEvent*>(event);
    if (press->key() != Qt::Key_Return && press->key() != Qt::Key_Enter)
        return QComboBox::eventFilter(watched, event);
    // The field never sees Return, so nothing is inserted whatever the
    // policy; the window decides what Return presses.
    QKeyEvent copy(press->type(), press->key(), press->modifiers(), press->text());
    QCoreApplication::sendEvent(window(), &copy);
    return true;
}

} // namespace tw
