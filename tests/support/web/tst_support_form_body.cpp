/*
 * Checks how the multipart body of a support post is made: drawing a boundary, avoiding one that a
 * value contains, and framing the fields. Apart from the first test, which uses the default random
 * source, the tests pass in a fixed boundary or scripted draws, so results can be compared
 * exactly. part() and closing() spell out the expected bytes without calling the code under test.
 */
#include "support/web/support_form_body.h"
#include "support/web/support_post.h"

#include <QSet>
#include <QtTest>

#include "support/test_main.h"

namespace {

// The order matters to aDrawPicksItsPosition: 'a' is at 0, '0' at 26, 'A' at 36 and 'Z' at 61.
const QString kAlphabet = u"abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"_qs;
// Has the shape of a drawn boundary: a prefix of 16 characters and 22 from the alphabet, 38 in
// all.
const QString kB = u"----FormBoundaryAbCdEfGhIjKlMnOpQrStUv"_qs;

// The name goes in as it is, so a caller passes it already escaped. The value is never escaped.
QByteArray part(const QByteArray& name, const QByteArray& value)
{
    return "--" + kB.toUtf8() + "\r\nContent-Disposition: form-data; name=\"" + name + "\"\r\n\r\n" + value + "\r\n";
}

// The body ends right after the last two dashes, with no line break.
QByteArray closing()
{
    return "--" + kB.toUtf8() + "--";
}

} // namespace

// Lets QTest keep a SupportFields value in a data column and QFETCH take it out again.
Q_DECLARE_METATYPE(SupportFields)

class TestSupportFormBody : public QObject {
    Q_OBJECT

private slots:
    // 2,000 boundaries: each 38 long, the prefix, then only the alphabet;
    // every one of the 62 characters drawn at some point, no two alike.
    void boundariesAreLongEnoughAndVaried()
    {
        // 2,000 boundaries of 22 drawn characters make 44,000 draws, about 710 for each of the 62
        // characters, so a missing one points to the draw and not to chance.
        QSet<QString> seen;
        QSet<QChar> characters;
        for (int i = 0; i < 2000; ++i) {
            const QString b = Support_NewBoundary();
            QCOMPARE(b.size(), 38);
            QVERIFY(b.startsWith(u"----FormBoundary"));
            for (const QChar c : b.mid(16)) {
                QVERIFY2(kAlphabet.contains(c), qPrintable(b));
                characters.insert(c);
            }
            seen.insert(b);
        }
        QCOMPARE(seen.size(), 2000);
        QCOMPARE(characters.size(), 62);
    }

    // The draw picks the position r x 62, cut to a whole number.
    void aDrawPicksItsPosition_data()
    {
        QTest::addColumn<double>("r");
        QTest::addColumn<QChar>("character");
        QTest::newRow("0") << 0.0 << QChar(u'a');
        QTest::newRow("just below 1/62") << 0.0161 << QChar(u'a');
        // The small addition keeps the product from rounding to just under 1, which would be cut
        // to position 0. In the next row 0.5 x 62 = 31, the place of '5'.
        QTest::newRow("1/62") << 1.0 / 62.0 + 1e-12 << QChar(u'b');
        QTest::newRow("middle") << 0.5 << QChar(u'5');
        QTest::newRow("just below 1") << 0.99999 << QChar(u'Z');
    }
    void aDrawPicksItsPosition()
    {
        QFETCH(double, r);
        QFETCH(QChar, character);
        const QString b = Support_NewBoundary([r] { return r; });
        // A constant draw puts the same character in all 22 places.
        QCOMPARE(b, u"----FormBoundary"_qs + QString(22, character));
    }

    void bodiesAreFramedToTheByte_data()
    {
        QTest::addColumn<SupportFields>("fields");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("one field") << SupportFields{{u"sku"_qs, u"11"_qs}} << part("sku", "11") + closing();
        QTest::newRow("three fields")
            << SupportFields{{u"a"_qs, u"1"_qs}, {u"b"_qs, u"t\u00e9xt"_qs}, {u"c"_qs, u"3"_qs}}
            << part("a", "1") + part("b", "t\xc3\xa9xt") + part("c", "3") + closing();
        QTest::newRow("an empty value") << SupportFields{{u"title"_qs, QString()}, {u"x"_qs, u"y"_qs}}
                                        << part("title", "") + part("x", "y") + closing();
        QTest::newRow("CR LF in a value") << SupportFields{{u"review"_qs, u"line 1\r\nline 2\r\n"_qs}}
                                          << part("review", "line 1\r\nline 2\r\n") + closing();
        QTest::newRow("a quote in a value") << SupportFields{{u"title"_qs, u"a \"b\""_qs}}
                                            << part("title", "a \"b\"") + closing();
        // A line that looks like a delimiter stays untouched, since it does not hold the boundary
        // in use.
        QTest::newRow("a fake delimiter in a value")
            << SupportFields{{u"review"_qs, u"x\r\n--other\r\nContent-Disposition: form-data; name=\"y\""_qs}}
            << part("review", "x\r\n--other\r\nContent-Disposition: form-data; name=\"y\"") + closing();
        // Only names are escaped: a quote or line break there would end the quoted name or the
        // header line.
        QTest::newRow("names escaped") << SupportFields{{u"a\"b\r\nc"_qs, u"v"_qs}} << part("a%22b%0D%0Ac", "v") + closing();
        QTest::newRow("no fields") << SupportFields{} << closing();
    }
    void bodiesAreFramedToTheByte()
    {
        QFETCH(SupportFields, fields);
        QFETCH(QByteArray, body);
        const QByteArray made = Support_FormBody(fields, kB);
        QCOMPARE(made, body);
        // One delimiter per field and the closing one: three fields give four.
        QCOMPARE(made.count(kB.toUtf8()), fields.size() + 1);
    }

    // A boundary that some value holds is drawn again, as often as needed.
    void aCollidingBoundaryIsDrawnAgain_data()
    {
        QTest::addColumn<QStringList>("draws");
        QTest::addColumn<int>("used");
        QTest::newRow("first free") << QStringList{u"----FormBoundaryfree"_qs} << 0;
        QTest::newRow("one collision") << QStringList{kB, u"----FormBoundaryfree"_qs} << 1;
        // The second draw is a shorter string that kB begins with. It collides because the value
        // contains it, though it is not equal to the boundary in the value.
        QTest::newRow("two collisions") << QStringList{kB, u"----FormBoundaryAbC"_qs, u"----FormBoundaryfree"_qs} << 2;
    }
    void aCollidingBoundaryIsDrawnAgain()
    {
        QFETCH(QStringList, draws);
        QFETCH(int, used);
        const SupportFields fields{{u"title"_qs, u"t"_qs}, {u"review"_qs, u"see "_qs + kB + u" here"_qs}};
        int drawn = 0;
        // Each call hands out the next scripted draw and counts it, so drawn shows that drawing
        // stopped at the first free one.
        const QString b = Support_BoundaryFor(fields, [&] { return draws.at(drawn++); });
        QCOMPARE(b, draws.at(used));
        QCOMPARE(drawn, used + 1);
        // Two fields and the closing line give three; a boundary also present in a value would
        // give more.
        QCOMPARE(Support_FormBody(fields, b).count(b.toUtf8()), 3);
    }
};

// These tests need no event loop, so they run without an application object.
TW_TEST_APPLESS_MAIN(TestSupportFormBody)
#include "tst_support_form_body.moc"
