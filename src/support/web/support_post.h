#pragma once

#include "support/web/support_form_body.h"

#include <QString>

#include <functional>

namespace tw {
class HTTPSocket;
}

// Where a post takes its boundaries from (a form's GetBoundary).
using SupportBoundarySource = std::function<QString()>;

// Posts the fields to path on the support service through socket, as one
// multipart body with its exact length, and waits for the reply (10 s at
// most): the body of a whole 2xx reply. A boundary some value holds is drawn
// again, so the body's framing is never forged from inside. Throws
// tw::NetworkException when no such reply came.
QString Support_Post(tw::HTTPSocket& socket, QStringView path, const SupportFields& fields,
                     const SupportBoundarySource& newBoundary = {});

// The first boundary of the source that no value holds.
QString Support_BoundaryFor(const SupportFields& fields, const SupportBoundarySource& newBoundary);
