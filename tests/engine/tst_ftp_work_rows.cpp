/*
 * Checks how a run names an item to the server and how it marks a folder as finished.
 * FTP_RelativeFolder shortens a folder as far as the current one allows, and FTP_JoinPath puts the
 * name behind it; the empty text the first gives for the current folder makes the second return
 * the bare name. The last test steps a queue's cursor onto a row and looks at the row
 * FTP_InsertClosingRow adds behind it.
 */
#include "engine/data/ftp_file_transfer_queue.h"
#include "engine/ftp_work_rows.h"

#include <QtTest>

#include "support/test_main.h"

// How the recursive runs address an item from the current folder, and where a
// listed folder's closing row goes.
class TestFtpWorkRows : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void relativeFolder_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("current");
        QTest::addColumn<bool>("absolute");
        QTest::addColumn<QString>("relative");
        QTest::newRow("the current folder") << u"/home/u"_qs << u"/home/u"_qs << false << QString();
        QTest::newRow("letter case ignored") << u"/Home/U"_qs << u"/home/u"_qs << false << QString();
        QTest::newRow("below") << u"/home/u/F/S"_qs << u"/home/u"_qs << false << u"F/S"_qs;
        // A folder above is not reached by going up: the full path comes back unchanged, as it
        // does for one beside.
        QTest::newRow("above") << u"/home/u"_qs << u"/home/u/F"_qs << false << u"/home/u"_qs;
        QTest::newRow("beside") << u"/home/v"_qs << u"/home/u"_qs << false << u"/home/v"_qs;
        // Only whole folder names: "/a/bc" is not inside "/a/b".
        QTest::newRow("same beginning") << u"/home/u/Foo"_qs << u"/home/u/F"_qs << false << u"/home/u/Foo"_qs;
        // The root already ends in a slash. A prefix built by adding another would be "//" and
        // would not match "/F".
        QTest::newRow("below the root") << u"/F"_qs << u"/"_qs << false << u"F"_qs;
        QTest::newRow("the root") << u"/"_qs << u"/"_qs << false << QString();
        // With absolute set, even the current folder keeps its full path and does not become
        // empty.
        QTest::newRow("absolute paths kept") << u"/home/u"_qs << u"/home/u"_qs << true << u"/home/u"_qs;
        QTest::newRow("absolute paths kept below") << u"/home/u/F"_qs << u"/home/u"_qs << true << u"/home/u/F"_qs;
    }

    void relativeFolder()
    {
        QFETCH(QString, folder);
        QFETCH(QString, current);
        QFETCH(bool, absolute);
        QFETCH(QString, relative);
        QCOMPARE(FTP_RelativeFolder(folder, current, absolute), relative);
    }

    void joinPath_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("path");
        QTest::newRow("here") << QString() << u"a"_qs << u"a"_qs;
        QTest::newRow("relative") << u"F/S"_qs << u"a"_qs << u"F/S/a"_qs;
        QTest::newRow("absolute") << u"/home/u"_qs << u"a b"_qs << u"/home/u/a b"_qs;
        // A slash goes between folder and name even when the folder ends in one: "/" and "F" give
        // "//F".
        QTest::newRow("root keeps its slash") << u"/"_qs << u"F"_qs << u"//F"_qs;
    }

    void joinPath()
    {
        QFETCH(QString, folder);
        QFETCH(QString, name);
        QFETCH(QString, path);
        QCOMPARE(FTP_JoinPath(folder, name), path);
    }

    // Behind the folder's row, and appended when the folder is the last row.
    void closingRow_data()
    {
        QTest::addColumn<int>("rows");
        // Index from 0 of the row the queue stands on when the closing row goes in.
        QTest::addColumn<int>("cursor");
        QTest::newRow("in the middle") << 3 << 1;
        QTest::newRow("last row") << 3 << 2;
    }

    void closingRow()
    {
        QFETCH(int, rows);
        QFETCH(int, cursor);
        FTP_FileTransferQueue queue;
        for (int i = 0; i < rows; ++i)
            queue.Append({.Name = u"r"_qs + QString::number(i), .AbsolutePath = u"/p"_qs, .Directory = true});
        // The first NextItem() call gives row 0, so reaching row cursor takes cursor + 1 calls.
        for (int i = 0; i <= cursor; ++i)
            QVERIFY(queue.NextItem());
        // The insert must leave the cursor on the folder's row, so that the next step gives the
        // closing row. With 3 rows and cursor 1 the order becomes r0, r1, r1 again, r2.
        FTP_InsertClosingRow(queue);
        QCOMPARE(queue.Count(), qint64(rows + 1));
        QVERIFY(queue.NextItem());
        QCOMPARE(queue.ItemName, u"r"_qs + QString::number(cursor));
        QCOMPARE(queue.AbsolutePath, u"/p"_qs);
        QVERIFY(queue.Directory);
        // The closing row repeats the name, path and Directory of the folder's row; Dredged is
        // what marks it as the closing one.
        QVERIFY(queue.Dredged);
    }
};

TW_TEST_GUILESS_MAIN(TestFtpWorkRows)
#include "tst_ftp_work_rows.moc"
