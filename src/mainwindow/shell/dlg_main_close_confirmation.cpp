// The question asked before a main window closes.

#include "mainwindow/layout/dlg_main.h"

#include "common/texts/localized_texts.h"
#include "engine/ftp_command_socket.h"
#include "framework/gui/modal_driver.h"

namespace {

// OK and Cancel with the warning icon; OK answers 1.
constexpr int kCloseConfirmationOkCancelWarning = 49;
constexpr int kCloseConfirmationAnswerOk = 1;

bool closeConfirmation_Ask(const QString& message)
{
    const int answer = tw::Modal().MsgBox(message, kCloseConfirmationOkCancelWarning, GenericStrings::kWarning(), nullptr);
    return answer == kCloseConfirmationAnswerOk;
}

} // namespace

bool Dlg_Main::Event_CancelClosing(bool)
{
    // Asked again in a closing its editors held open, the answer given stands.
    const bool confirmed = Status_WindowIsClosing && Status_CloseConfirmed;
    Status_WindowIsClosing = true;
    Status_CloseConfirmed = confirmed;
    const QPointer<Dlg_Main> self(this);
    // The question is modal: the window may have been closed meanwhile.
    const auto closedMeanwhile = [&self] { return !self || self->IsClosed(); };

    switch (PagePanel1()->Value()) {
    case 0: {
        tw::ListBox& servers = *LB_Servers();
        bool uploading = false;
        for (int r = 0; r < servers.RowCount() && !uploading; ++r)
            uploading = servers.CellTag(r, 1).isValid();
        if (!uploading)
            return false;
        const bool ok = closeConfirmation_Ask(kAlerts::kAlert_CloseWindowWithServerConnectedAndBusy());
        if (closedMeanwhile() || ok)
            return false;
        Status_WindowIsClosing = false;
        return true;
    }
    case 2:
        break;
    default:
        return false;
    }

    bool keepOpen = false;
    const QSharedPointer<FTP_CommandSocket> connection = FTP_CurrentConnection();
    if (connection && connection->IsConnected() && !confirmed) {
        const QString question = Status_Idle ? kAlerts::kAlert_CloseWindowWithServerConnected()
                                             : kAlerts::kAlert_CloseWindowWithServerConnectedAndBusy();
        const bool ok = closeConfirmation_Ask(question + QStringLiteral("\n\n")
                                              + kGenericAlerts::kAlert_ActionCannotBeUndone());
        if (closedMeanwhile())
            return false;
        if (!ok) {
            Status_WindowIsClosing = false;
            keepOpen = true;
        }
        Status_CloseConfirmed = ok;
    }
    if (!Status_Idle || keepOpen)
        return keepOpen;

    // An editor with unsaved changes holds the window open whatever its own
    // question was answered: its save may still be uploading.
    for (const QPointer<tw::WindowBase>& entry : QList(Dialog_Edit)) {
        const QPointer<tw::WindowBase> editor = entry;
        if (!editor || editor->IsClosed())
            continue;
        const bool changed = editor->ContentsChanged();
        editor->Close();
        if (closedMeanwhile())
            return false;
        if (changed)
            keepOpen = true;
    }
    return keepOpen;
}
