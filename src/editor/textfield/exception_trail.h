#pragma once

#include "framework/core/exceptions.h"

#include <QString>
#include <QStringView>

// The methods a run-time exception passed through on its way up. The trail
// lives in the exception object itself, so it dies with it and a new
// exception, wherever it is allocated, starts without one.

// Adds an end of line and the location to the trail of the exception being
// handled and rethrows it. Call it only inside the handler that caught e.
[[noreturn]] void ExceptionTrail_Add(tw::RuntimeException& e, QStringView location);

// Replaces the exception's trail.
void ExceptionTrail_Set(tw::RuntimeException& e, const QString& trail);

// The exception's trail; empty when it has none.
QString ExceptionTrail_Get(const tw::RuntimeException& e);
