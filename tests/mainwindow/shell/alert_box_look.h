#pragma once

#include "framework/gui/modal_driver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QRect>
#include <QScreen>
#include <QString>
#include <QTimer>

// How the program's own message box showed a request: its frame, its action
// button and the screen's room, all in screen coordinates; saved tells
// whether its picture reached the file.
struct AlertBoxLook {
    QRect frame;
    QRect actionButton;
    QRect screen;
    bool saved = false;

    bool fitsTheScreen() const
    {
        return saved && screen.contains(frame) && screen.contains(actionButton) && !actionButton.isEmpty();
    }
};

// Shows the request in the program's own message box, as a user meets it,
// saves its picture to path once it is up, measures it and answers it with
// its action button.
inline AlertBoxLook AlertBox_ShowAndMeasure(const tw::MessageDialogRequest& request, const QString& path)
{
    AlertBoxLook look;
    QTimer::singleShot(0, [&] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(top);
            if (!box || !box->isVisible())
                continue;
            look.saved = box->grab().save(path);
            look.frame = box->frameGeometry();
            look.screen = box->screen()->availableGeometry();
            for (QAbstractButton* button : box->buttons()) {
                if (box->buttonRole(button) != QMessageBox::AcceptRole)
                    continue;
                look.actionButton = QRect(button->mapToGlobal(QPoint(0, 0)), button->size());
                button->click();
            }
        }
    });
    tw::ModalDriver::Production().MessageDialog(request);
    return look;
}
