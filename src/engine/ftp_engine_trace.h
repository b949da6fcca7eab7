#pragma once

#include <QLoggingCategory>

// The stage machine's trace: stage changes, commands sent (as their log copy)
// and reply codes. Off unless "tarnwell.engine.debug=true" is among the
// logging rules.
Q_DECLARE_LOGGING_CATEGORY(lcFtpEngine)
