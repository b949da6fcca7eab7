#include "engine/ftp_command_socket.h"

#include "engine/ftp_line_breaks.h"
#include "engine/ftp_stage_names.h"

namespace {
namespace S = FTP_StageName;
}

// "SIZE" probes the new name first: a size means an item of that name exists,
// and the listener decides; "550" means the name is free.
void FTP_CommandSocket::Rename(const QString& oldName, const QString& newName, qint64 index,
                               const FTP_Window& caller)
{
    if (Task_Refused(u"Rename"))
        return;
    RenameState = {.OldName = oldName, .NewName = newName, .Index = index, .Caller = caller};
    Status_RequestedDirectory = CurrentPath;
    InterfaceHandler->Send_FileRenamingInitiated(
        RenameState.OldName, RenameState.NewName, RenameState.Index, RenameState.Caller);
    if (FTP_HoldsLineBreak(oldName) || FTP_HoldsLineBreak(newName)) {
        Rename_Error(FTP_LineBreakRefusal());
        return;
    }
    if (IsConnected())
        FTP_Route(S::RnfrStart);
    else
        Login_Again(CurrentPath, S::RnfrStart);
}

void FTP_CommandSocket::Rename_Route()
{
    if (StageIs(S::RnfrStart)) {
        SetStage(S::RnfrExists);
        FTP_SendCommand(QStringLiteral("TYPE I"));
    } else if (StageIs(S::RnfrExists)) {
        FTP_SendCommand(QStringLiteral("SIZE "), RenameState.NewName);
    } else if (StageIs(S::Rnfr0)) {
        SetStage(S::Rnfr1);
        FTP_SendCommand(QStringLiteral("RNFR "), RenameState.OldName);
    } else if (StageIs(S::Rnfr1)) {
        SetStage(S::Rnfr2);
        FTP_SendCommand(QStringLiteral("RNTO "), RenameState.NewName);
    } else if (StageIs(S::Rnfr2)) {
        InterfaceHandler->Send_FileRenamingComplete(
            RenameState.OldName, RenameState.NewName, RenameState.Index, RenameState.Caller);
        FTP_ResumeProcess();
    } else if (StageIs(S::RnfrCancel)) {
        InterfaceHandler->Send_FileRenamingCancelled(
            RenameState.OldName, RenameState.NewName, RenameState.Index, RenameState.Caller);
    }
}

// The new name exists: only a yes from the listener, who then accepts that the
// item of that name is replaced, lets the rename go ahead.
QStringView FTP_CommandSocket::Rename_AskUser()
{
    const bool replace =
        InterfaceHandler->Send_FileRenamingOverwrite(
            RenameState.OldName, RenameState.NewName, RenameState.Index, RenameState.Caller);
    return replace ? S::Rnfr0 : S::RnfrCancel;
}

void FTP_CommandSocket::Rename_Error(const QString& text)
{
    Reset();
    FTP_Route(S::RnfrCancel);
    InterfaceHandler->Send_FileRenamingError(RenameState.OldName, text, RenameState.Caller);
}
