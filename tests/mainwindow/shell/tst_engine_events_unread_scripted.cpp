/*
 * Plays a fixed FTP dialogue (greeting, login, PWD, one passive listing) from a local scripted
 * server to a connection opened by the main window, then checks the alert and the file list that
 * come out of it. The server's replies and the answer to the alert are set up before Connect(),
 * since both are needed while the test is still waiting. Each test gets its own window, and the
 * connection is dropped before that window.
 */
#include "engine_events_fixture.h"

#include "engine/engine_accounts.h"
#include "engine/scripted_session.h"
#include "support/message_box_picture.h"
#include "support/wait_until.h"

#include <QtTest>

#include <memory>

#include "support/test_main.h"

namespace {

constexpr int kUnreadScriptedWaitMs = 20000;

} // namespace

// A real connection of the window lists a folder whose listing holds lines no
// reader takes: the folder is shown with the entries that were read, one
// caution alert says how many were not, and the log holds their lines.
class TstEngineEventsUnreadScripted : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TstEngineEventsWindow> env;
    QSharedPointer<FTP_CommandSocket> connection;

private slots:
    void init() { env = std::make_unique<TstEngineEventsWindow>(); }
    void cleanup()
    {
        // The connection was opened through the window in env, so it is closed and released first.
        // It is still null when a test stopped before opening it.
        if (connection)
            connection->CloseConnection(true);
        connection.reset();
        env.reset();
        tw::test::settle();
    }

    void theLoginsListingSaysOnceWhatItCouldNotRead()
    {
        twtest::ScriptedServer scripted;
        QVERIFY2(scripted.start(), qPrintable(scripted.errorString()));
        scripted.setGreeting(twtest::kGreeting);
        scripted.setChunkPauseMs(0);
        twtest::ExpectLogin(scripted);
        scripted.expect("PWD", twtest::PathReply("/pub"));
        // Seven lines give two rows and two unread entries. The total line and the two dot folders
        // are neither shown nor counted; the lines cut off after "u" and after "3" are the unread
        // ones.
        scripted.expectPassiveListing("total 8\r\n"
                                      "drwxr-xr-x 2 u g 4096 Mar  5 2021 .\r\n"
                                      "drwxr-xr-x 2 u g 4096 Mar  5 2021 ..\r\n"
                                      "drwxr-xr-x 2 u g 4096 Mar  5 2021 docs\r\n"
                                      "-rw-r--r-- 1 u\r\n"
                                      "-rw-r--r-- 1 u g 12 Mar  5 2021 notes.txt\r\n"
                                      "drwxr-x 3\r\n");
        QVERIFY(env->fixture.show());
        env->factory.spy = true;
        tw::test::ScriptedModal script;
        // The answer is queued before connecting, so the alert finds it when it opens. Consumed()
        // below checks that it was used.
        script.AnswerMessageDialog(1);
        auto record = twtest::MakeAccount(u"127.0.0.1"_qs, scripted.port(), u"joe"_qs, u"secret"_qs, 0);
        record->Name = u"Scripted"_qs;
        connection = env->w().FTP_OpenConnection(record, -1);
        env->w().Interface_SelectPanel(2);
        connection->Connect();
        QVERIFY2(twtest::WaitUntil([&] { return !script.MessageDialogs().isEmpty(); }, kUnreadScriptedWaitMs),
                 qPrintable(scripted.describe()));
        tw::test::settle();
        QVERIFY2(script.Consumed(), qPrintable(script.Unexpected().join(u", "_qs)));
        QCOMPARE(script.MessageDialogs().size(), 1);
        const tw::MessageDialogRequest alert = script.MessageDialogs().first();
        QCOMPARE(alert.icon, 1);
        QCOMPARE(alert.message, u"2 entries of the folder '/pub' could not be read."_qs);
        // The unread lines appear as the server sent them, in listing order, joined by a line feed
        // without the CR.
        QCOMPARE(alert.explanation, u"-rw-r--r-- 1 u\ndrwxr-x 3"_qs);
        QStringList rows;
        for (int row = 0; row < env->w().LB_Files()->RowCount(); ++row)
            rows << env->w().LB_Files()->Cell(row, 0);
        QCOMPARE(rows, (QStringList{u"docs"_qs, u"notes.txt"_qs}));
        QVERIFY(MessageBox_ShowAndSave(alert, MainWindowFixture::picturePath(u"listing-unread-scripted"_qs)));
        QVERIFY(env->fixture.savePicture(u"listing-unread-scripted-window"_qs));
    }
};

TW_TEST_MAIN(TstEngineEventsUnreadScripted)
#include "tst_engine_events_unread_scripted.moc"
