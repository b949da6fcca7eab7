#include "engine/ftp_command_socket.h"

#include "engine/ftp_stage_names.h"

#include <QPointer>

namespace {
namespace S = FTP_StageName;
}

// A listing shows a link with what it is called, not with what it leads to,
// and asking costs a command: a task learns it only for the links it acts on,
// by trying to enter the link. The server accepts a link to a folder; it
// refuses anything else, which the task then takes as the file the link names.

void FTP_CommandSocket::EnterLink(const FTP_DirectoryItem& link, const QString& path)
{
    if (Task_Refused(u"EnterLink"))
        return;
    LinkState = {.Folder = link.Location, .Name = link.Name, .Path = path};
    if (IsConnected())
        FTP_Route(S::ListLink);
    else
        Login_Again(CurrentPath, S::ListLink);
}

void FTP_CommandSocket::Link_Enter(QStringView stage, const QString& folder, const QString& name, const QString& path)
{
    LinkState = {.Folder = folder, .Name = name, .Path = path};
    SetStage(stage);
    Status_RequestedDirectory = path;
    FTP_SendCommand(QStringLiteral("CWD "), path);
}

// The final reply to that "CWD": any acceptance makes the link a folder, any
// refusal a file; neither is an error. The listener hears of it before the
// task goes on, and may start the file's own task when it was a listing's.
bool FTP_CommandSocket::Link_Answered(const FTP_Reply& reply)
{
    if (reply.Code < 200 || reply.Code == 421
        || !(StageIs(S::ListLink) || StageIs(S::RetrLink) || StageIs(S::SizeLink)))
        return false;
    const bool folder = reply.Code < 300;
    const FTP_Task task = CurrentTask();
    const QPointer<FTP_CommandSocket> self(this);
    InterfaceHandler->Send_LinkResolved(LinkState.Folder, LinkState.Name, folder);
    if (!self)
        return true;
    switch (task) {
    case FTP_Task::List:
        List_LinkAnswered(folder);
        break;
    case FTP_Task::Retr:
        Download_LinkAnswered(folder);
        break;
    case FTP_Task::Size:
        FolderSize_LinkAnswered(folder);
        break;
    default:
        break;
    }
    return true;
}
