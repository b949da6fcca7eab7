#include "engine/ftp_command_socket.h"

#include "engine/data/ftp_activity_watchdog.h"
#include "engine/data/ftp_data_socket.h"
#include "engine/ftp_directory_confirmations.h"
#include "engine/ftp_engine_trace.h"
#include "engine/ftp_stage_names.h"
#include "framework/core/guarded.h"

#include <QPointer>
#include <QSslSocket>

#include <algorithm>
#include <utility>

namespace {

namespace S = FTP_StageName;

// Every final reply of 400 to 599 refuses what was asked, whatever its
// number; so do "332" (an account is needed) and the refusals of the
// security extensions, 631 to 633.
bool IsErrorCode(qint64 code)
{
    return (code >= 400 && code <= 599) || code == 332 || (code >= 631 && code <= 633);
}

} // namespace

// The received text is taken out of the buffer before anything reacts to it,
// so a reaction that fails, or one that runs a nested event loop, never leaves
// lines behind to be handled a second time.
void FTP_CommandSocket::FTP_ReadParse(const QList<FTP_Reply>& replies)
{
    // The final replies of this read that can answer something: one per
    // command in flight, and at least the first, as the count is only as good
    // as the server's replies.
    qint64 answers = std::max<qint64>(RepliesAwaited, 1);
    // A "421" answers nothing: the server goes away from whatever was awaited,
    // the greeting too, and that is what its end cuts.
    const bool going = std::any_of(replies.cbegin(), replies.cend(), [](const FTP_Reply& r) { return r.Code == 421; });
    if (!going)
        GreetingAwaited = false;
    for (const FTP_Reply& reply : replies) {
        qCDebug(lcFtpEngine).noquote() << "<" << reply.Code;
        if (reply.Code >= 200 && reply.Code != 421 && RepliesAwaited > 0)
            --RepliesAwaited;
    }
    // The replies to what an abort or a stall left in flight end the run; nothing else is done with them.
    if (Drain_Waiting()) {
        Drain_Replies(replies);
        return;
    }
    // Each reply is handled in the order it came, as if it had come alone,
    // unless it cannot be the answer to what is in flight: a final reply once
    // every command in flight has had its own, or anything after a reaction
    // sent a command (it was here before that command went out).
    const QPointer<FTP_CommandSocket> self(this);
    const quint64 sentBefore = CommandsSent;
    for (const FTP_Reply& reply : replies) {
        if (!FTP_ReplyAnswers(reply, answers, CommandsSent != sentBefore)) {
            qCInfo(lcFtpEngine).noquote() << "reply left, it answers nothing in flight:" << reply.Line;
            continue;
        }
        tw::Guarded(u"[FTP_CommandSocket] FTP_ReadParse (method)", [&] { FTP_React(reply); });
        if (!self || !Socket)
            return;
    }
}

// Whether a reply may be taken as an answer; a final one that is uses up one
// of the read's answers.
bool FTP_CommandSocket::FTP_ReplyAnswers(const FTP_Reply& reply, qint64& answers, bool commandSentSince)
{
    // The server is going away, whatever was asked.
    if (reply.Code == 421)
        return true;
    if (commandSentSince)
        return false;
    // Text without a code: the lines of a multi-line reply.
    if (reply.Code == 0)
        return true;
    if (reply.Code < 200)
        return answers > 0;
    // Only the connection is answered with "220" (no "REIN" is ever sent): a
    // repeated greeting is told and answers nothing.
    if (reply.Code == 220)
        return true;
    if (answers == 0)
        return false;
    --answers;
    return true;
}

// The reply table. Codes below 400 are reported first; a refusal that its
// stage does not expect goes to the running task's error routine.
void FTP_CommandSocket::FTP_React(const FTP_Reply& reply)
{
    const qint64 code = reply.Code;
    if (code < 400)
        InterfaceHandler->Send_CommandResponse(reply.Text);
    // Any positive answer to "AUTH TLS" but "234" is a refusal: nothing more
    // goes out in the clear, and no other reaction of the code applies. A
    // greeting told again answers nothing.
    if (AwaitsTlsAnswer() && code >= 200 && code < 400 && code != 234 && code != 220) {
        Login_Error(code, reply.Text);
        return;
    }
    if (Link_Answered(reply))
        return;

    switch (code) {
    // pyftpdlib opens uploads with "125": it starts the transfer as "150" does.
    case 125:
    case 150:
        Port_TransferAccepted();
        if (StageIs(S::Stor5))
            Upload_Storing();
        return;
    case 200:
    case 211:
        FTP_Route({});
        return;
    case 213:
        FileSize = FTP_SizeReply(reply.Line);
        if (StageIs(S::StorExists))
            FTP_Route(Upload_AskUser());
        else if (StageIs(S::RnfrExists))
            FTP_Route(Rename_AskUser());
        else if (StageIs(S::RetrExists))
            Download_SizeReply(true);
        else if (StageIs(S::SizeFile))
            FolderSize_FileSize();
        return;
    case 215:
        if (StageIs(S::LoginPwd) || StageIs(S::Login3))
            FTP_Route({});
        return;
    case 220:
        InterfaceHandler->Send_ServiceReady();
        if (StageIs(S::Login0))
            FTP_Route({});
        return;
    case 221:
        ActivityWatchDog->Stop();
        Socket_TellDisconnected();
        return;
    case 226:
        Port_TransferConfirmed();
        return;
    case 227:
        Port_GetPassive(reply.Line);
        FTP_Route({});
        return;
    case 230:
        if (StageIs(S::Login2))
            FTP_Route({});
        else if (StageIs(S::Login1))
            FTP_Route(S::Login2); // logged in by "USER" alone: no password to send
        return;
    case 234:
        // The login goes on when the handshake is done.
        if (StageIs(S::LoginAuth1) || StageIs(S::LoginAuth3))
            StartTls();
        return;
    case 250:
        ConfirmDirectory();
        return;
    case 257: {
        const QString path = FTP_QuotedPath(reply.Line);
        if (reply.Latin1)
            ServerNames.LearnPath(path);
        PathReply(path);
        return;
    }
    case 331:
        if (StageIs(S::Login1))
            FTP_Route({});
        return;
    case 350:
        if (StageIs(S::Rnfr1))
            FTP_Route({});
        if (StageIs(S::StorResume) && UploadState.Status == FTP_OverwriteAnswer::Resume)
            FTP_Route({});
        if (StageIs(S::RetrResume) && DownloadState.Status == FTP_OverwriteAnswer::Resume)
            FTP_Route({});
        return;
    case 421:
        // The server is going away, with its reason; after "QUIT" this is its goodbye.
        Connection_End({FTP_RunOutcome::Lost, reply.Text});
        return;
    case 550:
        if (StageIs(S::StorExists)) {
            FileSize = 0;
            FTP_Route(S::Stor2);
        } else if (StageIs(S::StorSetDir) && FileTransferQueue->Directory) {
            FTP_Route(S::StorSetDir2);
        } else if (StageIs(S::RetrExists)) {
            Download_SizeReply(false);
        } else if (StageIs(S::RnfrExists)) {
            // The probe of a rename: no item of the new name, so the name is free.
            FTP_Route(S::Rnfr0);
        } else {
            FTP_HandleError(code, reply.Text);
        }
        return;
    default:
        if (IsErrorCode(code))
            FTP_HandleError(code, reply.Text);
        return;
    }
}

bool FTP_CommandSocket::AwaitsTlsAnswer() const
{
    return !TlsStarted && (StageIs(S::LoginAuth1) || StageIs(S::LoginAuth3));
}

void FTP_CommandSocket::ConfirmDirectory()
{
    if (Work_ConfirmEntry())
        return;
    for (const FTP_DirectoryConfirmation& c : kFTP_DirectoryConfirmations) {
        if (StageIs(c.stage)) {
            SetStage(c.confirmed);
            FTP_SendCommand(QStringLiteral("PWD"));
            return;
        }
    }
    if (StageIs(S::DelDone) || StageIs(S::BatchDone) || StageIs(S::Rnfr2)) {
        FTP_Route({});
        return;
    }
    FTP_SendCommand(QStringLiteral("PWD"));
}

void FTP_CommandSocket::PathReply(const QString& path)
{
    if (StageIs(S::Login3)) {
        Login_LoginDirectory(path);
        return;
    }
    if (StageIs(S::Login4)) {
        Login_Complete(path);
        return;
    }
    if (StageIs(S::Mkd0)) {
        FTP_Route({});
        return;
    }
    if (StageIs(S::StorSetDir)) {
        FTP_Route(S::Stor0);
        return;
    }
    if (StageIs(S::StorSetDir2)) {
        FTP_Route(S::StorSetDir3);
        return;
    }
    if (Work_Entered(path))
        return;
    for (const FTP_DirectoryConfirmation& c : kFTP_DirectoryConfirmations) {
        if (StageIs(c.confirmed)) {
            CurrentPath = path;
            FTP_Route(c.next);
            return;
        }
    }
    // A path confirmed outside the stages above: a change of directory, or a raw "PWD".
    CurrentPath = path;
    InterfaceHandler->Send_CurrentPathUpdated(CurrentPath);
    Port_Connect();
}

// An error reply goes to the running operation's error routine; a task without
// one reports it and goes on with its current stage.
void FTP_CommandSocket::FTP_HandleError(qint64 code, const QString& text)
{
    switch (CurrentTask()) {
    case FTP_Task::Login:
        Login_Error(code, text);
        return;
    // A late reply to a run that has already ended is reported like any other.
    case FTP_Task::Stor:
        if (UploadState.Running) {
            Upload_Error(code, text);
            return;
        }
        break;
    case FTP_Task::Retr:
        if (DownloadState.Running) {
            Download_Error(text);
            return;
        }
        break;
    case FTP_Task::Mkd:
        CreateDirectory_Error(text);
        return;
    case FTP_Task::Batch:
        Set_Error(text);
        return;
    case FTP_Task::Size:
        FolderSize_Error(text);
        return;
    case FTP_Task::Del:
        Delete_Error(text);
        return;
    case FTP_Task::Rnfr:
        Rename_Error(text);
        return;
    case FTP_Task::List:
    case FTP_Task::RawCommand:
    case FTP_Task::Other:
        break;
    }
    Reset();
    const QPointer<FTP_CommandSocket> self(this);
    InterfaceHandler->Send_CommandError(code, text);
    if (!self)
        return;
    // A refused change of directory (or its data connection) ends the listing
    // here: no listing goes out without its "PASV" or "PORT", and nothing is
    // reported as an empty folder. A listing the server ended with an error is
    // not the whole folder: it is not reported complete. A run waiting for the
    // listing still ends.
    if (StageIs(S::List0) || StageIs(S::List2)) {
        DataSocket->Disconnect();
        ReceiveEndAwaited = false;
        FTP_SendPendingResult();
        return;
    }
    FTP_Route({});
}
