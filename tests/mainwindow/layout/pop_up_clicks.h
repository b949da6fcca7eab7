#pragma once

#include "framework/gui/list_box.h"
#include "framework/gui/menu_item.h"
#include "support/scripted_modal.h"

#include <QCursor>
#include <QMenu>
#include <QTest>

// A right-click on a row of a list that has the focus, with the pointer there.
inline void TstRightClickRow(tw::ListBox& list, int row)
{
    list.setFocus();
    tw::test::settle();
    const QPoint at = list.visualRect(list.model()->index(row, 0)).center();
    QCursor::setPos(list.viewport()->mapToGlobal(at));
    QTest::mouseClick(list.viewport(), Qt::RightButton, {}, at);
    tw::test::settle();
}

// The item of a pop-up menu that shows the text; none when no item does.
inline QAction* TstMenuItemNamed(const QMenu& menu, const QString& text)
{
    for (QAction* action : menu.actions()) {
        const auto* menuItem = qobject_cast<const tw::MenuItem*>(action);
        if (menuItem && menuItem->Text() == text)
            return action;
    }
    return nullptr;
}
