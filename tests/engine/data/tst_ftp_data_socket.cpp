#include "data_socket_rig.h"
#include "engine/held_data_connection.h"
#include "support/scripted_server.h"

#include <QBuffer>
#include <QSslConfiguration>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

#include "support/test_main.h"

// The data socket on its own, connected to the scripted server's data
// listener with the control connection's stage set by hand.
class TestFtpDataSocket : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The server closing the connection is how a transfer ends, never an
    // error; any other failure is reported with its code.
    void closedByTheServerIsNoError()
    {
        twtest::ScriptedServer server;
        QVERIFY2(server.start(), qPrintable(server.errorString()));
        twtest::DataSocketRig rig;
        auto data = rig.Make();
        rig.Enter(*data, u"DEL-DONE"_qs);
        data->ConnectToServer(QHostAddress::LocalHost, server.listenForData("-rw-r--r-- 1 u g 1 Jan  1 2024 x\r\n"),
                              {}, {});
        QTRY_VERIFY(rig.handler->count(FTP_Event::DataTransferResponse) == 1);
        QTRY_VERIFY(!data->IsConnected());
        QCOMPARE(rig.handler->count(FTP_Event::DataTransferError), 0);
        QCOMPARE(rig.deleteQueue->Count(), 1);
    }

    // A protected data connection whose handshake fails never carried the
    // listing: what the server sends in the clear is not listed, and the
    // listing fails with the reason, whatever the server says after it.
    void failedHandshakeIsNoListing()
    {
        twtest::HeldDataConnection server;
        QVERIFY(server.Listen());
        twtest::DataSocketRig rig;
        auto data = rig.Make();
        rig.Enter(*data, u"LIST-2"_qs);
        // Entering the stage by hand ran it once.
        rig.handler->clear();
        data->SetSecure(true);
        data->ConnectToServer(QHostAddress::LocalHost, server.Port(), QSslConfiguration::defaultConfiguration(),
                              u"localhost"_qs);
        QVERIFY(server.WaitForClient(5000));
        QTRY_VERIFY(data->IsConnected());
        // The "150": the handshake starts, and the server answers it in the clear.
        data->TransferAccepted();
        QVERIFY(server.Send("-rw-r--r-- 1 u g 1 Jan  1 2024 x\r\n"));
        server.Close();
        QTRY_COMPARE(rig.handler->count(FTP_Event::DataTransferError), 1);
        // The server's "226".
        data->AwaitEnd();
        QTRY_VERIFY_WITH_TIMEOUT(rig.handler->count(FTP_Event::CommandError) == 1, 15000);
        QCOMPARE(rig.handler->count(FTP_Event::DirectoryListComplete), 0);
        QCOMPARE(rig.handler->count(FTP_Event::DataTransferResponse), 0);
        const QString error = rig.handler->lastArgs(FTP_Event::CommandError);
        QVERIFY2(error.startsWith(u"426 | Transfer aborted: the data connection failed: "_qs), qPrintable(error));
    }

    void refusedConnectionIsReported()
    {
        twtest::DataSocketRig rig;
        auto data = rig.Make();
        // A port that was free a moment ago: nobody listens there.
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        const quint16 port = probe.serverPort();
        probe.close();
        data->ConnectToServer(QHostAddress::LocalHost, port, {}, {});
        QTRY_COMPARE(rig.handler->lines({FTP_Event::DataTransferError}),
                     QStringList{u"DataTransferError: "_qs + QString::number(QAbstractSocket::ConnectionRefusedError)});
    }

    // Data in a stage that receives nothing waits in the buffer; Finish drops it.
    void dataOutsideATransferWaitsForFinish()
    {
        twtest::ScriptedServer server;
        QVERIFY2(server.start(), qPrintable(server.errorString()));
        twtest::DataSocketRig rig;
        auto data = rig.Make();
        rig.Enter(*data, u"LOGIN-4"_qs);
        data->ConnectToServer(QHostAddress::LocalHost, server.listenForData("stray\r\n"), {}, {});
        QTRY_COMPARE(data->Buffer, QByteArray("stray\r\n"));
        data->Finish();
        QCOMPARE(data->Buffer, QByteArray());
        QCOMPARE(rig.handler->lines({FTP_Event::DataTransferResponse}), QStringList());
    }

    // A text-mode download gets this system's line ends; the last step of
    // the transfer is one more progress event.
    void textDownloadConvertsLineEnds()
    {
        QTemporaryDir dir;
        twtest::ScriptedServer server;
        QVERIFY2(server.start(), qPrintable(server.errorString()));
        twtest::DataSocketRig rig;
        auto data = rig.Make();
        rig.Enter(*data, u"RETR-DONE"_qs);
        const QString path = dir.filePath(u"a.txt"_qs);
        auto file = QSharedPointer<QFile>::create(path);
        QVERIFY(file->open(QIODevice::WriteOnly));
        data->TargetTextFile = file;
        data->FileToDownload = tw::FolderItem(path);
        data->ConnectToServer(QHostAddress::LocalHost, server.listenForData("a\r\nb\rc\nd"), {}, {});
        QTRY_VERIFY(!data->IsConnected() && rig.handler->count(FTP_Event::DataTransferProgress) >= 1);
        data->Finish();
        rig.Deliver(*data);
        QFile written(path);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.readAll(), QByteArray("a\nb\nc\nd"));
        QCOMPARE(rig.handler->lines({FTP_Event::DataTransferProgress}).last(),
                 u"DataTransferProgress:  | 0 | 0 | RETR | -1 | 0 | 0"_qs);
        QCOMPARE(rig.handler->count(FTP_Event::DownloadProcessComplete), 0);
    }

    // A download whose data could not all be written is not complete, even
    // though the local file is no longer than what was received.
    void failedWriteFailsTheDownload()
    {
        QTemporaryDir dir;
        twtest::ScriptedServer server;
        QVERIFY2(server.start(), qPrintable(server.errorString()));
        twtest::DataSocketRig rig;
        auto data = rig.Make();
        rig.Enter(*data, u"RETR-DONE"_qs);
        const QString path = dir.filePath(u"a.txt"_qs);
        QFile(path).open(QIODevice::WriteOnly);
        auto readOnly = QSharedPointer<QBuffer>::create();
        QVERIFY(readOnly->open(QIODevice::ReadOnly));
        data->TargetTextFile = readOnly;
        data->FileToDownload = tw::FolderItem(path);
        data->ConnectToServer(QHostAddress::LocalHost, server.listenForData("payload\n"), {}, {});
        QTRY_VERIFY(!data->IsConnected() && rig.handler->count(FTP_Event::DataTransferProgress) >= 1);
        data->Finish();
        rig.Deliver(*data);
        QCOMPARE(rig.handler->lines({FTP_Event::DownloadProcessComplete}),
                 QStringList{u"DownloadProcessComplete: false"_qs});
        QCOMPARE(rig.control.GetCurrentStage(), u"RETR-END"_qs);
    }
};

TW_TEST_GUILESS_MAIN(TestFtpDataSocket)
#include "tst_ftp_data_socket.moc"
