/*
 * Drives the FTP engine over the loopback address against a server whose replies are written out
 * in advance, and checks the commands it sends, the events it reports and the entries it makes of
 * a listing. A test first queues the replies for the login and the first listing, then opens the
 * connection, because one call to Open sets off the login and that listing with nothing further
 * asked. It next spins the event loop until an end event has been counted, and compares the
 * server's transcript with what the handler recorded. Tests that go on to a second step add their
 * replies before they issue the command, and where they count the same events again they clear the
 * handler first. Where the timing of the data matters, the test holds the data connection itself
 * and sends the closing reply by hand.
 */
#include "close_watchdog_ticks.h"
#include "engine/data/ftp_data_socket_close_watchdog.h"
#include "engine/ftp_command_socket.h"
#include "engine_accounts.h"
#include "held_data_connection.h"
#include "listing_handler.h"
#include "support/heap_in_use.h"
#include "support/scripted_server.h"

#include <QScopeGuard>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

#include "support/test_main.h"

using twtest::ListingHandler;
using twtest::ScriptedServer;

namespace {

// The login of a plain account without initial path, ending in "/".
void ScriptLogin(ScriptedServer& server)
{
    // The order of these lines is the order in which the engine sends its commands after the
    // greeting. The quoted "/" in the "PWD" reply becomes the current path, which is why entries
    // of a first listing end in "| /" throughout the tests.
    server.setGreeting("220 Scripted\r\n");
    server.expect("USER", "331 Password required\r\n");
    server.expect("PASS", "230 Logged in.\r\n");
    server.expect("FEAT", "211 End\r\n");
    server.expect("NOOP", "200 NOOP ok.\r\n");
    server.expect("SYST", "215 UNIX Type: L8\r\n");
    server.expect("PWD", "257 \"/\" is the current directory\r\n");
}

// What the login above leaves in the transcript, with the user and password that Open puts into
// the account. Its size, 6, also serves as the index of the first command after the login, so a
// command added to the login has to be added here as well.
const QList<QByteArray> kListingLoginTranscript = {"USER test", "PASS secret", "FEAT", "NOOP", "SYST", "PWD"};

} // namespace

// Listings and changes of directory against replies scripted to the byte:
// command order, event order, the PASV host, DOS lines, lines that are not
// entries, active mode and who may connect to it, data that goes on long
// after the "226" or stops.
class TestFtpListingScripted : public QObject {
    Q_OBJECT

private:
    // Members are destroyed in reverse order, so the socket goes before the handler it reports to.
    // The handler is shared with the socket and stays readable here after the socket is gone,
    // which the test that destroys the connection mid-listing relies on.
    struct Connection {
        QSharedPointer<ListingHandler> handler = QSharedPointer<ListingHandler>::create();
        QScopedPointer<FTP_CommandSocket> socket;
    };

    // Builds an account for the scripted server's port, with passive or active transfers as asked,
    // and starts connecting. The tests wait for the outcome afterwards through the event loop, so
    // handler callbacks that must see the first events are set before this call.
    static void Open(Connection& c, const ScriptedServer& server, bool passive)
    {
        auto account = twtest::MakeAccount(u"127.0.0.1"_qs, server.port(), u"test"_qs, u"secret"_qs, 0);
        account->TransferMode = passive;
        c.socket.reset(new FTP_CommandSocket(c.handler, account, -1));
        c.socket->Connect();
    }

private Q_SLOTS:
    // The first listing after the login: the data connection goes to the
    // control connection's host, never to the one the "227" reply names.
    void passiveListingIgnoresThePasvHost()
    {
        ScriptedServer server;
        QVERIFY2(server.start(), qPrintable(server.errorString()));
        ScriptLogin(server);
        // The listener is opened first because its port has to be written into the "227" reply; 0
        // means that no port could be had.
        const quint16 data = server.listenForTransfer();
        QVERIFY(data != 0);
        server.expect("PASV", ScriptedServer::pasvReply("127,0,0,5", data));
        server.expect("TYPE A", "200 Type set to A.\r\n");
        server.expectPassiveSend("LIST -al",
                                 "drwxr-xr-x 2 u g 4096 Mar  5 14:07 docs\r\n"
                                 "-rw-r--r-- 1 u g 12 Mar  5 2021 a b.txt\r\n");

        Connection c;
        Open(c, server, true);
        QTRY_VERIFY_WITH_TIMEOUT(c.handler->count(FTP_Event::DirectoryListComplete) == 1, 10000);
        QVERIFY2(server.waitForScriptDone(), qPrintable(server.describe()));
        // Comparing the whole transcript shows that nothing was sent between the login and the
        // listing, and that "PASV" comes before "TYPE A".
        QCOMPARE(server.transcript(), kListingLoginTranscript + QList<QByteArray>({"PASV", "TYPE A", "LIST -al"}));
        QCOMPARE(server.acceptedPeer().peerAddress, QHostAddress(QHostAddress::LocalHost));
        // The events keep their order of arrival: each raw line is reported just before the entry
        // made from it, and the end comes once, after the last entry. DataTransferError is in the
        // filter so that one would show up as an extra line.
        QCOMPARE(c.handler->lines({FTP_Event::DirectoryListInitiated, FTP_Event::DataTransferResponse,
                                   FTP_Event::DirectoryListItem, FTP_Event::DirectoryListComplete,
                                   FTP_Event::DataTransferError}),
                 (QStringList{u"DirectoryListInitiated"_qs,
                              u"DataTransferResponse: drwxr-xr-x 2 u g 4096 Mar  5 14:07 docs\\r\\n"_qs,
                              u"DirectoryListItem: docs"_qs,
                              u"DataTransferResponse: -rw-r--r-- 1 u g 12 Mar  5 2021 a b.txt\\r\\n"_qs,
                              u"DirectoryListItem: a b.txt"_qs, u"DirectoryListComplete"_qs}));
        // Each string reads name, kind, size, link target, permissions, path. The result is in
        // order of name, so "a b.txt" stands before "docs" although it was sent second. The
        // folder's size field of 4096 comes out as 0, and the space inside the file name is kept.
        QCOMPARE(c.handler->Entries(0), (QStringList{u"a b.txt | file | 12 |  | rw-r--r-- | /"_qs,
                                                     u"docs | folder | 0 |  | rwxr-xr-x | /"_qs}));
    }

    // ChangeDirectory: "CWD", "PWD", then the listing; the path is the server's.
    void changeDirectoryListsTheNewDirectory()
    {
        ScriptedServer server;
        QVERIFY2(server.start(), qPrintable(server.errorString()));
        ScriptLogin(server);
        server.expectPassiveListing();

        Connection c;
        Open(c, server, true);
        QTRY_VERIFY_WITH_TIMEOUT(c.handler->count(FTP_Event::DirectoryListComplete) == 1, 10000);
        QVERIFY2(server.waitForScriptDone(), qPrintable(server.describe()));

        // Added only after the first script has run out, so these replies cannot be used up by the
        // login. The request is the relative name "site" while the "PWD" reply gives
        // "/home/user/site"; the two differ so that the test can tell which one the engine adopts.
        server.expect("CWD site", "250 Directory changed.\r\n");
        server.expect("PWD", "257 \"/home/user/site\" is the current directory\r\n");
        server.expectPassiveListing("-rw-r--r-- 1 u g 3 Jan  1 2024 index.html\r\n");
        // Resets the event counts, as the login's own listing has already raised
        // DirectoryListComplete to 1 and the wait below would otherwise be met at once.
        c.handler->clear();
        c.socket->ChangeDirectory(u"site"_qs);
        QTRY_VERIFY_WITH_TIMEOUT(c.handler->count(FTP_Event::DirectoryListComplete) == 1, 10000);
        QVERIFY2(server.waitForScriptDone(), qPrintable(server.describe()));
        // Skips the six login commands and the three of the first listing ("PASV", "TYPE A", "LIST
        // -al"), so the comparison starts at index 9 with "CWD site".
        QCOMPARE(server.transcript().mid(kListingLoginTranscript.size() + 3),
                 (QList<QByteArray>{"CWD site", "PWD", "PASV", "TYPE A", "LIST -al"}));
        QCOMPARE(c.handler->lines({FTP_Event::CurrentPathUpdated, FTP_Event::DirectoryListInitiated,
                                   FTP_Event::DirectoryListItem, FTP_Event::DirectoryListComplete}),
                 (QStringList{u"CurrentPathUpdated: /home/user/site"_qs, u"DirectoryListInitiated"_qs,
                              u"DirectoryListItem: index.html"_qs, u"DirectoryListComplete"_qs}));
        // The new listing is taken with last(), which finds it whether or not the empty listing of
        // the login is still held in front of it.
        QCOMPARE(c.handler->listings.last().first()->Location, u"/home/user/site"_qs);
    }

    // What the listing turns into entries: DOS lines, and the lines that are
    // no entry at all ("total N", lines of too few fields, DOS lines that end
    // early, "." and ".."), which make no event.
    void listingLines_data()
    {
        // "responses" is the expected number of DataTransferResponse events. It is a column of its
        // own because a line that is no entry must not be reported as raw text either, which the
        // entries alone would not show.
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<int>("responses");

        // DOS lines carry neither permissions nor a link target, so both fields stay empty. The
        // thousands separator is dropped, "1,234" giving 1234, and "<DIR>" in place of a size
        // makes a folder of size 0.
        QTest::newRow("DOS lines")
            << QByteArray("01-15-21  10:30AM       <DIR>          web site\r\n"
                          "12-01-20  09:05PM               1,234 report 2020.pdf\r\n"
                          "02-29-24  12:00AM                   0 empty.txt\r\n")
            << QStringList{u"empty.txt | file | 0 |  |  | /"_qs, u"report 2020.pdf | file | 1234 |  |  | /"_qs,
                           u"web site | folder | 0 |  |  | /"_qs}
            << 3;
        // Seven lines go in and one entry comes out. The link's text is split at " -> " into the
        // name "latest" and the target "v1.2/dist", and its size of 9 is reported as 0.
        QTest::newRow("summary and broken lines are not entries")
            << QByteArray("total 12\r\n"
                          "drwxr-xr-x 2 u g 4096 Mar  5 14:07 .\r\n"
                          "drwxr-xr-x 9 u g 4096 Mar  5 14:07 ..\r\n"
                          "garbage\r\n"
                          "01-15-21  10:30AM\r\n"
                          "   \r\n"
                          "lrwxrwxrwx 1 u g 9 Mar  5 2021 latest -> v1.2/dist\r\n")
            << QStringList{u"latest | link | 0 | v1.2/dist | rwxrwxrwx | /"_qs} << 1;
        // The payload has three CR LF pairs but four lines: the lone LF cuts "odd" from "name",
        // and "name" by itself has too few fields to be an entry, which leaves three. The CR in
        // "cr\rinside" is not followed by LF and so remains part of the name.
        QTest::newRow("UTF-8 names, a lone LF ends the line, a lone CR stays in it")
            << QByteArray("-rw-r--r-- 1 u g 7 Mar  5 2021 \xc3\xbcml\xc3\xa4ut.txt\r\n"
                          "-rw-r--r-- 1 u g 8 Mar  5 2021 odd\nname\r\n"
                          "-rw-r--r-- 1 u g 9 Mar  5 2021 cr\rinside\r\n")
            << QStringList{u"cr\rinside | file | 9 |  | rw-r--r-- | /"_qs, u"odd | file | 8 |  | rw-r--r-- | /"_qs,
                           u"\u00fcml\u00e4ut.txt | file | 7 |  | rw-r--r-- | /"_qs}
            << 3;
    }
    void listingLines()
    {
        QFETCH(QByteArray, payload);
        QFETCH(QStringList, entries);
        QFETCH(int, responses);

        ScriptedServer server;
        QVERIFY2(server.start(), qPrintable(server.errorString()));
        ScriptLogin(server);
        server.expectPassiveListing(payload);

        Connection c;
        Open(c, server, true);
        QTRY_VERIFY_WITH_TIMEOUT(c.handler->count(FTP_Event::DirectoryListComplete) == 1, 10000);
        QCOMPARE(c.handler->Entries(0), entries);
        QCOMPARE(c.handler->count(FTP_Event::DataTransferResponse), responses);
        // value(0) yields an empty list if no listing was recorded, so the loop then does nothing
        // instead of reading out of range.
        for (const FTP_DirectoryItemPtr& item : c.handler->listings.value(0))
            QVERIFY(!item->Name.isEmpty());
    }

    // A listing line longer than any listing line is left out, as a line that
    // is no entry; the listing goes on, and what the engine held never grew
    // with the line.
    void anOverlongListingLineIsLeftOut_data()
    {
        QTest::addColumn<QByteArray>("tail");
        // This tail first ends the overlong line and then adds a normal one, which shows that
        // parsing picks up again at the next line. The empty tail of the other row leaves the long
        // line to be ended by the close of the data connection.
        QTest::newRow("between entries") << QByteArray("\r\n-rw-r--r-- 1 u g 5 Jan  1 2024 two.txt\r\n");
        QTest::newRow("the last line, without its end") << QByteArray();
    }

    void anOverlongListingLineIsLeftOut()
    {
        QFETCH(QByteArray, tail);
        ScriptedServer server;
        QVERIFY2(server.start(), qPrintable(server.errorString()));
        // Streaming 24 MiB can take long on a slow machine, so the server gets the same two
        // minutes as the wait for the listing's end.
        server.setTransferTimeoutMs(120000);
        ScriptLogin(server);
        server.expectPasv();
        server.expect("TYPE A", "200 Type set to A.\r\n");
        const QByteArray entry = "-rw-r--r-- 1 u g 5 Jan  1 2024 ";
        constexpr qint64 kLine = 24 * 1024 * 1024;
        // The head holds one complete entry and the start of a second, whose name is then made up
        // of "x" bytes. With pieces of 64 KiB, 384 of them make up the 24 MiB, so the test never
        // builds the long line in memory, where it would count towards the heap growth measured
        // below.
        server.expectPassiveSendStream("LIST -al", {.head = entry + "one.txt\r\n" + entry,
                                                    .piece = QByteArray(64 * 1024, 'x'),
                                                    .total = kLine,
                                                    .tail = tail});

        Connection c;
        // Created before the connection is opened, so that what the engine allocates from the
        // login onwards falls within the measurement.
        const twtest::HeapGrowth growth;
        Open(c, server, true);
        QTRY_VERIFY_WITH_TIMEOUT(c.handler->count(FTP_Event::DirectoryListComplete) == 1, 120000);
        // Proves that the entire line was sent and the listing did not end early. The head
        // contributes the entry prefix twice plus 9 bytes for "one.txt" and its CR LF; the stream
        // and the tail make up the rest.
        QCOMPARE(server.streamed(), kLine + 2 * entry.size() + 9 + tail.size());
        QStringList entries{u"one.txt | file | 5 |  | rw-r--r-- | /"_qs};
        if (!tail.isEmpty())
            entries << u"two.txt | file | 5 |  | rw-r--r-- | /"_qs;
        QCOMPARE(c.handler->Entries(0), entries);
        QCOMPARE(c.handler->count(FTP_Event::DataTransferResponse), entries.size());
        // The bound is a third of the line's length, so an engine that gathered the line before
        // judging it would go past it, while ordinary buffers have ample room.
        QVERIFY2(growth.Peak() < 8 * 1024 * 1024, qPrintable(QString::number(growth.Peak())));
    }

    // Active mode announces a port of 1024-1123 on the control connection's
    // local address, and the listing comes over the server's connection.
    void activeListing()
    {
        ScriptedServer server;
        QVERIFY2(server.start(), qPrintable(server.errorString()));
        ScriptLogin(server);
        server.expectPort();
        server.expect("TYPE A", "200 Type set to A.\r\n");
        server.expectActiveSend("LIST -al", "-rw-r--r-- 1 u g 5 Jan  1 2024 a.txt\r\n");

        Connection c;
        Open(c, server, false);
        QTRY_VERIFY_WITH_TIMEOUT(c.handler->count(FTP_Event::DirectoryListComplete) == 1, 10000);
        QVERIFY2(server.waitForScriptDone(), qPrintable(server.describe()));
        // Index 6 is the first command after the login. value() gives an empty array if the
        // command is missing, so the prefix check fails cleanly and the transcript is not read
        // beyond its end.
        const QByteArray port = server.transcript().value(kListingLoginTranscript.size());
        QVERIFY2(port.startsWith("PORT 127,0,0,1,4,"), port.constData());
        // The last two numbers of "PORT" are the high and low byte of the port. A high byte of 4
        // stands for 4 * 256 = 1024, so "4,37" means port 1061, and a low byte of 0 to 99 covers
        // 1024 to 1123.
        const int low = port.mid(int(qstrlen("PORT 127,0,0,1,4,"))).toInt();
        QVERIFY(low >= 0 && low <= 99);
        QCOMPARE(server.portPort(), quint16(1024 + low));
        QCOMPARE(c.handler->Entries(0), (QStringList{u"a.txt | file | 5 |  | rw-r--r-- | /"_qs}));
        QCOMPARE(c.handler->count(FTP_Event::DataTransferError), 0);
    }

    // A port of the range that is taken is passed over for a free one of the
    // same range. Nine in ten ports are held here; the rest stay free.
    void activeModeSkipsTakenPorts()
    {
        QList<QTcpServer*> held;
        QSet<quint16> heldPorts;
        for (quint16 port = 1024; port < 1124; ++port) {
            // Leaves 1033, 1043 and so on up to 1123 free, ten ports spread over the range, so a
            // choice that simply took one port without trying others would most likely hit a held
            // one.
            if (port % 10 == 3)
                continue;
            auto* listener = new QTcpServer(this);
            // A port that some other program already uses cannot be listened on. It is left out of
            // heldPorts, and the engine has to pass over it just the same.
            if (listener->listen(QHostAddress::LocalHost, port)) {
                held << listener;
                heldPorts << port;
            } else {
                delete listener;
            }
        }
        // Frees the ports on every way out, including a failed check, since the listeners' parent
        // is the test object and would keep them taken during the tests that follow. Being
        // declared before the server and the connection, the guard runs after both are destroyed.
        const auto release = qScopeGuard([&] { qDeleteAll(held); });

        ScriptedServer server;
        QVERIFY2(server.start(), qPrintable(server.errorString()));
        ScriptLogin(server);
        server.expectPort();
        server.expect("TYPE A", "200 Type set to A.\r\n");
        server.expectActiveSend("LIST -al", "-rw-r--r-- 1 u g 5 Jan  1 2024 a.txt\r\n");

        Connection c;
        Open(c, server, false);
        QTRY_VERIFY_WITH_TIMEOUT(c.handler->count(FTP_Event::DirectoryListComplete) == 1, 10000);
        const quint16 chosen = server.portPort();
        QVERIFY(chosen >= 1024 && chosen <= 1123);
        QVERIFY(!heldPorts.contains(chosen));
        QCOMPARE(c.handler->Entries(0), (QStringList{u"a.txt | file | 5 |  | rw-r--r-- | /"_qs}));
        QCOMPARE(c.handler->count(FTP_Event::DataTransferError), 0);
    }

    // Only the server may deliver the data of an active transfer: a connection
    // from another address is closed at once, and what it sent is not listed.
    void activeModeAcceptsOnlyTheServer()
    {
        ScriptedServer server;
        QVERIFY2(server.start(), qPrintable(server.errorString()));
        ScriptLogin(server);
        server.expectPort();
        server.expect("TYPE A", "200 Type set to A.\r\n");
        server.expectActiveSend("LIST -al", "-rw-r--r-- 1 u g 5 Jan  1 2024 real.txt\r\n");
        server.setChunkPauseMs(0);

        Connection c;
        // Hold the "TYPE A" back until the intruder has had its go.
        bool intruded = false;
        QTcpSocket intruder;
        // Runs inside the engine's own report that "PORT" was sent, the earliest moment at which
        // the port is known. QVERIFY in here leaves only the lambda, but the failure is still
        // recorded against the test.
        c.handler->onEvent = [&](const twtest::RecordingHandler::Record& r) {
            if (r.event != FTP_Event::CommandSent || !r.args.value(0).startsWith(u"> PORT"_qs) || intruded)
                return;
            // Set before anything that spins the event loop, because further events can reach this
            // lambda while it is still waiting below and must not start a second attempt.
            intruded = true;
            QVERIFY(intruder.bind(QHostAddress(u"127.0.0.2"_qs)));
            const QRegularExpressionMatch port =
                QRegularExpression(u"PORT \\d+,\\d+,\\d+,\\d+,(\\d+),(\\d+)"_qs).match(r.args.value(0));
            QVERIFY(port.hasMatch());
            // Puts the port together from its two bytes, high * 256 + low; "4,10" gives 1034.
            intruder.connectToHost(QHostAddress::LocalHost, quint16(port.captured(1).toInt() * 256 + port.captured(2).toInt()));
            // The system completes the handshake for a listening port by itself, so this succeeds
            // even though the engine has not yet accepted the connection and may still turn it
            // away.
            QVERIFY(intruder.waitForConnected(5000));
            intruder.write("-rw-r--r-- 1 u g 5 Jan  1 2024 forged.txt\r\n");
            intruder.flush();
            // The wait runs the event loop, which lets the engine accept the connection, see its
            // address and close it while the "PORT" event is still being reported.
            QTRY_VERIFY_WITH_TIMEOUT(intruder.state() == QAbstractSocket::UnconnectedState, 5000);
        };
        Open(c, server, false);
        QTRY_VERIFY_WITH_TIMEOUT(c.handler->count(FTP_Event::DirectoryListComplete) == 1, 10000);
        QVERIFY(intruded);
        QCOMPARE(c.handler->Entries(0), (QStringList{u"real.txt | file | 5 |  | rw-r--r-- | /"_qs}));
        // The refusal must not use up the listener: the server's own connection to the same port
        // still has to get through and deliver "real.txt".
        QCOMPARE(server.activePeer().peerAddress, QHostAddress(QHostAddress::LocalHost));
    }

    // A refused change of directory ends with its error: no listing goes out
    // (least of all one without its data connection), no empty folder is
    // reported, and the next change of directory lists as usual.
    void refusedChangeOfDirectoryLeavesTheConnectionReady_data()
    {
        QTest::addColumn<bool>("passive");
        QTest::newRow("passive") << true;
        QTest::newRow("active") << false;
    }

    void refusedChangeOfDirectoryLeavesTheConnectionReady()
    {
        QFETCH(bool, passive);
        ScriptedServer server;
        QVERIFY2(server.start(), qPrintable(server.errorString()));
        server.setChunkPauseMs(0);
        ScriptLogin(server);
        // Queues one listing in the mode of the current row, so that the steps below read the same
        // for passive and active transfers.
        const auto expectListing = [&](const QByteArray& lines) {
            if (passive) {
                server.expectPassiveListing(lines);
            } else {
                server.expectPort();
                server.expect("TYPE A", "200 Type set to A.\r\n");
                server.expectActiveSend("LIST -al", lines);
            }
        };
        expectListing(QByteArray());
        Connection c;
        Open(c, server, passive);
        QTRY_VERIFY_WITH_TIMEOUT(c.handler->count(FTP_Event::DirectoryListComplete) == 1, 10000);
        QVERIFY2(server.waitForScriptDone(), qPrintable(server.describe()));
        // Both are emptied so that the waits below count from zero and Entries(0) means the
        // listing of "/there", not the one that followed the login.
        c.handler->clear();
        c.handler->listings.clear();
        const qsizetype before = server.transcript().size();

        // Only the refusal is scripted, with no "PWD" and no listing after it. Anything the engine
        // sent in addition would appear in the transcript or among the unscripted commands checked
        // at the end.
        server.expect("CWD /missing", "550 No such directory.\r\n");
        c.socket->ChangeDirectory(u"/missing"_qs);
        QTRY_VERIFY_WITH_TIMEOUT(c.handler->count(FTP_Event::CommandError) == 1, 10000);
        server.expect("CWD /there", "250 Okay.\r\n");
        server.expect("PWD", "257 \"/there\" is the current directory\r\n");
        expectListing("-rw-r--r-- 1 u g 5 Jan  1 2024 here.txt\r\n");
        c.socket->ChangeDirectory(u"/there"_qs);
        QTRY_VERIFY_WITH_TIMEOUT(c.handler->count(FTP_Event::DirectoryListComplete) == 1, 10000);
        QVERIFY2(server.waitForScriptDone(), qPrintable(server.describe()));

        QCOMPARE(c.handler->lines({FTP_Event::CommandError, FTP_Event::DirectoryListInitiated,
                                   FTP_Event::DirectoryListComplete}),
                 (QStringList{u"CommandError: 550 | No such directory."_qs, u"DirectoryListInitiated"_qs,
                              u"DirectoryListComplete"_qs}));
        QCOMPARE(c.handler->Entries(0), (QStringList{u"here.txt | file | 5 |  | rw-r--r-- | /there"_qs}));
        QList<QByteArray> commands = server.transcript().mid(before);
        // The port after "PORT" differs from run to run, so those lines are cut down to the bare
        // command before the comparison.
        for (QByteArray& line : commands) {
            if (line.startsWith("PORT "))
                line = "PORT";
        }
        QCOMPARE(commands, (QList<QByteArray>{"CWD /missing", "CWD /there", "PWD", passive ? "PASV" : "PORT",
                                              "TYPE A", "LIST -al"}));
        QCOMPARE(server.unscripted(), QList<QByteArray>());
    }

    // A stray reply that comes in one read with the listing's "226" takes
    // nothing from it: the listing ends whole and the connection goes on.
    void aStrayReplyAfterTheListingsEndLeavesItWhole()
    {
        ScriptedServer server;
        QVERIFY2(server.start(), qPrintable(server.errorString()));
        server.setChunkPauseMs(0);
        ScriptLogin(server);
        server.expectPasv();
        server.expect("TYPE A", "200 Type set to A.\r\n");
        // The last argument carries two replies in one string. The "200" answers no command, as
        // nothing has been sent since "LIST -al".
        server.expectPassiveSend("LIST -al", "-rw-r--r-- 1 u g 5 Jan  1 2024 one.txt\r\n",
                                 "150 Opening data connection.\r\n", "226 Transfer complete.\r\n200 Stray.\r\n");
        Connection c;
        Open(c, server, true);
        QTRY_VERIFY_WITH_TIMEOUT(c.handler->count(FTP_Event::DirectoryListComplete) == 1, 10000);
        QCOMPARE(c.handler->Entries(0), (QStringList{u"one.txt | file | 5 |  | rw-r--r-- | /"_qs}));
        c.handler->clear();
        c.handler->listings.clear();

        // A second change of directory is the probe for the state the stray reply left behind:
        // were the "200" kept and taken as the answer to "CWD", each later reply would be matched
        // one command too early.
        server.expect("CWD /there", "250 Okay.\r\n");
        server.expect("PWD", "257 \"/there\" is the current directory\r\n");
        server.expectPassiveListing("-rw-r--r-- 1 u g 5 Jan  1 2024 two.txt\r\n");
        c.socket->ChangeDirectory(u"/there"_qs);
        QTRY_VERIFY_WITH_TIMEOUT(c.handler->count(FTP_Event::DirectoryListComplete) == 1, 10000);
        QVERIFY2(server.waitForScriptDone(), qPrintable(server.describe()));
        QCOMPARE(c.handler->Entries(0), (QStringList{u"two.txt | file | 5 |  | rw-r--r-- | /there"_qs}));
        QCOMPARE(c.handler->count(FTP_Event::CommandError), 0);
        QCOMPARE(server.unscripted(), QList<QByteArray>());
    }

    // Each read's whole lines are parsed as they come, whatever the read ends
    // with: the entries arrive while the listing is still being sent.
    void listingIsParsedAsItArrives()
    {
        ScriptedServer server;
        QVERIFY2(server.start(), qPrintable(server.errorString()));
        server.setChunkPauseMs(0);
        ScriptLogin(server);
        // A plain listener of the test's own stands in for the server's transfer, so the test
        // decides when each piece goes out. The script accordingly answers "LIST" with the "150"
        // alone, and the "226" is sent by hand further down.
        QTcpServer data;
        QVERIFY(data.listen(QHostAddress::LocalHost));
        server.expect("PASV", ScriptedServer::pasvReply("127,0,0,1", data.serverPort()));
        server.expect("TYPE A", "200 Type set to A.\r\n");
        server.expect("LIST -al", "150 Here it comes.\r\n");

        QByteArray listing;
        for (int i = 0; i < 20000; ++i)
            listing += "-rw-r--r-- 1 u g 5 Jan  1 2024 file" + QByteArray::number(i) + ".txt\r\n";
        Connection c;
        Open(c, server, true);
        QTRY_VERIFY_WITH_TIMEOUT(data.hasPendingConnections(), 10000);
        QTcpSocket* const socket = data.nextPendingConnection();
        QVERIFY(socket);
        QVERIFY2(server.waitForScriptDone(), qPrintable(server.describe()));
        // Ten reads, each of them ending inside a line.
        constexpr int kReads = 10;
        // The listing has 908,890 bytes, so a step is 90,889 + 7 = 90,896. The extra 7 bytes shift
        // the cuts away from an even division, and the check in the loop confirms that no piece
        // ends at a line end.
        const qsizetype step = listing.size() / kReads + 7;
        for (qsizetype at = 0; at + step < listing.size(); at += step) {
            QVERIFY(!listing.mid(at, step).endsWith("\r\n"));
            socket->write(listing.mid(at, step));
            QVERIFY(socket->waitForBytesWritten(5000));
            // Lets the event loop run between the pieces, so that the engine can read each one
            // separately and does not find them all joined together.
            QTest::qWait(20);
        }
        // The nine steps sent so far come to 818,064 bytes and hold 18,025 whole lines, so more
        // than 15,000 entries can be there before the rest is sent. An engine that waited for the
        // end of the data would still be at 0.
        QTRY_VERIFY_WITH_TIMEOUT(c.handler->count(FTP_Event::DirectoryListItem) > 15000, 10000);
        QCOMPARE(c.handler->count(FTP_Event::DirectoryListComplete), 0);
        // Sends what the loop left over, from byte 9 * 90,896 onwards, beginning with the rest of
        // the line that was cut. disconnectFromHost writes out pending data before it closes, so
        // no separate wait is needed.
        socket->write(listing.mid(listing.size() / step * step));
        socket->disconnectFromHost();
        server.sendRaw("226 Done.\r\n");
        QTRY_VERIFY_WITH_TIMEOUT(c.handler->count(FTP_Event::DirectoryListComplete) == 1, 10000);
        QCOMPARE(c.handler->count(FTP_Event::DirectoryListItem), 20000);
    }

    // The "226" overtakes half of a listing of 20,000 entries. The listing
    // ends when its data connection does, however late: every entry, then
    // its one end; or, when the connection falls silent, a failure once the
    // watchdog's limit of silence is counted (its ticks hurried here), and
    // the listing is never reported complete.
    void listingEndsWithItsDataConnection_data()
    {
        QTest::addColumn<twtest::LateData>("late");
        QTest::newRow("closed 4 s after the 226") << twtest::LateData::ClosedLater;
        QTest::newRow("silent and never closed") << twtest::LateData::Silent;
    }
    void listingEndsWithItsDataConnection()
    {
        QFETCH(twtest::LateData, late);
        ScriptedServer server;
        QVERIFY2(server.start(), qPrintable(server.errorString()));
        server.setChunkPauseMs(0);
        ScriptLogin(server);
        twtest::HeldDataConnection data;
        QVERIFY(data.Listen());
        server.expect("PASV", data.PasvReply());
        server.expect("TYPE A", "200 Type set to A.\r\n");
        server.expect("LIST -al", "150 Here it comes.\r\n");
        constexpr int kEntries = 20000;
        QByteArray listing;
        for (int i = 0; i < kEntries; ++i)
            listing += "-rw-r--r-- 1 u g 5 Jan  1 2024 file" + QByteArray::number(i) + ".txt\r\n";
        // Cuts inside a line: byte 454,450 falls right after "file10120", so 10,120 whole lines go
        // out before the "226" and one is left unfinished.
        const qsizetype half = listing.size() / 2 + 5;

        Connection c;
        Open(c, server, true);
        std::unique_ptr<twtest::CloseWatchdogTicks> ticks;
        // Needs the socket, so it is made after Open; being declared after the connection, it is
        // also destroyed before the socket it was given.
        if (late == twtest::LateData::Silent)
            ticks = std::make_unique<twtest::CloseWatchdogTicks>(c.socket.data(), 5);
        // Stays at -1 unless a failure arrives while the watchdog exists, and -1 fails the
        // comparison with the limit at the end.
        qint64 countedAtFailure = -1;
        // The counted time is read at the moment of the failure, as the watchdog may be gone or
        // counting anew by the time the test gets to look.
        c.handler->onEvent = [&](const twtest::RecordingHandler::Record& r) {
            if (r.event == FTP_Event::CommandError && c.socket->DataSocketCloseWatchDog)
                countedAtFailure = c.socket->DataSocketCloseWatchDog->TotalTime();
        };
        QVERIFY2(data.WaitForClient(10000), qPrintable(server.describe()));
        QVERIFY2(server.waitForScriptDone(), qPrintable(server.describe()));
        QVERIFY(data.Send(listing.left(half)));
        server.sendRaw("226 Transfer complete.\r\n");
        if (late == twtest::LateData::ClosedLater) {
            // Four seconds of silence after the "226" must neither complete the listing nor break
            // it off. The second half is sent only after that has been checked.
            QTest::qWait(4000);
            QCOMPARE(c.handler->count(FTP_Event::DirectoryListComplete), 0);
            QVERIFY(data.Send(listing.mid(half)));
            data.Close();
        }
        // Waits for either way of ending, so a wrong outcome is reported by the comparisons below
        // instead of using up the full 20 seconds.
        const auto ended = [&] {
            return c.handler->count(FTP_Event::DirectoryListComplete) + c.handler->count(FTP_Event::CommandError) > 0;
        };
        QVERIFY2(QTest::qWaitFor(ended, 20000), qPrintable(server.describe()));
        // The callback refers to a local variable that is destroyed before the connection, and a
        // later error would overwrite the time already taken.
        c.handler->onEvent = nullptr;
        // Whatever the listing had still to tell has come once "NOOP" is answered.
        server.expect("NOOP", "200 Sync\r\n");
        c.socket->SendCommand(u"NOOP"_qs);
        // The text "Sync" tells this answer from that of the login's "NOOP", which was "NOOP ok.".
        QTRY_VERIFY_WITH_TIMEOUT(c.handler->lastArgs(FTP_Event::CommandResponse) == u"Sync"_qs, 10000);

        const QList<FTP_Event> ends = {FTP_Event::DirectoryListComplete, FTP_Event::CommandError,
                                       FTP_Event::DataTransferError};
        if (late == twtest::LateData::ClosedLater) {
            QCOMPARE(c.handler->count(FTP_Event::DirectoryListItem), kEntries);
            QCOMPARE(c.handler->lines(ends), QStringList{u"DirectoryListComplete"_qs});
        } else {
            // Less than the full number must have been reported, because the second half was never
            // sent in this row; the one end allowed is the error 426.
            QCOMPARE_LT(c.handler->count(FTP_Event::DirectoryListItem), kEntries);
            QCOMPARE(c.handler->lines(ends).size(), 1);
            QVERIFY2(c.handler->lines(ends).constFirst().startsWith(u"CommandError: 426 | "_qs),
                     qPrintable(c.handler->lines(ends).join(u'\n')));
            QVERIFY2(countedAtFailure >= FTP_DataSocketCloseWatchDog::kSilentLimitMs,
                     qPrintable(QString::number(countedAtFailure)));
        }
    }

    // A handler may close and destroy the connection while the entries of a
    // listing are being reported.
    void handlerDestroysTheConnectionMidListing()
    {
        ScriptedServer server;
        QVERIFY2(server.start(), qPrintable(server.errorString()));
        ScriptLogin(server);
        server.expectPassiveListing("-rw-r--r-- 1 u g 5 Jan  1 2024 a.txt\r\n"
                                             "-rw-r--r-- 1 u g 5 Jan  1 2024 b.txt\r\n");

        Connection c;
        // Set before Open, so that it sees the very first entry. The socket is thus deleted from
        // inside its own report, with the second line of the same listing still to come.
        c.handler->onEvent = [&](const twtest::RecordingHandler::Record& r) {
            if (r.event == FTP_Event::DirectoryListItem)
                c.socket.reset();
        };
        Open(c, server, true);
        QTRY_VERIFY_WITH_TIMEOUT(c.socket.isNull(), 10000);
        QVERIFY(server.waitForClientGone(10000));
        // One entry and no more: once the socket is destroyed, "b.txt" must not be reported, even
        // if both lines came in a single read.
        QCOMPARE(c.handler->count(FTP_Event::DirectoryListItem), 1);
    }

    // A line ends at LF, with or without a CR before it, and the last line of
    // a listing that ends whole is a line without a line end too: the same
    // listing gives the same entries whichever way its lines end.
    void lineEndsGiveTheSameEntries_data()
    {
        QTest::addColumn<QByteArray>("lineEnd");
        QTest::addColumn<bool>("lastEnded");
        QTest::newRow("CR LF") << QByteArray("\r\n") << true;
        QTest::newRow("LF") << QByteArray("\n") << true;
        QTest::newRow("CR LF, the last line without") << QByteArray("\r\n") << false;
        QTest::newRow("LF, the last line without") << QByteArray("\n") << false;
    }
    void lineEndsGiveTheSameEntries()
    {
        QFETCH(QByteArray, lineEnd);
        QFETCH(bool, lastEnded);
        constexpr int kEntries = 3000;
        QByteArray payload;
        QStringList expected;
        for (int i = 0; i < kEntries; ++i) {
            // Padding to four digits makes the order of names match the order of numbers, and the
            // size equals the index, so a mix-up between lines shows. For i = 7 the entry is
            // "file-0007.txt" of size 7.
            const QByteArray name = "file-" + QByteArray::number(i).rightJustified(4, '0') + ".txt";
            payload += "-rw-r--r-- 1 u g " + QByteArray::number(i) + " Jan  1 2024 " + name;
            // With lastEnded false only the final line, number 2999, goes without its line end and
            // is ended by the close of the data connection.
            if (lastEnded || i + 1 < kEntries)
                payload += lineEnd;
            expected << QString::fromLatin1(name) + u" | file | "_qs + QString::number(i) + u" |  | rw-r--r-- | /"_qs;
        }
        expected.sort();
        ScriptedServer server;
        QVERIFY2(server.start(), qPrintable(server.errorString()));
        ScriptLogin(server);
        server.expectPassiveListing(payload);

        Connection c;
        Open(c, server, true);
        QTRY_VERIFY_WITH_TIMEOUT(c.handler->count(FTP_Event::DirectoryListComplete) == 1, 10000);
        QStringList entries = c.handler->Entries(0);
        // Both lists are sorted the same way, so the comparison depends on the entries alone and
        // not on the order in which the handler returns them.
        entries.sort();
        QCOMPARE(entries.size(), kEntries);
        QCOMPARE(entries, expected);
        QCOMPARE(c.handler->count(FTP_Event::DataTransferResponse), kEntries);
    }
};

// The listings and waits need an event loop but no windows. The .moc file is included below
// because the class with Q_OBJECT is defined in a source file and its generated code must be
// compiled where the class is visible.
TW_TEST_GUILESS_MAIN(TestFtpListingScripted)
#include "tst_ftp_listing_scripted.moc"
