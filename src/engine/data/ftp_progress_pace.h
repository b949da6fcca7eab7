#pragma once

#include <QtGlobal>

// A transfer's progress is reported once this much has gone in or out since
// the last report, or this long after it: often enough for a slow transfer,
// not once per read or write of a fast one.
inline constexpr qint64 kFTP_ProgressStep = 512 * 1024;
inline constexpr qint64 kFTP_ProgressEveryMs = 100;
