#pragma once

#include <QString>

// How a run ended. Each kind of run tells it through its own end events.
enum class FTP_RunOutcome {
    Done,    // every row was done
    Refused, // the server refused what the run asked
    Aborted, // stopped on the user's word
    Lost,    // the connection ended under it: closed, reset, or its TLS failed
    Stalled, // nothing came for a whole activity period
    Failed,  // anything else that ended it
};

struct FTP_RunEnd {
    FTP_RunOutcome Outcome = FTP_RunOutcome::Done;
    // What ended it, in words the user can read; empty only when Done or Aborted.
    QString Reason{};
};
