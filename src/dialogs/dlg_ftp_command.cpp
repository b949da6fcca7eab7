/*
 * Builds a prompt of one label, one text field and a Send button. The places given at creation are
 * provisional: opening measures the label's text and fits both controls to it.
 */
#include "dialogs/dlg_ftp_command.h"

#include "app/main.h"
#include "common/dialog_layout.h"
#include "common/texts/localized_texts.h"
#include "dialogs/dialog_instance.h"

Dlg_FTPCommand::Dlg_FTPCommand()
{
    Super_Constructor();
}

void Dlg_FTPCommand::Layout()
{
    LayoutPromptWindow(kMenus::kSendFTPCommand(), kPromptWidth, kPromptHeight);
}

void Dlg_FTPCommand::CreateControls0()
{
    CreatePromptControls({QStringLiteral("ED_Command"), QStringLiteral("ST_Label"), Multilingua::kCommandLabel(),
                          QRect(20, 30, 71, 20), tw::Label::TextAlign::Default, kStandardButtons::kSendBtn()});
}

void Dlg_FTPCommand::Event_Opening()
{
    OpenForParentWindow();
    const tw::Ref<tw::Label> label = ST_Label();
    const tw::Ref<tw::TextField> field = ED_Command();
    label->resize(Interface_GetStringWidth(label->Text(), QStringLiteral("System"), 0, false) + 5, label->height());
    // The field starts 3 past the label and stops 20 short of the right edge: a label at 20, made
    // 80 wide, puts it at 103.
    const int fieldLeft = label->x() + label->width() + 3;
    field->setGeometry(fieldLeft, field->y(), Width() - fieldLeft - 20, field->height());
}

Dlg_FTPCommand& Dlg_FTPCommand_Instance()
{
    return Dialog_OpenOrNew<Dlg_FTPCommand>();
}
