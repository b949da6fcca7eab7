#include "engine/ftp_command_socket.h"
#include "activity_limit.h"
#include "engine_accounts.h"
#include "recording_handler.h"
#include "scripted_session.h"
#include "support/heap_in_use.h"
#include "support/scripted_server.h"

#include <QtTest>

#include "support/test_main.h"

using twtest::RecordingHandler;
using twtest::ScriptedServer;

// How the control connection frames what the server sends: a line is logged
// and handled once its line end is in, the lines a read completes at once; a
// piece without a line end waits, unlogged, for the rest. Every reply of a
// read is handled in turn, as if it had come alone.
// The server's answer to "USER" arrives in the chunks of each row; the login
// goes on when a "331" is handled.
class TestFtpControlFraming : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The expected events start at the first chunk and end with "PASS": the script does not answer
    // that command, so nothing follows it.
    void framing_data()
    {
        QTest::addColumn<QList<QByteArray>>("chunks");
        QTest::addColumn<QStringList>("events");

        // The backslash and the r are two printed characters here: the rows show CR LF as \r and a
        // lone LF as \n, so the log tells them apart. The row of asterisks is longer than the six
        // letters of "secret", so the log does not give away the length.
        const QString pass = u"CommandSent: > PASS ***********\\r | LOGIN-2"_qs;
        QTest::newRow("one read") << QList<QByteArray>{"331 Password required\r\n"}
                                  << QStringList{u"ServerResponse: 331 Password required\\r | LOGIN-1"_qs,
                                         u"CommandResponse: Password required"_qs, pass};
        // The first piece has no line end, so it must raise no event. The result is the same if
        // both pieces happen to arrive in one read.
        QTest::newRow("split read") << QList<QByteArray>{"331 Pass", "word required\r\n"}
                                    << QStringList{u"ServerResponse: 331 Password required\\r | LOGIN-1"_qs,
                                           u"CommandResponse: Password required"_qs, pass};
        // The CR alone must not complete the line, or a response would be logged before the LF is
        // in and the LF would be left over as a line of its own.
        QTest::newRow("split inside the line end")
            << QList<QByteArray>{"331 Password required\r", "\n"}
            << QStringList{u"ServerResponse: 331 Password required\\r | LOGIN-1"_qs,
                   u"CommandResponse: Password required"_qs, pass};
        // The log gets one entry for the read, but each reply gets its own CommandResponse. The
        // repeated "220" raises ServiceReady and yet must not send "USER" again, which the
        // transcript check would show.
        QTest::newRow("several replies in one read, each in turn")
            << QList<QByteArray>{"220 Again\r\n331 Password required\r\n"}
            << QStringList{u"ServerResponse: 220 Again\\r331 Password required\\r | LOGIN-1"_qs,
                   u"CommandResponse: Again"_qs, u"ServiceReady"_qs, u"CommandResponse: Password required"_qs, pass};
        // A hyphen in 4th place makes a line that reports an empty text and answers nothing;
        // "PASS" waits for the line with a blank after its code.
        QTest::newRow("multi-line reply in one read")
            << QList<QByteArray>{"331-Hello\r\n331 Password required\r\n"}
            << QStringList{u"ServerResponse: 331-Hello\\r331 Password required\\r | LOGIN-1"_qs,
                   u"CommandResponse: "_qs, u"CommandResponse: Password required"_qs, pass};
        // The stray reply shows in the log because it came in the same read. Handling it would add
        // a CommandResponse with "Stray", as if "PASS" had been answered already.
        QTest::newRow("the reply after the one that was answered is left")
            << QList<QByteArray>{"331 Password required\r\n331 Stray\r\n"}
            << QStringList{u"ServerResponse: 331 Password required\\r331 Stray\\r | LOGIN-1"_qs,
                   u"CommandResponse: Password required"_qs, pass};
        QTest::newRow("multi-line reply line by line")
            << QList<QByteArray>{"331-Hello\r\n", " more\r\n", "331 Password required\r\n"}
            << QStringList{u"ServerResponse: 331-Hello\\r | LOGIN-1"_qs, u"CommandResponse: "_qs,
                   u"ServerResponse:  more\\r | LOGIN-1"_qs, u"CommandResponse: "_qs,
                   u"ServerResponse: 331 Password required\\r | LOGIN-1"_qs, u"CommandResponse: Password required"_qs,
                   pass};
        // The digits are those of the awaited reply, but no blank follows them, so the login stays
        // at LOGIN-1 until the second chunk.
        QTest::newRow("bare code has no code")
            << QList<QByteArray>{"331\r\n", "331 Password required\r\n"}
            << QStringList{u"ServerResponse: 331\\r | LOGIN-1"_qs, u"CommandResponse: "_qs,
                   u"ServerResponse: 331 Password required\\r | LOGIN-1"_qs, u"CommandResponse: Password required"_qs,
                   pass};
        QTest::newRow("LF-only line") << QList<QByteArray>{"331 Password required\n"}
                                      << QStringList{u"ServerResponse: 331 Password required\\n | LOGIN-1"_qs,
                                             u"CommandResponse: Password required"_qs, pass};
        QTest::newRow("LF-only lines of a multi-line reply")
            << QList<QByteArray>{"331-Hello\n331 Password required\n"}
            << QStringList{u"ServerResponse: 331-Hello\\n331 Password required\\n | LOGIN-1"_qs,
                   u"CommandResponse: "_qs, u"CommandResponse: Password required"_qs, pass};
        // The reported text starts after the blank in 4th place: "Hi, there" gives "there".
        // Without a code it moves nothing on, so the next line is still logged at LOGIN-1.
        QTest::newRow("blank in 4th place without a code")
            << QList<QByteArray>{"Hi, there\r\n", "331 ok\r\n"}
            << QStringList{u"ServerResponse: Hi, there\\r | LOGIN-1"_qs, u"CommandResponse: there"_qs,
                   u"ServerResponse: 331 ok\\r | LOGIN-1"_qs, u"CommandResponse: ok"_qs, pass};
        // The text is reported, but "PASS" must not follow: a positive code alone is not enough to
        // go on.
        QTest::newRow("positive code without a reaction")
            << QList<QByteArray>{"202 Not needed\r\n", "331 ok\r\n"}
            << QStringList{u"ServerResponse: 202 Not needed\\r | LOGIN-1"_qs, u"CommandResponse: Not needed"_qs,
                   u"ServerResponse: 331 ok\\r | LOGIN-1"_qs, u"CommandResponse: ok"_qs, pass};
        QTest::newRow("positive code of another stage")
            << QList<QByteArray>{"215 UNIX\r\n", "331 ok\r\n"}
            << QStringList{u"ServerResponse: 215 UNIX\\r | LOGIN-1"_qs, u"CommandResponse: UNIX"_qs,
                   u"ServerResponse: 331 ok\\r | LOGIN-1"_qs, u"CommandResponse: ok"_qs, pass};
        // Refusals (400 to 599) are the login's errors; codes beyond every reply class mean nothing.
        QTest::newRow("code beyond the reply classes")
            << QList<QByteArray>{"605 Odd\r\n", "722 Odder\r\n", "331 ok\r\n"}
            << QStringList{u"ServerResponse: 605 Odd\\r | LOGIN-1"_qs, u"ServerResponse: 722 Odder\\r | LOGIN-1"_qs,
                   u"ServerResponse: 331 ok\\r | LOGIN-1"_qs, u"CommandResponse: ok"_qs, pass};
    }

    // Brings the login to the unanswered "USER", feeds it the row's chunks and compares all that
    // was recorded since.
    void framing()
    {
        QFETCH(QList<QByteArray>, chunks);
        QFETCH(QStringList, events);

        ScriptedServer server;
        QVERIFY2(server.start(), qPrintable(server.errorString()));
        server.setGreeting("220 Scripted\r\n");
        // An empty reply list makes the script take the command without answering, so the row's
        // chunks are the only answer to "USER".
        server.expect("USER", QList<QByteArray>{});
        server.expect("PASS", QList<QByteArray>{});

        const auto handler = QSharedPointer<RecordingHandler>::create();
        FTP_CommandSocket connection(
            handler, twtest::MakeAccount(u"127.0.0.1"_qs, server.port(), u"joe"_qs, u"secret"_qs, 0), -1);
        connection.Connect();
        QVERIFY2(server.waitForTranscript(1), qPrintable(server.describe()));
        // Drops the events of the connect, the greeting and "USER", which the rows do not list.
        handler->clear();

        // One chunk at a time; one that ends a line is told before the next goes.
        for (const QByteArray& chunk : chunks) {
            // Counted before the send, so that a response told at once is not missed.
            const int reads = handler->count(FTP_Event::ServerResponse);
            server.sendRaw(chunk);
            // Waiting keeps two whole lines from merging into one read, which would log one
            // ServerResponse instead of two. A chunk without a line end raises none, so waiting
            // for it would time out.
            if (chunk.endsWith('\n'))
                QTRY_COMPARE(handler->count(FTP_Event::ServerResponse), reads + 1);
        }
        // The script is done once "PASS" has come, which needs the "331" to have been handled.
        QVERIFY2(server.waitForScriptDone(), qPrintable(server.describe()));
        QCOMPARE(server.transcript(), (QList<QByteArray>{"USER joe", "PASS secret"}));
        QCOMPARE(handler->lines(), events);
    }

    // A server that sends more than any reply holds, without end: the
    // connection ends with the error once a bound is passed, and what the
    // engine held never grew with what was sent.
    void overrunsEndTheConnection_data()
    {
        QTest::addColumn<bool>("greeted");
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<QByteArray>("piece");
        QTest::addColumn<QString>("error");

        // Exactly 64 KiB, so with the four bytes of the head the very first piece takes the line
        // to 65,540 bytes, past the bound.
        const QByteArray text(64 * 1024, 'x');
        const QString line = u"The server sent a reply line longer than 64 KiB."_qs;
        const QString reply = u"The server sent a reply longer than 1 MiB."_qs;
        QTest::newRow("a greeting without a line end") << false << QByteArray("220 ") << text << line;
        QTest::newRow("a reply without a line end") << true << QByteArray("331 ") << text << line;
        // The line end does come, but after 4 + 131,072 bytes: a line that is finished in the end
        // must fail like one that never is.
        QTest::newRow("a line end only after the bound")
            << true << QByteArray("331 ") << QByteArray(text + text + "\r\n") << line;
        // Each line has 22 bytes, far below the line bound, so only the reply bound can end this.
        // A piece is 44,000 bytes, so 1 MiB is passed within the 24th.
        QTest::newRow("continuation lines without end")
            << true << QByteArray("331-Hello\r\n") << QByteArray("331-more of the same\r\n").repeated(2000) << reply;
    }

    void overrunsEndTheConnection()
    {
        QFETCH(bool, greeted);
        QFETCH(QByteArray, head);
        QFETCH(QByteArray, piece);
        QFETCH(QString, error);
        // Twice the heap allowed below, so an engine that kept all it was sent would be caught.
        constexpr qint64 kSent = 32 * 1024 * 1024;

        ScriptedServer server;
        QVERIFY2(server.start(), qPrintable(server.errorString()));
        // Without a greeting set, the stream itself is the greeting, and its line must obey the
        // same bound.
        if (greeted)
            server.setGreeting("220 Scripted\r\n");
        server.expect("USER", QList<QByteArray>{});
        const auto handler = QSharedPointer<RecordingHandler>::create();
        FTP_CommandSocket connection(
            handler, twtest::MakeAccount(u"127.0.0.1"_qs, server.port(), u"joe"_qs, u"secret"_qs, 0), -1);
        connection.Connect();
        // In the ungreeted row no "USER" ever comes, so the connected client is all there is to
        // wait for.
        if (greeted)
            QVERIFY2(server.waitForTranscript(1), qPrintable(server.describe()));
        else
            QVERIFY(server.waitForClient());

        // Made after the connection is up and before the stream starts, so that the set-up is not
        // counted as growth.
        const twtest::HeapGrowth growth;
        server.streamRaw({.head = head, .piece = piece, .total = kSent});
        QTRY_VERIFY_WITH_TIMEOUT(!connection.IsConnected(), 60000);
        QCOMPARE(connection.GetSocketErrorText(), error);
        // The error is logged as the last response, with -1 in place of a reply code. The stage is
        // LOGIN-0 while the greeting is awaited and LOGIN-1 after "USER".
        QCOMPARE(handler->lines({FTP_Event::ServerResponse}).last(),
                 u"ServerResponse: -1 "_qs + error + (greeted ? u" | LOGIN-1"_qs : u" | LOGIN-0"_qs));
        // The connection is lost, the server having spoken, greeted or not.
        QCOMPARE(handler->count(FTP_Event::ServiceDisconnected), 1);
        QCOMPARE(handler->count(FTP_Event::SocketError), 0);
        // The connection must end while the server still has bytes to send, not because the stream
        // ran out.
        QVERIFY2(server.streamed() < kSent, qPrintable(QString::number(server.streamed())));
        QVERIFY2(growth.Peak() < 16 * 1024 * 1024, qPrintable(QString::number(growth.Peak())));
    }

    // A reply whose lines keep coming holds a run as silence does: once the
    // activity limit (shortened here) has passed from its first byte, the
    // run fails as stalled, however often a line came meanwhile.
    void aReplyThatGoesOnStallsTheRun()
    {
        twtest::Session s;
        QVERIFY(s.started);
        QVERIFY2(s.LogIn(), qPrintable(s.server.describe()));
        // Counted after the login, so the wait for "CWD" does not depend on how many commands a
        // login takes.
        const qsizetype commands = s.server.transcript().size();
        // Shortened only after the login, which runs under the usual limit. The 2000 ms are the "2
        // seconds" of the expected error.
        const twtest::ActivityLimit limit(2000);
        s.server.expect("CWD", QList<QByteArray>{});
        s.server.expect("NOOP", "200 NOOP ok\r\n");
        s.connection->ChangeDirectory(u"/docs"_qs);
        QVERIFY2(s.server.waitForTranscript(int(commands) + 1), qPrintable(s.server.describe()));
        // Each piece is one 20-byte line, so 1000 lines at 100 ms apart last about 100 s. That
        // outlives both the limit and the 30 s wait below, while 20,000 bytes stay far below the 1
        // MiB bound: only the time can end the run.
        s.server.streamRaw({.head = "250-Changing\r\n", .piece = "250-still changing\r\n", .total = 1000 * 20,
                            .pauseMs = 100});
        QTRY_COMPARE_WITH_TIMEOUT(s.handler->count(FTP_Event::CommandError), 1, 30000);
        // The server sends only "250-" lines here, so the 426 is the engine's own code.
        QCOMPARE(s.handler->lastArgs(FTP_Event::CommandError),
                 u"426 | Transfer stopped: the server's reply did not end within 2 seconds."_qs);
    }
};

TW_TEST_GUILESS_MAIN(TestFtpControlFraming)
#include "tst_ftp_control_framing.moc"
