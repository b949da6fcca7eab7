/*
 * Watches the window through a guarded pointer, since it may be closed or deleted while the modal
 * box waits for an answer.
 */
#include "mainwindow/servers/warning_question.h"

#include "common/texts/localized_texts.h"
#include "framework/gui/modal_driver.h"
#include "framework/gui/window_base.h"

#include <QPointer>

bool Interface_ConfirmWarning(tw::WindowBase& window, const QString& question)
{
    const QPointer<tw::WindowBase> alive(&window);
    const int answer =
        tw::Modal().MsgBox(question, tw::msgbox::OKCancel | tw::msgbox::IconCaution, GenericStrings::kWarning(), &window);
    return alive && !alive->IsClosed() && answer == tw::msgbox::AnswerOK;
}
