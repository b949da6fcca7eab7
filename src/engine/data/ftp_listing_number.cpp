/*
 * Reads a leading sign and digits into a sign and an unsigned magnitude, which ReadNumber and
 * ReadSize then fit to their own ranges.
 */
#include "engine/data/ftp_listing_number.h"

#include <algorithm>
#include <limits>

namespace ftp_listing {

namespace {
struct Leading {
    bool negative = false;
    quint64 magnitude = 0; // held at the largest quint64
};

Leading ReadLeading(QStringView text)
{
    Leading n;
    qsizetype i = 0;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        n.negative = text[i] == u'-';
        ++i;
    }
    constexpr quint64 limit = std::numeric_limits<quint64>::max();
    // Below this no digit can carry the value past the limit.
    constexpr quint64 safe = limit / 10 - 1;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        const quint64 digit = text[i].unicode() - u'0';
        // The division tests the next step without overflowing: after 1844674407370955161 a digit
        // 5 still fits, while a 6 sets the limit. Later digits then fail the same test and leave
        // it there.
        if (n.magnitude > safe && n.magnitude > (limit - digit) / 10) {
            n.magnitude = limit;
            continue;
        }
        n.magnitude = n.magnitude * 10 + digit;
    }
    return n;
}
} // namespace

qint64 ReadNumber(QStringView text)
{
    const Leading n = ReadLeading(text);
    constexpr quint64 maxPositive = std::numeric_limits<qint64>::max();
    if (!n.negative)
        return static_cast<qint64>(std::min(n.magnitude, maxPositive));
    // A magnitude of 2^63 also ends here, as it has no positive qint64 to negate.
    if (n.magnitude > maxPositive)
        return std::numeric_limits<qint64>::min();
    return -static_cast<qint64>(n.magnitude);
}

quint64 ReadSize(QStringView text)
{
    const Leading n = ReadLeading(text);
    return n.negative ? 0 : n.magnitude;
}

} // namespace ftp_listing
