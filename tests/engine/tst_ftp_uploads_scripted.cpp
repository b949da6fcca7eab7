#include "engine/data/ftp_upload_thread.h"
#include "scripted_transfers.h"
#include "transfer_support.h"

#include <QtTest>

#include "support/test_main.h"

using twtest::kTransfersWaitMs;
using twtest::LogIn;

namespace {

// Uploads file into "/" and waits for the run's end: true when it ended whole.
bool UploadsWhole(twtest::Session& s, const QString& file)
{
    s.connection->Upload(tw::FolderItem(file), QString(), false, QString());
    return QTest::qWaitFor([&] { return s.handler->count(FTP_Event::UploadProcessComplete) == 1; }, kTransfersWaitMs)
        && s.handler->lastArgs(FTP_Event::UploadProcessComplete) == u"true"_qs;
}

} // namespace

// Uploads against the replies that steer them: "REST" at the size "SIZE"
// gave, "125" before the transfer, the listener told when the server began
// to store, and a CR LF split by the upload's chunk boundary.
class TestFtpUploadsScripted : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // "Resume" of an upload goes on from the size "SIZE" gave, however its
    // "213" ends: "REST" at that offset, and only the rest is sent.
    void resumedUploadStartsAtTheSizeReplied_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::newRow("213 1234") << QByteArray("213 1234\r\n");
        QTest::newRow("213 1234, a blank after it") << QByteArray("213 1234 \r\n");
    }
    void resumedUploadStartsAtTheSizeReplied()
    {
        QFETCH(QByteArray, reply);
        twtest::TransferHost host;
        twtest::Session s;
        QVERIFY(s.started);
        QVERIFY2(LogIn(s), qPrintable(s.server.describe()));
        QTemporaryDir dir;
        const QByteArray bytes = twtest::RandomBytes(5000, 27);
        QVERIFY(twtest::WriteFile(dir.filePath(u"r.bin"_qs), bytes));
        s.server.expect("TYPE I", "200 Type set to I.\r\n");
        s.server.expect("SIZE r.bin", reply);
        s.server.expectPasv();
        s.server.expect("REST 1234", "350 Restarting at 1234.\r\n");
        s.server.expectPassiveReceive("STOR r.bin");

        s.handler->overwriteAnswer = 2;
        QVERIFY2(UploadsWhole(s, dir.filePath(u"r.bin"_qs)), qPrintable(s.server.describe()));
        QCOMPARE(s.server.unscripted(), QList<QByteArray>());
        QVERIFY(s.server.dataReceived() == bytes.mid(1234));
    }

    // pyftpdlib opens a transfer with "125" when the data connection is already open.
    void uploadStartsOn125()
    {
        twtest::TransferHost host;
        twtest::Session s;
        QVERIFY(s.started);
        QVERIFY2(LogIn(s), qPrintable(s.server.describe()));
        QTemporaryDir dir;
        const QByteArray bytes = twtest::RandomBytes(700000, 3);
        QVERIFY(twtest::WriteFile(dir.filePath(u"x.bin"_qs), bytes));
        s.server.expect("TYPE I", "200 Type set to I.\r\n");
        s.server.expect("SIZE x.bin", "550 No such file.\r\n");
        s.server.expectPasv();
        s.server.expectPassiveReceive("STOR x.bin", "125 Data connection already open. Transfer starting.\r\n");

        QVERIFY2(UploadsWhole(s, dir.filePath(u"x.bin"_qs)), qPrintable(s.server.describe()));
        QCOMPARE(s.server.dataReceived(), bytes);
    }

    // The listener is told when the server took a file's "STOR" ("125" or
    // "150") and began to write it: a refusal in its reply never began.
    void theListenerKnowsWhenTheServerBeganToStore_data()
    {
        QTest::addColumn<QList<QByteArray>>("reply");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<QStringList>("events");
        const QString accepted = u"FileUploadAccepted: <local>"_qs;
        const QStringList began{accepted, u"FileUploadStoring: <local>"_qs};
        const QString complete = u"FileUploadComplete: <local> | / | true |  | <none>"_qs;
        QTest::newRow("150, stored") << QList<QByteArray>{} << true << began + QStringList{complete};
        QTest::newRow("125, stored") << QList<QByteArray>{"125 Data connection already open. Transfer starting.\r\n"}
                                     << true << began + QStringList{complete};
        QTest::newRow("150, then 451")
            << QList<QByteArray>{"150 Ok to send data.\r\n", "451 Local error.\r\n"} << false
            << began + QStringList{u"FileUploadComplete: <local> | / | false | Local error. | <none>"_qs};
        QTest::newRow("553")
            << QList<QByteArray>{"553 Could not create file.\r\n"} << false
            << QStringList{accepted, u"FileUploadComplete: <local> | / | false | Could not create file. | <none>"_qs};
    }
    void theListenerKnowsWhenTheServerBeganToStore()
    {
        QFETCH(QList<QByteArray>, reply);
        QFETCH(bool, stored);
        QFETCH(QStringList, events);
        twtest::TransferHost host;
        twtest::Session s;
        QVERIFY(s.started);
        QVERIFY2(LogIn(s), qPrintable(s.server.describe()));
        QTemporaryDir dir;
        const QString file = dir.filePath(u"s.bin"_qs);
        QVERIFY(twtest::WriteFile(file, "stored"));
        s.server.expect("TYPE I", "200 Type set to I.\r\n");
        s.server.expect("SIZE s.bin", "550 No such file.\r\n");
        s.server.expectPasv();
        // Two reads, so the "150" is acted on before the "451" comes.
        s.server.setChunkPauseMs(100);
        if (stored)
            s.server.expectPassiveReceive("STOR s.bin", reply.value(0, "150 Ok to send data.\r\n"));
        else
            s.server.expect("STOR s.bin", reply);

        s.connection->Upload(tw::FolderItem(file), QString(), false, QString());
        QVERIFY2(QTest::qWaitFor([&] { return s.handler->count(FTP_Event::UploadProcessComplete) == 1; },
                                 kTransfersWaitMs),
                 qPrintable(s.server.describe()));
        QStringList got = s.handler->lines(
            {FTP_Event::FileUploadAccepted, FTP_Event::FileUploadStoring, FTP_Event::FileUploadComplete});
        for (QString& line : got)
            line.replace(tw::FolderItem(file).NativePath(), u"<local>"_qs);
        QCOMPARE(got, events);
        QCOMPARE(s.handler->lastArgs(FTP_Event::UploadProcessComplete), stored ? u"true"_qs : u"false"_qs);
    }

    // The CR ends the first chunk the file is read in and its LF starts the
    // second: one line end on the wire.
    void textUploadKeepsASplitLineEndWhole()
    {
        twtest::TransferHost host;
        twtest::Session s;
        QVERIFY(s.started);
        QVERIFY2(LogIn(s), qPrintable(s.server.describe()));
        QTemporaryDir dir;
        const QByteArray first(FTP_UploadThread::kChunkSize - 1, 'a');
        const QByteArray text = first + "\r\nb\nc\rd";
        QVERIFY(twtest::WriteFile(dir.filePath(u"t.txt"_qs), text));
        s.server.expect("TYPE I", "200 Type set to I.\r\n");
        s.server.expect("SIZE t.txt", "550 No such file.\r\n");
        s.server.expectPasv();
        s.server.expect("TYPE A", "200 Type set to A.\r\n");
        s.server.expectPassiveReceive("STOR t.txt");

        QVERIFY2(UploadsWhole(s, dir.filePath(u"t.txt"_qs)), qPrintable(s.server.describe()));
        QCOMPARE(s.server.dataReceived(), first + "\r\nb\r\nc\r\nd");
    }
};

TW_TEST_GUILESS_MAIN(TestFtpUploadsScripted)
#include "tst_ftp_uploads_scripted.moc"
