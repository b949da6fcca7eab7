#pragma once

#include <QLoggingCategory>

// The stage machine's trace: stage changes, commands sent (as their log copy),
// reply codes and the events raised to the listener. Off unless "tarnwell.engine.debug=true" is among the
// logging rules.
Q_DECLARE_LOGGING_CATEGORY(lcFtpEngine)
