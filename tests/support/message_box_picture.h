#pragma once

#include "framework/gui/modal_driver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QString>
#include <QTimer>

#include <functional>

// Shows the request in the program's own message box, as a user meets it,
// saves the box's picture to path once it is up and answers it with its
// action button. True when the picture was saved.
inline bool MessageBox_ShowAndSave(const tw::MessageDialogRequest& request, const QString& path)
{
    bool saved = false;
    QTimer::singleShot(0, [&] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(top);
            if (!box || !box->isVisible())
                continue;
            saved = box->grab().save(path);
            for (QAbstractButton* button : box->buttons()) {
                if (box->buttonRole(button) == QMessageBox::AcceptRole)
                    button->click();
            }
        }
    });
    tw::ModalDriver::Production().MessageDialog(request);
    return saved;
}

// A scripted modal's answer: the request shown and pictured to path, as
// above, unless path is empty; pictured tells whether its picture is saved
// (true for none wanted). The script then gets answer.
inline std::function<int(const tw::MessageDialogRequest&)> MessageBox_Pictured(const QString& path, bool& pictured,
                                                                                 int answer = 1)
{
    pictured = path.isEmpty();
    return [path, &pictured, answer](const tw::MessageDialogRequest& request) {
        if (!path.isEmpty())
            pictured = MessageBox_ShowAndSave(request, path);
        return answer;
    };
}
