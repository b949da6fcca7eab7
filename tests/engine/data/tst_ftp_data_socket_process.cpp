#include "data_socket_rig.h"
#include "engine/data/ftp_data_socket_process.h"
#include "engine/transfer_support.h"

#include <QtTest>

#include "support/test_main.h"

namespace {

const QByteArray kDocsAndFile = "drwxr-xr-x 2 u g 4096 Mar  5 14:07 docs\r\n"
                                "-rw-r--r-- 1 u g 12 Mar  5 2021 a b.txt\r\n";

QStringList QueueRows(FTP_FileTransferQueue& queue)
{
    QStringList rows;
    if (!queue.Rewind())
        return rows;
    do {
        rows << queue.ItemName + (queue.Directory ? u"/"_qs : QString())
                + (queue.ItemNewName.isEmpty() ? QString() : u" as "_qs + queue.ItemNewName);
    } while (queue.NextItem());
    return rows;
}

// Where each row of a download goes: the local folders that hold it.
QStringList LocalPlaces(FTP_FileTransferQueue& queue)
{
    QStringList places;
    if (!queue.Rewind())
        return places;
    do {
        places << queue.ItemName + u" in "_qs + queue.ItemLocalFolders.join(u'/');
    } while (queue.NextItem());
    return places;
}

void Fill(FTP_FileTransferQueue& queue, int rows, int cursor)
{
    for (int i = 0; i < rows; ++i)
        queue.Append({.Name = u"row"_qs + QString::number(i), .AbsolutePath = u"/x"_qs});
    for (int i = 0; i <= cursor; ++i)
        queue.NextItem();
    queue.SetInsertPosition(cursor + 1);
}

void Process(twtest::DataSocketRig& rig, const QString& stage, const QByteArray& block)
{
    auto data = rig.Make();
    rig.Enter(*data, stage);
    rig.handler->clear();
    FTP_DataSocketProcess task;
    task.Parent = data.get();
    task.Buffer = block;
    task.Run();
    rig.Deliver(*data);
}

} // namespace

// One block of listing text in each stage: what is reported, which work rows
// it makes and where they go.
class TestFtpDataSocketProcess : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void listingReportsEveryEntry()
    {
        twtest::DataSocketRig rig;
        Process(rig, u"LIST-2"_qs, kDocsAndFile);
        QCOMPARE(rig.handler->lines(),
                 (QStringList{u"DataTransferResponse: drwxr-xr-x 2 u g 4096 Mar  5 14:07 docs\\r\\n"_qs,
                              u"DirectoryListItem: docs"_qs,
                              u"DataTransferResponse: -rw-r--r-- 1 u g 12 Mar  5 2021 a b.txt\\r\\n"_qs,
                              u"DirectoryListItem: a b.txt"_qs}));
    }

    // Entries go right behind the cursor's row, in the reverse of the listing order.
    void recursiveStagesQueueBehindTheCursor_data()
    {
        QTest::addColumn<QString>("stage");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<QStringList>("expected");
        const QStringList middle{u"row0"_qs, u"row1"_qs, u"row2"_qs, u"row3"_qs, u"row4"_qs,
                                 u"a b.txt"_qs, u"docs/"_qs, u"row5"_qs};
        const QStringList last{u"row0"_qs, u"row1"_qs, u"a b.txt"_qs, u"docs/"_qs};
        QTest::newRow("deletion, cursor inside") << u"DEL-DONE"_qs << 6 << 4 << middle;
        QTest::newRow("deletion, cursor on the last row") << u"DEL-DONE"_qs << 2 << 1 << last;
        QTest::newRow("batch change") << u"BATCH-DONE"_qs << 6 << 4 << middle;
        QTest::newRow("folder download") << u"RETR-LIST-2"_qs << 6 << 4 << middle;
    }
    void recursiveStagesQueueBehindTheCursor()
    {
        QFETCH(QString, stage);
        QFETCH(int, rows);
        QFETCH(int, cursor);
        QFETCH(QStringList, expected);
        twtest::DataSocketRig rig;
        FTP_FileTransferQueue& queue = stage == u"DEL-DONE"_qs ? *rig.deleteQueue
            : stage == u"BATCH-DONE"_qs                        ? *rig.batchQueue
                                                               : *rig.transferQueue;
        Fill(queue, rows, cursor);
        Process(rig, stage, kDocsAndFile);
        QCOMPARE(QueueRows(queue), expected);
        QCOMPARE(rig.handler->count(FTP_Event::DataTransferResponse), 2);
        QCOMPARE(rig.handler->count(FTP_Event::DirectoryListItem), 0);
        // The entries lie one folder below the row listed, and the walk's trail counts them.
        QVERIFY(queue.Rewind());
        do {
            const bool listed = queue.ItemName == u"a b.txt" || queue.ItemName == u"docs";
            QCOMPARE(queue.ItemDepth, listed ? 1 : 0);
        } while (queue.NextItem());
        QCOMPARE(rig.trail.Placed(), 2);
    }

    // The entries of a folder being downloaded go into the folder's own copy,
    // under its new name when it has one, files and folders alike.
    void folderDownloadPlacesEntriesInTheFolder_data()
    {
        QTest::addColumn<QStringList>("localFolders");
        QTest::addColumn<QString>("newName");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("its own name") << QStringList() << QString()
                                      << QStringList{u"row0 in "_qs, u"a b.txt in row0"_qs, u"docs in row0"_qs};
        QTest::newRow("a new name") << QStringList() << u"copy"_qs
                                    << QStringList{u"row0 in "_qs, u"a b.txt in copy"_qs, u"docs in copy"_qs};
        QTest::newRow("below other folders")
            << QStringList{u"top"_qs, u"mid"_qs} << QString()
            << QStringList{u"row0 in top/mid"_qs, u"a b.txt in top/mid/row0"_qs, u"docs in top/mid/row0"_qs};
    }
    void folderDownloadPlacesEntriesInTheFolder()
    {
        QFETCH(QStringList, localFolders);
        QFETCH(QString, newName);
        QFETCH(QStringList, expected);
        twtest::DataSocketRig rig;
        rig.transferQueue->Append(twtest::Entry(u"row0"_qs, true),
                                  {.AbsolutePath = u"/x"_qs, .NewName = newName, .LocalFolders = localFolders});
        rig.transferQueue->NextItem();
        rig.transferQueue->SetInsertPosition(1);
        Process(rig, u"RETR-LIST-2"_qs, kDocsAndFile);
        QCOMPARE(LocalPlaces(*rig.transferQueue), expected);
    }

    // The folder size adds every entry's size and queues only the folders.
    void folderSizeSumsAndQueuesFolders()
    {
        twtest::DataSocketRig rig;
        Fill(*rig.sizeQueue, 1, 0);
        rig.control.FolderComputedSize = 7;
        Process(rig, u"SIZE-DONE"_qs,
                "-rw-r--r-- 1 u g 100 Mar  5 2021 a\r\n-rw-r--r-- 1 u g 200 Mar  5 2021 b\r\n"
                "drwxr-xr-x 2 u g 4096 Mar  5 2021 sub\r\nlrwxrwxrwx 1 u g 9 Mar  5 2021 l -> a\r\n");
        QCOMPARE(rig.control.FolderComputedSize, 307);
        QCOMPARE(QueueRows(*rig.sizeQueue), (QStringList{u"row0"_qs, u"sub/"_qs}));
        // What the listing added, to take back should the folder be one the walk is inside.
        QCOMPARE(rig.trail.Bytes(), 300);
        QCOMPARE(rig.trail.Placed(), 1);
        // The walk has a queue of its own: a download's rows are not touched.
        QCOMPARE(QueueRows(*rig.transferQueue), QStringList());
    }

    // Lines that are no entry make no event and no work row: a row without a
    // name would send its command with an empty name.
    void linesThatAreNoEntry_data()
    {
        QTest::addColumn<QString>("stage");
        QTest::newRow("listing") << u"LIST-2"_qs;
        QTest::newRow("deletion") << u"DEL-DONE"_qs;
        QTest::newRow("folder size") << u"SIZE-DONE"_qs;
    }
    void linesThatAreNoEntry()
    {
        QFETCH(QString, stage);
        twtest::DataSocketRig rig;
        Fill(*rig.deleteQueue, 1, 0);
        Fill(*rig.transferQueue, 1, 0);
        Fill(*rig.sizeQueue, 1, 0);
        Process(rig, stage,
                "total 48\r\n\r\n  \r\ngarbage\r\n01-15-21  10:30AM\r\n"
                "drwxr-xr-x 2 u g 4096 Mar  5 14:07 .\r\ndrwxr-xr-x 2 u g 4096 Mar  5 14:07 ..\r\n");
        QCOMPARE(rig.handler->lines(), QStringList());
        QCOMPARE(QueueRows(*rig.deleteQueue), QStringList{u"row0"_qs});
        QCOMPARE(QueueRows(*rig.transferQueue), QStringList{u"row0"_qs});
        QCOMPARE(QueueRows(*rig.sizeQueue), QStringList{u"row0"_qs});
        QCOMPARE(rig.control.FolderComputedSize, 0);
    }

    void otherStagesDropTheBlock()
    {
        twtest::DataSocketRig rig;
        Process(rig, u"LOGIN-4"_qs, kDocsAndFile);
        QCOMPARE(rig.handler->lines(), QStringList());
    }
};

TW_TEST_GUILESS_MAIN(TestFtpDataSocketProcess)
#include "tst_ftp_data_socket_process.moc"
