/*
 * Builds the coloured text that tells how many characters a review has left. The review is counted
 * in code points, the count is taken from the allowance, and the result is put into the translated
 * counter text in place of its "%1". No state is kept, so each call works from the text it is
 * given.
 */
#include "support/review/review_counter.h"

#include "common/texts/localized_texts.h"

namespace {

// The color is six hex digits without "#", and goes in unescaped, so it must be a constant. The
// text is escaped, so "<" or "&" in a translation stays visible text.
QString span(const QString& color, const QString& text)
{
    return QStringLiteral(R"(<font color="#)") + color +
           QStringLiteral(R"(" face="Arial, Helvetica, Verdana" size="11">)") + text.toHtmlEscaped() +
           QStringLiteral("</font>");
}

} // namespace

qint64 Review_CharacterCount(const QString& text)
{
    qint64 count = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Skips the second half of a pair: "a" followed by one emoji is three units but counts 2.
        // A surrogate without its partner counts as one character.
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        ++count;
    }
    return count;
}

QString Review_CounterMarkup(const QString& reviewText)
{
    // May fall below 0: 1030 characters give -6. Exactly 1024 give 0, which already has the
    // warning color.
    const qint64 left = kReviewCharacterAllowance - Review_CharacterCount(reviewText);
    const QString counter = GenericStrings::kCharactersRemaining();
    const QString placeholder = QStringLiteral("%1");
    // If a translation lacks "%1", the whole text is taken as the part before it and the number
    // follows at the end.
    const qsizetype at = counter.indexOf(placeholder);
    const QString before = at < 0 ? counter : counter.left(at);
    const QString after = at < 0 ? QString() : counter.mid(at + placeholder.size());
    return span(QStringLiteral("717980"), before) + span(left > 0 ? QStringLiteral("003DB8") : QStringLiteral("C83400"), QString::number(left)) +
           span(QStringLiteral("717980"), after);
}
