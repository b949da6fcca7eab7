/*
 * Defines the engine's logging category, with debug messages off by default.
 */
#include "engine/ftp_engine_trace.h"

Q_LOGGING_CATEGORY(lcFtpEngine, "tarnwell.engine", QtInfoMsg)
