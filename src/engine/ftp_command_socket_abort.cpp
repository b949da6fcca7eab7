#include "engine/ftp_command_socket.h"

#include "engine/ftp_engine_trace.h"

#include <QTimer>

#include <algorithm>
#include <utility>

namespace {

// How long an aborted transfer waits for the server's final reply, and then
// for the answer to "NOOP".
constexpr int kAbortReplyWaitMs = 5000;
constexpr qint64 kNoopAnswer = 200;

} // namespace

void FTP_CommandSocket::Abort_AwaitReplies()
{
    AbortProbeSent = false;
    AbortTimer->start(kAbortReplyWaitMs);
}

// Some servers answer an aborted transfer with its "150" alone and never a
// final reply. A "NOOP" then shows whether the connection is still in step:
// its answer ends the run as cancelled and the connection goes on. Without an
// answer to it either, the connection is closed, as after a lost one.
void FTP_CommandSocket::Abort_TimedOut()
{
    if (!Abort_Waiting())
        return;
    if (!std::exchange(AbortProbeSent, true)) {
        qCDebug(lcFtpEngine) << "no final reply after the abort: NOOP";
        AbortTimer->start(kAbortReplyWaitMs);
        // The check is no command of the run: a refusal still names the run's own.
        const QString command = LastCommand;
        FTP_SendCommand(QStringLiteral("NOOP"));
        LastCommand = command;
        return;
    }
    qCDebug(lcFtpEngine) << "no answer to NOOP after the abort: closing";
    const QString text = QStringLiteral("The server did not answer; the connection is closed.");
    InterfaceHandler->Send_ServerResponse(text + QLatin1Char('\r'), FTP_Stage);
    // A stalled transfer whose check went unanswered is lost with the connection, as stalled.
    if (StallText.isEmpty())
        Connection_End({FTP_RunOutcome::Lost, text});
    else
        Connection_End({FTP_RunOutcome::Stalled, StallText});
}

// Replies come in order: once the "NOOP" is answered, nothing more will come
// for the aborted transfer.
void FTP_CommandSocket::Abort_Replies(const QList<FTP_Reply>& replies)
{
    const bool noopAnswered = AbortProbeSent && std::any_of(replies.cbegin(), replies.cend(), [](const FTP_Reply& r) {
                                  return r.Code == kNoopAnswer;
                              });
    if (RepliesAwaited > 0 && !noopAnswered)
        return;
    RepliesAwaited = 0;
    AbortTimer->stop();
    if (!StallText.isEmpty())
        Stall_End();
    else
        FTP_Route(std::exchange(AbortEndStage, QString()));
}

bool FTP_CommandSocket::Abort_Waiting() const
{
    return !AbortEndStage.isEmpty() || !StallText.isEmpty();
}
