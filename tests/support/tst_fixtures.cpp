// Proves the server fixtures with a bare client: no engine code is involved.
#include "support/pyftpdlib_server.h"
#include "support/scripted_server.h"
#include "support/test_ca.h"
#include "support/vsftpd_server.h"

#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSslSocket>
#include <QTcpServer>
#include <QTest>

#include <memory>

#include "support/test_main.h"

using twtest::FtpAccount;
using twtest::PyftpdlibServer;
using twtest::ScriptedServer;
using twtest::TestCa;
using twtest::VsftpdServer;

namespace {

// The upper limit for a single wait in milliseconds. Waits end as soon as their condition holds,
// so only a failing test takes this long.
constexpr int WaitMs = 5000;

// A minimal FTP control client over QSslSocket, driven by the event loop so the
// in-process scripted server can answer while it waits.
class BareClient {
public:
    QSslSocket socket;

    bool connectTo(quint16 port)
    {
        // connectToHost returns at once, so the state is polled while events run. A refused
        // connection is not told apart from a slow one: both give false after the full wait.
        socket.connectToHost(QHostAddress::LocalHost, port);
        return QTest::qWaitFor([this] { return socket.state() == QAbstractSocket::ConnectedState; }, WaitMs);
    }

    // Adds the line end itself, so callers pass the bare command. The write is only queued and
    // leaves once the event loop runs.
    void send(const QByteArray& line) { socket.write(line + "\r\n"); }

    // The next complete reply (every line of a multi-line one), empty on timeout.
    QByteArray reply()
    {
        QByteArray out;
        // Each poll adds what has arrived to buffer_ and tries to cut one whole reply from it.
        // Bytes past that reply stay for the next call, so two replies in one read are still
        // handed out one by one.
        const bool got = QTest::qWaitFor([&] {
            buffer_ += socket.readAll();
            out = takeReply();
            return !out.isEmpty();
        }, WaitMs);
        return got ? out : QByteArray();
    }

    // Returns the oldest unread reply, not necessarily the one to this line. A greeting must
    // therefore be read first, or it would be taken for the answer.
    QByteArray command(const QByteArray& line)
    {
        send(line);
        return reply();
    }

    // "AUTH TLS", then the handshake, checking the server's name against verifyName.
    // Session persistence is on so that data connections can resume this session.
    bool secure(const QString& verifyName)
    {
        // The 234 is read in clear before the handshake starts; any other reply, or a timeout,
        // leaves the connection unencrypted.
        if (!command("AUTH TLS").startsWith("234"))
            return false;
        QSslConfiguration config = socket.sslConfiguration();
        // Qt leaves session persistence off by default. It has to be switched on before the
        // handshake, so that the socket's configuration later holds a session for the data
        // connection to offer.
        config.setSslOption(QSsl::SslOptionDisableSessionPersistence, false);
        socket.setSslConfiguration(config);
        // The socket was connected by address, so the name to check against the certificate must
        // be given separately.
        socket.setPeerVerifyName(verifyName);
        // Only records the errors and never ignores them, so a bad certificate still ends the
        // handshake. Connected before encryption starts so that none is missed.
        QObject::connect(&socket, &QSslSocket::sslErrors, &socket,
                         [this](const QList<QSslError>& errors) { sslErrors += errors; });
        socket.startClientEncryption();
        // Also stops on a disconnect, so a refused handshake does not use up the whole wait; the
        // last test then tells success from refusal.
        return QTest::qWaitFor(
                   [this] { return socket.isEncrypted() || socket.state() == QAbstractSocket::UnconnectedState; },
                   WaitMs)
               && socket.isEncrypted();
    }

    QList<QSslError> sslErrors;

private:
    // Cuts one complete reply off the front of buffer_, or returns empty and leaves the buffer
    // untouched. With "230-Welcome", "230-to the", "230 scripted server" and "200 Extra" buffered,
    // the first call sets code to 230, skips the second line, stops at "230 " and returns three
    // lines; the next call returns "200 Extra".
    QByteArray takeReply()
    {
        qsizetype start = 0;
        QByteArray code;
        for (;;) {
            // Looking for the line feed alone accepts both CRLF and bare LF endings; a carriage
            // return stays part of the line.
            const qsizetype end = buffer_.indexOf('\n', start);
            if (end < 0)
                return {};
            const QByteArray line = buffer_.mid(start, end - start);
            start = end + 1;
            if (code.isEmpty()) {
                // A dash after the three digits opens a multi-line reply. The size check comes
                // first so that a short line is not indexed past its end; such a line counts as a
                // whole reply.
                if (line.size() >= 4 && line[3] == '-') {
                    code = line.left(3);
                    continue;
                }
                break;
            }
            // Only the same code followed by a space ends the reply; lines in between may hold
            // anything.
            if (line.startsWith(code + ' '))
                break;
        }
        // Line ends are kept, so tests can compare replies to the byte.
        const QByteArray out = buffer_.left(start);
        buffer_.remove(0, start);
        return out;
    }

    // Received bytes not yet returned as a reply, possibly ending in the middle of a line. Tests
    // that read the socket directly bypass it.
    QByteArray buffer_;
};

// For a multi-line reply this is the code of its first line. An empty reply from a timeout gives
// 0, which matches no expected code.
int replyCode(const QByteArray& reply)
{
    return reply.left(3).toInt();
}

// The last two numbers are the high and low byte of the port: "(127,0,0,5,4,1)" gives 4 * 256 + 1
// = 1025. The host part is ignored, and a reply without the six numbers gives 0.
quint16 pasvPort(const QByteArray& reply)
{
    static const QRegularExpression numbers(u"\\((\\d+),(\\d+),(\\d+),(\\d+),(\\d+),(\\d+)\\)"_qs);
    const QRegularExpressionMatch match = numbers.match(QString::fromLatin1(reply));
    return match.hasMatch() ? quint16(match.captured(5).toUInt() * 256 + match.captured(6).toUInt()) : 0;
}

// Reads a data connection to its end. A TLS server may close its side with
// close_notify and wait for us to close before it sends the final reply.
QByteArray readToEnd(QTcpSocket& data)
{
    QByteArray received;
    // Data is collected on each poll until either sign of the end appears: the socket is
    // disconnected, or the peer has closed while our side is still open.
    const bool ended = QTest::qWaitFor([&] {
        received += data.readAll();
        return data.state() == QAbstractSocket::UnconnectedState
               || data.error() == QAbstractSocket::RemoteHostClosedError;
    }, WaitMs);
    // Picks up bytes that came in together with the close, before our own close would discard
    // them.
    received += data.readAll();
    data.close();
    // A transfer that did not end in time gives an empty result, so a partial listing cannot pass
    // for a whole one.
    return ended ? received : QByteArray();
}

enum class Kind { Pyftpdlib, Vsftpd };

// One real server of either kind, started for one test.
struct RealServer {
    // Exactly one of the two pointers is set, by the constructor. The methods below test this one
    // and otherwise use the other without a check.
    std::unique_ptr<PyftpdlibServer> pyftpdlib;
    std::unique_ptr<VsftpdServer> vsftpd;

    RealServer(Kind kind, bool tls, bool untrusted)
    {
        if (kind == Kind::Pyftpdlib)
            pyftpdlib = std::make_unique<PyftpdlibServer>(
                twtest::PyftpdlibOptions{.tls = tls, .untrustedCertificate = untrusted});
        else
            vsftpd = std::make_unique<VsftpdServer>(
                twtest::VsftpdOptions{.tls = tls, .untrustedCertificate = untrusted});
    }
    bool start() { return pyftpdlib ? pyftpdlib->start() : vsftpd->start(); }
    QString errorString() const { return pyftpdlib ? pyftpdlib->errorString() : vsftpd->errorString(); }
    FtpAccount account() const { return pyftpdlib ? pyftpdlib->account() : vsftpd->account(); }
    QString rootPath() const { return pyftpdlib ? pyftpdlib->rootPath() : vsftpd->rootPath(); }
    // Returned as bytes so that tests can join it to raw replies in their failure messages.
    QByteArray log() const { return (pyftpdlib ? pyftpdlib->log() : vsftpd->log()).toLocal8Bit(); }
};

// False if the file cannot be opened or is written short. The file is closed on return, when its
// buffered bytes are written out, so a server can list it afterwards.
bool putFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

} // namespace

// Lets Kind be stored in a QVariant, which the test data columns and QFETCH rely on.
Q_DECLARE_METATYPE(Kind)

class TestFixtures : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void pyftpdlibPlainLogin();
    void vsftpdRefusesAWrongPassword();
    void explicitTlsLoginAndList_data();
    void explicitTlsLoginAndList();
    void untrustedCertificateIsRefused_data();
    void untrustedCertificateIsRefused();
    void activeModeList_data();
    void activeModeList();

    void scriptedSplitRepliesArriveInParts();
    void scriptedSeveralRepliesInOneRead();
    void scriptedUnscriptedCommandIsRefusedAndRecorded();
    void scriptedPassiveReplyNamesAnotherLoopbackHost();
    void scriptedPassiveTransfersWaitForTheCommand();
    void scriptedTransferWithoutDataConnectionFails();
    void scriptedActiveModeConnectsBack();
    void scriptedActiveUpload();
    void scriptedPortOutsideLoopbackIsRefused();
    void scriptedDropAndUnsolicitedReply();
};

void TestFixtures::initTestCase()
{
    QVERIFY2(TestCa::trustInProcess(), qPrintable(TestCa::trusted().errorString()));
}

void TestFixtures::pyftpdlibPlainLogin()
{
    PyftpdlibServer server;
    QVERIFY2(server.start(), qPrintable(server.errorString()));
    const FtpAccount account = server.account();
    QCOMPARE(account.host, u"127.0.0.1"_qs);

    BareClient client;
    QVERIFY(client.connectTo(account.port));
    QCOMPARE(replyCode(client.reply()), 220);
    QCOMPARE(replyCode(client.command("USER " + account.user.toUtf8())), 331);
    QVERIFY2(replyCode(client.command("PASS " + account.password.toUtf8())) == 230, qPrintable(server.log()));
    QCOMPARE(replyCode(client.command("QUIT")), 221);
}

// The user name alone is answered with 331; the refusal comes only with the password, as 530.
void TestFixtures::vsftpdRefusesAWrongPassword()
{
    VsftpdServer server({.tls = false});
    QVERIFY2(server.start(), qPrintable(server.errorString()));

    BareClient client;
    QVERIFY(client.connectTo(server.account().port));
    QCOMPARE(replyCode(client.reply()), 220);
    QCOMPARE(replyCode(client.command("USER anonymous")), 331);
    QVERIFY2(replyCode(client.command("PASS not-the-password")) == 530, qPrintable(server.log()));
}

// Each server is reached under a host name and under an address, so its certificate must be valid
// for both. The rows in clear encrypt the control connection only.
void TestFixtures::explicitTlsLoginAndList_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("verifyName");
    QTest::addColumn<bool>("protectData");
    QTest::newRow("pyftpdlib, localhost") << Kind::Pyftpdlib << u"localhost"_qs << true;
    QTest::newRow("pyftpdlib, 127.0.0.1") << Kind::Pyftpdlib << u"127.0.0.1"_qs << true;
    QTest::newRow("pyftpdlib, data in clear") << Kind::Pyftpdlib << u"localhost"_qs << false;
    QTest::newRow("vsftpd, localhost") << Kind::Vsftpd << u"localhost"_qs << true;
    QTest::newRow("vsftpd, 127.0.0.1") << Kind::Vsftpd << u"127.0.0.1"_qs << true;
    QTest::newRow("vsftpd, data in clear") << Kind::Vsftpd << u"localhost"_qs << false;
}

void TestFixtures::explicitTlsLoginAndList()
{
    QFETCH(Kind, kind);
    QFETCH(QString, verifyName);
    QFETCH(bool, protectData);
    RealServer server(kind, true, false);
    QVERIFY2(server.start(), qPrintable(server.errorString()));
    QVERIFY(putFile(server.rootPath() + u"/hello.txt"_qs, "hello\n"));
    const FtpAccount account = server.account();

    BareClient client;
    QVERIFY(client.connectTo(account.port));
    QCOMPARE(replyCode(client.reply()), 220);
    QVERIFY2(client.secure(verifyName), (server.log() + client.socket.errorString().toLocal8Bit()).constData());
    QVERIFY(client.sslErrors.isEmpty());
    QCOMPARE(replyCode(client.command("USER " + account.user.toUtf8())), 331);
    QVERIFY2(replyCode(client.command("PASS " + account.password.toUtf8())) == 230, server.log().constData());
    if (protectData) {
        // PBSZ has to come before PROT. Without this pair the server sends the listing
        // unencrypted, even though the login was protected.
        QCOMPARE(replyCode(client.command("PBSZ 0")), 200);
        QCOMPARE(replyCode(client.command("PROT P")), 200);
    }
    const QByteArray pasv = client.command("PASV");
    QVERIFY2(replyCode(pasv) == 227, pasv.constData());
    const quint16 dataPort = pasvPort(pasv);
    QVERIFY2(dataPort != 0, pasv.constData());

    // A protected data connection offers the control connection's session,
    // and starts its handshake only after the preliminary reply.
    QSslSocket data;
    data.setSslConfiguration(client.socket.sslConfiguration());
    data.setPeerVerifyName(verifyName);
    data.connectToHost(QHostAddress::LocalHost, dataPort);
    QTRY_COMPARE_WITH_TIMEOUT(data.state(), QAbstractSocket::ConnectedState, WaitMs);
    const QByteArray preliminary = client.command("LIST");
    // Either code is accepted: 150 announces that a data connection is about to open, 125 that it
    // is already there.
    QVERIFY2(replyCode(preliminary) == 150 || replyCode(preliminary) == 125, (preliminary + server.log()).constData());
    // Without PROT P the handshake is left out, and the QSslSocket then behaves like a plain TCP
    // socket.
    if (protectData)
        data.startClientEncryption();
    const QByteArray listing = readToEnd(data);
    QVERIFY2(listing.contains("hello.txt"), (listing + server.log()).constData());
    const QByteArray done = client.reply();
    QVERIFY2(replyCode(done) == 226, (done + server.log()).constData());
    QCOMPARE(replyCode(client.command("QUIT")), 221);
}

void TestFixtures::untrustedCertificateIsRefused_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::newRow("pyftpdlib") << Kind::Pyftpdlib;
    QTest::newRow("vsftpd") << Kind::Vsftpd;
}

void TestFixtures::untrustedCertificateIsRefused()
{
    QFETCH(Kind, kind);
    RealServer server(kind, true, true);
    QVERIFY2(server.start(), qPrintable(server.errorString()));

    BareClient client;
    QVERIFY(client.connectTo(server.account().port));
    QCOMPARE(replyCode(client.reply()), 220);
    // secure() is also false if AUTH TLS is turned down, so the checks below pin the failure to
    // the handshake and to the certificate.
    QVERIFY(!client.secure(u"localhost"_qs));
    QVERIFY(!client.socket.isEncrypted());
    QCOMPARE(client.socket.error(), QAbstractSocket::SslHandshakeFailedError);
    QVERIFY(!client.sslErrors.isEmpty());
    // The issuer could not be found, which is a matter of trust; a wrong host name would give a
    // different error.
    QCOMPARE(client.sslErrors.first().error(), QSslError::UnableToGetLocalIssuerCertificate);
}

void TestFixtures::activeModeList_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::newRow("pyftpdlib") << Kind::Pyftpdlib;
    QTest::newRow("vsftpd") << Kind::Vsftpd;
}

void TestFixtures::activeModeList()
{
    QFETCH(Kind, kind);
    RealServer server(kind, false, false);
    QVERIFY2(server.start(), qPrintable(server.errorString()));
    QVERIFY(putFile(server.rootPath() + u"/active.txt"_qs, "x"));
    const FtpAccount account = server.account();

    BareClient client;
    QVERIFY(client.connectTo(account.port));
    QCOMPARE(replyCode(client.reply()), 220);
    QCOMPARE(replyCode(client.command("USER " + account.user.toUtf8())), 331);
    QCOMPARE(replyCode(client.command("PASS " + account.password.toUtf8())), 230);

    QTcpServer listener;
    // Port 0 lets the system pick a free port. The listener must be open before PORT announces it,
    // as the server connects back to it.
    QVERIFY(listener.listen(QHostAddress::LocalHost, 0));
    const quint16 p = listener.serverPort();
    // The port is sent as two bytes: 50000 becomes 195,80, since 195 * 256 + 80 = 50000. pasvPort
    // does the reverse.
    const QByteArray port = "PORT 127,0,0,1," + QByteArray::number(p / 256) + ',' + QByteArray::number(p % 256);
    QCOMPARE(replyCode(client.command(port)), 200);
    const QByteArray preliminary = client.command("LIST");
    QVERIFY2(replyCode(preliminary) == 150 || replyCode(preliminary) == 125, (preliminary + server.log()).constData());
    QTRY_VERIFY_WITH_TIMEOUT(listener.hasPendingConnections(), WaitMs);
    // The listener is also the socket's parent. The pointer is declared later, so it deletes the
    // socket first and the listener has nothing left to delete twice.
    std::unique_ptr<QTcpSocket> data(listener.nextPendingConnection());
    QCOMPARE(data->peerAddress(), QHostAddress(QHostAddress::LocalHost));
    const QByteArray listing = readToEnd(*data);
    QVERIFY2(listing.contains("active.txt"), (listing + server.log()).constData());
    QCOMPARE(replyCode(client.reply()), 226);
}

void TestFixtures::scriptedSplitRepliesArriveInParts()
{
    ScriptedServer server;
    QVERIFY2(server.start(), qPrintable(server.errorString()));
    server.setGreeting("220 Scripted\r\n");
    // The step is given in lower case and without an argument, yet it answers "USER test". Its two
    // strings are to arrive as separate reads.
    server.expect("user", {"331 Pass", "word required\r\n"});

    BareClient client;
    QVERIFY(client.connectTo(server.port()));
    QCOMPARE(client.reply(), QByteArray("220 Scripted\r\n"));
    // Uses send and reads the socket directly, because reply() would join the two parts and hide
    // the split.
    client.send("USER test");
    // Nothing is missed by creating the spy after the send: no events are handled in between, so
    // the answer cannot have been read yet.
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
    // Mixes LF and CRLF endings and puts a second reply behind a multi-line one. No greeting is
    // scripted, so the client sends at once without reading one.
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
    // An unexpected command gets a 502 and does not use up the waiting step, so TYPE is still
    // answered next.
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
    // The port is known only once the server listens, so this comes before the passive reply is
    // built.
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
    // No LIST is sent here: the content given to listenForData goes out as soon as a client
    // connects, unlike the transfers in the next test.
    QVERIFY2(server.waitForDataDone(), qPrintable(server.describe()));
    QTRY_COMPARE_WITH_TIMEOUT(data.state(), QAbstractSocket::UnconnectedState, WaitMs);
    // Bytes received before the disconnect can still be read from the socket.
    QCOMPARE(data.readAll(), QByteArray("listing line\r\n"));
    QCOMPARE(server.acceptedPeer().localPort, dataPort);
    QCOMPARE(server.acceptedPeer().localAddress, QHostAddress(QHostAddress::LocalHost));
    QCOMPARE(server.acceptedPeer().peerAddress, QHostAddress(QHostAddress::LocalHost));
}

void TestFixtures::scriptedPassiveTransfersWaitForTheCommand()
{
    ScriptedServer server;
    QVERIFY2(server.start(), qPrintable(server.errorString()));
    const quint16 download = server.listenForTransfer();
    QVERIFY2(download != 0, qPrintable(server.errorString()));
    server.expect("PASV", ScriptedServer::pasvReply("127,0,0,5", download));
    server.expectPassiveSend("LIST", "a.txt\r\n", "125 Data connection already open.\r\n");

    BareClient client;
    QVERIFY(client.connectTo(server.port()));
    QCOMPARE(pasvPort(client.command("PASV")), download);
    QTcpSocket data;
    data.connectToHost(QHostAddress::LocalHost, download);
    // Waits until the server has accepted the connection, which makes the 125 reply true when LIST
    // is sent.
    QTRY_COMPARE_WITH_TIMEOUT(server.acceptedPeer().localPort, download, WaitMs);
    QCOMPARE(client.command("LIST"), QByteArray("125 Data connection already open.\r\n"));
    QCOMPARE(readToEnd(data), QByteArray("a.txt\r\n"));
    QCOMPARE(client.reply(), QByteArray("226 Transfer complete.\r\n"));

    // The second transfer listens anew and scripts its own PASV, since each transfer has its own
    // data port.
    const quint16 upload = server.listenForTransfer();
    server.expect("PASV", ScriptedServer::pasvReply("127,0,0,1", upload));
    server.expectPassiveReceive("STOR");
    QCOMPARE(pasvPort(client.command("PASV")), upload);
    QTcpSocket up;
    up.connectToHost(QHostAddress::LocalHost, upload);
    QCOMPARE(client.command("STOR b.txt"), QByteArray("150 Ok to send data.\r\n"));
    up.write("uploaded bytes");
    // Pending bytes are written before the socket closes, and the close marks the end of the
    // upload; the 226 can follow only after that.
    up.disconnectFromHost();
    QCOMPARE(client.reply(), QByteArray("226 Transfer complete.\r\n"));
    QCOMPARE(server.dataReceived(), QByteArray("uploaded bytes"));
    QVERIFY2(server.waitForScriptDone(), qPrintable(server.describe()));
}

void TestFixtures::scriptedTransferWithoutDataConnectionFails()
{
    ScriptedServer server;
    QVERIFY2(server.start(), qPrintable(server.errorString()));
    // Far below the 5000 ms the client waits, so the 425 arrives while reply() is still polling.
    server.setTransferTimeoutMs(200);
    QVERIFY(server.listenForTransfer() != 0);
    server.expectPassiveSend("RETR", "never sent");

    BareClient client;
    QVERIFY(client.connectTo(server.port()));
    // The 150 is sent although no client ever connects to the data port; the failure follows as a
    // second reply.
    QCOMPARE(client.command("RETR a"), QByteArray("150 Opening data connection.\r\n"));
    QCOMPARE(client.reply(), QByteArray("425 Can't open data connection.\r\n"));
    QVERIFY(server.waitForScriptDone());
}

void TestFixtures::scriptedActiveModeConnectsBack()
{
    ScriptedServer server;
    QVERIFY2(server.start(), qPrintable(server.errorString()));
    // The steps are scripted in the order the client must send them: PORT first, because LIST
    // needs the address it brings.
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
    // Reads while waiting, until the server closes the connection; that close is what marks the
    // end of the listing.
    QVERIFY(QTest::qWaitFor([&] {
        received += data->readAll();
        return data->state() == QAbstractSocket::UnconnectedState;
    }, WaitMs));
    QCOMPARE(received + data->readAll(), QByteArray("file.txt\r\n"));
    QCOMPARE(client.reply(), QByteArray("226 Transfer complete.\r\n"));
    QCOMPARE(server.activePeer().peerPort, p);
}

void TestFixtures::scriptedActiveUpload()
{
    ScriptedServer server;
    QVERIFY2(server.start(), qPrintable(server.errorString()));
    server.expectPort();
    server.expectActiveReceive("STOR");

    QTcpServer listener;
    QVERIFY(listener.listen(QHostAddress::LocalHost, 0));
    const quint16 p = listener.serverPort();
    BareClient client;
    QVERIFY(client.connectTo(server.port()));
    QCOMPARE(replyCode(client.command("PORT 127,0,0,1," + QByteArray::number(p / 256) + ','
                                      + QByteArray::number(p % 256))),
             200);
    QCOMPARE(client.command("STOR up.bin"), QByteArray("150 Ok to send data.\r\n"));
    QTRY_VERIFY_WITH_TIMEOUT(listener.hasPendingConnections(), WaitMs);
    std::unique_ptr<QTcpSocket> data(listener.nextPendingConnection());
    // More than the 65,535 bytes one IP packet can hold, so the server has to collect the upload
    // from several segments.
    data->write(QByteArray(100000, 'z'));
    data->disconnectFromHost();
    QCOMPARE(client.reply(), QByteArray("226 Transfer complete.\r\n"));
    QCOMPARE(server.dataReceived(), QByteArray(100000, 'z'));
}

void TestFixtures::scriptedPortOutsideLoopbackIsRefused()
{
    ScriptedServer server;
    QVERIFY2(server.start(), qPrintable(server.errorString()));
    server.expectPort();

    BareClient client;
    QVERIFY(client.connectTo(server.port()));
    // Names port 4 * 256 + 1 = 1025 on an address outside loopback. The step counts as used
    // although it is refused, and no address is stored.
    QCOMPARE(client.command("PORT 10,0,0,1,4,1"), QByteArray("501 Refused: not a loopback address.\r\n"));
    QVERIFY(server.portAddress().isNull());
    QCOMPARE(server.pendingSteps(), 0);
}

void TestFixtures::scriptedDropAndUnsolicitedReply()
{
    ScriptedServer server;
    QVERIFY2(server.start(), qPrintable(server.errorString()));
    server.setGreeting("220 Hi\r\n");
    // The reply must reach the client before the connection is dropped, so the client sees both
    // the 421 and the disconnect.
    server.expectThenDrop("RETR", {"421 Service not available, closing control connection.\r\n"});

    BareClient client;
    QVERIFY(client.connectTo(server.port()));
    QCOMPARE(client.reply(), QByteArray("220 Hi\r\n"));
    QVERIFY(server.waitForClient());
    // Sent without any command. It has to be read before RETR goes out, or it would be taken for
    // the answer to RETR.
    server.sendRaw("421 Timeout.\r\n");
    QCOMPARE(client.reply(), QByteArray("421 Timeout.\r\n"));
    QCOMPARE(client.command("RETR a"), QByteArray("421 Service not available, closing control connection.\r\n"));
    QTRY_COMPARE_WITH_TIMEOUT(client.socket.state(), QAbstractSocket::UnconnectedState, WaitMs);
    // The server must have noticed that the first client is gone before the second one connects.
    QVERIFY(server.waitForClientGone());

    BareClient again;
    QVERIFY(again.connectTo(server.port()));
    QCOMPARE(again.reply(), QByteArray("220 Hi\r\n"));
    // Counts connections over the server's lifetime, not those now open. The greeting is sent
    // again for the new client.
    QCOMPARE(server.connectionCount(), 2);
    server.dropClient();
    QTRY_COMPARE_WITH_TIMEOUT(again.socket.state(), QAbstractSocket::UnconnectedState, WaitMs);
}

TW_TEST_GUILESS_MAIN(TestFixtures)
#include "tst_fixtures.moc"
