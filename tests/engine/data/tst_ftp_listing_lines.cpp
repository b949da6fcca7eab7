/*
 * Checks how a listing that arrives in arbitrary reads is turned into whole lines. Each read hands
 * back the lines it completes, with their line ends as sent, and an unfinished line waits for the
 * next read. TakeRest gives a last line that had no line end and TakeOverlong the starts of lines
 * dropped for their length, so both are asked once the reads are done.
 */
#include "engine/data/ftp_listing_lines.h"

#include <QtTest>

#include "support/test_main.h"

// A listing's lines as its reads bring them, with a line limit of 8 bytes.
class TestFtpListingLines : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void lines_data()
    {
        QTest::addColumn<QByteArrayList>("reads");
        QTest::addColumn<QByteArray>("lines");
        QTest::addColumn<QByteArray>("rest");
        // The starts of the lines left out for their length.
        QTest::addColumn<QByteArrayList>("overlong");

        QTest::newRow("whole lines")
            << QByteArrayList{"a\r\nb\n"} << QByteArray("a\r\nb\n") << QByteArray() << QByteArrayList();
        QTest::newRow("a line split between reads")
            << QByteArrayList{"a\r\nbc", "d\r\ne"} << QByteArray("a\r\nbcd\r\n") << QByteArray("e")
            << QByteArrayList();
        QTest::newRow("a lone CR stays in its line")
            << QByteArrayList{"a\rb\n"} << QByteArray("a\rb\n") << QByteArray() << QByteArrayList();
        QTest::newRow("a line of the limit")
            << QByteArrayList{"12345678\r\n"} << QByteArray("12345678\r\n") << QByteArray() << QByteArrayList();
        // The CR may be part of the line end, so these nine bytes are not yet a line past the
        // limit.
        QTest::newRow("its CR apart from its LF")
            << QByteArrayList{"12345678\r", "\n"} << QByteArray("12345678\r\n") << QByteArray() << QByteArrayList();
        // Nine bytes before the LF are one too many; the lines on either side still come through.
        QTest::newRow("a line past the limit in one read")
            << QByteArrayList{"a\n123456789\nb\n"} << QByteArray("a\nb\n") << QByteArray()
            << QByteArrayList{"123456789"};
        // Its start is what came until it ran past the limit.
        QTest::newRow("a line past the limit over many reads")
            << QByteArrayList{"a\n1234", "5678", "9abc", "def\r\nb\n"} << QByteArray("a\nb\n") << QByteArray()
            << QByteArrayList{"123456789abc"};
        // No LF comes, so the 4 + 4 bytes are left as the rest.
        QTest::newRow("a last line of the limit")
            << QByteArrayList{"a\n1234", "5678"} << QByteArray("a\n") << QByteArray("12345678") << QByteArrayList();
        // The 4 + 5 bytes pass the limit, so the line is told as overlong and the rest is empty.
        QTest::newRow("a last line past the limit")
            << QByteArrayList{"a\n1234", "56789"} << QByteArray("a\n") << QByteArray() << QByteArrayList{"123456789"};
    }

    void lines()
    {
        QFETCH(QByteArrayList, reads);
        QFETCH(QByteArray, lines);
        QFETCH(QByteArray, rest);
        QFETCH(QByteArrayList, overlong);
        FTP_ListingLines listing(8);
        QByteArray got;
        for (const QByteArray& read : reads) {
            got += listing.Read(read);
            // Eight bytes of a line and one CR are the most that may wait. The starts of overlong
            // lines are not counted: one of them is 12 bytes long.
            QVERIFY(listing.Held() <= 9);
        }
        QCOMPARE(got, lines);
        QCOMPARE(listing.TakeRest(), rest);
        QCOMPARE(listing.TakeOverlong(), overlong);
        QCOMPARE(listing.Held(), 0);
        // The next listing starts afresh.
        QCOMPARE(listing.Read("x\n"), QByteArray("x\n"));
        // Taking the overlong starts above also cleared them.
        QCOMPARE(listing.TakeOverlong(), QByteArrayList());
    }
};

TW_TEST_GUILESS_MAIN(TestFtpListingLines)
#include "tst_ftp_listing_lines.moc"
