#include "engine/ftp_command_socket.h"

#include "engine/ftp_stage_names.h"

namespace {
namespace S = FTP_StageName;
}

void FTP_CommandSocket::ChangeDirectory(const QString& path)
{
    Status_RequestedDirectory = path;
    if (IsConnected())
        FTP_Route(S::ListCwd);
    else
        Login_Again(path, S::ListCwd);
}

// The reply parser confirms the "CWD" with "PWD" while the stage is "LIST-0".
void FTP_CommandSocket::List_Route()
{
    if (StageIs(S::ListCwd)) {
        SetStage(S::List0);
        FTP_SendCommand(QStringLiteral("CWD ") + Status_RequestedDirectory);
    }
}
