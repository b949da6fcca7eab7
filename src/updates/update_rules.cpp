/*
 * Reads the update service's replies and builds the addresses, file name and error text the check
 * needs, by text work alone. A version reply becomes three numbers that can be compared and
 * written back as text. The query builders add a path to the base, bring it to https and then fill
 * in the placeholders. No function keeps anything between calls, so they can be used in any order.
 */
#include "updates/update_rules.h"

#include "common/texts/localized_texts.h"
#include "common/texts/placeholders.h"

#include "framework/net/http_socket.h"

#include <QStringList>

#include <limits>

namespace {

// The field's leading decimal number, as a number-reading function of the
// user's kind reads it: leading spaces, a sign, digits; 0 when none.
qint64 leadingNumber(const QString& field)
{
    // " 12b" gives 12, "-3" gives -3 and "b2" gives 0, as reading stops at the first character
    // that does not fit.
    qsizetype i = 0;
    while (i < field.size() && field.at(i).isSpace())
        ++i;
    bool negative = false;
    if (i < field.size() && (field.at(i) == u'-' || field.at(i) == u'+')) {
        negative = field.at(i) == u'-';
        ++i;
    }
    qint64 value = 0;
    for (; i < field.size() && field.at(i) >= u'0' && field.at(i) <= u'9'; ++i) {
        // Stops while value * 10 + 9 still fits in 64 bits, since signed overflow is undefined.
        // The remaining digits are dropped: a field of twenty nines is read as eighteen.
        if (value > (std::numeric_limits<qint64>::max() - 9) / 10)
            break;
        value = value * 10 + (field.at(i).unicode() - u'0');
    }
    return negative ? -value : value;
}

// The text between the first start marker and the first end marker after it,
// markers in any case; "" without a start marker.
QString between(const QString& text, QStringView start, QStringView end)
{
    const qsizetype from = text.indexOf(start, 0, Qt::CaseInsensitive);
    if (from < 0)
        return {};
    const QString after = text.mid(from + start.size());
    const qsizetype to = after.indexOf(end, 0, Qt::CaseInsensitive);
    // Without an end marker the whole rest of the text counts as the content.
    return to < 0 ? after : after.left(to);
}

const QString kHttp = QStringLiteral("http://");
const QString kHttps = QStringLiteral("https://");

} // namespace

UpdateVersion UpdateVersion_Parse(const QString& reply)
{
    const QStringList fields = reply.split(u'.');
    // "1.5.3b2" gives 1, 5 and 3, and "2" gives 2, 0 and 0. Fields after the third are ignored.
    const auto field = [&](qsizetype i) { return i < fields.size() ? leadingNumber(fields.at(i)) : 0; };
    return {field(0), field(1), field(2)};
}

bool UpdateVersion_IsNewer(const UpdateVersion& running, const UpdateVersion& remote)
{
    // A reply that does not start with a number parses to major 0, so a page of text in place of a
    // version is never taken for an update.
    if (running.major == 0 || remote.major == 0)
        return false;
    // The first field that differs decides: 2.0.0 is newer than 1.9.4 although its minor is
    // smaller. As numbers are compared, 1.10.0 is newer than 1.9.0, which a text comparison would
    // turn round.
    if (running.major != remote.major)
        return running.major < remote.major;
    if (running.minor != remote.minor)
        return running.minor < remote.minor;
    return running.patch < remote.patch;
}

QString UpdateVersion_Text(const UpdateVersion& version)
{
    return QString::number(version.major) + u'.' + QString::number(version.minor) + u'.' +
           QString::number(version.patch);
}

bool UpdateUrl_IsValid(const QString& url)
{
    return url.startsWith(kHttp, Qt::CaseInsensitive) || url.startsWith(kHttps, Qt::CaseInsensitive);
}

QString UpdateUrl_Normalise(const QString& url)
{
    if (url.startsWith(kHttp, Qt::CaseInsensitive))
        return kHttps + url.mid(kHttp.size());
    if (!UpdateUrl_IsValid(url))
        return kHttps + url;
    return url;
}

QString UpdateUrl_Secure(const QString& url)
{
    if (url.startsWith(kHttp, Qt::CaseInsensitive))
        return kHttps + url.mid(kHttp.size());
    return url;
}

QString UpdateUrl_VersionQuery(const QString& base, const QString& sku)
{
    const QString normalised = UpdateUrl_Normalise(base + QStringLiteral("/pads/getversion.php?sku=%1&os=win"));
    return tw::Fill(normalised, sku);
}

QString UpdateUrl_LocationQuery(const QString& base, const QString& sku, const QString& language)
{
    const QString normalised = UpdateUrl_Normalise(base + QStringLiteral("/pads/download.php?sku=%1&lang=%2&os=%3"));
    QString url = tw::Fill(normalised, sku, language);
    // Fill was given two values, so the third placeholder is replaced here by hand, at its first
    // place only.
    const qsizetype system = url.indexOf(u"%3");
    if (system >= 0)
        url.replace(system, 2, QStringLiteral("win"));
    return url;
}

QString UpdateFile_SuggestedName(const QString& location)
{
    // Without a "/" lastIndexOf gives -1, so the cut starts at 0 and the whole text is the name. A
    // location ending in "/" gives an empty name.
    QString name = location.mid(location.lastIndexOf(u'/') + 1);
    name.removeIf([](QChar c) { return c.category() == QChar::Other_Control; });
    // Tested after the control characters are gone, so a ".." that had one inside it is caught as
    // well.
    if (name == u"." || name == u"..")
        return {};
    return name;
}

bool UpdateReply_IsError(int status, const QString& body)
{
    // The word must be the whole body; a successful reply that only contains it somewhere is not
    // an error.
    return !tw::HTTPSocket::IsSuccess(status) || body.compare(u"ERROR", Qt::CaseInsensitive) == 0 ||
           body.trimmed().isEmpty();
}

QString UpdateRedirect_BodyLink(const QString& body)
{
    // The inner call narrows the page to its body, so a link before it is not taken. Without
    // "<BODY>" the outer call searches an empty text and returns one.
    return between(between(body, u"<BODY>", u"</BODY>"), u"<A HREF=\"", u"\">");
}

QString UpdateError_Explanation(int error)
{
    return GenericStrings::kError() + QStringLiteral(" #") + QString::number(error);
}
