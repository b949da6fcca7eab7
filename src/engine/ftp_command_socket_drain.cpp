#include "engine/ftp_command_socket.h"

#include "engine/ftp_engine_trace.h"

#include <QTimer>

#include <algorithm>
#include <utility>

namespace {

// How long an aborted or stalled transfer waits for the server's final reply,
// and then for the answer to "NOOP".
constexpr int kDrainReplyWaitMs = 5000;
constexpr qint64 kNoopAnswer = 200;

} // namespace

void FTP_CommandSocket::Drain_Start()
{
    DrainProbeSent = false;
    DrainTimer->start(kDrainReplyWaitMs);
}

// Some servers answer an aborted or stalled transfer with its "150" alone and
// never a final reply. A "NOOP" then shows whether the connection is still in
// step: its answer ends the transfer, as cancelled or as stalled, and the
// connection goes on. Without an answer to it either, the connection is
// closed, as after a lost one.
void FTP_CommandSocket::Drain_TimedOut()
{
    if (!Drain_Waiting())
        return;
    if (!std::exchange(DrainProbeSent, true)) {
        qCDebug(lcFtpEngine) << "no final reply after the abort or stall: NOOP";
        DrainTimer->start(kDrainReplyWaitMs);
        // The check is no command of the run: a refusal still names the run's own.
        const QString command = LastCommand;
        FTP_SendCommand(QStringLiteral("NOOP"));
        LastCommand = command;
        return;
    }
    qCDebug(lcFtpEngine) << "no answer to NOOP after the abort or stall: closing";
    const QString text = QStringLiteral("The server did not answer; the connection is closed.");
    InterfaceHandler->Send_ServerResponse(text + QLatin1Char('\r'), FTP_Stage);
    // A stalled transfer whose check went unanswered is lost with the connection, as stalled.
    if (DrainCause == FTP_DrainCause::Stall)
        Connection_End({FTP_RunOutcome::Stalled, StallText});
    else
        Connection_End({FTP_RunOutcome::Lost, text});
}

// Replies come in order: once the "NOOP" is answered, nothing more will come
// for the cut transfer.
void FTP_CommandSocket::Drain_Replies(const QList<FTP_Reply>& replies)
{
    const bool noopAnswered = DrainProbeSent && std::any_of(replies.cbegin(), replies.cend(), [](const FTP_Reply& r) {
                                  return r.Code == kNoopAnswer;
                              });
    if (RepliesAwaited > 0 && !noopAnswered)
        return;
    RepliesAwaited = 0;
    DrainTimer->stop();
    if (DrainCause == FTP_DrainCause::Stall) {
        Stall_End();
        return;
    }
    DrainCause = FTP_DrainCause::None;
    FTP_Route(std::exchange(AbortEndStage, QString()));
}

void FTP_CommandSocket::Drain_Clear()
{
    DrainCause = FTP_DrainCause::None;
    AbortEndStage.clear();
    StallText.clear();
}

bool FTP_CommandSocket::Drain_Waiting() const
{
    return DrainCause != FTP_DrainCause::None;
}
