// Saves from an editor window that fail against a real server: cut off in the
// middle, made while the server is down, refused by an account that may not
// store; against a scripted server, refused or cut once it took the "STOR";
// two made at once; and a connection logged in again by a save or a
// listing after it dropped. The window is connected as the user connects it.

#include "mainwindow/shell/editor_server_run.h"

#include "common/texts/localized_texts.h"
#include "common/toolbar_main.h"
#include "engine/engine_accounts.h"
#include "engine/scripted_session.h"
#include "engine/transfer_support.h"
#include "startup/resources/resource_accessors.h"
#include "support/message_box_picture.h"
#include "support/scripted_server.h"
#include "support/socket_owners.h"

#include <QDir>
#include <functional>
#include <QtTest>

#include "support/test_main.h"

namespace {

constexpr int kSaveFailuresWaitMs = 60000;
// Slow enough that the test can cut a save of the big file off in the middle.
constexpr qint64 kSaveFailuresRate = 2 * 1024 * 1024;

// About 5 MB of CR LF lines.
QByteArray saveFailuresBigText()
{
    QByteArray text;
    for (int line = 0; text.size() < 5 * 1024 * 1024; ++line)
        text += "line " + QByteArray::number(line) + " of the big file\r\n";
    return text;
}

// How a scripted server answers a save's "STOR".
enum class StorEnd { Refused553, Cut451, DroppedAfter150, DroppedUnanswered };

} // namespace

Q_DECLARE_METATYPE(StorEnd)

class TstEditorSaveFailuresServers : public QObject, private TstEditorServerRun {
    Q_OBJECT

public:
    TstEditorSaveFailuresServers() : TstEditorServerRun(kSaveFailuresWaitMs) {}

private:
    std::unique_ptr<twtest::PyftpdlibServer> pyftpdlib;
    std::unique_ptr<twtest::ScriptedServer> scripted;

    // The control connections the server holds open now.
    int served() const { return int(twtest::LoopbackSocketInodes(port_, "01").size()); }
    bool waitForServed(int count) const
    {
        return twtest::WaitUntil([&] { return served() == count; }, kSaveFailuresWaitMs);
    }
    QString serverLog() const
    {
        return server ? server->log() : pyftpdlib ? pyftpdlib->log() : scripted->describe();
    }
    QString onDisk(const QString& name) const
    {
        return QDir(server ? server->root() : pyftpdlib->rootPath()).filePath(name);
    }

    // The selected server's row connected, as a double-click does: the
    // remote list shows the login folder.
    void connectTheSelectedServer()
    {
        w().Server_Connect();
        QVERIFY2(twtest::WaitUntil([&] { return w().PagePanel1()->Value() == 2 && w().LB_Files()->RowCount() > 0
                                                 && w().Status_Idle; },
                                   kSaveFailuresWaitMs),
                 qPrintable(serverLog()));
    }
    // The server put in the list and connected from it, as the user connects.
    void connectFromTheList(const twtest::FtpAccount& account)
    {
        port_ = account.port;
        QVERIFY(env->fixture.show());
        env->factory.spy = true;
        w().Server_AddToList(twtest::MakeAccount(account.host, account.port, account.user, account.password, 0));
        w().LB_Servers()->SetListIndex(0);
        connectTheSelectedServer();
    }
    // The file put on the server's disk, the window connected and the file
    // opened in an editor window and edited: the editor, or nullptr.
    Dlg_Edit* editedOnServer(const twtest::FtpAccount& account, const QString& name, const QByteArray& bytes,
                             const QString& typed)
    {
        if (!twtest::WriteFile(onDisk(name), bytes))
            return nullptr;
        connectFromTheList(account);
        Dlg_Edit* editor = QTest::currentTestFailed() ? nullptr : edit(name);
        if (editor && !typed.isEmpty())
            typeAtStart(*editor, typed);
        return editor;
    }
    // A save that ends well: the server's file is the text, the window clean.
    void saveMends(Dlg_Edit& editor, const QString& name, const QByteArray& text)
    {
        const int uploads = spy().count(FTP_Event::UploadProcessComplete);
        QVERIFY(editor.SaveText(QString()));
        QVERIFY2(twtest::WaitUntil([&] { return spy().count(FTP_Event::UploadProcessComplete) > uploads
                                                 && !editor.ContentsChanged() && w().Status_Idle; },
                                   kSaveFailuresWaitMs),
                 qPrintable(serverLog()));
        QVERIFY(twtest::ReadFile(onDisk(name)) == text);
    }
    // A save that fails, meanwhile run once it has started: one alert, once
    // the window is idle again, names the file and the server and says what
    // the server's copy is and why; the text stays changed and Abort is off.
    // With a picture name, the alert is shown and pictured as the user sees it.
    void saveIsToldOnce(Dlg_Edit& editor, const QString& explanationStart, const QString& reasonStart,
                        const std::function<void()>& meanwhile = {}, const QString& picture = {})
    {
        tw::test::ScriptedModal script;
        bool pictured = false;
        script.OnMessageDialog(
            MessageBox_Pictured(picture.isEmpty() ? QString() : MainWindowFixture::picturePath(picture), pictured));
        QVERIFY(editor.SaveText(QString()));
        if (meanwhile)
            meanwhile();
        QVERIFY2(twtest::WaitUntil([&] { return !script.MessageDialogs().isEmpty() && w().Status_Idle; },
                                   kSaveFailuresWaitMs),
                 qPrintable(serverLog()));
        tw::test::settle();
        QVERIFY2(script.Consumed(), qPrintable(script.Unexpected().join(u", "_qs)));
        QVERIFY(pictured);
        QCOMPARE(script.MessageDialogs().size(), 1);
        const tw::MessageDialogRequest alert = script.MessageDialogs().first();
        QCOMPARE(alert.icon, 2);
        QCOMPARE(alert.message,
                 u"The file '%1' was not saved on the server '127.0.0.1'."_qs.arg(editor.ItemFile.Name()));
        QVERIFY2(alert.explanation.startsWith(explanationStart + u"\n\n"_qs + reasonStart),
                 qPrintable(alert.explanation));
        QVERIFY(!w().ToolbarMain()->AbortButton->Enabled());
        QVERIFY(editor.ContentsChanged());
    }
    // The window shows its connection as open: one on the server, which
    // Close ends.
    void showsItsOneConnection()
    {
        QVERIFY(!w().ToolbarMain()->OpenButton->Enabled());
        QVERIFY(w().ToolbarMain()->CloseButton->Enabled());
        QVERIFY(w().CV_ConnectionStatus()->Backdrop() == *Icon_Plugged());
        QCOMPARE(w().PagePanel1()->Value(), 2);
        QCOMPARE(served(), 1);
    }
    void closeEndsIt()
    {
        w().ToolbarMain_Pressed(&*w().ToolbarMain(), w().ToolbarMain()->CloseButton);
        QVERIFY2(waitForServed(0), qPrintable(serverLog()));
        QVERIFY(w().ToolbarMain()->OpenButton->Enabled());
        QVERIFY(!w().ToolbarMain()->CloseButton->Enabled());
    }

private slots:
    void initTestCase() { FileTypeSet_Init(); }
    void init() { openEditorRun(); }
    void cleanup()
    {
        closeEditorWindows();
        for (const QSharedPointer<FTP_CommandSocket>& own : std::as_const(w().FTP_Command))
            own->CloseConnection(true);
        endRun();
        pyftpdlib.reset();
        scripted.reset();
    }

    // The process serving the connection killed in the middle of a save of
    // about 5 MB: one alert names the file and the server, says the server's
    // copy may now be incomplete and why; the text stays, changed. The
    // next Save logs in again, stores the file whole and leaves the window
    // showing that one connection, which Close ends.
    void aSaveCutOffIsToldOnceAndTheNextSaveMendsIt()
    {
        server = std::make_unique<twtest::RealServer>(
            twtest::ServerKind::Vsftpd, twtest::RealServerOptions{.tls = false, .rate = kSaveFailuresRate});
        QVERIFY2(server->start(), qPrintable(server->error()));
        const QByteArray big = saveFailuresBigText();
        Dlg_Edit* e = editedOnServer(server->account(), u"big.txt"_qs, big, u"edited "_qs);
        QVERIFY2(e, qPrintable(serverLog()));

        saveIsToldOnce(*e, kErrors::kError_SaveFailedIncompleteComment(), u"The connection ended: "_qs, [&] {
            QVERIFY2(twtest::WaitUntil([&] { return QFileInfo(onDisk(u"big.txt"_qs)).size() > 0
                                                     && QFileInfo(onDisk(u"big.txt"_qs)).size() < big.size(); },
                                       kSaveFailuresWaitMs),
                     qPrintable(serverLog()));
            QVERIFY2(twtest::KillProcessesServing(port_) > 0, "no process serves the connection");
        });
        if (QTest::currentTestFailed())
            return;
        QVERIFY(e->GSE_Edit()->Text() == u"edited "_qs + QString::fromLatin1(big));
        QVERIFY(QFileInfo(onDisk(u"big.txt"_qs)).size() < big.size());
        QVERIFY(env->fixture.savePicture(u"editor-save-cut-off"_qs));

        saveMends(*e, u"big.txt"_qs, "edited " + big);
        if (QTest::currentTestFailed())
            return;
        showsItsOneConnection();
        QVERIFY(env->fixture.savePicture(u"editor-save-mended"_qs));
        closeEndsIt();
    }

    // The server down: the save is told once, the server's copy unchanged and
    // the connection's reason; the window is idle, Abort off. With the
    // server back, the next Save logs in again and stores it.
    void aSaveWhileTheServerIsDownIsToldOnceAndTheNextSaveMendsIt()
    {
        pyftpdlib = std::make_unique<twtest::PyftpdlibServer>();
        QVERIFY2(pyftpdlib->start(), qPrintable(pyftpdlib->errorString()));
        Dlg_Edit* e = editedOnServer(pyftpdlib->account(), u"page.txt"_qs, "page\n", u"new "_qs);
        QVERIFY2(e, qPrintable(serverLog()));
        pyftpdlib->stop();
        QVERIFY(waitForEvent(FTP_Event::ServiceDisconnected, 1));

        saveIsToldOnce(*e, kErrors::kError_SaveFailedUnchangedComment(),
                       u"The connection ended: Connection refused"_qs);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(twtest::ReadFile(onDisk(u"page.txt"_qs)), QByteArray("page\n"));
        QVERIFY(env->fixture.savePicture(u"editor-save-server-down"_qs));

        QVERIFY2(pyftpdlib->start(), qPrintable(pyftpdlib->errorString()));
        saveMends(*e, u"page.txt"_qs, "new page\n");
        if (QTest::currentTestFailed())
            return;
        showsItsOneConnection();
        closeEndsIt();
    }

    // An account that may not store: one alert, the server's copy as it was
    // and the server's own words; the window goes on, idle.
    void aSaveTheAccountMayNotStoreIsToldOnce()
    {
        pyftpdlib = std::make_unique<twtest::PyftpdlibServer>(twtest::PyftpdlibOptions{.readOnly = true});
        QVERIFY2(pyftpdlib->start(), qPrintable(pyftpdlib->errorString()));
        Dlg_Edit* e = editedOnServer(pyftpdlib->account(), u"page.txt"_qs, "page\n", u"new "_qs);
        QVERIFY2(e, qPrintable(serverLog()));
        saveIsToldOnce(*e, kErrors::kError_SaveFailedUnchangedComment(),
                       u"The server answered: Not enough privileges."_qs);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(twtest::ReadFile(onDisk(u"page.txt"_qs)), QByteArray("page\n"));
        showsItsOneConnection();
    }

    // A scripted server takes the save's "STOR" or refuses it: once it took
    // it (or may have, as the connection went before its reply), its copy
    // may now be incomplete though no byte came; refused, it is unchanged.
    void aSaveTheServerMayHaveBegunToStoreIsToldIncomplete_data()
    {
        QTest::addColumn<StorEnd>("end");
        QTest::addColumn<QString>("explanation");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("picture");
        const QString unchanged = kErrors::kError_SaveFailedUnchangedComment();
        const QString incomplete = kErrors::kError_SaveFailedIncompleteComment();
        QTest::newRow("553 to STOR") << StorEnd::Refused553 << unchanged
                                     << u"The server answered: Could not create file."_qs
                                     << u"editor-save-failed-refused"_qs;
        QTest::newRow("150, then 451 before any byte") << StorEnd::Cut451 << incomplete
                                                       << u"The server answered: Local error."_qs
                                                       << u"editor-save-failed-cut-off"_qs;
        QTest::newRow("150, then the connection closed") << StorEnd::DroppedAfter150 << incomplete
                                                         << u"The connection ended: "_qs << QString();
        QTest::newRow("STOR unanswered, the connection closed") << StorEnd::DroppedUnanswered << incomplete
                                                                << u"The connection ended: "_qs << QString();
    }
    void aSaveTheServerMayHaveBegunToStoreIsToldIncomplete()
    {
        QFETCH(StorEnd, end);
        QFETCH(QString, explanation);
        QFETCH(QString, reason);
        QFETCH(QString, picture);
        scripted = std::make_unique<twtest::ScriptedServer>();
        QVERIFY2(scripted->start(), qPrintable(scripted->errorString()));
        scripted->setGreeting(twtest::kGreeting);
        scripted->setChunkPauseMs(100);
        // The save's data connection and the listing after it go to listeners
        // of their own, each made before its "PASV" is answered.
        twtest::ScriptedServer uploadData;
        twtest::ScriptedServer listingData;
        const QByteArray listing = "-rw-r--r-- 1 u g 5 Jan 1 2024 page.txt\r\n";
        const auto expectListing = [&] {
            const quint16 port = listingData.listenForData(listing);
            scripted->expect("PASV", twtest::ScriptedServer::pasvReply("127,0,0,1", port));
            scripted->expect("TYPE A", "200 Type set to A.\r\n");
            scripted->expect("LIST -al", QList<QByteArray>{"150 Here comes the listing.\r\n", "226 Done.\r\n"});
        };
        twtest::ExpectLogin(*scripted);
        scripted->expect("PWD", twtest::PathReply("/"));
        expectListing();
        connectFromTheList({.host = u"127.0.0.1"_qs, .port = scripted->port(), .user = u"joe"_qs,
                            .password = u"secret"_qs});
        if (QTest::currentTestFailed())
            return;
        QVERIFY(twtest::WriteFile(env->host.temporary.filePath(u"page.txt"_qs), "page\n"));
        env->factory.listeners.last()->Send_FileOpen(u"page.txt"_qs, u"/"_qs,
                                                     tw::FolderItem(env->host.temporary.filePath(u"page.txt"_qs)));
        Dlg_Edit* e = lastEditor();
        QVERIFY(e);
        typeAtStart(*e, u"new "_qs);

        scripted->expect("TYPE I", "200 Type set to I.\r\n");
        scripted->expect("SIZE page.txt", "213 5\r\n");
        scripted->expect("PASV", twtest::ScriptedServer::pasvReply("127,0,0,1", uploadData.listenForUpload()));
        switch (end) {
        case StorEnd::Refused553:
            scripted->expect("STOR page.txt", "553 Could not create file.\r\n");
            expectListing();
            break;
        case StorEnd::Cut451:
            // In one read: nothing can go out between the two.
            scripted->expect("STOR page.txt", "150 Ok to send data.\r\n451 Local error.\r\n");
            expectListing();
            break;
        case StorEnd::DroppedAfter150:
            scripted->expectThenDrop("STOR page.txt", {"150 Ok to send data.\r\n"});
            break;
        case StorEnd::DroppedUnanswered:
            scripted->expectThenDrop("STOR page.txt", {});
            break;
        }
        saveIsToldOnce(*e, explanation, reason, {}, picture);
        QVERIFY2(scripted->unscripted().isEmpty(), qPrintable(serverLog()));
    }

    // The window connected to another account on the same host since the
    // file was opened: the save is refused, and its alert names the file's
    // account as the server list does, with its host and port.
    void aSaveForAnotherAccountNamesIt()
    {
        pyftpdlib = std::make_unique<twtest::PyftpdlibServer>();
        QVERIFY2(pyftpdlib->start(), qPrintable(pyftpdlib->errorString()));
        twtest::PyftpdlibServer other;
        QVERIFY2(other.start(), qPrintable(other.errorString()));
        QVERIFY(twtest::WriteFile(QDir(other.rootPath()).filePath(u"other.txt"_qs), "other\n"));
        const twtest::FtpAccount first = pyftpdlib->account();
        Dlg_Edit* e = editedOnServer(first, u"page.txt"_qs, "page\n", u"new "_qs);
        QVERIFY2(e, qPrintable(serverLog()));

        const twtest::FtpAccount second = other.account();
        const FTP_ServerPtr otherRecord = twtest::MakeAccount(second.host, second.port, second.user, second.password, 0);
        otherRecord->Name = u"Other server"_qs;
        w().Server_AddToList(otherRecord);
        w().Interface_SelectPanel(0);
        w().LB_Servers()->SetListIndex(int(w().Server_RowOf(otherRecord)));
        connectTheSelectedServer();
        QVERIFY2(waitForRow(u"other.txt"_qs), qPrintable(other.log()));

        tw::test::ScriptedModal script;
        bool pictured = false;
        script.OnMessageDialog(
            MessageBox_Pictured(MainWindowFixture::picturePath(u"editor-save-other-account"_qs), pictured));
        QVERIFY(!e->SaveText(QString()));
        QVERIFY2(script.Consumed(), qPrintable(script.Unexpected().join(u", "_qs)));
        QVERIFY(pictured);
        QCOMPARE(script.MessageDialogs().size(), 1);
        const tw::MessageDialogRequest alert = script.MessageDialogs().first();
        const QString account = u"\"Test server\" (127.0.0.1:%1)"_qs.arg(first.port);
        QCOMPARE(alert.message, u"The file was not saved: it came from the server %1, and this window is not "
                                "connected to that server now."_qs.arg(account));
        QCOMPARE(alert.explanation, u"Connect to %1 again in this window, then save the file."_qs.arg(account));
        QCOMPARE(twtest::ReadFile(onDisk(u"page.txt"_qs)), QByteArray("page\n"));
        QVERIFY(e->ContentsChanged());
    }

    // Two changed editors saved at once: each file is replaced without a
    // question, whole.
    void twoSavesAtOnceEachReplaceTheirFile()
    {
        pyftpdlib = std::make_unique<twtest::PyftpdlibServer>(twtest::PyftpdlibOptions{.bandwidthLimit = 64 * 1024});
        QVERIFY2(pyftpdlib->start(), qPrintable(pyftpdlib->errorString()));
        const QByteArray text = QByteArray(100000, 'a') + "\r\n";
        QVERIFY(twtest::WriteFile(onDisk(u"two.txt"_qs), "two"));
        Dlg_Edit* one = editedOnServer(pyftpdlib->account(), u"one.txt"_qs, "one " + text, u"1 "_qs);
        Dlg_Edit* two = one ? edit(u"two.txt"_qs) : nullptr;
        QVERIFY2(one && two, qPrintable(serverLog()));
        typeAtStart(*two, u"2 "_qs);
        // A question would find no answer and fail the test.
        tw::test::ScriptedModal script;
        QVERIFY(one->SaveText(QString()));
        QVERIFY(two->SaveText(QString()));
        QVERIFY2(twtest::WaitUntil(
                     [&] { return !one->ContentsChanged() && !two->ContentsChanged() && w().Status_Idle; },
                     kSaveFailuresWaitMs),
                 qPrintable(serverLog()));
        QVERIFY(twtest::ReadFile(onDisk(u"one.txt"_qs)) == "1 one " + text);
        QCOMPARE(twtest::ReadFile(onDisk(u"two.txt"_qs)), QByteArray("2 two"));
        QVERIFY(script.Consumed());
    }

    // The connection dropped while the window was idle: a save or a listing
    // logs in again, and the window shows that one connection as its own;
    // connecting from the list again ends it first, and Close ends the one
    // there is.
    void aConnectionLoggedInAgainIsTheWindowsOne_data()
    {
        QTest::addColumn<bool>("bySave");
        QTest::newRow("by a save") << true;
        QTest::newRow("by a listing") << false;
    }
    void aConnectionLoggedInAgainIsTheWindowsOne()
    {
        QFETCH(bool, bySave);
        server = std::make_unique<twtest::RealServer>(twtest::ServerKind::Vsftpd,
                                                      twtest::RealServerOptions{.tls = false});
        QVERIFY2(server->start(), qPrintable(server->error()));
        Dlg_Edit* e = editedOnServer(server->account(), u"page.txt"_qs, "page\n", QString());
        QVERIFY2(e, qPrintable(serverLog()));
        QVERIFY2(twtest::KillProcessesServing(port_) > 0, "no process serves the connection");
        QVERIFY(waitForEvent(FTP_Event::ServiceDisconnected, 1));
        QVERIFY(twtest::WaitUntil([&] { return w().CV_ConnectionStatus()->Backdrop() == *Icon_Unplugged(); },
                                  kSaveFailuresWaitMs));

        if (bySave) {
            typeAtStart(*e, u"new "_qs);
            saveMends(*e, u"page.txt"_qs, "new page\n");
        } else {
            const int listings = spy().count(FTP_Event::DirectoryListComplete);
            w().FTP_ChangeDirectory(w().CurrentPath, false);
            QVERIFY2(waitForEvent(FTP_Event::DirectoryListComplete, listings + 1), qPrintable(serverLog()));
            QVERIFY(waitForRow(u"page.txt"_qs));
        }
        if (QTest::currentTestFailed())
            return;
        showsItsOneConnection();

        w().Interface_SelectPanel(0);
        connectTheSelectedServer();
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(waitForServed(1), qPrintable(serverLog()));
        showsItsOneConnection();
        closeEndsIt();
    }

private:
    quint16 port_ = 0;
};

TW_TEST_MAIN(TstEditorSaveFailuresServers)
#include "tst_editor_save_failures_servers.moc"
