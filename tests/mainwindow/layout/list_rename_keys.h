#pragma once

#include "framework/gui/list_box.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QTest>

// What a row shows beside its name, as the list draws it: the picture strip
// at the start of its first cell and the background at that cell's end.
struct TstRowLook {
    QImage picture;
    QRgb background = 0;
    bool operator==(const TstRowLook&) const = default;
};

inline TstRowLook TstRowLookOf(tw::ListBox& list, int row)
{
    const QRect cell = list.visualRect(list.model()->index(row, 0));
    const QImage shot = list.viewport()->grab(cell).toImage();
    const int strip = list.RowPicture(row).Width() + 4;
    return {shot.copy(0, 0, strip, shot.height()), shot.pixel(shot.width() - 3, shot.height() / 2)};
}

// Renames the selected row as a user does: Return on the focused list opens
// the cell editor, the typed name replaces the old one, Return ends the edit.
// False when no editor opened.
inline bool TstRenameByKeys(tw::ListBox& list, const QString& name)
{
    QTest::keyClick(&list, Qt::Key_Return);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    if (!list.IsEditing() || !editor)
        return false;
    editor->selectAll();
    QTest::keyClicks(editor, name);
    QTest::keyClick(editor, Qt::Key_Return);
    return true;
}
