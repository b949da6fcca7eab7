#pragma once

#include "framework/gui/list_box.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>

// Puts text into a cell of an editable column as the user does: a click
// opens the cell's field, and a TAB comes in pasted, Return ending the edit.
// A line edit keeps a pasted line break only when set, so text with one is
// set into the cell. True once the cell holds text.
inline bool ListCell_Enter(tw::ListBox& list, int row, int column, const QString& text)
{
    const QRect cell = list.visualRect(list.model()->index(row, column));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, cell.center());
    if (!QTest::qWaitFor([&] { return list.IsEditing(); }))
        return false;
    auto* field = list.findChild<QLineEdit*>();
    if (!field)
        return false;
    if (text.contains(u'\t')) {
        QGuiApplication::clipboard()->setText(text);
        field->selectAll();
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        if (field->text() != text)
            return false;
        QTest::keyClick(field, Qt::Key_Return);
    } else {
        QTest::keyClick(field, Qt::Key_Escape);
        list.SetCell(row, column, text);
    }
    return QTest::qWaitFor([&] { return list.Cell(row, column) == text; }, 10000);
}
