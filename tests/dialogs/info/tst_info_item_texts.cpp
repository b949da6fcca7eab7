/*
 * Checks the functions that make the information window's texts: sizes, dates, shortened names and
 * values merged over several items. They are called directly, without a window; mostly a table
 * gives the input and the expected text. The results depend on the default locale, set once before
 * all tests, and partly on the current translation, which the date test sets and takes back
 * itself.
 */
#include "dialogs/info/info_item_texts.h"

#include "common/texts/localized_texts.h"
#include "common/texts/localized_string.h"

#include <QLocale>
#include <QtTest>

#include "support/test_main.h"

class TstInfoItemTexts : public QObject {
    Q_OBJECT

private slots:
    // The expected texts use a comma between thousands and a point before the decimals, so the
    // locale must not come from the machine.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void sizes_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("nothing") << qint64(0) << u"0 Bytes"_qs;
        QTest::newRow("exactly 1,024 bytes stay bytes") << qint64(1024) << u"1,024 Bytes"_qs;
        QTest::newRow("one more is a kilobyte") << qint64(1025) << u"1.0 KB (1,025 Bytes)"_qs;
        QTest::newRow("a half") << qint64(1536) << u"1.5 KB (1,536 Bytes)"_qs;
        // 1048575 / 1024 is just below 1024 and rounds to 1,024.0; the unit is chosen from the
        // byte count, not from the rounded number.
        QTest::newRow("just under a megabyte, rounded up") << qint64(1048575) << u"1,024.0 KB (1,048,575 Bytes)"_qs;
        // This limit belongs to the larger unit, whereas exactly 1,024 bytes and exactly a
        // gigabyte still use the smaller one.
        QTest::newRow("exactly a megabyte") << qint64(1048576) << u"1.0 MB (1,048,576 Bytes)"_qs;
        QTest::newRow("exactly a gigabyte stays megabytes")
            << qint64(1073741824) << u"1,024.0 MB (1,073,741,824 Bytes)"_qs;
        QTest::newRow("one more is a gigabyte") << qint64(1073741825) << u"1.0 GB (1,073,741,825 Bytes)"_qs;
        // This is 2^53 - 1; beyond it a double can no longer hold every whole number.
        QTest::newRow("the largest exact size")
            << qint64(9007199254740991) << u"8,388,608.0 GB (9,007,199,254,740,991 Bytes)"_qs;
    }
    void sizes()
    {
        QFETCH(qint64, bytes);
        QFETCH(QString, text);
        QCOMPARE(Info_SizeText(bytes), text);
    }

    void dateForms()
    {
        // The 750 milliseconds must not appear in any of the texts.
        const QDateTime tuesday(QDate(2026, 3, 17), QTime(14, 5, 9, 750));
        // The expected time is formatted by the same locale, so the test does not depend on the
        // exact spacing of its short form.
        const QString time = QLocale().toString(QTime(14, 5, 9), QLocale::ShortFormat);

        const InfoDateTexts us = Info_DateTexts(tuesday, u"US"_qs);
        QCOMPARE(us.header, u"Modified: 3/17/26 "_qs + time);
        QCOMPARE(us.panel, u"Tuesday, March 17, 2026\n"_qs + time);

        // The Japanese weekday is the first character of the day's name.
        constexpr tw::TranslatedText kJapanese[] = {{&Dates::kDayTuesday, u"火曜日"}};
        tw::Translations_Install(u"JP"_qs, kJapanese);
        tw::Translations_SetCurrentLanguage(u"JP"_qs);
        // The code is passed in lower case here to show that its case does not matter.
        const InfoDateTexts jp = Info_DateTexts(tuesday, u"jp"_qs);
        // The translation is taken back before the comparisons, so that a failing one does not
        // leave it active.
        tw::Translations_SetCurrentLanguage(QString());
        tw::Translations_Remove(u"JP"_qs);
        QCOMPARE(jp.header, u"Modified: 2026年3月17日 "_qs + time);
        QCOMPARE(jp.panel, u"2026年3月17日(火) "_qs + time);

        // No Chinese translation is installed: the code passed in selects the form, not the
        // current language.
        const InfoDateTexts cn = Info_DateTexts(tuesday, u"CN"_qs);
        QCOMPARE(cn.header, u"Modified: 2026.3.17 "_qs + time);
        QCOMPARE(cn.panel, u"2026年3月17日 "_qs + time);
    }

    // An entry whose listing gave no date shows the date as unknown, in every form.
    void anUnknownDate_data()
    {
        QTest::addColumn<QString>("languageCode");
        QTest::newRow("US") << u"US"_qs;
        QTest::newRow("JP") << u"JP"_qs;
        QTest::newRow("CN") << u"CN"_qs;
    }
    void anUnknownDate()
    {
        QFETCH(QString, languageCode);
        // A default-constructed QDateTime is invalid, which is how a missing date is passed.
        const InfoDateTexts texts = Info_DateTexts(QDateTime(), languageCode);
        QCOMPARE(texts.header, u"Modified: --"_qs);
        QCOMPARE(texts.panel, u"--"_qs);
    }

    void shortening_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("fitting");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("measured");
        // Each character measures 10; a start fits below fitting × 10 + 1.
        QTest::newRow("fits whole") << u"report.txt"_qs << 10 << u"report.txt"_qs << 1;
        // Ten characters do not fit, nine do. The last three of the nine give way to the dots,
        // which leaves "report" and a text as long as the start that fitted.
        QTest::newRow("one too long: as long as the start that fits")
            << u"report.txt"_qs << 9 << u"report..."_qs << 2;
        // Starts of 4, 3 and 2 are measured. The two characters that fit are fewer than the three
        // dots, so the dots stand alone.
        QTest::newRow("shorter than the ellipsis") << u"abcd"_qs << 2 << u"..."_qs << 3;
        // With -1 even the empty start fails, after 3, 2, 1 and 0 characters were measured, and
        // the result is empty.
        QTest::newRow("nothing fits") << u"abc"_qs << -1 << QString() << 4;
        // Six units fit and three go to the dots, but a cut after three would split the emoji's
        // surrogate pair, so it moves back to two.
        QTest::newRow("the cut steps back before a pair")
            << u"ab\U0001F600cdef"_qs << 6 << u"ab..."_qs << 3;
        QTest::newRow("the cut keeps a pair whole") << u"ab\U0001F600cdef"_qs << 7 << u"ab\U0001F600..."_qs << 2;
        // Starts of 8, 7 and 6 fail. Five would end inside the pair and is skipped without being
        // measured, so the fourth call, with 4, fits and leaves one letter before the dots.
        QTest::newRow("a start never ends inside a pair") << u"abcd\U0001F600xy"_qs << 5 << u"a..."_qs << 4;
    }
    void shortening()
    {
        QFETCH(QString, name);
        QFETCH(int, fitting);
        QFETCH(QString, shown);
        QFETCH(int, measured);
        // The number of calls is checked too, as it shows which starts were tried.
        int calls = 0;
        const QString result = Info_ShortenedName(name, [&](const QString& start) {
            ++calls;
            if (start.size() > 0 && start.back().isHighSurrogate())
                qFatal("a start ends inside a pair");
            return start.size() * 10 < fitting * 10 + 1;
        });
        QCOMPARE(result, shown);
        QCOMPARE(calls, measured);
    }

    void merging_data()
    {
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QString>("merged");
        QTest::newRow("case ignored, the first spelling kept") << QStringList{u"alice"_qs, u"Alice"_qs} << u"alice"_qs;
        QTest::newRow("different") << QStringList{u"alice"_qs, u"bob"_qs} << u"--"_qs;
        // An empty result counts as nothing merged yet, so the first value that is not empty
        // replaces it.
        QTest::newRow("empty values before the first are passed over")
            << QStringList{QString(), QString(), u"bob"_qs, u"bob"_qs} << u"bob"_qs;
        QTest::newRow("a later empty value differs") << QStringList{u"bob"_qs, QString()} << u"--"_qs;
        // After a and b the result is "--", and the second a differs from that, so it stays.
        QTest::newRow("once different, always") << QStringList{u"a"_qs, u"b"_qs, u"a"_qs} << u"--"_qs;
        QTest::newRow("all empty") << QStringList{QString(), QString()} << QString();
    }
    void merging()
    {
        QFETCH(QStringList, values);
        QFETCH(QString, merged);
        // The values are merged one after another, the result so far always being the first
        // argument.
        QString result;
        for (const QString& value : values)
            result = Info_MergedValue(result, value);
        QCOMPARE(result, merged);
    }
};

TW_TEST_MAIN(TstInfoItemTexts)

#include "tst_info_item_texts.moc"
