/*
 * Carries the trail inside the exception, one line per method passed.
 */
#include "editor/textfield/exception_trail.h"

void ExceptionTrail_Add(tw::RuntimeException& e, QStringView location)
{
    ExceptionTrail_Set(e, ExceptionTrail_Get(e) + QLatin1Char('\n') + location.toString());
    // A bare throw passes on the same object, so outer handlers extend this trail.
    throw;
}

void ExceptionTrail_Set(tw::RuntimeException& e, const QString& trail)
{
    e.LocationTrail = trail;
}

QString ExceptionTrail_Get(const tw::RuntimeException& e)
{
    return e.LocationTrail;
}
