#include "engine/ftp_command_socket.h"

#include "engine/ftp_stage_names.h"

namespace {
namespace S = FTP_StageName;
}

void FTP_CommandSocket::ChangeDirectory(const QString& path)
{
    if (Task_Refused(u"ChangeDirectory"))
        return;
    Status_RequestedDirectory = path;
    if (IsConnected())
        FTP_Route(S::ListCwd);
    else
        Login_Again(path, S::ListCwd);
}

// The "CWD" is confirmed by "PWD" (reply parser); the listing of the new
// directory follows from "LIST-0" once a data connection is arranged. The
// entries arrive on the data connection during "LIST-2", and the data side
// continues that stage once the listing is complete.
void FTP_CommandSocket::List_Route()
{
    if (StageIs(S::ListCwd)) {
        SetStage(S::List0);
        FTP_SendCommand(QStringLiteral("CWD "), Status_RequestedDirectory);
    } else if (StageIs(S::ListLink)) {
        Link_Enter(S::ListLink, LinkState.Folder, LinkState.Name, LinkState.Path);
    } else if (StageIs(S::List0)) {
        SetStage(S::List1);
        FTP_SendCommand(QStringLiteral("TYPE A"));
    } else if (StageIs(S::List1)) {
        SetStage(S::List2);
        InterfaceHandler->Send_DirectoryListInitiated();
        FTP_SendCommand(QStringLiteral("LIST -al"));
    } else if (StageIs(S::List2)) {
        InterfaceHandler->Send_DirectoryListComplete();
        // A run that relisted at its end reports now.
        FTP_SendPendingResult();
    }
}

// A link the server entered is listed as any folder entered; one it would not
// enter leaves the connection where it was, with nothing more to do.
void FTP_CommandSocket::List_LinkAnswered(bool folder)
{
    if (!folder)
        return;
    SetStage(S::List0);
    FTP_SendCommand(QStringLiteral("PWD"));
}
