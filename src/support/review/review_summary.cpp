/*
 * Reads the rating summary a service sends and turns it into the texts for the rating labels.
 * Review_ReadSummary splits the body into an average and a count, tolerating malformed text by
 * reading it as 0, and Review_SummaryTexts formats the pair, drawing the stars through the same
 * helper that shows a single score. The functions keep no state.
 */
#include "support/review/review_summary.h"

#include "app/preferences_format.h"
#include "common/number_format.h"
#include "common/texts/localized_texts.h"
#include "common/texts/placeholders.h"

#include <algorithm>

namespace {

constexpr char16_t kBlackStar = u'\u2605';
constexpr char16_t kWhiteStar = u'\u2606';
constexpr int kStars = 5;

// ASCII digits only. QChar::isDigit would also accept digits of other scripts.
bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

} // namespace

// Finds the longest number at the start and converts just that part: "4.3abc" gives 4.3 and ".5"
// gives 0.5. Leading spaces are not skipped, so " 4.3" gives 0.
double Review_DecimalValue(QStringView text)
{
    qsizetype end = 0;
    if (end < text.size() && (text[end] == u'-' || text[end] == u'+'))
        ++end;
    qsizetype digits = 0;
    while (end < text.size() && isDigit(text[end])) {
        ++end;
        ++digits;
    }
    if (end < text.size() && text[end] == u'.') {
        qsizetype fraction = end + 1;
        while (fraction < text.size() && isDigit(text[fraction])) {
            ++fraction;
            ++digits;
        }
        end = fraction;
    }
    // Catches an empty text, a lone sign and a lone "." before the conversion.
    if (digits == 0)
        return 0;
    bool ok = false;
    const double value = text.left(end).toString().toDouble(&ok);
    return ok ? value : 0;
}

// "4.3;12;x" gives 4.3 and 12: whatever follows the second ";" is cut off before the count is
// read.
ReviewSummary Review_ReadSummary(QStringView body)
{
    const qsizetype semicolon = body.indexOf(u';');
    if (semicolon < 0)
        return {Review_DecimalValue(body), 0};
    QStringView rest = body.mid(semicolon + 1);
    if (const qsizetype second = rest.indexOf(u';'); second >= 0)
        rest = rest.left(second);
    return {Review_DecimalValue(body.left(semicolon)), Prefs_IntegerValue(rest)};
}

// A score outside 0 to 5 is clamped, so the result has five stars in every case and neither repeat
// count can be negative.
QString Review_StarText(qint64 score)
{
    const qint64 on = std::clamp<qint64>(score, 0, kStars);
    return QString(qsizetype(on), QChar(kBlackStar)) + QString(qsizetype(kStars - on), QChar(kWhiteStar));
}

QString Review_AverageStars(double average)
{
    if (average < 1.5)
        return Review_StarText(1);
    if (average < 2.5)
        return Review_StarText(2);
    if (average < 3.5)
        return Review_StarText(3);
    if (average < 4.5)
        return Review_StarText(4);
    return Review_StarText(5);
}

ReviewSummaryTexts Review_SummaryTexts(const ReviewSummary& summary)
{
    // The average is ignored here, since without ratings it means nothing.
    if (summary.count == 0)
        return {Review_StarText(0), GenericStrings::kNoReviews()};
    // The stars are chosen from the unrounded average, not from the one-decimal text beside them.
    const QString rating = Number_Format(summary.average, u"#.0") + u' ' + Review_AverageStars(summary.average);
    if (summary.count == 1)
        return {rating, GenericStrings::kOneReview()};
    return {rating, tw::Fill(GenericStrings::kReviews(), Number_Format(double(summary.count), u"###,###,###"))};
}
