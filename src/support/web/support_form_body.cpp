/*
 * Builds the parts of a multipart post: a random boundary, escaped field names and the framed
 * body. Support_FormBody does not compare the boundary with the values, so a caller settles that
 * first with Support_BoundaryCollides.
 */
#include "support/web/support_form_body.h"

#include <QRandomGenerator>

namespace {

constexpr QStringView kBoundaryAlphabet = u"abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";

double productionDraw()
{
    return QRandomGenerator::global()->generateDouble();
}

} // namespace

QString Support_NewBoundary(const SupportDraw& draw)
{
    QString boundary = QString::fromUtf16(kSupportBoundaryPrefix);
    while (boundary.size() < kSupportBoundaryLength) {
        const double r = draw ? draw() : productionDraw();
        // A draw of 0.5 gives index 31 of 62, the character "5". The bounds matter for a supplied
        // draw: 1.0 would give 62, one past the end, and is held at 61.
        const auto at = qBound<qsizetype>(0, qsizetype(r * double(kBoundaryAlphabet.size())),
                                          kBoundaryAlphabet.size() - 1);
        boundary += kBoundaryAlphabet.at(at);
    }
    return boundary;
}

QString Support_EscapedFieldName(const QString& name)
{
    QString escaped;
    escaped.reserve(name.size());
    for (const QChar c : name) {
        if (c == u'"')
            escaped += QStringLiteral("%22");
        else if (c == u'\r')
            escaped += QStringLiteral("%0D");
        else if (c == u'\n')
            escaped += QStringLiteral("%0A");
        else
            escaped += c;
    }
    return escaped;
}

QByteArray Support_FormBody(const SupportFields& fields, const QString& boundary)
{
    // The two dashes belong to the delimiter only; the Content-Type header names the boundary
    // without them.
    const QByteArray delimiter = "--" + boundary.toUtf8();
    QByteArray body;
    for (const SupportField& field : fields) {
        body += delimiter + "\r\n";
        body += "Content-Disposition: form-data; name=\"" + Support_EscapedFieldName(field.name).toUtf8() + "\"\r\n";
        body += "\r\n";
        body += field.value.toUtf8() + "\r\n";
    }
    body += delimiter + "--";
    return body;
}

bool Support_BoundaryCollides(const SupportFields& fields, const QString& boundary)
{
    for (const SupportField& field : fields) {
        // Stricter than the framing needs: the boundary's text is refused anywhere in a value, not
        // just at the start of a line.
        if (field.value.contains(boundary))
            return true;
    }
    return false;
}
