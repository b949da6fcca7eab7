/*
 * Puts a checked row interface over QComboBox, which by itself answers a bad row with an empty
 * value. The methods that take a row pass it through checkRow first. Text, tag and separator mark
 * all live in the combo box's model, so no second list has to be kept in step.
 */
#include "framework/gui/popup_menu.h"

#include "framework/core/exceptions.h"
#include "framework/gui/qt_boundary.h"

#include <QStandardItemModel>

namespace tw {

PopupMenu::PopupMenu()
{
    setEditable(false);
    connect(this, &QComboBox::currentIndexChanged, this,
            [this](int row) { AtQtBoundary(this, [this, row] { Events.SelectionChanged(this, row); }); });
}

void PopupMenu::checkRow(int row) const
{
    if (row < 0 || row >= count())
        throw OutOfBoundsException(QStringLiteral("pop-up menu row %1 of %2").arg(row).arg(count()));
}

void PopupMenu::AddRow(const QString& text, const QVariant& tag)
{
    addItem(text, tag);
}

void PopupMenu::AddSeparator()
{
    addItem(QStringLiteral("-"));
    const int row = count() - 1;
    // The role QComboBox's own separators carry: its delegate draws them as a line.
    setItemData(row, QStringLiteral("separator"), Qt::AccessibleDescriptionRole);
    // The flags belong to QStandardItem; with a model of another class the row keeps just its text
    // and role.
    if (auto* rows = qobject_cast<QStandardItemModel*>(model()))
        rows->item(row)->setFlags(rows->item(row)->flags() & ~(Qt::ItemIsEnabled | Qt::ItemIsSelectable));
}

bool PopupMenu::IsSeparator(int row) const
{
    checkRow(row);
    // Goes by the role, not the text: a row added as AddRow("-") is no separator.
    return itemData(row, Qt::AccessibleDescriptionRole).toString() == u"separator";
}

QString PopupMenu::List(int row) const
{
    checkRow(row);
    return itemText(row);
}

QVariant PopupMenu::RowTag(int row) const
{
    checkRow(row);
    return itemData(row);
}

void PopupMenu::SetRowTag(int row, const QVariant& tag)
{
    checkRow(row);
    setItemData(row, tag);
}

int PopupMenu::ListIndex() const
{
    // QComboBox answers -1 when empty, so -1 from here means that rows exist but none is chosen.
    return count() == 0 ? 0 : currentIndex();
}

void PopupMenu::SetListIndex(int row)
{
    // checkRow would throw on -1, which is a valid request here.
    if (row != -1)
        checkRow(row);
    setCurrentIndex(row);
}

} // namespace tw
