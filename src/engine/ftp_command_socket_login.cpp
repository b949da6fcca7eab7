#include "engine/ftp_command_socket.h"

#include "engine/ftp_session_paths.h"
#include "engine/ftp_stage_names.h"

namespace {

namespace S = FTP_StageName;

constexpr QStringView kProtocolNotSupported = u"This protocol is not supported; nothing was sent to the server.";

} // namespace

// One login step per call: each sets the stage its reply is read in, then
// sends its one command.
void FTP_CommandSocket::Login_Route()
{
    if (StageIs(S::Login0)) {
        switch (ServerAccount->Protocol) {
        case FTP_Protocol::Plain:
            SetStage(S::Login1);
            FTP_SendCommand(QStringLiteral("USER ") + ServerAccount->UserID);
            return;
        case FTP_Protocol::Ftpes:
            SetStage(S::LoginAuth1);
            FTP_SendCommand(QStringLiteral("AUTH TLS"));
            return;
        case FTP_Protocol::Ftps:
            SetStage(S::LoginAuth3);
            FTP_SendCommand(QStringLiteral("AUTH TLS"));
            return;
        case FTP_Protocol::Sftp:
            break;
        }
        // "SFTP" and unknown values: logging in as plain FTP would send the
        // password in the clear to a server the user believes is protected.
        Login_Error(0, kProtocolNotSupported.toString());
    } else if (StageIs(S::LoginAuth1)) {
        SetStage(S::LoginAuth2);
        FTP_SendCommand(QStringLiteral("PBSZ 0"));
    } else if (StageIs(S::LoginAuth2)) {
        SetStage(S::LoginAuth3);
        FTP_SendCommand(QStringLiteral("PROT P"));
    } else if (StageIs(S::LoginAuth3)) {
        SetStage(S::Login1);
        FTP_SendCommand(QStringLiteral("USER ") + ServerAccount->UserID);
    } else if (StageIs(S::Login1)) {
        SetStage(S::Login2);
        FTP_SendCommand(QStringLiteral("PASS ") + ServerAccount->Password);
    } else if (StageIs(S::Login2)) {
        SetStage(S::LoginFeat);
        FTP_SendCommand(QStringLiteral("FEAT"));
    } else if (StageIs(S::LoginFeat)) {
        SetStage(S::LoginProt);
        FTP_SendCommand(QStringLiteral("NOOP"));
    } else if (StageIs(S::LoginProt)) {
        // With somewhere to go afterwards, the login directory is asked for first.
        SetStage(NextStage.isEmpty() && InitialPath.isEmpty() ? S::Login3 : S::LoginPwd);
        FTP_SendCommand(QStringLiteral("SYST"));
    } else if (StageIs(S::LoginPwd)) {
        SetStage(S::Login3);
        FTP_SendCommand(QStringLiteral("PWD"));
    } else if (StageIs(S::Login3)) {
        SetStage(S::Login4);
        if (InitialPath.isEmpty()) {
            FTP_SendCommand(QStringLiteral("PWD"));
        } else {
            Status_RequestedDirectory = InitialPath;
            FTP_SendCommand(QStringLiteral("CWD "), InitialPath);
        }
    }
}

// "257" in "LOGIN-3": the directory the server logged us into.
void FTP_CommandSocket::Login_LoginDirectory(const QString& path)
{
    CurrentPath = path;
    PathBeforeSettingInitialPath = CurrentPath;
    FTP_Route({});
}

// "257" in "LOGIN-4": the login is over.
void FTP_CommandSocket::Login_Complete(const QString& path)
{
    CurrentPath = path;
    PathAfterSettingInitialPath = CurrentPath;
    if (!SessionPathsSet)
        GetSessionPaths();
    InterfaceHandler->Send_CurrentPathUpdated(CurrentPath);
    InterfaceHandler->Send_HomeDirectoryFound(ServerUserRootPath, PathPartRemoved, PathBeforeSettingInitialPath);
    if (!NextStage.isEmpty())
        FTP_ResumeProcess();
    else {
        SetStage(S::List0);
        Port_Connect();
    }
}

// A refused step stops the login where it is, except a refused initial path:
// that one is dropped and the login ends in the login directory.
void FTP_CommandSocket::Login_Error(qint64 code, const QString& text)
{
    Q_UNUSED(code)
    const QString oldInitialPath = InitialPath;
    // Only the "CWD" into the initial path is retried without it; a refused
    // "PWD" after that ends the login.
    if (StageIs(S::Login4) && !oldInitialPath.isEmpty()) {
        InitialPath.clear();
        Status_RequestedDirectory.clear();
        FTP_Route(S::Login3);
    }
    InterfaceHandler->Send_ServiceLoginError(text, FTP_Stage, oldInitialPath);
}

// An operation called on a closed connection logs in again and then goes on
// with its first stage, back in the directory the user was in.
void FTP_CommandSocket::Login_Again(const QString& initialPath, QStringView nextStage)
{
    InitialPath = initialPath;
    SetStage(S::Login0);
    NextStage = nextStage.toString();
    Connect();
}

void FTP_CommandSocket::GetSessionPaths()
{
    if (SessionPathsSet)
        return;
    SessionPathsSet = true;
    const FTP_SessionPaths paths =
        FTP_ComputeSessionPaths(InitialPath, PathBeforeSettingInitialPath, PathAfterSettingInitialPath);
    ServerUserRootPath = paths.ServerUserRootPath;
    PathPartRemoved = paths.PathPartRemoved;
    PathBeforeSettingInitialPath = paths.PathBeforeSettingInitialPath;
    // A one-shot upload's start folder was given with the part the server does not show.
    if (ParentTargetRowIndex != -1 && !PathPartRemoved.isEmpty()
        && UploadState.StartPath.startsWith(PathPartRemoved, Qt::CaseInsensitive))
        UploadState.StartPath = FTP_TrimSlashes(UploadState.StartPath.mid(PathPartRemoved.size()));
}
