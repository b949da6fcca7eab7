#include "engine/ftp_command_socket.h"

#include "engine/ftp_line_breaks.h"
#include "engine/ftp_stage_names.h"

namespace {
namespace S = FTP_StageName;
}

// "MKD", then a listing of the current folder so that the new folder shows;
// the listing's end reports it.
void FTP_CommandSocket::CreateDirectory(const QString& name)
{
    if (Task_Refused(u"CreateDirectory"))
        return;
    CreateDirectory_Name = name;
    Status_RequestedDirectory = name;
    InterfaceHandler->Send_DirectoryCreationInitiated(Status_RequestedDirectory);
    if (FTP_HoldsLineBreak(name)) {
        CreateDirectory_Error(FTP_LineBreakRefusal());
        return;
    }
    if (IsConnected())
        FTP_Route(S::MkdStart);
    else
        Login_Again(CurrentPath, S::MkdStart);
}

void FTP_CommandSocket::CreateDirectory_Route()
{
    if (StageIs(S::MkdStart)) {
        // A login on the way has asked for its own folder meanwhile.
        Status_RequestedDirectory = CreateDirectory_Name;
        SetStage(S::Mkd0);
        FTP_SendCommand(QStringLiteral("MKD "), Status_RequestedDirectory);
    } else if (StageIs(S::Mkd0)) {
        PendingResultToBeSent = S::Mkd0.toString();
        SetStage(S::List0);
        Port_Connect();
    }
}

void FTP_CommandSocket::CreateDirectory_Error(const QString& text)
{
    Reset();
    InterfaceHandler->Send_DirectoryCreationError(Status_RequestedDirectory, text);
}
