/*
 * Checks the text Number_Format() makes from a double and a mask. Each row of masks_data() holds a
 * value, a mask and the exact text expected, and Qt runs masks() once per row. Together the rows
 * pin rounding, grouping, zero padding and the sign.
 */
#include "common/number_format.h"

#include <QtTest>

#include "support/test_main.h"

class TestNumberFormat : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void masks_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QString>("expected");
        QTest::newRow("whole small") << 12.0 << "###,###" << "12";
        QTest::newRow("whole grouped") << 1234567.0 << "###,###" << "1,234,567";
        QTest::newRow("whole exactly a group") << 123456.0 << "###,###" << "123,456";
        QTest::newRow("whole rounds half up") << 1.5 << "###,###" << "2";
        QTest::newRow("whole rounds down") << 0.49 << "###,###" << "0";
        QTest::newRow("zero shows a digit") << 0.0 << "###,###" << "0";
        QTest::newRow("one decimal") << 1.5 << "###,###.0" << "1.5";
        QTest::newRow("one decimal of a whole") << 12.0 << "###,###.0" << "12.0";
        QTest::newRow("one decimal grouped") << 2048.0 << "###,###.0" << "2,048.0";
        // 1.25 is exact in binary, so this is a true tie: it goes up to 1.3, where rounding half
        // to even would give 1.2.
        QTest::newRow("one decimal rounds") << 1.25 << "###,###.0" << "1.3";
        QTest::newRow("one decimal below one") << 0.05 << "###,###.0" << "0.1";
        // Rounding has to reach the whole part: 9.96 becomes 10.0, not 9.0 or 9.10.
        QTest::newRow("one decimal carries") << 9.96 << "###,###.0" << "10.0";
        QTest::newRow("counter") << 3.0 << "###,###,###" << "3";
        QTest::newRow("counter grouped") << 1234567890.0 << "###,###,###" << "1,234,567,890";
        QTest::newRow("padded") << 5.0 << "0#" << "05";
        QTest::newRow("padded two digits") << 42.0 << "0#" << "42";
        // The mask sets a least width, not a greatest one, so no digit is cut.
        QTest::newRow("padded three digits") << 123.0 << "0#" << "123";
        QTest::newRow("four groups") << 1099511627776.0 << "###,###,###,###" << "1,099,511,627,776";
        QTest::newRow("negative") << -1234.0 << "###,###" << "-1,234";
        // The sign depends on the rounded value; taking it from -0.2 itself would give "-0".
        QTest::newRow("negative rounding to zero") << -0.2 << "###,###" << "0";
        QTest::newRow("no grouping without comma") << 12345.0 << "######" << "12345";
        QTest::newRow("two decimals below a tenth") << 0.05 << "###,###.00" << "0.05";
        QTest::newRow("two decimals grouped") << 1234567.891 << "###,###.00" << "1,234,567.89";
        QTest::newRow("padded and grouped") << 7.0 << "000,000" << "000,007";
        // 1e20 is beyond the range of a 64-bit integer, so the digits cannot come from a plain
        // cast to one.
        QTest::newRow("beyond the exact integers") << 1e20 << "###,###" << "100,000,000,000,000,000,000";
    }

    void masks()
    {
        QFETCH(double, value);
        QFETCH(QString, mask);
        QFETCH(QString, expected);
        QCOMPARE(Number_Format(value, mask), expected);
    }
};

TW_TEST_APPLESS_MAIN(TestNumberFormat)
#include "tst_number_format.moc"
