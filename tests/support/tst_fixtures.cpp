// Proves the server fixtures with a bare client: no engine code is involved.
#include "support/scripted_server.h"

#include <QSignalSpy>
#include <QSslSocket>
#include <QTcpServer>
#include <QTest>

using twtest::ScriptedServer;

namespace {

constexpr int WaitMs = 5000;

// A minimal FTP control client over QSslSocket, driven by the event loop so the
// in-process scripted server can answer while it waits.
class BareClient {
public:
    QSslSocket socket;

    bool connectTo(quint16 port)
    {
        socket.connectToHost(QHostAddress::LocalHost, port);
        return QTest::qWaitFor([this] { return socket.state() == QAbstractSocket::ConnectedState; }, WaitMs);
    }

    void send(const QByteArray& line) { socket.write(line + "\r\n"); }

    // The next complete reply (every line of a multi-line one), empty on timeout.
    QByteArray reply()
    {
        QByteArray out;
        const bool got = QTest::qWaitFor([&] {
            buffer_ += socket.readAll();
            out = takeReply();
            return !out.isEmpty();
        }, WaitMs);
        return got ? out : QByteArray();
    }

    QByteArray command(const QByteArray& line)
    {
        send(line);
        return reply();
    }

    QByteArray pending() const { return buffer_; }

private:
    QByteArray takeReply()
    {
        qsizetype start = 0;
        QByteArray code;
        for (;;) {
            const qsizetype end = buffer_.indexOf('\n', start);
            if (end < 0)
                return {};
            const QByteArray line = buffer_.mid(start, end - start);
            start = end + 1;
            if (code.isEmpty()) {
                if (line.size() >= 4 && line[3] == '-') {
                    code = line.left(3);
                    continue;
                }
                break;
            }
            if (line.startsWith(code + ' '))
                break;
        }
        const QByteArray out = buffer_.left(start);
        buffer_.remove(0, start);
        return out;
    }

    QByteArray buffer_;
};

} // namespace

class TestFixtures : public QObject {
    Q_OBJECT

private slots:
    void scriptedSplitRepliesArriveInParts();
    void scriptedSeveralRepliesInOneRead();
    void scriptedUnscriptedCommandIsRefusedAndRecorded();
    void scriptedPassiveReplyNamesAnotherLoopbackHost();
    void scriptedActiveModeConnectsBack();
    void scriptedPortOutsideLoopbackIsRefused();
    void scriptedDropAndUnsolicitedReply();
};

void TestFixtures::scriptedSplitRepliesArriveInParts()
{
    ScriptedServer server;
    QVERIFY2(server.start(), qPrintable(server.errorString()));
    server.setGreeting("220 Scripted\r\n");
    server.expect("user", {"331 Pass", "word required\r\n"});

    BareClient client;
    QVERIFY(client.connectTo(server.port()));
    QCOMPARE(client.reply(), QByteArray("220 Scripted\r\n"));
    client.send("USER test");
    QSignalSpy reads(&client.socket, &QIODevice::readyRead);
    QVERIFY(reads.wait(WaitMs));
    QCOMPARE(client.socket.readAll(), QByteArray("331 Pass"));
    QVERIFY(reads.wait(WaitMs));
    QCOMPARE(client.socket.readAll(), QByteArray("word required\r\n"));
    QVERIFY2(server.waitForScriptDone(), qPrintable(server.describe()));
    QCOMPARE(server.transcript(), QList<QByteArray>{"USER test"});
}

void TestFixtures::scriptedSeveralRepliesInOneRead()
{
    ScriptedServer server;
    QVERIFY2(server.start(), qPrintable(server.errorString()));
    server.expect("PASS", "230-Welcome\n230-to the\r\n230 scripted server\r\n200 Extra\n");

    BareClient client;
    QVERIFY(client.connectTo(server.port()));
    client.send("PASS secret");
    QCOMPARE(client.reply(), QByteArray("230-Welcome\n230-to the\r\n230 scripted server\r\n"));
    QCOMPARE(client.reply(), QByteArray("200 Extra\n"));
    QVERIFY2(server.waitForScriptDone(), qPrintable(server.describe()));
}

void TestFixtures::scriptedUnscriptedCommandIsRefusedAndRecorded()
{
    ScriptedServer server;
    QVERIFY2(server.start(), qPrintable(server.errorString()));
    server.expect("TYPE", "200 Type set to I.\r\n");

    BareClient client;
    QVERIFY(client.connectTo(server.port()));
    QCOMPARE(client.command("NOOP"), QByteArray("502 Command not scripted\r\n"));
    QCOMPARE(client.command("TYPE I"), QByteArray("200 Type set to I.\r\n"));
    QCOMPARE(server.transcript(), (QList<QByteArray>{"NOOP", "TYPE I"}));
    QCOMPARE(server.unscripted(), QList<QByteArray>{"NOOP"});
    QCOMPARE(server.pendingSteps(), 0);
}

void TestFixtures::scriptedPassiveReplyNamesAnotherLoopbackHost()
{
    ScriptedServer server;
    QVERIFY2(server.start(), qPrintable(server.errorString()));
    const quint16 dataPort = server.listenForData("listing line\r\n");
    QVERIFY2(dataPort != 0, qPrintable(server.errorString()));
    const QByteArray pasv = ScriptedServer::pasvReply("127,0,0,5", dataPort);
    QCOMPARE(pasv, "227 Entering Passive Mode (127,0,0,5," + QByteArray::number(dataPort / 256) + ','
                       + QByteArray::number(dataPort % 256) + ").\r\n");
    server.expect("PASV", pasv);

    BareClient client;
    QVERIFY(client.connectTo(server.port()));
    QCOMPARE(client.command("PASV"), pasv);

    // The client ignores the host the reply names and uses the control connection's.
    QTcpSocket data;
    data.connectToHost(QHostAddress::LocalHost, dataPort);
    QVERIFY2(server.waitForDataDone(), qPrintable(server.describe()));
    QTRY_COMPARE_WITH_TIMEOUT(data.state(), QAbstractSocket::UnconnectedState, WaitMs);
    QCOMPARE(data.readAll(), QByteArray("listing line\r\n"));
    QCOMPARE(server.acceptedPeer().localPort, dataPort);
    QCOMPARE(server.acceptedPeer().localAddress, QHostAddress(QHostAddress::LocalHost));
    QCOMPARE(server.acceptedPeer().peerAddress, QHostAddress(QHostAddress::LocalHost));
}

void TestFixtures::scriptedActiveModeConnectsBack()
{
    ScriptedServer server;
    QVERIFY2(server.start(), qPrintable(server.errorString()));
    server.expectPort();
    server.expectActiveSend("LIST", "file.txt\r\n");

    QTcpServer listener;
    QVERIFY(listener.listen(QHostAddress::LocalHost, 0));
    const quint16 p = listener.serverPort();
    BareClient client;
    QVERIFY(client.connectTo(server.port()));
    QCOMPARE(client.command("PORT 127,0,0,1," + QByteArray::number(p / 256) + ',' + QByteArray::number(p % 256)),
             QByteArray("200 PORT command successful.\r\n"));
    QCOMPARE(server.portAddress(), QHostAddress(QHostAddress::LocalHost));
    QCOMPARE(server.portPort(), p);

    client.send("LIST");
    QCOMPARE(client.reply(), QByteArray("150 Opening data connection.\r\n"));
    QTRY_VERIFY_WITH_TIMEOUT(listener.hasPendingConnections(), WaitMs);
    QTcpSocket* data = listener.nextPendingConnection();
    QByteArray received;
    QVERIFY(QTest::qWaitFor([&] {
        received += data->readAll();
        return data->state() == QAbstractSocket::UnconnectedState;
    }, WaitMs));
    QCOMPARE(received + data->readAll(), QByteArray("file.txt\r\n"));
    QCOMPARE(client.reply(), QByteArray("226 Transfer complete.\r\n"));
    QCOMPARE(server.activePeer().peerPort, p);
}

void TestFixtures::scriptedPortOutsideLoopbackIsRefused()
{
    ScriptedServer server;
    QVERIFY2(server.start(), qPrintable(server.errorString()));
    server.expectPort();

    BareClient client;
    QVERIFY(client.connectTo(server.port()));
    QCOMPARE(client.command("PORT 10,0,0,1,4,1"), QByteArray("501 Refused: not a loopback address.\r\n"));
    QVERIFY(server.portAddress().isNull());
    QCOMPARE(server.pendingSteps(), 0);
}

void TestFixtures::scriptedDropAndUnsolicitedReply()
{
    ScriptedServer server;
    QVERIFY2(server.start(), qPrintable(server.errorString()));
    server.setGreeting("220 Hi\r\n");
    server.expectThenDrop("RETR", {"421 Service not available, closing control connection.\r\n"});

    BareClient client;
    QVERIFY(client.connectTo(server.port()));
    QCOMPARE(client.reply(), QByteArray("220 Hi\r\n"));
    QVERIFY(server.waitForClient());
    server.sendRaw("421 Timeout.\r\n");
    QCOMPARE(client.reply(), QByteArray("421 Timeout.\r\n"));
    QCOMPARE(client.command("RETR a"), QByteArray("421 Service not available, closing control connection.\r\n"));
    QTRY_COMPARE_WITH_TIMEOUT(client.socket.state(), QAbstractSocket::UnconnectedState, WaitMs);
    QVERIFY(server.waitForClientGone());

    BareClient again;
    QVERIFY(again.connectTo(server.port()));
    QCOMPARE(again.reply(), QByteArray("220 Hi\r\n"));
    QCOMPARE(server.connectionCount(), 2);
    server.dropClient();
    QTRY_COMPARE_WITH_TIMEOUT(again.socket.state(), QAbstractSocket::UnconnectedState, WaitMs);
}

QTEST_GUILESS_MAIN(TestFixtures)
#include "tst_fixtures.moc"
