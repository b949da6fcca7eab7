/*
 * Checks that tw::Array answers an index outside its elements with OutOfBoundsException, where a
 * plain QList only asserts in debug builds. Reading, writing, removing, inserting and the two ends
 * are tried at the edges of the valid range, on empty and on filled arrays.
 */
#include "framework/core/array.h"

#include <QtTest>

#include "support/test_main.h"

class TestArray : public QObject {
    Q_OBJECT

private slots:
    void aBadIndexThrows_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("inside");
        QTest::newRow("empty, 0") << 0 << 0 << false;
        QTest::newRow("empty, -1") << 0 << -1 << false;
        QTest::newRow("first") << 3 << 0 << true;
        QTest::newRow("last") << 3 << 2 << true;
        QTest::newRow("one past the end") << 3 << 3 << false;
        QTest::newRow("negative") << 3 << -1 << false;
    }
    void aBadIndexThrows()
    {
        QFETCH(int, size);
        QFETCH(int, index);
        QFETCH(bool, inside);
        tw::Array<QString> a;
        for (int i = 0; i < size; ++i)
            a.append(QString::number(i));
        // Through a const reference the const operator[] is chosen, so both overloads are tested.
        const tw::Array<QString>& constant = a;
        if (inside) {
            QCOMPARE(a[index], QString::number(index));
            QCOMPARE(constant[index], QString::number(index));
            QCOMPARE(a.at(index), QString::number(index));
            // The non-const operator[] gives a reference, so the write must show up in at().
            a[index] = QStringLiteral("x");
            QCOMPARE(a.at(index), u"x"_qs);
            a.removeAt(index);
            QCOMPARE(a.size(), size - 1);
        } else {
            QVERIFY_THROWS_EXCEPTION(tw::OutOfBoundsException, a[index]);
            QVERIFY_THROWS_EXCEPTION(tw::OutOfBoundsException, constant[index]);
            QVERIFY_THROWS_EXCEPTION(tw::OutOfBoundsException, a.at(index));
            QVERIFY_THROWS_EXCEPTION(tw::OutOfBoundsException, a.removeAt(index));
            // A refused removeAt() leaves the array as it was.
            QCOMPARE(a.size(), size);
        }
    }

    void firstAndLastOfAnEmptyArrayThrow()
    {
        tw::Array<int> a;
        // LastIndex() does not throw on an empty array: -1 is size minus one, so a loop from 0 up
        // to it runs no times.
        QCOMPARE(a.LastIndex(), -1);
        QVERIFY_THROWS_EXCEPTION(tw::OutOfBoundsException, a.first());
        QVERIFY_THROWS_EXCEPTION(tw::OutOfBoundsException, a.last());
        a = {4, 5, 6};
        QCOMPARE(a.first(), 4);
        QCOMPARE(a.last(), 6);
        QCOMPARE(a.LastIndex(), 2);
    }

    void insertTakesEveryPlaceUpToTheEnd()
    {
        tw::Array<int> a{1, 3};
        a.insert(1, 2);
        // The array holds 3 elements by now, so 3 is the place behind the last one and the insert
        // appends.
        a.insert(3, 4);
        QCOMPARE(a, (tw::Array<int>{1, 2, 3, 4}));
        // With 4 elements the places 0 to 4 are valid, which makes 5 the first one refused.
        QVERIFY_THROWS_EXCEPTION(tw::OutOfBoundsException, a.insert(5, 9));
        QVERIFY_THROWS_EXCEPTION(tw::OutOfBoundsException, a.insert(-1, 9));
    }
};

TW_TEST_APPLESS_MAIN(TestArray)
#include "tst_array.moc"
