#include "engine/data/ftp_cursor_rows.h"

#include <QRandomGenerator>
#include <QtTest>

#include "support/test_main.h"

namespace {

// A row that counts every copy and move made of it: the work of placing rows,
// told without a clock.
struct Counted {
    static inline qint64 moves = 0;
    int value = 0;

    explicit Counted(int v) : value(v) {}
    Counted(const Counted& other) : value(other.value) { ++moves; }
    Counted(Counted&& other) noexcept : value(other.value) { ++moves; }
    Counted& operator=(const Counted& other)
    {
        value = other.value;
        ++moves;
        return *this;
    }
    Counted& operator=(Counted&& other) noexcept
    {
        value = other.value;
        ++moves;
        return *this;
    }
};

QList<int> Values(const FTP_CursorRows<Counted>& rows)
{
    QList<int> values;
    for (qsizetype i = 0; i < rows.Count(); ++i)
        values << rows.At(i).value;
    return values;
}

} // namespace

class TestFtpCursorRows : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A walk puts each listed entry in front of the one listed before it,
    // right behind the folder being worked on, and moves the cursor over
    // every row once. Each row is to cost a few moves, whatever the size of
    // the folder or of the tree: a folder of many entries, and a folder of
    // many folders, each listed in its turn with its closing row.
    void aWalkMovesEachRowAFewTimes_data()
    {
        QTest::addColumn<int>("entries");
        QTest::addColumn<bool>("folders");
        QTest::newRow("one folder of 4,000 files") << 4000 << false;
        QTest::newRow("one folder of 2,000 folders, each listed") << 2000 << true;
    }
    void aWalkMovesEachRowAFewTimes()
    {
        QFETCH(int, entries);
        QFETCH(bool, folders);
        FTP_CursorRows<Counted> rows;
        rows.Append(Counted(-1)); // the folder
        rows.SetCursor(0);
        rows.Append(Counted(-2)); // its closing row
        Counted::moves = 0;
        for (int i = 0; i < entries; ++i)
            rows.Insert(1, Counted(i));
        qint64 placed = entries + 2;
        if (folders) {
            // Each subfolder, reached, gets its closing row and one entry behind it.
            for (qsizetype cursor = 1; cursor < rows.Count(); ++cursor) {
                rows.SetCursor(cursor);
                if (rows.At(cursor).value < 0)
                    continue;
                rows.Insert(cursor + 1, Counted(-3));
                rows.Insert(cursor + 1, Counted(-4));
                placed += 2;
                ++cursor;
                rows.SetCursor(cursor);
            }
        }
        QCOMPARE(rows.Count(), placed);
        QVERIFY2(Counted::moves <= 4 * placed,
                 qPrintable(QStringLiteral("%1 moves for %2 rows").arg(Counted::moves).arg(placed)));
        QCOMPARE(rows.At(1).value, entries - 1);
        QCOMPARE(rows.At(rows.Count() - 1).value, -2);
    }

    // Whatever the cursor and wherever rows go, the order is that of a plain list.
    void keepsThePlainOrder()
    {
        QRandomGenerator random(64);
        FTP_CursorRows<Counted> rows;
        QList<int> plain;
        qsizetype cursor = -1;
        for (int step = 0; step < 3000; ++step) {
            const quint32 what = random.bounded(10u);
            if (what < 3 || plain.isEmpty()) {
                rows.Append(Counted(step));
                plain.append(step);
            } else if (what < 7) {
                const qsizetype at = random.bounded(qsizetype(plain.size()));
                rows.Insert(at, Counted(step));
                plain.insert(at, step);
            } else if (what < 9) {
                cursor = random.bounded(qsizetype(plain.size()) + 1) - 1;
                rows.SetCursor(cursor);
            } else {
                const qsizetype count = random.bounded(qsizetype(plain.size()) - cursor);
                rows.RemoveAfterCursor(count);
                plain.remove(cursor + 1, count);
            }
        }
        QCOMPARE(Values(rows), plain);
        rows.Clear();
        QCOMPARE(rows.Count(), 0);
    }
};

TW_TEST_GUILESS_MAIN(TestFtpCursorRows)
#include "tst_ftp_cursor_rows.moc"
