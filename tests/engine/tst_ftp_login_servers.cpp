/*
 * Runs the FTP client against real pyftpdlib and vsftpd servers and compares the exact sequence of
 * commands and events of a login with what is expected. Each test starts its own server, opens a
 * connection to it, waits while the event loop runs until a closing event shows up in the
 * recording handler, and then reads the recorded lines. Expected sequences are put together from
 * shared fragments: an optional TLS start, the login, an ending with or without an initial path,
 * and the first listing. The certificate authority must be trusted before the first TLS login.
 */
#include "engine/ftp_command_socket.h"
#include "engine_accounts.h"
#include "real_session.h"
#include "recording_handler.h"
#include "server_modes.h"
#include "support/test_ca.h"

#include <QDir>
#include <QSslSocket>
#include <QtTest>

#include "support/test_main.h"

using twtest::RecordingHandler;

namespace {

// Upper limit for a wait, in milliseconds. The waits return as soon as their condition holds, so a
// large value costs time only when a test is failing.
constexpr int kWaitMs = 15000;

// One connection with its recorder. Connecting happens in the constructor, so server folders and
// settings a login depends on must be ready before a Client is created. Declared after the server
// in a test, it is also destroyed before it.
struct Client {
    // An empty password means "use the account's own", so a login with a truly empty password
    // can't be expressed here. The protocol is the stored number: the test rows use 0 for plain, 1
    // for FTPES and 2 for FTPS.
    Client(const twtest::FtpAccount& account, qint64 protocol, const QString& initialPath = {},
           const QString& password = {})
        : connection(handler,
                     twtest::MakeAccount(account.host, account.port, account.user,
                                         password.isEmpty() ? account.password : password, protocol, initialPath),
                     -1)
    {
        connection.Connect();
    }

    // Commands in the order they were recorded, each with its stage, in the format that SentLines
    // builds.
    QStringList Sent() const { return handler->lines({FTP_Event::CommandSent}); }
    // Looks the socket up at each call instead of keeping a pointer, because it can be gone after
    // a failure. The result is then null, which the untrusted certificate test relies on.
    QSslSocket* Socket() { return connection.findChild<QSslSocket*>(); }

    // Must stay declared before the connection: members are initialised in declaration order, and
    // the connection's initialiser already uses this handler.
    QSharedPointer<RecordingHandler> handler = QSharedPointer<RecordingHandler>::create();
    FTP_CommandSocket connection;
};

// Turns a flat list of command, stage, command, stage into recorded lines. The pair "PWD",
// "LOGIN-4" gives "CommandSent: > PWD\r | LOGIN-4", where \r is a visible backslash and r, not a
// carriage return. An unpaired last entry is dropped silently, so keep the lists even.
QStringList SentLines(const QStringList& commandsAndStages)
{
    QStringList lines;
    for (int i = 0; i + 1 < commandsAndStages.size(); i += 2)
        lines.append(u"CommandSent: > "_qs + commandsAndStages.at(i) + u"\\r | "_qs + commandsAndStages.at(i + 1));
    return lines;
}

// The password is expected as asterisks, so these comparisons also prove that the real one doesn't
// reach the recorded command lines.
const QStringList kPlainLogin = SentLines({u"USER test"_qs, u"LOGIN-1"_qs, u"PASS ***********"_qs, u"LOGIN-2"_qs,
                                           u"FEAT"_qs, u"LOGIN-FEAT"_qs, u"NOOP"_qs, u"LOGIN-PROT"_qs});
// AUTH TLS goes out in clear; PBSZ and PROT follow once the connection is secured.
const QStringList kFtpesStart =
    SentLines({u"AUTH TLS"_qs, u"LOGIN-AUTH-1"_qs, u"PBSZ 0"_qs, u"LOGIN-AUTH-2"_qs, u"PROT P"_qs, u"LOGIN-AUTH-3"_qs});
// Here AUTH TLS is sent at the stage that PROT P has in FTPES, so USER comes straight after it,
// without PBSZ or PROT.
const QStringList kFtpsStart = SentLines({u"AUTH TLS"_qs, u"LOGIN-AUTH-3"_qs});
// Without a path, SYST already belongs to LOGIN-3. With one, it belongs to LOGIN-PWD and every
// later stage shifts, which is why the two endings can't share a prefix.
const QStringList kEndingWithoutPath = SentLines({u"SYST"_qs, u"LOGIN-3"_qs, u"PWD"_qs, u"LOGIN-4"_qs});

// The listing that follows every login.
const QStringList kFirstListing =
    SentLines({u"PASV"_qs, u"LIST-0"_qs, u"TYPE A"_qs, u"LIST-1"_qs, u"LIST -al"_qs, u"LIST-2"_qs});

// The first PWD asks for the home folder before CWD leaves it, and the second asks where CWD ended
// up. That is how a login into /site can still report "/" as home.
QStringList EndingWithPath(const QString& path)
{
    return SentLines({u"SYST"_qs, u"LOGIN-PWD"_qs, u"PWD"_qs, u"LOGIN-3"_qs, u"CWD "_qs + path, u"LOGIN-4"_qs,
                      u"PWD"_qs, u"LOGIN-4"_qs});
}

// Works on its own copy of the list, so the shared constants keep "USER test". Lines without that
// text pass through unchanged.
QStringList Replace(QStringList lines, const QString& user)
{
    for (QString& line : lines)
        line.replace(u"USER test"_qs, u"USER "_qs + user);
    return lines;
}

} // namespace

// Qt Test runs the private slots as tests and pairs each one with the slot of the same name plus
// "_data", which supplies its rows. The tests share no server or connection, so they don't depend
// on each other's order.
class TestFtpLoginServers : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before all other slots and runs none of the tests if it fails.
    void initTestCase()
    {
        QVERIFY2(twtest::TestCa::trustInProcess(), qPrintable(twtest::TestCa::trusted().errorString()));
    }

    // The column types must match the fetched types exactly, hence the explicit qint64(0) instead
    // of a plain 0.
    void pyftpdlibLogins_data()
    {
        QTest::addColumn<bool>("tls");
        QTest::addColumn<qint64>("protocol");
        QTest::addColumn<QString>("initialPath");
        QTest::addColumn<QStringList>("sent");
        QTest::addColumn<QString>("path");

        QTest::newRow("plain") << false << qint64(0) << QString() << kPlainLogin + kEndingWithoutPath << u"/"_qs;
        QTest::newRow("plain, initial path") << false << qint64(0) << u"/site"_qs
                                             << kPlainLogin + EndingWithPath(u"/site"_qs) << u"/site"_qs;
        QTest::newRow("FTPES") << true << qint64(1) << QString() << kFtpesStart + kPlainLogin + kEndingWithoutPath
                               << u"/"_qs;
        QTest::newRow("FTPES, initial path") << true << qint64(1) << u"/site"_qs
                                             << kFtpesStart + kPlainLogin + EndingWithPath(u"/site"_qs)
                                             << u"/site"_qs;
        QTest::newRow("FTPS") << true << qint64(2) << QString() << kFtpsStart + kPlainLogin + kEndingWithoutPath
                              << u"/"_qs;
        QTest::newRow("FTPS, initial path") << true << qint64(2) << u"/site"_qs
                                            << kFtpsStart + kPlainLogin + EndingWithPath(u"/site"_qs) << u"/site"_qs;
    }

    void pyftpdlibLogins()
    {
        QFETCH(bool, tls);
        QFETCH(qint64, protocol);
        QFETCH(QString, initialPath);
        QFETCH(QStringList, sent);
        QFETCH(QString, path);

        twtest::PyftpdlibServer server({.tls = tls});
        QVERIFY2(server.start(), qPrintable(server.errorString()));
        // Created in every row, and before connecting, because the client may enter it during
        // login.
        QVERIFY(QDir(server.rootPath()).mkdir(u"site"_qs));
        Client client(server.account(), protocol, initialPath);
        QTRY_VERIFY2_WITH_TIMEOUT(client.handler->count(FTP_Event::DirectoryListComplete) == 1,
                                  qPrintable(server.log()), kWaitMs);

        // Compares the whole list, so an extra, missing or reordered command fails too. Plain FTP
        // without a path gives 4 login commands, 2 ending commands and 3 for the listing: 9 lines.
        QCOMPARE(client.Sent(), sent + kFirstListing);
        QCOMPARE(client.handler->lastArgs(FTP_Event::CurrentPathUpdated), path);
        // Home stays "/" even in the rows that start in /site; only the current path differs.
        QCOMPARE(client.handler->lastArgs(FTP_Event::HomeDirectoryFound), u"/ |  | /"_qs);
        QCOMPARE(client.handler->count(FTP_Event::ServiceLoginError), 0);
        QCOMPARE(client.Socket()->isEncrypted(), tls);
        // A secured connection is told once, before the first command that goes over it.
        const QStringList secured = client.handler->lines({FTP_Event::CommandSent, FTP_Event::ServiceSecured});
        // Index 1 means that exactly one command, AUTH TLS, came before the event. In plain mode
        // the event is absent and indexOf gives -1.
        QCOMPARE(secured.indexOf(u"ServiceSecured"_qs), tls ? 1 : -1);
        QCOMPARE(client.handler->count(FTP_Event::ServiceSecured), tls ? 1 : 0);
        if (tls) {
            const QSslConfiguration config = client.Socket()->sslConfiguration();
            // With persistence disabled, Qt would not keep the session ticket in the
            // configuration, and the session could not be handed on for resumption.
            QVERIFY(!config.testSslOption(QSsl::SslOptionDisableSessionPersistence));
            // An unknown protocol has the value -1 in Qt, so a socket without an established
            // session fails here as well.
            QVERIFY(config.sessionProtocol() >= QSsl::TlsV1_2);
            // The name checked against the certificate has to be the host the account names.
            QCOMPARE(client.Socket()->peerVerifyName(), server.account().host);
        }
    }

    void vsftpdFtpes_data()
    {
        QTest::addColumn<bool>("withInitialPath");
        QTest::newRow("without initial path") << false;
        QTest::newRow("with initial path") << true;
    }

    void vsftpdFtpes()
    {
        QFETCH(bool, withInitialPath);
        twtest::VsftpdServer server;
        QVERIFY2(server.start(), qPrintable(server.errorString()));
        const QString root = server.rootPath();
        QVERIFY(QDir(root).mkdir(u"site"_qs));
        // This server reports full file system paths, as the expected root below shows, so the
        // initial path has to be the full path and not "/site".
        const QString site = root + u"/site"_qs;
        Client client(server.account(), 1, withInitialPath ? site : QString());
        QTRY_VERIFY2_WITH_TIMEOUT(client.handler->count(FTP_Event::DirectoryListComplete) == 1,
                                  qPrintable(server.log()), kWaitMs);

        // The account's user name comes from the server object here, so the fixed "test" in the
        // login fragment is swapped for it.
        const QStringList login = Replace(kFtpesStart + kPlainLogin, server.account().user);
        QCOMPARE(client.Sent(),
                 login + (withInitialPath ? EndingWithPath(site) : kEndingWithoutPath) + kFirstListing);
        QCOMPARE(client.handler->lastArgs(FTP_Event::CurrentPathUpdated), withInitialPath ? site : root);
        QCOMPARE(client.handler->lastArgs(FTP_Event::HomeDirectoryFound),
                 root + u" |  | "_qs + root);
        QVERIFY(client.Socket()->isEncrypted());
    }

    void refusedInitialPath()
    {
        twtest::PyftpdlibServer server({.tls = true});
        QVERIFY2(server.start(), qPrintable(server.errorString()));
        // The folder is deliberately never created, so CWD is refused. The login still has to
        // finish in "/" and list it, with the refusal reported as a single login error.
        Client client(server.account(), 1, u"/nope"_qs);
        QTRY_VERIFY2_WITH_TIMEOUT(client.handler->count(FTP_Event::DirectoryListComplete) == 1,
                                  qPrintable(server.log()), kWaitMs);

        const QStringList errors = client.handler->lines({FTP_Event::ServiceLoginError});
        QCOMPARE(errors.size(), 1);
        // The size check above returns from the test on a mismatch, so first() is never called on
        // an empty list.
        QVERIFY2(errors.first().endsWith(u" | LOGIN-4 | /nope"_qs), qPrintable(errors.first()));
        QCOMPARE(client.handler->lastArgs(FTP_Event::CurrentPathUpdated), u"/"_qs);
        // Skips the 3 FTPES commands and the 4 login commands, leaving the ending and the listing.
        // PWD still follows the refused CWD, and that is where the current path "/" comes from.
        QCOMPARE(client.Sent().mid(kFtpesStart.size() + kPlainLogin.size()),
                 SentLines({u"SYST"_qs, u"LOGIN-PWD"_qs, u"PWD"_qs, u"LOGIN-3"_qs, u"CWD /nope"_qs, u"LOGIN-4"_qs,
                            u"PWD"_qs, u"LOGIN-4"_qs})
                     + kFirstListing);
    }

    void wrongPassword_data()
    {
        QTest::addColumn<qint64>("protocol");
        QTest::newRow("plain") << qint64(0);
        QTest::newRow("FTPES") << qint64(1);
    }

    void wrongPassword()
    {
        QFETCH(qint64, protocol);
        twtest::PyftpdlibServer server({.tls = FTP_ProtocolFromStored(protocol) != FTP_Protocol::Plain});
        QVERIFY2(server.start(), qPrintable(server.errorString()));
        Client client(server.account(), protocol, {}, u"wrong"_qs);
        QTRY_VERIFY2_WITH_TIMEOUT(client.handler->count(FTP_Event::ServiceLoginError) == 1, qPrintable(server.log()),
                                  kWaitMs);

        // The last argument is empty here, whereas a refused folder puts its path there.
        QVERIFY(client.handler->lastArgs(FTP_Event::ServiceLoginError).endsWith(u" | LOGIN-2 | "_qs));
        // PASS being the last command shows that the login stops there: no FEAT and no listing.
        QCOMPARE(client.Sent().last(), u"CommandSent: > PASS ***********\\r | LOGIN-2"_qs);
        QCOMPARE(client.handler->count(FTP_Event::HomeDirectoryFound), 0);
    }

    // An unknown issuer fails the handshake: one socket error, whose reasons
    // name the certificate's problems; no user name or password leaves the
    // computer, and the connection is closed.
    void untrustedCertificateIsRefused_data()
    {
        QTest::addColumn<bool>("vsftpd");
        QTest::addColumn<qint64>("protocol");
        QTest::newRow("pyftpdlib, FTPES") << false << qint64(1);
        QTest::newRow("pyftpdlib, FTPS") << false << qint64(2);
        QTest::newRow("vsftpd, FTPES") << true << qint64(1);
    }

    void untrustedCertificateIsRefused()
    {
        QFETCH(bool, vsftpd);
        QFETCH(qint64, protocol);
        twtest::RealServer server(vsftpd ? twtest::ServerKind::Vsftpd : twtest::ServerKind::Pyftpdlib,
                                  {.tls = true, .untrustedCertificate = true});
        QVERIFY2(server.start(), qPrintable(server.error()));
        Client client(server.account(), protocol);
        QTRY_VERIFY_WITH_TIMEOUT(client.handler->count(FTP_Event::SocketError) == 1, kWaitMs);

        QCOMPARE(client.handler->lastArgs(FTP_Event::SocketError),
                 QString::number(QAbstractSocket::SslHandshakeFailedError));
        // Only AUTH TLS may have been sent. Its stage differs by mode, LOGIN-AUTH-1 for FTPES and
        // LOGIN-AUTH-3 for FTPS, so the expected line does too.
        QCOMPARE(client.Sent(),
                 FTP_ProtocolFromStored(protocol) == FTP_Protocol::Ftpes ? kFtpesStart.mid(0, 1) : kFtpsStart);
        QCOMPARE(client.handler->count(FTP_Event::HomeDirectoryFound), 0);
        QCOMPARE(client.handler->count(FTP_Event::ServiceSecured), 0);
        QVERIFY(!client.connection.GetCertificateErrors().isEmpty());
        // The error text shown to the user is that of the first certificate error. The check above
        // guarantees that there is one.
        QCOMPARE(client.connection.GetSocketErrorText(), client.connection.GetCertificateErrors().first().errorString());
        QVERIFY(!client.connection.IsConnected());
        QVERIFY(!client.Socket());
        // Nothing is written into the failed connection.
        client.connection.CloseConnection(false);
        QCOMPARE(client.Sent(),
                 FTP_ProtocolFromStored(protocol) == FTP_Protocol::Ftpes ? kFtpesStart.mid(0, 1) : kFtpsStart);
    }

    // "QUIT" as the window sends it: the server answers and closes, and the
    // listener hears of that one end once, with no error.
    void quitEndsInOneDisconnection_data()
    {
        QTest::addColumn<twtest::ServerKind>("server");
        QTest::addColumn<qint64>("protocol");
        // std::pair turns the string literals into const char*, so names of different lengths
        // still give one element type. Two servers times three protocols make six rows.
        for (const auto& [server, name] : {std::pair{twtest::ServerKind::Pyftpdlib, "pyftpdlib"},
                                           std::pair{twtest::ServerKind::Vsftpd, "vsftpd"}}) {
            for (const auto& [protocol, pname] :
                 {std::pair{FTP_Protocol::Plain, "plain"}, std::pair{FTP_Protocol::Ftpes, "FTPES"},
                  std::pair{FTP_Protocol::Ftps, "FTPS"}})
                QTest::addRow("%s %s", name, pname) << server << FTP_StoredProtocol(protocol);
        }
    }

    void quitEndsInOneDisconnection()
    {
        QFETCH(twtest::ServerKind, server);
        QFETCH(qint64, protocol);
        twtest::RealSession s(server, {.protocol = protocol});
        QVERIFY2(s.Start(), qPrintable(s.error));
        QVERIFY2(s.Connect(), qPrintable(s.Log()));

        s.connection->CloseConnection(false);
        // The server's close is the last thing the connection hears.
        QVERIFY2(twtest::WaitUntil(
                     [&] {
                         return s.handler->lines({FTP_Event::ServerResponse}).join(u'\n').contains(
                             u"ServerResponse: 102 "_qs);
                     },
                     kWaitMs),
                 qPrintable(s.Log()));
        QVERIFY(!s.connection->IsConnected());
        // Both event kinds are fetched together, so one comparison proves a single disconnection
        // and no command error.
        QCOMPARE(s.handler->lines({FTP_Event::ServiceDisconnected, FTP_Event::CommandError}),
                 QStringList{u"ServiceDisconnected: -1"_qs});
        QVERIFY2(s.handler->lines({FTP_Event::ServerResponse}).join(u'\n').contains(u"ServerResponse: 221 "_qs),
                 qPrintable(s.Log()));
    }

    // The server closes the connection; the next operation logs in again,
    // under TLS again, and goes on into the folder it was asked for.
    void droppedConnectionLogsInAgain_data()
    {
        QTest::addColumn<qint64>("protocol");
        QTest::newRow("plain") << qint64(0);
        QTest::newRow("FTPES") << qint64(1);
        QTest::newRow("FTPS") << qint64(2);
    }

    void droppedConnectionLogsInAgain()
    {
        QFETCH(qint64, protocol);
        twtest::PyftpdlibServer server({.tls = FTP_ProtocolFromStored(protocol) != FTP_Protocol::Plain});
        QVERIFY2(server.start(), qPrintable(server.errorString()));
        QVERIFY(QDir(server.rootPath()).mkdir(u"site"_qs));
        Client client(server.account(), protocol);
        QTRY_VERIFY2_WITH_TIMEOUT(client.handler->count(FTP_Event::DirectoryListComplete) == 1,
                                  qPrintable(server.log()), kWaitMs);

        // "QUIT" makes the server close its end.
        client.connection.SendCommand(u"QUIT"_qs);
        QTRY_VERIFY_WITH_TIMEOUT(!client.connection.IsConnected(), kWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(client.handler->count(FTP_Event::ServiceDisconnected), 1, kWaitMs);
        // Without this, the count of completed listings would still be 1 from the first login, and
        // the next wait would end at once, before the new login had run.
        client.handler->clear();

        client.connection.ChangeDirectory(u"/site"_qs);
        QTRY_VERIFY2_WITH_TIMEOUT(client.handler->count(FTP_Event::DirectoryListComplete) == 1,
                                  qPrintable(server.log()), kWaitMs);

        const FTP_Protocol mode = FTP_ProtocolFromStored(protocol);
        const QStringList start = mode == FTP_Protocol::Ftpes ? kFtpesStart
            : mode == FTP_Protocol::Ftps                      ? kFtpsStart
                                                              : QStringList();
        // The client was created without an initial path, so the /site in the login ending comes
        // from ChangeDirectory. The folder is entered twice: once while logging in and once by the
        // operation itself, at LIST-0. Plain FTP gives 4 + 4 + 2 + 3 = 13 commands, FTPES 16 and
        // FTPS 14.
        QCOMPARE(client.Sent(), start + kPlainLogin + EndingWithPath(u"/site"_qs)
                                    + SentLines({u"CWD /site"_qs, u"LIST-0"_qs, u"PWD"_qs, u"LIST-0"_qs})
                                    + kFirstListing);
        // The path is reported before the home folder, then again by the repeated CWD. The outer
        // parentheses are needed because the macro would otherwise split its argument at the
        // commas inside the braces.
        QCOMPARE(client.handler->lines({FTP_Event::HomeDirectoryFound, FTP_Event::CurrentPathUpdated}),
                 (QStringList{u"CurrentPathUpdated: /site"_qs, u"HomeDirectoryFound: / |  | /"_qs,
                              u"CurrentPathUpdated: /site"_qs}));
        QCOMPARE(client.handler->count(FTP_Event::ServiceLoginError), 0);
        QCOMPARE(client.Socket()->isEncrypted(), FTP_ProtocolFromStored(protocol) != FTP_Protocol::Plain);
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so its generated moc code has to be included
// after it, at the end.
TW_TEST_GUILESS_MAIN(TestFtpLoginServers)
#include "tst_ftp_login_servers.moc"
