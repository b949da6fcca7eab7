/*
 * Sends a form as one synchronous post. The boundary is settled against the values first, and the
 * same string then frames the body and goes into the Content-Type header, so the two cannot
 * differ.
 */
#include "support/web/support_post.h"

#include "support/web/support_address.h"

#include "framework/net/http_socket.h"

QString Support_BoundaryFor(const SupportFields& fields, const SupportBoundarySource& newBoundary)
{
    const auto draw = [&] { return newBoundary ? newBoundary() : Support_NewBoundary(); };
    QString boundary = draw();
    // The loop ends only on a boundary no value holds, so a supplied source must vary its answers.
    while (Support_BoundaryCollides(fields, boundary))
        boundary = draw();
    return boundary;
}

QString Support_Post(tw::HTTPSocket& socket, QStringView path, const SupportFields& fields,
                     const SupportBoundarySource& newBoundary)
{
    const QString boundary = Support_BoundaryFor(fields, newBoundary);
    socket.SetRequestContent(Support_FormBody(fields, boundary), QStringLiteral("multipart/form-data; boundary=") + boundary);
    return socket.SendSync(QStringLiteral("POST"), Support_Address(path), kSupportPostTimeoutSeconds);
}
