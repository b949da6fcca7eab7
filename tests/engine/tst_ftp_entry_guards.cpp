/*
 * Runs a connection against a scripted server with a listener that throws once, then checks the
 * log and whether the connection survived. Each data row picks the event that throws, the kind of
 * exception and the first log line expected. Listing rows throw while the connection is logging in
 * and listing; progress rows let the listing pass and throw during a download, for which the
 * script is extended. An exception of the five kinds must leave a working connection, and another
 * one must end it with a single disconnect event.
 */
#include "framework/core/exceptions.h"
#include "scripted_session.h"
#include "transfer_support.h"

#include <QtTest>

#include <stdexcept>

#include "support/test_main.h"

using twtest::ScriptedServer;

namespace {

// Upper limit in milliseconds for each wait on the engine; a wait returns as soon as its condition
// holds, so a passing run does not spend this time.
constexpr int kGuardWaitMs = 15000;

enum class Thrown { FiveKinds, Other };

// What a listener throws: one of the five kinds the reporting convention
// logs, or anything else.
[[noreturn]] void Throw(Thrown thrown)
{
    // One of the five kinds stands for them all. Its log line carries the exception's name, "Nil
    // Object Exception", and not the text given here, while the runtime error is logged with its
    // own message.
    if (thrown == Thrown::FiveKinds)
        throw tw::NilObjectException(QStringLiteral("listener"));
    throw std::runtime_error("listener failed");
}

} // namespace

// The engine's entry points from the event loop under a plain
// QCoreApplication: a listener that throws from an event is logged, and
// anything but the five kinds ends the connection cleanly; the process goes on.
class TestFtpEntryGuards : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The log line tells where the exception was caught: the line handler for a listed item, the
    // socket's read event for transfer progress.
    void listenerThrows_data()
    {
        QTest::addColumn<FTP_Event>("event");
        QTest::addColumn<Thrown>("thrown");
        QTest::addColumn<QString>("logged");
        QTest::newRow("DirectoryListItem, five kinds")
            << FTP_Event::DirectoryListItem << Thrown::FiveKinds
            << u"[FTP_DataSocketProcess] Run (line) Nil Object Exception"_qs;
        QTest::newRow("DirectoryListItem, other")
            << FTP_Event::DirectoryListItem << Thrown::Other << u"[FTP_DataSocketProcess] Run (line) listener failed"_qs;
        QTest::newRow("DataTransferProgress, five kinds")
            << FTP_Event::DataTransferProgress << Thrown::FiveKinds
            << u"[FTP_DataSocket] Socket_ReadyRead (event) Nil Object Exception"_qs;
        QTest::newRow("DataTransferProgress, other")
            << FTP_Event::DataTransferProgress << Thrown::Other
            << u"[FTP_DataSocket] Socket_ReadyRead (event) listener failed"_qs;
    }

    void listenerThrows()
    {
        QFETCH(FTP_Event, event);
        QFETCH(Thrown, thrown);
        QFETCH(QString, logged);
        twtest::TransferHost host;
        twtest::Session s;
        QVERIFY(s.started);
        twtest::ExpectLogin(s.server);
        s.server.expect("PWD", twtest::PathReply("/"));
        s.server.expectPassiveListing("-rw-r--r-- 1 u g 5 Jan  1 2024 a.bin\r\n"
                                               "-rw-r--r-- 1 u g 5 Jan  1 2024 b.bin\r\n");
        bool once = true;
        s.handler->onEvent = [&](const twtest::RecordingHandler::Record& r) {
            // The flag is cleared before the throw, and only when the event matches, so the first
            // match throws and later ones pass. Without it the listing's second item, b.bin, could
            // throw again and add to the log.
            if (r.event == event && std::exchange(once, false))
                Throw(thrown);
        };
        s.connection->Connect();
        // Either outcome ends the wait: a connection that survives completes the listing, and one
        // that is ended reports the disconnect instead. Waiting for one of them alone would time
        // out in half of the listing rows.
        QVERIFY2(QTest::qWaitFor([&] { return s.handler->count(FTP_Event::DirectoryListComplete) == 1
                                              || s.handler->count(FTP_Event::ServiceDisconnected) == 1; },
                                 kGuardWaitMs),
                 qPrintable(s.server.describe()));
        QVERIFY2(s.server.waitForScriptDone(), qPrintable(s.server.describe()));
        QTemporaryDir dir;
        if (event == FTP_Event::DataTransferProgress) {
            // Both scripted files were reported, so the listing ran undisturbed and the throw is
            // still to come.
            QCOMPARE(s.handler->count(FTP_Event::DirectoryListItem), 2);
            s.server.expect("TYPE I", "200 Type set to I.\r\n");
            s.server.expect("SIZE big.bin", "213 1000000\r\n");
            s.server.expectPasv();
            // The size is the same in the SIZE reply, the data sent and the entry passed to
            // Download: 1000000 bytes.
            s.server.expectPassiveSend("RETR big.bin", twtest::RandomBytes(1000000, 4));
            s.connection->Download(twtest::Entry(u"big.bin"_qs, false, 1000000), tw::FolderItem(dir.path()),
                                   QString(), QString(), QString());
            QVERIFY2(QTest::qWaitFor([&] { return s.handler->count(FTP_Event::DownloadProcessComplete) == 1
                                                  || s.handler->count(FTP_Event::ServiceDisconnected) == 1; },
                                     kGuardWaitMs),
                     qPrintable(s.server.describe()));
        }
        // The listener refers to locals such as the flag, which is destroyed before the session
        // because it was declared later. Removing the listener keeps events raised during teardown
        // from reaching it.
        s.handler->onEvent = nullptr;

        QVERIFY2(!host.logged.isEmpty(), "nothing logged");
        QCOMPARE(host.logged.constFirst(), logged);
        if (thrown == Thrown::FiveKinds) {
            // Logged, and the engine goes on as the convention has it.
            QVERIFY(s.connection->IsConnected());
            QCOMPARE(s.handler->count(FTP_Event::ServiceDisconnected), 0);
            QVERIFY(s.Sync());
        } else {
            // The state is polled with the event loop running, so a disconnect that is still being
            // finished has time to settle.
            QTRY_VERIFY(!s.connection->IsConnected());
            QCOMPARE(s.handler->count(FTP_Event::ServiceDisconnected), 1);
            QVERIFY(s.server.waitForClientGone());
            QCOMPARE(host.logged.size(), 1);
        }
    }
};

TW_TEST_GUILESS_MAIN(TestFtpEntryGuards)
#include "tst_ftp_entry_guards.moc"
