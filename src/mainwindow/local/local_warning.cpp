/*
 * Puts a question to the user in a modal box and reduces the answer to a bool; the
 * cannot-be-undone form only extends the text and passes it on.
 */
#include "mainwindow/local/local_warning.h"

#include "common/texts/localized_texts.h"
#include "framework/gui/modal_driver.h"

bool Local_AskWarning(const QString& text)
{
    return tw::Modal().MsgBox(text, tw::msgbox::OKCancel + tw::msgbox::IconCaution, GenericStrings::kWarning(),
                              nullptr)
        == tw::msgbox::AnswerOK;
}

bool Local_AskCannotBeUndone(const QString& question)
{
    return Local_AskWarning(question + QStringLiteral("\n\n") + kGenericAlerts::kAlert_ActionCannotBeUndone());
}
