#pragma once

#include <QtGlobal>

// The listener's answer when a transfer's target exists. The file-exists
// window answers with these numbers, so the values stay.
enum class FTP_OverwriteAnswer : qint64 {
    Stop = -1,   // end the whole run
    Skip = 0,    // leave this file, go on with the next
    Replace = 1, // transfer it again from its start
    Resume = 2,  // go on from the target's size
};

// A number no answer has is kept as it stands; the engine then does nothing
// with the file, as it did with such a number before.
constexpr FTP_OverwriteAnswer FTP_OverwriteAnswerFromNumber(qint64 number)
{
    return static_cast<FTP_OverwriteAnswer>(number);
}

constexpr qint64 FTP_OverwriteAnswerNumber(FTP_OverwriteAnswer answer)
{
    return static_cast<qint64>(answer);
}
