/*
 * Checks the text rules behind the review form without opening a window: how a service reply
 * becomes the rating and count labels, how a score becomes stars, and how the counter of remaining
 * characters is marked up. Replies go through Review_ReadSummary and on into Review_SummaryTexts,
 * so a row covers both steps at once. Two helpers assemble the expected counter markup from its
 * parts, and the last test swaps in a translation for the length of one call.
 */
#include "support/review/review_counter.h"
#include "support/review/review_summary.h"

#include "common/texts/localized_string.h"
#include "common/texts/localized_texts.h"

#include <QtTest>

#include "support/test_main.h"

namespace {

// The text goes in as it is given, so a caller that expects escaped characters must pass them
// escaped, as aTranslationIsEscaped does.
QString span(const QString& color, const QString& text)
{
    return u"<font color=\"#"_qs + color + u"\" face=\"Arial, Helvetica, Verdana\" size=\"11\">"_qs + text +
           u"</font>"_qs;
}

// Expects three spans even where one has no text: the built-in wording starts with the number, so
// its first span is empty but still there.
QString counter(const QString& before, const QString& color, const QString& number, const QString& after)
{
    return span(u"717980"_qs, before) + span(color, number) + span(u"717980"_qs, after);
}

} // namespace

class TestReviewRules : public QObject {
    Q_OBJECT

private slots:
    // The service's reply as the two rating labels show it.
    void theSummaryAsShown_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("rating");
        QTest::addColumn<QString>("count");
        QTest::newRow("4.3;12") << u"4.3;12"_qs << u"4.3 \u2605\u2605\u2605\u2605\u2606"_qs << u"12 reviews"_qs;
        QTest::newRow("5;1") << u"5;1"_qs << u"5.0 \u2605\u2605\u2605\u2605\u2605"_qs << u"1 review"_qs;
        QTest::newRow("1.5;2") << u"1.5;2"_qs << u"1.5 \u2605\u2605\u2606\u2606\u2606"_qs << u"2 reviews"_qs;
        QTest::newRow("4.49;3") << u"4.49;3"_qs << u"4.5 \u2605\u2605\u2605\u2605\u2606"_qs << u"3 reviews"_qs;
        // The shown number and the stars are rounded separately. 4.46 shows as 4.5, which would
        // round to five stars, but the average itself rounds to four.
        QTest::newRow("4.46;7, stars from the average") << u"4.46;7"_qs << u"4.5 \u2605\u2605\u2605\u2605\u2606"_qs
                                                        << u"7 reviews"_qs;
        // A half rounds up, also next to an even number: 2.5 gives three stars, where rounding to
        // even would give two.
        QTest::newRow("2.5;4") << u"2.5;4"_qs << u"2.5 \u2605\u2605\u2605\u2606\u2606"_qs << u"4 reviews"_qs;
        // With at least one review there is at least one star: 0.4 would round to none.
        QTest::newRow("0.4;3") << u"0.4;3"_qs << u"0.4 \u2605\u2606\u2606\u2606\u2606"_qs << u"3 reviews"_qs;
        QTest::newRow("0;0") << u"0;0"_qs << u"\u2606\u2606\u2606\u2606\u2606"_qs << u"No Reviews"_qs;
        // Without a semicolon there is no count, and the average alone is not shown.
        QTest::newRow("3.2 alone") << u"3.2"_qs << u"\u2606\u2606\u2606\u2606\u2606"_qs << u"No Reviews"_qs;
        QTest::newRow("x;y") << u"x;y"_qs << u"\u2606\u2606\u2606\u2606\u2606"_qs << u"No Reviews"_qs;
        QTest::newRow("3;1;9, up to the second") << u"3;1;9"_qs << u"3.0 \u2605\u2605\u2605\u2606\u2606"_qs
                                                 << u"1 review"_qs;
        QTest::newRow("count cut to a whole number") << u"4;2.9"_qs << u"4.0 \u2605\u2605\u2605\u2605\u2606"_qs
                                                     << u"2 reviews"_qs;
        QTest::newRow("1234 grouped") << u"4;1234"_qs << u"4.0 \u2605\u2605\u2605\u2605\u2606"_qs
                                      << u"1,234 reviews"_qs;
        // The page holds a semicolon and so splits into two parts like a summary, but neither part
        // is a number.
        QTest::newRow("an error page") << u"<html>Internal error; try later</html>"_qs
                                       << u"\u2606\u2606\u2606\u2606\u2606"_qs << u"No Reviews"_qs;
        QTest::newRow("empty") << QString() << u"\u2606\u2606\u2606\u2606\u2606"_qs << u"No Reviews"_qs;
    }
    void theSummaryAsShown()
    {
        QFETCH(QString, body);
        QFETCH(QString, rating);
        QFETCH(QString, count);
        const ReviewSummaryTexts texts = Review_SummaryTexts(Review_ReadSummary(body));
        QCOMPARE(texts.rating, rating);
        QCOMPARE(texts.count, count);
    }

    void theStarsOfAScore()
    {
        const QStringList stars{u"\u2605\u2606\u2606\u2606\u2606"_qs, u"\u2605\u2605\u2606\u2606\u2606"_qs,
                                u"\u2605\u2605\u2605\u2606\u2606"_qs, u"\u2605\u2605\u2605\u2605\u2606"_qs,
                                u"\u2605\u2605\u2605\u2605\u2605"_qs};
        for (int score = 1; score <= 5; ++score)
            QCOMPARE(Review_StarText(score), stars.at(score - 1));
    }

    // The counter: characters are code points, the number blue above 0 and
    // orange-red at 0 and below, our markup only.
    void theCounterMarkup_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("markup");
        const QString after = u" characters remaining"_qs;
        QTest::newRow("empty") << QString() << counter(QString(), u"003DB8"_qs, u"1024"_qs, after);
        // The limit is 1024, so 1023 characters leave 1, still in blue. The next row leaves 0 and
        // changes color, and 1030 characters give -6: the count goes on below zero.
        QTest::newRow("1023") << QString(1023, u'a') << counter(QString(), u"003DB8"_qs, u"1"_qs, after);
        QTest::newRow("1024") << QString(1024, u'a') << counter(QString(), u"C83400"_qs, u"0"_qs, after);
        QTest::newRow("1030") << QString(1030, u'a') << counter(QString(), u"C83400"_qs, u"-6"_qs, after);
        QTest::newRow("1024 e-acute") << QString(1024, QChar(0xE9)) << counter(QString(), u"C83400"_qs, u"0"_qs, after);
        QTest::newRow("an emoji is one") << u"\U0001F600"_qs << counter(QString(), u"003DB8"_qs, u"1023"_qs, after);
        // Each emoji takes two UTF-16 units in a QString, 2047 units in all with the letter.
        // Counted as code points they are 1024, which leaves 0.
        QTest::newRow("1023 emoji and a letter") << QString(u"\U0001F600"_qs).repeated(1023) + u"a"_qs
                                                 << counter(QString(), u"C83400"_qs, u"0"_qs, after);
        // The tags count as typed characters: eight of them leave 1016.
        QTest::newRow("markup typed stays text") << u"<b>x</b>"_qs << counter(QString(), u"003DB8"_qs, u"1016"_qs, after);
    }
    void theCounterMarkup()
    {
        QFETCH(QString, text);
        QFETCH(QString, markup);
        QCOMPARE(Review_CounterMarkup(text), markup);
    }

    // A translation's own texts are escaped in the markup.
    void aTranslationIsEscaped()
    {
        // The number takes the place of %1, and the text on either side lands in a span of its
        // own, so both sides need escaping.
        static constexpr tw::TranslatedText kTest[] = {
            {&GenericStrings::kCharactersRemaining, u"<noch> %1 & \"mehr\""},
        };
        tw::Translations_Install(u"XX"_qs, kTest);
        tw::Translations_SetCurrentLanguage(u"XX"_qs);
        const QString markup = Review_CounterMarkup(u"abc"_qs);
        // The language is put back before the comparison, because a failing QCOMPARE returns at
        // once and would leave the test translation in force.
        tw::Translations_SetCurrentLanguage(QString());
        tw::Translations_Remove(u"XX"_qs);
        QCOMPARE(markup, counter(u"&lt;noch&gt; "_qs, u"003DB8"_qs, u"1021"_qs, u" &amp; &quot;mehr&quot;"_qs));
    }
};

TW_TEST_GUILESS_MAIN(TestReviewRules)
#include "tst_review_rules.moc"
