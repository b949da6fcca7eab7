#pragma once

#include "dialogs/prompt_window.h"

#include "framework/gui/label.h"
#include "framework/gui/text_field.h"

#include <QRect>

// A prompt for one line of text: a field, its label, the accepting button and
// Cancel. The accepting button answers the field's text without the blanks at
// its ends; the prompts check nothing else.
class NamePrompt : public PromptWindow {
    Q_OBJECT
public:
    // The prompt's field, as its own accessor names it.
    virtual tw::Ref<tw::TextField> AnswerField() const = 0;

    void PB_Ok_Pressed(tw::PushButton* sender);

protected:
    static constexpr int kPromptWidth = 486;
    static constexpr int kPromptHeight = 114;

    struct ControlsDesign {
        QString fieldName;
        QString labelName;
        QString labelText;
        QRect labelRect;
        tw::Label::TextAlign labelAlign;
        QString okCaption;
    };
    // The field, the label, OK and Cancel, in this order and tab order; the
    // field has the focus.
    void CreatePromptControls(const ControlsDesign& design);
    // The accepting button goes to the left of Cancel.
    void SwapButtons();
    // The opening of a prompt shown for a main window: its ParentWindow
    // copied, the buttons swapped, the earlier answer cleared.
    void OpenForParentWindow();
};

// The name prompts with a field ED_Name under the label "Name:".
class NameFieldPrompt : public NamePrompt {
    Q_OBJECT
public:
    tw::Ref<tw::TextField> ED_Name() const { return Control<tw::TextField>(u"ED_Name"); }
    tw::Ref<tw::Label> StaticText1() const { return Control<tw::Label>(u"StaticText1"); }
    tw::Ref<tw::TextField> AnswerField() const override { return ED_Name(); }

protected:
    NameFieldPrompt(QString title, QString okCaption);

    void Layout() override;
    void CreateControls() override { CreateControls0(); }
    void CreateControls0();

private:
    QString title_;
    QString okCaption_;
};
