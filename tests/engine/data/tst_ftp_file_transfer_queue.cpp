/*
 * Checks FTP_FileTransferQueue, a table of transfer rows with a cursor whose current row is copied
 * into public members of the queue. Append and Insert add rows without touching those members;
 * moving the cursor loads them, and a new queue stands at -1 until the first move. Insert works at
 * a stored position, which lets a transfer grow the table behind the cursor while it runs: a
 * remote folder's entries and its closing row, marked Dredged, go in there. Further tests cover
 * local folders, which Append expands at once, and the events raised for cursor and count.
 */
#include "engine/data/ftp_file_transfer_queue.h"
#include "engine/ftp_directory_item.h"

#include <QtTest>

#include "support/test_main.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// A row as the tests write it: the name, "/" for a folder, "*" when dredged.
QString Describe(const FTP_FileTransferQueue& q)
{
    return q.ItemName + (q.Directory ? u"/"_s : QString()) + (q.Dredged ? u"*"_s : QString());
}

// The rows in order, read from a copy so the queue under test keeps its cursor.
QStringList Rows(FTP_FileTransferQueue q)
{
    QStringList rows;
    for (bool on = q.Rewind(); on; on = q.NextItem())
        rows << Describe(q);
    return rows;
}

// Plain-values rows made from "name" or "name/" (a folder).
void AppendPlain(FTP_FileTransferQueue& q, const QStringList& rows)
{
    for (const QString& r : rows) {
        const bool folder = r.endsWith(u'/');
        // Folders get size 10 too. Later tests compare against this 10 to tell a stored row from
        // other values.
        q.Append({.Name = folder ? r.chopped(1) : r, .AbsolutePath = u"/remote"_s, .Directory = folder, .Size = 10});
    }
}

FTP_DirectoryItem Entry(const QString& text, quint64 size = 0)
{
    FTP_DirectoryItem e;
    e.Folder = text.endsWith(u'/');
    e.Name = e.Folder ? text.chopped(1) : text;
    e.Size = e.Folder ? 0 : size;
    return e;
}

bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

} // namespace

class TestFtpFileTransferQueue : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void newQueueIsIdle()
    {
        FTP_FileTransferQueue q;
        // -1 means no current row. On an empty queue the moves fail and must leave the cursor
        // there.
        QCOMPARE(q.Position(), -1);
        QCOMPARE(q.Count(), 0);
        QCOMPARE(q.Last(), -1);
        QVERIFY(!q.Exists());
        QVERIFY(!q.isNextItemADredgedFolder());
        QVERIFY(!q.NextItem());
        QVERIFY(!q.PreviousItem());
        QVERIFY(!q.Rewind());
        QCOMPARE(q.Position(), -1);
    }

    void appendingToABusyQueueKeepsTheCurrentItem()
    {
        FTP_FileTransferQueue q;
        AppendPlain(q, {u"a"_s});
        QVERIFY(q.NextItem());
        // The options give the row its path, type and new name, while name, size and folder flag
        // come from the entry. The values differ from those of a, so a reload of the members would
        // show below.
        q.Append(Entry(u"b"_s, 5), {.AbsolutePath = u"/other"_s, .ItemType = u"I"_s, .NewName = u"copy"_s});
        AppendPlain(q, {u"c/"_s});
        QCOMPARE(q.Position(), 0);
        QCOMPARE(q.ItemName, u"a"_s);
        QCOMPARE(q.AbsolutePath, u"/remote"_s);
        QCOMPARE(q.ItemSize, 10);
        QCOMPARE(Rows(q), (QStringList{u"a"_s, u"b"_s, u"c/"_s}));
    }

    void nextItemAtTheEndStaysOnTheLastRow()
    {
        FTP_FileTransferQueue q;
        AppendPlain(q, {u"a"_s, u"b/"_s});
        QVERIFY(q.NextItem());
        QVERIFY(q.NextItem());
        // The failed move keeps the cursor on row 1 with its members loaded. Running off the end
        // would lose the folder whose closing row may still have to be appended.
        QVERIFY(!q.NextItem());
        QCOMPARE(q.Position(), 1);
        QVERIFY(q.Exists());
        QCOMPARE(q.ItemName, u"b"_s);
        QVERIFY(q.Directory);
    }

    void previousItemAndRewindWalkBack()
    {
        FTP_FileTransferQueue q;
        AppendPlain(q, {u"a"_s, u"b"_s, u"c"_s});
        q.NextItem();
        q.NextItem();
        q.NextItem();
        QVERIFY(q.PreviousItem());
        QCOMPARE(q.ItemName, u"b"_s);
        QVERIFY(q.Rewind());
        QCOMPARE(q.Position(), 0);
        QCOMPARE(q.ItemName, u"a"_s);
        QVERIFY(!q.PreviousItem());
        QCOMPARE(q.Position(), 0);
    }

    // The engine overwrites parts of the current item while it works on it;
    // the stored row is untouched and comes back on the next selection.
    void writesToTheCurrentItemStayOutOfTheTable()
    {
        FTP_FileTransferQueue q;
        AppendPlain(q, {u"a"_s, u"b"_s});
        q.NextItem();
        q.TargetPath = u"/local/a"_s;
        q.RelativePath = u"/x"_s;
        q.AbsolutePath = u"/changed"_s;
        q.ItemType = u"A"_s;
        q.ItemSize = 777;
        // Leaving the row and coming back reloads the members from the table. If the writes had
        // gone into the row, they would reappear here.
        q.NextItem();
        q.PreviousItem();
        QVERIFY(q.TargetPath.isEmpty());
        QVERIFY(q.RelativePath.isEmpty());
        QCOMPARE(q.AbsolutePath, u"/remote"_s);
        QVERIFY(q.ItemType.isEmpty());
        QCOMPARE(q.ItemSize, 10);
    }

    void deleteAllKeepsOnlyNameAndPaths()
    {
        QTemporaryDir tmp;
        const QString path = tmp.filePath(u"up.txt"_s);
        QVERIFY(WriteFile(path, "12345"));
        FTP_FileTransferQueue q;
        q.Append(tw::FolderItem(path), u"I"_s, u"/docs"_s);
        // This row sets a type, a new name, the dredged flag and size 3, so a reset that DeleteAll
        // forgets would show in the checks below.
        q.Append(Entry(u"e"_s, 3), {.AbsolutePath = u"/remote"_s, .Dredged = true, .ItemType = u"A"_s, .NewName = u"new"_s});
        q.NextItem();
        q.NextItem();
        q.TargetPath = u"/local/e"_s;
        q.SetInsertPosition(1);

        q.DeleteAll();
        QCOMPARE(q.Count(), 0);
        QCOMPARE(q.Position(), -1);
        QVERIFY(q.FolderFile.IsNull());
        QVERIFY(q.RelativePath.isEmpty());
        QVERIFY(q.ItemType.isEmpty());
        QVERIFY(q.ItemNewName.isEmpty());
        QVERIFY(!q.Directory);
        QVERIFY(!q.Dredged);
        QCOMPARE(q.ItemSize, 0);
        // Name, absolute path and target path outlive the table, so they cannot tell whether a row
        // is selected; Position and Count can.
        QCOMPARE(q.ItemName, u"e"_s);
        QCOMPARE(q.AbsolutePath, u"/remote"_s);
        QCOMPARE(q.TargetPath, u"/local/e"_s);

        // The insert position survives.
        AppendPlain(q, {u"a"_s, u"b"_s, u"c"_s});
        // -1 means the stored position, still 1 from before DeleteAll, so X lands between a and b.
        QVERIFY(q.Insert({.Name = u"X"_s, .AbsolutePath = u"/remote"_s}, -1));
        QCOMPARE(Rows(q), (QStringList{u"a"_s, u"X"_s, u"b"_s, u"c"_s}));
    }

    void rowsWrittenByEachAddingOperation_data()
    {
        QTest::addColumn<int>("operation");
        QTest::addColumn<QString>("absolutePath");
        QTest::addColumn<bool>("directory");
        QTest::addColumn<bool>("dredged");
        QTest::addColumn<QString>("itemType");
        QTest::addColumn<qint64>("itemSize");
        QTest::addColumn<QString>("itemNewName");
        QTest::newRow("plain append") << 0 << u"/p"_s << true << true << u"A"_s << qint64(99) << QString();
        QTest::newRow("plain insert takes no size") << 1 << u"/p"_s << true << true << u"A"_s << qint64(0)
                                                    << QString();
        QTest::newRow("entry append") << 2 << u"/p"_s << false << true << u"I"_s << qint64(1234) << u"n"_s;
        QTest::newRow("entry insert") << 3 << u"/p"_s << false << true << u"I"_s << qint64(1234) << u"n"_s;
    }

    void rowsWrittenByEachAddingOperation()
    {
        QFETCH(int, operation);
        FTP_FileTransferQueue q;
        // Insert refuses an empty queue, so a row has to exist before the insert cases can
        // succeed.
        AppendPlain(q, {u"first"_s});
        FTP_DirectoryItem entry = Entry(u"item"_s, 1234);
        // The entry's own Location must not reach the row; the path comes from the options, here
        // /p.
        entry.Location = u"/ignored"_s;
        switch (operation) {
        case 0:
            q.Append({.Name = u"item"_s, .AbsolutePath = u"/p"_s, .Directory = true, .Dredged = true, .ItemType = u"A"_s, .Size = 99});
            break;
        case 1:
            QVERIFY(q.Insert({.Name = u"item"_s, .AbsolutePath = u"/p"_s, .Directory = true, .Dredged = true, .ItemType = u"A"_s}, 0));
            break;
        case 2:
            q.Append(entry, {.AbsolutePath = u"/p"_s, .Dredged = true, .ItemType = u"I"_s, .NewName = u"n"_s});
            break;
        case 3:
            QVERIFY(q.Insert(entry, {.AbsolutePath = u"/p"_s, .Dredged = true, .ItemType = u"I"_s, .NewName = u"n"_s}, 0));
            break;
        }
        QVERIFY(q.Rewind());
        // The insert cases put the item on row 0 and the append cases on row 1, so the cursor
        // steps on once if it met the other row.
        if (q.ItemName != u"item")
            QVERIFY(q.NextItem());
        QCOMPARE(q.ItemName, u"item"_s);
        QVERIFY(q.FolderFile.IsNull());
        QVERIFY(q.RelativePath.isEmpty());
        QVERIFY(q.TargetPath.isEmpty());
        QTEST(q.AbsolutePath, "absolutePath");
        QTEST(q.Directory, "directory");
        QTEST(q.Dredged, "dredged");
        QTEST(q.ItemType, "itemType");
        QTEST(q.ItemSize, "itemSize");
        QTEST(q.ItemNewName, "itemNewName");
    }

    void insertPlacesInFrontOfTheInsertPosition_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<qint64>("insertPosition");
        QTest::addColumn<qint64>("position");
        QTest::addColumn<bool>("inserted");
        QTest::addColumn<QStringList>("after");
        const QStringList abc{u"a"_s, u"b"_s, u"c"_s};
        QTest::newRow("-1 keeps the insert position")
            << abc << qint64(2) << qint64(-1) << true << QStringList{u"a"_s, u"b"_s, u"X"_s, u"c"_s};
        QTest::newRow("a row index replaces it")
            << abc << qint64(0) << qint64(1) << true << QStringList{u"a"_s, u"X"_s, u"b"_s, u"c"_s};
        QTest::newRow("in front of the last row")
            << abc << qint64(0) << qint64(2) << true << QStringList{u"a"_s, u"b"_s, u"X"_s, u"c"_s};
        // 7 is beyond the three rows, so the call falls back to the stored 0 and still succeeds.
        QTest::newRow("a position past the rows is ignored")
            << abc << qint64(0) << qint64(7) << true << QStringList{u"X"_s, u"a"_s, u"b"_s, u"c"_s};
        // Position 3 equals the row count, which would be an append. Insert returns false and
        // changes nothing, so a caller has to use Append there.
        QTest::newRow("never at the end") << abc << qint64(3) << qint64(-1) << false << abc;
        QTest::newRow("not before the first row") << abc << qint64(-1) << qint64(-1) << false << abc;
        QTest::newRow("an empty queue takes no insert")
            << QStringList() << qint64(0) << qint64(0) << false << QStringList();
    }

    void insertPlacesInFrontOfTheInsertPosition()
    {
        QFETCH(QStringList, rows);
        QFETCH(qint64, insertPosition);
        QFETCH(qint64, position);
        FTP_FileTransferQueue q;
        AppendPlain(q, rows);
        q.SetInsertPosition(insertPosition);
        QTEST(q.Insert({.Name = u"X"_s, .AbsolutePath = u"/remote"_s}, position), "inserted");
        QTEST(Rows(q), "after");
    }

    // The insert position does not advance: entries inserted one after another
    // end up in reverse order, in front of the row that was there.
    void consecutiveInsertsReverse()
    {
        FTP_FileTransferQueue q;
        AppendPlain(q, {u"a"_s, u"z"_s});
        // Index 1 is also stored, which the two calls with -1 depend on. The table grows from a, z
        // to a, e1, z, then a, e2, e1, z, and the folder e3 goes in front of e2.
        QVERIFY(q.Insert(Entry(u"e1"_s), {.AbsolutePath = u"/remote"_s}, 1));
        QVERIFY(q.Insert(Entry(u"e2"_s), {.AbsolutePath = u"/remote"_s}, -1));
        QVERIFY(q.Insert(Entry(u"e3/"_s), {.AbsolutePath = u"/remote"_s}, -1));
        QCOMPARE(Rows(q), (QStringList{u"a"_s, u"e3/"_s, u"e2"_s, u"e1"_s, u"z"_s}));
    }

    void cursorOnTheLastFolderAppendsItsClosingRow()
    {
        FTP_FileTransferQueue q;
        AppendPlain(q, {u"F/"_s});
        QVERIFY(q.NextItem());
        q.SetInsertPosition(q.Position() + 1);
        // Position 1 equals the row count, so this insert has to fail and the closing row is
        // appended. That makes position 1 a valid place in front of it, and the entries that
        // follow go between the folder and its closing row.
        QVERIFY(!q.Insert({.Name = q.ItemName, .AbsolutePath = q.AbsolutePath, .Directory = q.Directory, .Dredged = true}, -1));
        q.Append({.Name = q.ItemName, .AbsolutePath = q.AbsolutePath, .Directory = q.Directory, .Dredged = true});
        for (const QString& name : {u"e1"_s, u"e2"_s, u"e3"_s})
            QVERIFY(q.Insert(Entry(name), {.AbsolutePath = u"/remote/F"_s}, -1));
        QCOMPARE(Rows(q), (QStringList{u"F/"_s, u"e3"_s, u"e2"_s, u"e1"_s, u"F/*"_s}));
        QCOMPARE(q.Position(), 0);
    }

    // A whole job as the engine runs it: each folder reached is listed, its
    // entries go right behind the cursor, its closing row behind them.
    void dredgingWalksDepthFirst_data()
    {
        QTest::addColumn<QStringList>("top");
        QTest::addColumn<QVariantMap>("listings");
        QTest::addColumn<QStringList>("visits");
        // Inserting at a fixed place turns a listing round: a, sub, b are visited as b, sub, a.
        // The file x comes directly behind sub, and the closing row of sub before a.
        QTest::newRow("folder then file")
            << QStringList{u"d1/"_s, u"f0"_s}
            << QVariantMap{{u"/r/d1"_s, QStringList{u"a"_s, u"sub/"_s, u"b"_s}}, {u"/r/d1/sub"_s, QStringList{u"x"_s}}}
            << QStringList{u"/r/d1/"_s,     u"/r/d1/b"_s,  u"/r/d1/sub/"_s, u"/r/d1/sub/x"_s,
                           u"/r/d1/sub/*"_s, u"/r/d1/a"_s, u"/r/d1/*"_s,    u"/r/f0"_s};
        QTest::newRow("folder on the last row")
            << QStringList{u"f0"_s, u"d1/"_s} << QVariantMap{{u"/r/d1"_s, QStringList{u"a"_s, u"b"_s}}}
            << QStringList{u"/r/f0"_s, u"/r/d1/"_s, u"/r/d1/b"_s, u"/r/d1/a"_s, u"/r/d1/*"_s};
        QTest::newRow("empty folders") << QStringList{u"e/"_s, u"g/"_s} << QVariantMap()
                                       << QStringList{u"/r/e/"_s, u"/r/e/*"_s, u"/r/g/"_s, u"/r/g/*"_s};
        // p starts alone on the last row, so its closing row has to be appended; q and w already
        // have rows behind them and use Insert.
        QTest::newRow("nested last folders")
            << QStringList{u"p/"_s}
            << QVariantMap{{u"/r/p"_s, QStringList{u"q/"_s}}, {u"/r/p/q"_s, QStringList{u"y"_s, u"w/"_s}}}
            << QStringList{u"/r/p/"_s, u"/r/p/q/"_s, u"/r/p/q/w/"_s, u"/r/p/q/w/*"_s,
                           u"/r/p/q/y"_s, u"/r/p/q/*"_s, u"/r/p/*"_s};
    }

    void dredgingWalksDepthFirst()
    {
        QFETCH(QStringList, top);
        QFETCH(QVariantMap, listings);
        FTP_FileTransferQueue q;
        for (const QString& name : top)
            q.Append(Entry(name), {.AbsolutePath = u"/r"_s});

        QStringList visits;
        // NextItem sees the rows added during the loop, so the walk ends only when no row is left
        // behind the cursor.
        for (bool on = q.NextItem(); on; on = q.NextItem()) {
            const QString path = q.AbsolutePath + u'/' + q.ItemName;
            visits << path + (q.Directory ? u"/"_s : QString()) + (q.Dredged ? u"*"_s : QString());
            // Files and closing rows need no listing. Without the Dredged test a closing row would
            // be listed again and add another closing row, and the loop would never end.
            if (!q.Directory || q.Dredged)
                continue;
            // The cursor has moved since the last folder, so the position has to be set anew
            // before the rows go in. The closing row comes first, because entries inserted later
            // at the same place push it back behind them.
            q.SetInsertPosition(q.Position() + 1);
            if (!q.Insert({.Name = q.ItemName, .AbsolutePath = q.AbsolutePath, .Directory = q.Directory, .Dredged = true}, -1))
                q.Append({.Name = q.ItemName, .AbsolutePath = q.AbsolutePath, .Directory = q.Directory, .Dredged = true});
            for (const QString& text : listings.value(path).toStringList()) {
                // The children take the folder's full path as their AbsolutePath, which makes
                // their own path match the keys in listings.
                if (!q.Insert(Entry(text), {.AbsolutePath = path}, -1))
                    q.Append(Entry(text), {.AbsolutePath = path});
            }
        }
        QTEST(visits, "visits");
    }

    void nextItemADredgedFolder_data()
    {
        QTest::addColumn<bool>("folder");
        QTest::addColumn<bool>("dredged");
        QTest::addColumn<bool>("expected");
        // Both flags must be set: a folder without the dredged flag is still to be listed, and a
        // dredged file closes nothing.
        QTest::newRow("dredged folder") << true << true << true;
        QTest::newRow("folder not dredged") << true << false << false;
        QTest::newRow("dredged file") << false << true << false;
        QTest::newRow("file") << false << false << false;
    }

    void nextItemADredgedFolder()
    {
        QFETCH(bool, folder);
        QFETCH(bool, dredged);
        FTP_FileTransferQueue q;
        AppendPlain(q, {u"a"_s});
        q.Append({.Name = u"next"_s, .AbsolutePath = u"/remote"_s, .Directory = folder, .Dredged = dredged});
        QVERIFY(!q.isNextItemADredgedFolder()); // idle: the next row is the first
        q.NextItem();
        QTEST(q.isNextItemADredgedFolder(), "expected");
        QCOMPARE(q.Position(), 0);
        q.NextItem();
        // On the last row there is no next row, so the answer is false even if the row itself is a
        // dredged folder.
        QVERIFY(!q.isNextItemADredgedFolder());
    }

    void appendedFileKeepsTypeAndRelativePath()
    {
        QTemporaryDir tmp;
        const QString path = tmp.filePath(u"report.pdf"_s);
        QVERIFY(WriteFile(path, "abcdefg"));
        FTP_FileTransferQueue q;
        q.Append(tw::FolderItem(path), u"I"_s, u"/docs"_s);
        QVERIFY(q.NextItem());
        QCOMPARE(q.FolderFile, tw::FolderItem(path));
        QCOMPARE(q.ItemName, u"report.pdf"_s);
        QCOMPARE(q.ItemType, u"I"_s);
        QCOMPARE(q.RelativePath, u"/docs"_s);
        QVERIFY(q.AbsolutePath.isEmpty());
        QVERIFY(!q.Directory);
        QCOMPARE(q.ItemSize, 7);
    }

    // Hidden files stay behind, hidden folders and their contents go.
    void localFolderExpandsDepthFirst()
    {
        QTemporaryDir tmp;
        QDir root(tmp.path());
        QVERIFY(root.mkpath(u"Site/.img"_s));
        QVERIFY(WriteFile(tmp.filePath(u"Site/a.txt"_s), "hello"));
        QVERIFY(WriteFile(tmp.filePath(u"Site/.env"_s), "secret"));
        QVERIFY(WriteFile(tmp.filePath(u"Site/.img/x.png"_s), "png"));

        FTP_FileTransferQueue q;
        // One Append adds the folder and what lies below it in a single call, before the cursor
        // moves. That differs from remote folders, whose contents arrive during the walk.
        q.Append(tw::FolderItem(tmp.filePath(u"Site"_s)), u"I"_s, QString());
        QStringList rows;
        QStringList relative;
        for (bool on = q.NextItem(); on; on = q.NextItem()) {
            rows << Describe(q);
            relative << q.RelativePath;
            QCOMPARE(q.ItemType, u"I"_s);
            QVERIFY(!q.FolderFile.IsNull());
            QCOMPARE(q.ItemSize, q.Directory ? 0 : q.FolderFile.Length());
        }
        // The contents of .img come directly behind it, before a.txt, and .env is missing. Local
        // expansion adds no closing rows, so no name here ends in an asterisk.
        QCOMPARE(rows, (QStringList{u"Site/"_s, u".img/"_s, u"x.png"_s, u"a.txt"_s}));
        // RelativePath is the parent's path from the appended folder down: empty for Site, /Site
        // for its children, /Site/.img for x.png.
        QCOMPARE(relative, (QStringList{QString(), u"/Site"_s, u"/Site/.img"_s, u"/Site"_s}));
    }

    // A link that leads back up the tree would expand for ever; it is left out.
    // Links to files are followed.
    void localFolderExpansionEndsAtALinkCycle()
    {
        QTemporaryDir tmp;
        QDir root(tmp.path());
        QVERIFY(root.mkpath(u"Site/sub"_s));
        QVERIFY(WriteFile(tmp.filePath(u"outside.txt"_s), "0123456789"));
        QVERIFY(WriteFile(tmp.filePath(u"Site/file.txt"_s), "f"));
        QVERIFY(QFile::link(tmp.filePath(u"outside.txt"_s), tmp.filePath(u"Site/link.txt"_s)));
        QVERIFY(QFile::link(tmp.filePath(u"Site"_s), tmp.filePath(u"Site/sub/back"_s)));
        // back leads to the folder above and self to the folder it lies in, so the test covers
        // both a longer cycle and the shortest one.
        QVERIFY(QFile::link(tmp.filePath(u"Site/sub"_s), tmp.filePath(u"Site/sub/self"_s)));

        FTP_FileTransferQueue q;
        q.Append(tw::FolderItem(tmp.filePath(u"Site"_s)), QString(), QString());
        QCOMPARE(Rows(q), (QStringList{u"Site/"_s, u"file.txt"_s, u"link.txt"_s, u"sub/"_s}));
        // Rows worked on a copy, so q is still idle and three moves lead to row 2, link.txt. Its
        // size is the 10 bytes of outside.txt, not that of the link.
        q.NextItem();
        q.NextItem();
        q.NextItem();
        QCOMPARE(q.ItemSize, 10);
    }

    // A walk takes back what a folder's listing put behind it: the rows right
    // behind the cursor go, no more than there are, and the cursor stays.
    void removeNextTakesTheRowsBehindTheCursor()
    {
        FTP_FileTransferQueue q;
        AppendPlain(q, {u"a"_s, u"b"_s, u"c"_s, u"d"_s});
        QVERIFY(q.NextItem());
        QList<qint64> counts;
        q.CountChanged.Bind([&](qint64 n) { counts << n; });
        q.RemoveNext(2);
        QCOMPARE(Rows(q), (QStringList{u"a"_s, u"d"_s}));
        QCOMPARE(q.Position(), 0);
        QCOMPARE(q.ItemName, u"a"_s);
        // Only d is left behind the cursor, so the request for 5 removes one row and reports the
        // count 1.
        q.RemoveNext(5);
        q.RemoveNext(1); // nothing left behind the cursor: no event
        QCOMPARE(Rows(q), QStringList{u"a"_s});
        QCOMPARE(counts, (QList<qint64>{2, 1}));
    }

    void eventsReportCursorAndCount()
    {
        FTP_FileTransferQueue q;
        QList<qint64> changes;
        QList<qint64> counts;
        q.Change.Bind([&](qint64 p) { changes << p; });
        q.CountChanged.Bind([&](qint64 n) { counts << n; });

        AppendPlain(q, {u"a"_s, u"b"_s});
        q.NextItem();
        // c goes in front of the current row a, yet the cursor index stays 0 and Change is not
        // raised, so the next move reports 1.
        QVERIFY(q.Insert({.Name = u"c"_s, .AbsolutePath = u"/remote"_s}, 0));
        q.SetInsertPosition(q.Count());
        QVERIFY(!q.Insert({.Name = u"d"_s, .AbsolutePath = u"/remote"_s}, -1)); // adds nothing, no event
        q.NextItem();
        q.NextItem();
        q.NextItem(); // at the end: no move, no event
        q.PreviousItem();
        q.Rewind();
        q.DeleteAll();

        // The three successful forward moves give 0, 1 and 2, then PreviousItem gives 1, Rewind 0
        // and DeleteAll the idle -1.
        QCOMPARE(changes, (QList<qint64>{0, 1, 2, 1, 0, -1}));
        QCOMPARE(counts, (QList<qint64>{1, 2, 3, 0}));
    }
};

TW_TEST_GUILESS_MAIN(TestFtpFileTransferQueue)
#include "tst_ftp_file_transfer_queue.moc"
