/*
 * Checks the progress wording and percentage as a pure table: describe_data() lists figures with
 * the expected long text, short text and percent, and describe() runs once per row. The rows sit
 * on the boundaries where the unit, the counter, the verb or the rounding changes. No window or
 * event loop is involved, as the texts depend only on the figures passed in.
 */
#include "mainwindow/shell/transfer_progress_text.h"

#include <QtTest>

#include "support/test_main.h"

namespace {

// The values are passed on by position, so this order must match that of TransferProgressFigures.
// Several neighbours share the type qint64, and swapping them would still compile.
TransferProgressFigures progressTextFigures(const QString& name, qint64 total, qint64 size, double seconds,
                                            const QString& task, qint64 type, qint64 position, qint64 count)
{
    return {name, total, size, seconds, task, type, position, count};
}

} // namespace

// QTest stores column values as meta types, so addColumn and QFETCH need this declaration. It has
// to stand outside the unnamed namespace, at global scope.
Q_DECLARE_METATYPE(TransferProgressFigures)

class TestTransferProgressText : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void describe_data()
    {
        QTest::addColumn<TransferProgressFigures>("figures");
        QTest::addColumn<QString>("longText");
        QTest::addColumn<QString>("shortText");
        // QTest checks the type of each streamed value against its column, hence the LL suffix on
        // the percentages below.
        QTest::addColumn<qint64>("percent");
        constexpr qint64 MB = 1048576;
        // 1572864 of 12582912 bytes is 12.5 %, which becomes 13; over 6 seconds it makes 262144
        // bytes a second, or 256 KB/s.
        QTest::newRow("third of ten downloading")
            << progressTextFigures("q3.pdf", 1572864, 12582912, 6.0, "RETR", 0, 3, 10)
            << "Downloading 3/10 'q3.pdf', 1.5 MB/12.0 MB (256 KB/s)" << "Downloading 'q3.pdf' (256 KB/s)" << 13LL;
        QTest::newRow("the same uploading")
            << progressTextFigures("q3.pdf", 1572864, 12582912, 6.0, "STOR", 0, 3, 10)
            << "Uploading 3/10 'q3.pdf', 1.5 MB/12.0 MB (256 KB/s)" << "Uploading 'q3.pdf' (256 KB/s)" << 13LL;
        // Type 5 has no verb of its own, so the task decides as it does for type 0. The percentage
        // is 66.67, rounded up to 67.
        QTest::newRow("count 1 has no counter")
            << progressTextFigures("notes.txt", 524288, 786432, 2.0, "STOR", 5, 1, 1)
            << "Uploading 'notes.txt', 512 KB/768 KB (256 KB/s)" << "Uploading 'notes.txt' (256 KB/s)" << 67LL;
        QTest::newRow("count 0 has no counter")
            << progressTextFigures("notes.txt", 524288, 786432, 2.0, "STOR", 5, 1, 0)
            << "Uploading 'notes.txt', 512 KB/768 KB (256 KB/s)" << "Uploading 'notes.txt' (256 KB/s)" << 67LL;
        QTest::newRow("empty name is the word File unquoted")
            << progressTextFigures("", 1024, 2048, 1.0, "STOR", 0, 2, 4)
            << "Uploading 2/4 File, 1 KB/2 KB (1,024 Bytes/s)" << "Uploading File (1,024 Bytes/s)" << 50LL;
        // The unit is chosen from the byte count before rounding: 1048575 bytes is still KB,
        // although it rounds to 1,024 KB.
        QTest::newRow("one byte under a megabyte is KB")
            << progressTextFigures("a", MB - 1, MB - 1, 1.0, "RETR", 0, 1, 1)
            << "Downloading 'a', 1,024 KB/1,024 KB (1,024 KB/s)" << "Downloading 'a' (1,024 KB/s)" << 100LL;
        QTest::newRow("a megabyte is MB")
            << progressTextFigures("a", MB, MB, 2.0, "RETR", 0, 1, 1)
            << "Downloading 'a', 1.0 MB/1.0 MB (512 KB/s)" << "Downloading 'a' (512 KB/s)" << 100LL;
        // Speeds change unit only above the limit, unlike sizes: exactly 1024 bytes a second stays
        // in Bytes/s, while a size of exactly 1048576 bytes is already MB.
        QTest::newRow("exactly 1024 bytes a second")
            << progressTextFigures("a", 2048, 4096, 2.0, "RETR", 0, 1, 1)
            << "Downloading 'a', 2 KB/4 KB (1,024 Bytes/s)" << "Downloading 'a' (1,024 Bytes/s)" << 50LL;
        QTest::newRow("exactly a megabyte a second")
            << progressTextFigures("a", MB, 4 * MB, 1.0, "RETR", 0, 1, 1)
            << "Downloading 'a', 1.0 MB/4.0 MB (1,024 KB/s)" << "Downloading 'a' (1,024 KB/s)" << 25LL;
        QTest::newRow("above a megabyte a second")
            << progressTextFigures("a", 3 * MB, 4 * MB, 2.0, "RETR", 0, 1, 1)
            << "Downloading 'a', 3.0 MB/4.0 MB (1.5 MB/s)" << "Downloading 'a' (1.5 MB/s)" << 75LL;
        // The percentage rounds up, so 0.1 % shows as 1, but the KB figures round to nearest: 1
        // byte is 0 KB and 1000 bytes are 1 KB.
        QTest::newRow("1 of 1000 rounds up to 1")
            << progressTextFigures("a", 1, 1000, 1.0, "RETR", 0, 1, 1)
            << "Downloading 'a', 0 KB/1 KB (1 Bytes/s)" << "Downloading 'a' (1 Bytes/s)" << 1LL;
        QTest::newRow("999 of 1000 rounds up to 100")
            << progressTextFigures("a", 999, 1000, 1.0, "RETR", 0, 1, 1)
            << "Downloading 'a', 1 KB/1 KB (999 Bytes/s)" << "Downloading 'a' (999 Bytes/s)" << 100LL;
        QTest::newRow("more than announced passes 100")
            << progressTextFigures("a", 1500, 1000, 1.0, "RETR", 0, 1, 1)
            << "Downloading 'a', 1 KB/1 KB (1 KB/s)" << "Downloading 'a' (1 KB/s)" << 150LL;
        // A total size of 0 would otherwise be the divisor of the percentage.
        QTest::newRow("size 0 gives 0 %")
            << progressTextFigures("a", 100, 0, 1.0, "RETR", 0, 1, 1)
            << "Downloading 'a', 0 KB/0 KB (100 Bytes/s)" << "Downloading 'a' (100 Bytes/s)" << 0LL;
        QTest::newRow("elapsed 0 gives speed 0")
            << progressTextFigures("a", 512, 1024, 0.0, "STOR", 0, 1, 1)
            << "Uploading 'a', 1 KB/1 KB (0 Bytes/s)" << "Uploading 'a' (0 Bytes/s)" << 50LL;
        QTest::newRow("elapsed below 0 gives speed 0")
            << progressTextFigures("a", 512, 1024, -0.5, "STOR", 0, 1, 1)
            << "Uploading 'a', 1 KB/1 KB (0 Bytes/s)" << "Uploading 'a' (0 Bytes/s)" << 50LL;
        // Types 1 to 4 choose the verb by themselves, so each one must give the same text for STOR
        // and for RETR.
        const struct {
            qint64 type;
            const char* verb;
        } kinds[] = {{1, "Opening"}, {2, "Duplicating"}, {3, "Moving"}, {4, "Copying"}};
        for (const auto& kind : kinds) {
            for (const char* task : {"STOR", "RETR"}) {
                QTest::addRow("type %lld over %s", static_cast<long long>(kind.type), task)
                    << progressTextFigures("f", 1024, 2048, 1.0, task, kind.type, 2, 3)
                    << QStringLiteral("%1 2/3 'f', 1 KB/2 KB (1,024 Bytes/s)").arg(kind.verb)
                    << QStringLiteral("%1 'f' (1,024 Bytes/s)").arg(kind.verb) << 50LL;
            }
        }
        // Guards against filling the text with chained arg() calls, where a later value would
        // replace the %1 that came in with the name.
        QTest::newRow("a name holding the placeholder stays as it is")
            << progressTextFigures("%1 x", 1024, 2048, 1.0, "RETR", 0, 1, 2)
            << "Downloading 1/2 '%1 x', 1 KB/2 KB (1,024 Bytes/s)" << "Downloading '%1 x' (1,024 Bytes/s)" << 50LL;
    }

    void describe()
    {
        QFETCH(TransferProgressFigures, figures);
        QFETCH(QString, longText);
        QFETCH(QString, shortText);
        QFETCH(qint64, percent);
        const TransferProgressText text = TransferProgress_Describe(figures);
        QCOMPARE(text.longText, longText);
        QCOMPARE(text.shortText, shortText);
        QCOMPARE(text.percent, percent);
    }
};

TW_TEST_GUILESS_MAIN(TestTransferProgressText)
#include "tst_transfer_progress_text.moc"
