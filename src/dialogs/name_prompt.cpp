/*
 * Builds the controls of a one-line text prompt and passes the trimmed field text on as its
 * answer. The shared code reaches the field through AnswerField, so a derived prompt may name it
 * freely; NameFieldPrompt supplies such a design together with its own title and caption. Controls
 * must exist before the opening step swaps the buttons.
 */
#include "dialogs/name_prompt.h"

#include "app/main.h"
#include "common/dialog_layout.h"
#include "common/texts/localized_texts.h"
#include "framework/gui/anchor_layout.h"

namespace {

constexpr unsigned kNamePromptLocks = tw::LockLeft | tw::LockTop;

} // namespace

void NamePrompt::PB_Ok_Pressed(tw::PushButton*)
{
    // Text made of blanks alone is answered as an empty string.
    Answer(AnswerField()->Text().trimmed());
}

void NamePrompt::CreatePromptControls(const ControlsDesign& design)
{
    // The name registered here must be the one the derived prompt's accessor looks up.
    auto* field = RegisterControl(design.fieldName, new tw::TextField);
    tw::Place(field, {93, 29, 373, 22}, kNamePromptLocks);

    auto* label = RegisterControl(design.labelName, new tw::Label(design.labelText));
    tw::Place(label, design.labelRect, kNamePromptLocks);
    label->SetAlignment(design.labelAlign);
    label->SetTextColor(Qt::black);

    auto* ok = RegisterControl(QStringLiteral("PB_Ok"), new tw::PushButton(design.okCaption));
    tw::Place(ok, {374, 74, 92, 20}, kNamePromptLocks);
    ok->Default = true;
    ok->Events.Pressed.Bind(this, &NamePrompt::PB_Ok_Pressed);

    auto* cancel = RegisterControl(QStringLiteral("PB_Cancel"), new tw::PushButton(kStandardButtons::kCancelBtn()));
    tw::Place(cancel, {270, 74, 92, 20}, kNamePromptLocks);
    cancel->Events.Pressed.Bind(this, &PromptWindow::PB_Cancel_Pressed);

    SetTabOrder({field, label, ok, cancel});
}

void NamePrompt::SwapButtons()
{
    // Both buttons measure 92 by 20 at the same top, so only their left edges change: OK goes from
    // 374 to 270.
    Interface_SwapControlPositions(PB_Cancel().get(), PB_Ok().get());
}

void NamePrompt::OpenForParentWindow()
{
    ParentWindow = App().ParentWindow;
    SwapButtons();
    ClearAnswer();
}

// Both texts are kept because the window and its controls are built later, in Layout and
// CreateControls0.
NameFieldPrompt::NameFieldPrompt(QString title, QString okCaption)
    : title_(std::move(title)), okCaption_(std::move(okCaption))
{
}

void NameFieldPrompt::Layout()
{
    LayoutPromptWindow(title_, kPromptWidth, kPromptHeight);
}

void NameFieldPrompt::CreateControls0()
{
    CreatePromptControls({QStringLiteral("ED_Name"), QStringLiteral("StaticText1"), GenericStrings::kFileNameLabel(),
                          QRect(8, 30, 80, 20), tw::Label::TextAlign::Right, okCaption_});
}
