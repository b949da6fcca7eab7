#include "engine_events_fixture.h"
#include "mainwindow/local/list_points.h"

#include "app/file_types.h"
#include "dialogs/dlg_file_exist_with_resume.h"
#include "engine/activity_limit.h"
#include "engine/engine_accounts.h"
#include "engine/scripted_session.h"
#include "engine/transfer_support.h"
#include "startup/resources/resource_accessors.h"
#include "support/message_box_picture.h"
#include "support/pyftpdlib_server.h"
#include "support/socket_owners.h"
#include "support/test_ca.h"
#include "support/wait_until.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <optional>

#include "support/test_main.h"

namespace {

constexpr int kFailuresWaitMs = 60000;
// Slow enough that the download is still running when the test ends the server.
constexpr qint64 kFailuresBandwidth = 256 * 1024;
constexpr qsizetype kFailuresBigFile = 16 * 1024 * 1024;

// How a scripted server ends a listing early: the data connection reset
// half-way and "426", or closed in order and "426"; or reset after the whole
// listing was sent, the server saying "226" as it never saw the reset; or
// stalled half-way, nothing more coming on either connection.
enum class FailuresListingEnd { Reset426, Closed426, Reset226, Stalled };

// The lines of a listing, in the order the server sends them.
QByteArray failuresListing(const QStringList& names)
{
    QByteArray lines;
    for (const QString& name : names)
        lines += "-rw-r--r-- 1 u g 5 Jan  1 2024 " + name.toUtf8() + "\r\n";
    return lines;
}

} // namespace

// Transfers that end early through the window, against a pyftpdlib server of
// the test's own: this computer refuses the file, a resume has nothing to add
// or is refused, or the server goes in the middle of a download or an upload;
// and against a scripted one, a transfer that stalls and a listing cut short.
// Each is told once, as what it is.
class TstEngineEventsTransferFailures : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TstEngineEventsWindow> env;
    std::unique_ptr<twtest::PyftpdlibServer> server;
    QSharedPointer<FTP_CommandSocket> connection;

    Dlg_Main& w() const { return env->w(); }
    TstEngineEventsSpy& spy() const { return *env->factory.spies.last(); }
    tw::ListBox& remote() const { return *w().LB_Files(); }
    tw::ListBox& local() const { return *w().LB_Files_Local(); }
    QString disk(const QString& name) const { return QDir(server->rootPath()).filePath(name); }
    bool waitFor(FTP_Event event, int count = 1) const
    {
        return twtest::WaitUntil([&] { return spy().count(event) >= count; }, kFailuresWaitMs);
    }

    // The window connected through its own listener, the remote list showing
    // the login folder and the local list showing folder.
    bool connectShowing(FTP_Protocol protocol, const QString& folder)
    {
        const twtest::FtpAccount account = server->account();
        auto record = twtest::MakeAccount(account.host, account.port, account.user, account.password,
                                          FTP_StoredProtocol(protocol));
        record->Name = u"Test server"_qs;
        return connectTo(record)
            && w().Local_Directory_Change(folder, &local(), w().NavBar_Local().get(),
                                          w().NavigationHistory_Local.get());
    }
    // The window connected through its own listener to the server of record,
    // its login folder listed.
    bool connectTo(const FTP_ServerPtr& record)
    {
        if (!env->fixture.show())
            return false;
        env->factory.spy = true;
        connection = w().FTP_OpenConnection(record, -1);
        w().Interface_SelectPanel(2);
        connection->Connect();
        // Opened past FTP_Connect, the window is never busy meanwhile: the
        // listing is over only when the engine says so.
        return waitFor(FTP_Event::DirectoryListComplete);
    }
    static FTP_ServerPtr scriptedAccount(const twtest::ScriptedServer& scripted)
    {
        return twtest::MakeAccount(u"127.0.0.1"_qs, scripted.port(), u"joe"_qs, u"secret"_qs, 0);
    }

    // A pyftpdlib server of the test's own, protected as protocol asks, each
    // data connection carrying at most bandwidth bytes a second.
    bool startSlowServer(FTP_Protocol protocol, qint64 bandwidth)
    {
        server = std::make_unique<twtest::PyftpdlibServer>(
            twtest::PyftpdlibOptions{.tls = protocol != FTP_Protocol::Plain, .bandwidthLimit = bandwidth});
        return server->start();
    }
    static void addProtocolRows()
    {
        QTest::addColumn<FTP_Protocol>("protocol");
        QTest::newRow("plain") << FTP_Protocol::Plain;
        QTest::newRow("FTPES") << FTP_Protocol::Ftpes;
    }

    static void dragRow(tw::ListBox& from, tw::ListBox& to, const QString& name)
    {
        TstListSelect(from, {name});
        tw::ListBoxDragDriver drag;
        QVERIFY(drag.StartRowDrag(from));
        QVERIFY(drag.Drop(to, TstListBelowRows(to)));
        drag.End();
    }
    void dragOntoLocalList(const QString& name) { dragRow(remote(), local(), name); }
    void dragOntoRemoteList(const QString& name) { dragRow(local(), remote(), name); }

    // The connection's loss is told in one stop alert, the window idle and
    // the connection's end handled: the alert.
    void waitForTheLossTold(const tw::test::ScriptedModal& script, tw::MessageDialogRequest& alert) const
    {
        QVERIFY2(twtest::WaitUntil([&] { return !script.MessageDialogs().isEmpty() && w().Status_Idle; },
                                   kFailuresWaitMs),
                 "the loss was not told");
        QVERIFY(waitFor(FTP_Event::ServiceDisconnected));
        tw::test::settle();
        QVERIFY2(script.Consumed(), qPrintable(script.Unexpected().join(u", "_qs)));
        QCOMPARE(script.MessageDialogs().size(), 1);
        alert = script.MessageDialogs().first();
        QCOMPARE(alert.icon, 2);
    }

    // As after Close: the server list, no remote rows, Open and not Close, unplugged, idle.
    void isLeftAsAfterClose() const
    {
        QCOMPARE(w().PagePanel1()->Value(), 0);
        QCOMPARE(remote().RowCount(), 0);
        QVERIFY(w().ToolbarMain()->OpenButton->Enabled());
        QVERIFY(!w().ToolbarMain()->CloseButton->Enabled());
        QVERIFY(w().CV_ConnectionStatus()->Backdrop() == *Icon_Unplugged());
        QCOMPARE(w().ST_Status()->Text(), u"Idle..."_qs);
        QCOMPARE(w().Status_CurrentProcess, -1);
        QVERIFY2(w().LB_Servers()->hasFocus(), qPrintable(QApplication::focusWidget()
                                                             ? QApplication::focusWidget()->objectName()
                                                             : u"no focus"_qs));
    }

private slots:
    void initTestCase()
    {
        FileTypeSet_Init();
        QVERIFY2(twtest::TestCa::trustInProcess(), "the test CA could not be made");
    }
    void init() { env = std::make_unique<TstEngineEventsWindow>(); }
    void cleanup()
    {
        if (connection)
            connection->CloseConnection(true);
        connection.reset();
        env.reset();
        server.reset();
        tw::test::settle();
    }

    // The local list's folder turned into a file under it: a file, or a folder
    // and its tree, dragged there fails at once, before any transfer, in one
    // alert that names the local path and the system's reason.
    void aFolderThatCannotBeWrittenIsBlamedAsSuch_data()
    {
        QTest::addColumn<QString>("item");
        QTest::newRow("file") << u"a.bin"_qs;
        QTest::newRow("folder") << u"docs"_qs;
    }
    void aFolderThatCannotBeWrittenIsBlamedAsSuch()
    {
        QFETCH(QString, item);
        QTest::failOnWarning(QRegularExpression(u"device not open"_qs));
        server = std::make_unique<twtest::PyftpdlibServer>();
        QVERIFY2(server->start(), qPrintable(server->errorString()));
        QVERIFY(twtest::WriteFile(disk(u"a.bin"_qs), twtest::RandomBytes(300000, 5)));
        QVERIFY(twtest::WriteFile(disk(u"docs/inner.bin"_qs), twtest::RandomBytes(1000, 6)));
        QTemporaryDir tree;
        const QString into = tree.filePath(u"into"_qs);
        QVERIFY(QDir().mkpath(into));
        QVERIFY2(connectShowing(FTP_Protocol::Plain, into), qPrintable(server->log()));
        QVERIFY(TstListRowNamed(remote(), item) >= 0);
        // The tests run as root, who writes in any folder: nothing is written below a file.
        QVERIFY(QDir(into).removeRecursively());
        QVERIFY(twtest::WriteFile(into, "a file where the folder was"));

        tw::test::ScriptedModal script;
        script.AnswerMessageDialog(1);
        dragOntoLocalList(item);
        QVERIFY2(waitFor(FTP_Event::DownloadProcessComplete), qPrintable(server->log()));
        QVERIFY(twtest::WaitUntil([&] { return w().Status_Idle; }, kFailuresWaitMs));
        QVERIFY2(script.Consumed(), qPrintable(script.Unexpected().join(u", "_qs)));
        QCOMPARE(script.MessageDialogs().size(), 1);
        const tw::MessageDialogRequest alert = script.MessageDialogs().first();
        QCOMPARE(alert.icon, 2);
        QCOMPARE(alert.message, u"The download could not be saved as '%1' on this computer."_qs.arg(
                                    QDir(into).filePath(item)));
        QCOMPARE(alert.explanation, u"Not a directory"_qs);
        QCOMPARE(w().ST_Status()->Text(), u"Idle..."_qs);
        QCOMPARE(w().Status_CurrentProcess, -1);
        QVERIFY(env->fixture.savePicture(u"download-not-written-"_qs + item));
        // The server was asked for nothing it would have sent.
        QVERIFY2(!server->log().contains(u"RETR"_qs), qPrintable(server->log()));
        QCOMPARE(twtest::ReadFile(into), QByteArray("a file where the folder was"));
        // The connection is still in step: the remote list is shown again on request.
        w().FTP_ChangeDirectory(w().CurrentPath, false);
        QVERIFY2(waitFor(FTP_Event::DirectoryListComplete, 2), qPrintable(server->log()));
        QVERIFY(TstListRowNamed(remote(), u"a.bin"_qs) >= 0);
    }

    // A download or an upload whose data stops half-way, the server saying
    // nothing (a scripted server, the activity limit shortened): once the
    // limit has passed the transfer fails, and its file's alert says that it
    // stopped and why; the run's end follows, and the window is idle and
    // still connected.
    void aStalledTransferSaysWhyItStopped_data()
    {
        QTest::addColumn<bool>("upload");
        QTest::newRow("download") << false;
        QTest::newRow("upload") << true;
    }
    void aStalledTransferSaysWhyItStopped()
    {
        QFETCH(bool, upload);
        constexpr int kLimitMs = 2000;
        const QByteArray listing = "-rw-r--r-- 1 u g 400000 Jan  1 2024 s.bin\r\n";
        twtest::ScriptedServer scripted;
        QVERIFY2(scripted.start(), qPrintable(scripted.errorString()));
        scripted.setGreeting(twtest::kGreeting);
        scripted.setChunkPauseMs(0);
        scripted.setTransferTimeoutMs(120000);
        twtest::ExpectLogin(scripted);
        scripted.expect("PWD", twtest::PathReply("/"));
        scripted.expectPassiveListing(upload ? QByteArray() : listing);
        QTemporaryDir folder;
        if (upload)
            QVERIFY(twtest::WriteFile(folder.filePath(u"s.bin"_qs), twtest::RandomBytes(2 * kFailuresBigFile, 12)));
        QVERIFY2(connectTo(scriptedAccount(scripted)), qPrintable(scripted.describe()));
        QVERIFY(w().Local_Directory_Change(folder.path(), &local(), w().NavBar_Local().get(),
                                           w().NavigationHistory_Local.get()));
        const twtest::ActivityLimit limit(kLimitMs);
        scripted.expect("TYPE I", "200 Type set to I.\r\n");
        if (upload) {
            scripted.expect("SIZE s.bin", "550 No such file.\r\n");
            scripted.expectPasv();
            scripted.expectPassiveReceiveStall("STOR s.bin");
        } else {
            scripted.expect("SIZE s.bin", "213 400000\r\n");
            scripted.expectPasv();
            scripted.expectPassiveSendStall("RETR s.bin", twtest::RandomBytes(150 * 1000, 13));
        }
        scripted.expect("NOOP", "200 NOOP ok.\r\n");
        // An upload lists its folder again at its end, once its own data connection is over.
        if (upload)
            scripted.expect("PASV", QList<QByteArray>{});

        tw::test::ScriptedModal script;
        script.AnswerMessageDialog(1).AnswerMessageDialog(1);
        if (upload)
            dragOntoRemoteList(u"s.bin"_qs);
        else
            dragOntoLocalList(u"s.bin"_qs);
        QVERIFY(!w().Status_Idle);
        if (upload) {
            QVERIFY2(scripted.waitForScriptDone(kFailuresWaitMs), qPrintable(scripted.describe()));
            scripted.sendRaw(twtest::ScriptedServer::pasvReply("127,0,0,1", scripted.listenForTransfer()));
            scripted.expect("TYPE A", "200 Type set to A.\r\n");
            scripted.expectPassiveSend("LIST -al", listing);
        }
        const FTP_Event end = upload ? FTP_Event::UploadProcessComplete : FTP_Event::DownloadProcessComplete;
        QVERIFY2(waitFor(end), qPrintable(scripted.describe()));
        QVERIFY(twtest::WaitUntil([&] { return w().Status_Idle; }, kFailuresWaitMs));
        tw::test::settle();
        QVERIFY2(scripted.waitForScriptDone(), qPrintable(scripted.describe()));
        QVERIFY2(script.Consumed(), qPrintable(script.Unexpected().join(u", "_qs)));
        const QList<tw::MessageDialogRequest> alerts = script.MessageDialogs();
        QCOMPARE(alerts.size(), 2);
        QCOMPARE(alerts.at(0).icon, 2);
        QCOMPARE(alerts.at(0).message,
                 upload ? u"The file 's.bin' was not uploaded properly due to a communication error."_qs
                        : u"The file 's.bin' was not downloaded properly due to a communication error."_qs);
        QCOMPARE(alerts.at(0).explanation, u"Transfer stopped: nothing came from the server for 2 seconds."_qs);
        QCOMPARE(alerts.at(1).message, upload ? u"An error ocurred during the upload process."_qs
                                              : u"An error ocurred during the download process."_qs);
        QCOMPARE(w().ST_Status()->Text(), u"Idle..."_qs);
        QVERIFY(connection->IsConnected());
        const QString tag = upload ? u"upload"_qs : u"download"_qs;
        QVERIFY(env->fixture.savePicture(u"stalled-"_qs + tag));
        QVERIFY(
            MessageBox_ShowAndSave(alerts.at(0), MainWindowFixture::picturePath(u"stalled-"_qs + tag + u"-alert"_qs)));
    }

    // A listing the server ends early, into another folder or of the folder
    // shown: the alert and the status line say so, and the remote list shows
    // none of what came, nor a count, under the folder the connection is in.
    // The next listing fills it whole and sorted.
    void aListingCutShortShowsNoPartOfTheFolder_data()
    {
        QTest::addColumn<FailuresListingEnd>("end");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("reply");
        QTest::newRow("reset half-way, 426, into a folder") << FailuresListingEnd::Reset426 << u"/docs"_qs
                                                            << u"Connection closed; transfer aborted."_qs;
        QTest::newRow("closed in order, 426, the folder shown") << FailuresListingEnd::Closed426 << u"/"_qs
                                                                << u"Connection closed; transfer aborted."_qs;
        QTest::newRow("reset after the whole listing, 226, into a folder")
            << FailuresListingEnd::Reset226 << u"/docs"_qs
            << u"Transfer aborted: the data connection was reset before the listing's end."_qs;
        QTest::newRow("stalled half-way, into a folder")
            << FailuresListingEnd::Stalled << u"/docs"_qs << u"Transfer stopped: nothing came from the server for 2 seconds."_qs;
    }
    void aListingCutShortShowsNoPartOfTheFolder()
    {
        QFETCH(FailuresListingEnd, end);
        QFETCH(QString, folder);
        QFETCH(QString, reply);
        const QStringList came{u"c.txt"_qs, u"a.txt"_qs, u"b.txt"_qs};
        const QStringList whole{u"c.txt"_qs, u"a.txt"_qs, u"b.txt"_qs, u"e.txt"_qs, u"d.txt"_qs};
        twtest::ScriptedServer scripted;
        QVERIFY2(scripted.start(), qPrintable(scripted.errorString()));
        scripted.setGreeting(twtest::kGreeting);
        scripted.setChunkPauseMs(0);
        const auto expectListing = [&] {
            scripted.expect("CWD " + folder.toUtf8(), "250 Okay.\r\n");
            scripted.expect("PWD", twtest::PathReply(folder.toUtf8()));
            scripted.expectPasv();
            scripted.expect("TYPE A", "200 Type set to A.\r\n");
        };
        twtest::ExpectLogin(scripted);
        scripted.expect("PWD", twtest::PathReply("/"));
        scripted.expectPassiveListing(failuresListing({u"before.txt"_qs}));
        QVERIFY2(connectTo(scriptedAccount(scripted)), qPrintable(scripted.describe()));
        QCOMPARE(remote().RowCount(), 1);

        expectListing();
        const QByteArray aborted = "426 Connection closed; transfer aborted.\r\n";
        std::optional<twtest::ActivityLimit> limit;
        switch (end) {
        case FailuresListingEnd::Reset426:
            scripted.expectPassiveSendReset("LIST -al", failuresListing(came), "150 Here it comes.\r\n", aborted);
            break;
        case FailuresListingEnd::Closed426:
            scripted.expectPassiveSend("LIST -al", failuresListing(came), "150 Here it comes.\r\n", aborted);
            break;
        case FailuresListingEnd::Reset226:
            scripted.expectPassiveSendReset("LIST -al", failuresListing(came), "150 Here it comes.\r\n",
                                            "226 Transfer complete.\r\n");
            break;
        case FailuresListingEnd::Stalled:
            scripted.setTransferTimeoutMs(120000);
            limit.emplace(2000);
            scripted.expectPassiveSendStall("LIST -al", failuresListing(came));
            scripted.expect("NOOP", "200 NOOP ok.\r\n");
            break;
        }
        tw::test::ScriptedModal script;
        script.AnswerMessageDialog(1);
        w().FTP_ChangeDirectory(folder, true);
        QVERIFY2(twtest::WaitUntil([&] { return !script.MessageDialogs().isEmpty() && w().Status_Idle; },
                                   kFailuresWaitMs),
                 qPrintable(scripted.describe()));
        QVERIFY2(scripted.waitForScriptDone(kFailuresWaitMs), qPrintable(scripted.describe()));
        tw::test::settle();
        QVERIFY2(script.Consumed(), qPrintable(script.Unexpected().join(u", "_qs)));
        QCOMPARE(spy().count(FTP_Event::DirectoryListItem), 1 + int(came.size()));
        QCOMPARE(spy().count(FTP_Event::DirectoryListComplete), 1);
        QCOMPARE(script.MessageDialogs().size(), 1);
        const tw::MessageDialogRequest alert = script.MessageDialogs().first();
        QCOMPARE(alert.message, u"An error has ocurred."_qs);
        QCOMPARE(alert.explanation, reply);
        QCOMPARE(remote().RowCount(), 0);
        QCOMPARE(w().ST_Items()->Text(), QString());
        QCOMPARE(w().CurrentPath, folder);
        QCOMPARE(w().ST_Status()->Text(), u"The folder could not be listed."_qs);
        QVERIFY(connection->IsConnected());
        const QString tag = QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-').remove(u',');
        QVERIFY(env->fixture.savePicture(u"listing-cut-"_qs + tag));

        expectListing();
        scripted.expectPassiveSend("LIST -al", failuresListing(whole));
        w().FTP_ChangeDirectory(folder, false);
        QVERIFY2(waitFor(FTP_Event::DirectoryListComplete, 2), qPrintable(scripted.describe()));
        QStringList rows;
        for (int row = 0; row < remote().RowCount(); ++row)
            rows << remote().Cell(row, 0);
        QCOMPARE(rows, (QStringList{u"a.txt"_qs, u"b.txt"_qs, u"c.txt"_qs, u"d.txt"_qs, u"e.txt"_qs}));
        QCOMPARE(w().ST_Items()->Text(), u"5 items"_qs);
    }

    // Resume answered where the copy it would add to already holds as many
    // bytes as the file it comes from, or more: nothing is transferred, and
    // one caution alert names the file, says which copy is not shorter and
    // gives both lengths; the window ends idle and both files are as they were.
    void aResumeWithNothingToAddIsSaid_data()
    {
        QTest::addColumn<bool>("upload");
        QTest::addColumn<qsizetype>("extra");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("explanation");
        const QString down = u"The file 'r.bin' was not resumed: the copy on this computer is already as long as "
                             u"the one on the server, or longer."_qs;
        const QString up = u"The file 'r.bin' was not resumed: the copy on the server is already as long as the "
                           u"one on this computer, or longer."_qs;
        QTest::newRow("download, as long")
            << false << qsizetype(0) << down
            << u"This computer holds 10,000 bytes of it, the server 10,000. Nothing was downloaded; choose Replace to "
               u"download it whole."_qs;
        QTest::newRow("download, longer")
            << false << qsizetype(2345) << down
            << u"This computer holds 12,345 bytes of it, the server 10,000. Nothing was downloaded; choose Replace to "
               u"download it whole."_qs;
        QTest::newRow("upload, as long")
            << true << qsizetype(0) << up
            << u"The server holds 10,000 bytes of it, this computer 10,000. Nothing was uploaded; choose Replace to "
               u"upload it whole."_qs;
        QTest::newRow("upload, longer")
            << true << qsizetype(2345) << up
            << u"The server holds 12,345 bytes of it, this computer 10,000. Nothing was uploaded; choose Replace to "
               u"upload it whole."_qs;
    }
    void aResumeWithNothingToAddIsSaid()
    {
        QFETCH(bool, upload);
        QFETCH(qsizetype, extra);
        QFETCH(QString, message);
        QFETCH(QString, explanation);
        server = std::make_unique<twtest::PyftpdlibServer>();
        QVERIFY2(server->start(), qPrintable(server->errorString()));
        QTemporaryDir folder;
        const QByteArray source = twtest::RandomBytes(10000, 14);
        const QByteArray copy = source + twtest::RandomBytes(extra, 15);
        const QString local = folder.filePath(u"r.bin"_qs);
        QVERIFY(twtest::WriteFile(upload ? disk(u"r.bin"_qs) : local, copy));
        QVERIFY(twtest::WriteFile(upload ? local : disk(u"r.bin"_qs), source));
        QVERIFY2(connectShowing(FTP_Protocol::Plain, folder.path()), qPrintable(server->log()));
        QVERIFY(TstListRowNamed(remote(), u"r.bin"_qs) >= 0);

        tw::test::ScriptedModal script;
        script.OnDialog<Dlg_FileExistWithResume>([](Dlg_FileExistWithResume& d) { d.PB_Resume()->Push(); });
        script.AnswerMessageDialog(1);
        if (upload)
            dragOntoRemoteList(u"r.bin"_qs);
        else
            dragOntoLocalList(u"r.bin"_qs);
        QVERIFY2(waitFor(upload ? FTP_Event::UploadProcessComplete : FTP_Event::DownloadProcessComplete),
                 qPrintable(server->log()));
        QVERIFY(twtest::WaitUntil([&] { return w().Status_Idle; }, kFailuresWaitMs));
        tw::test::settle();
        QVERIFY2(script.Consumed(), qPrintable(script.Unexpected().join(u", "_qs)));
        QCOMPARE(script.MessageDialogs().size(), 1);
        const tw::MessageDialogRequest alert = script.MessageDialogs().first();
        QCOMPARE(alert.icon, 1);
        QCOMPARE(alert.message, message);
        QCOMPARE(alert.explanation, explanation);
        QCOMPARE(w().ST_Status()->Text(), u"Idle..."_qs);
        QVERIFY(twtest::ReadFile(upload ? disk(u"r.bin"_qs) : local) == copy);
        QVERIFY(twtest::ReadFile(upload ? local : disk(u"r.bin"_qs)) == source);
        const QString tag = QString::fromLatin1(QTest::currentDataTag()).replace(u", "_qs, u"-"_qs).replace(u' ', u'-');
        QVERIFY(env->fixture.savePicture(u"resume-nothing-to-add-"_qs + tag));
        QVERIFY(MessageBox_ShowAndSave(alert,
                                       MainWindowFixture::picturePath(u"resume-nothing-to-add-"_qs + tag + u"-alert"_qs)));
    }

    // The server's file shrank below the local part after its size was
    // asked: pyftpdlib refuses the resumed "RETR" with "554". The download
    // fails in the file's alert with the server's words, the job's alert
    // follows, the window is idle and the local part is as it was.
    void aResumeTheServerRefusesIsSaid()
    {
        server = std::make_unique<twtest::PyftpdlibServer>();
        QVERIFY2(server->start(), qPrintable(server->errorString()));
        const QByteArray remoteBytes = twtest::RandomBytes(20000, 16);
        QVERIFY(twtest::WriteFile(disk(u"s.bin"_qs), remoteBytes));
        QTemporaryDir folder;
        const QString local = folder.filePath(u"s.bin"_qs);
        QVERIFY(twtest::WriteFile(local, remoteBytes.left(5000)));
        QVERIFY2(connectShowing(FTP_Protocol::Plain, folder.path()), qPrintable(server->log()));

        tw::test::ScriptedModal script;
        script.OnDialog<Dlg_FileExistWithResume>([&](Dlg_FileExistWithResume& d) {
            QFile::resize(disk(u"s.bin"_qs), 3000);
            d.PB_Resume()->Push();
        });
        script.AnswerMessageDialog(1).AnswerMessageDialog(1);
        dragOntoLocalList(u"s.bin"_qs);
        QVERIFY2(waitFor(FTP_Event::DownloadProcessComplete), qPrintable(server->log()));
        QVERIFY(twtest::WaitUntil([&] { return w().Status_Idle; }, kFailuresWaitMs));
        tw::test::settle();
        QVERIFY2(script.Consumed(), qPrintable(script.Unexpected().join(u", "_qs)));
        const QList<tw::MessageDialogRequest> alerts = script.MessageDialogs();
        QCOMPARE(alerts.size(), 2);
        QCOMPARE(alerts.at(0).icon, 2);
        QCOMPARE(alerts.at(0).message, u"The file 's.bin' was not downloaded properly due to a communication error."_qs);
        QCOMPARE(alerts.at(0).explanation, u"REST position (5000) > file size (3000)"_qs);
        QCOMPARE(alerts.at(1).message, u"An error ocurred during the download process."_qs);
        QCOMPARE(w().ST_Status()->Text(), u"Idle..."_qs);
        QVERIFY(connection->IsConnected());
        QVERIFY(twtest::ReadFile(local) == remoteBytes.left(5000));
        QVERIFY(env->fixture.savePicture(u"resume-refused"_qs));
        QVERIFY(MessageBox_ShowAndSave(alerts.at(0), MainWindowFixture::picturePath(u"resume-refused-alert"_qs)));
    }

    // The server goes in the middle of a listing: plain or protected, the
    // window is left idle, not busy for good, with one alert, none of the
    // folder shown and the status line saying it could not be listed.
    void aServerLostMidListingLeavesTheWindowIdle_data() { addProtocolRows(); }
    void aServerLostMidListingLeavesTheWindowIdle()
    {
        QFETCH(FTP_Protocol, protocol);
        // Slow enough that the listing is still coming when the server dies.
        QVERIFY2(startSlowServer(protocol, 64 * 1024), qPrintable(server->errorString()));
        for (int i = 0; i < 6000; ++i)
            QVERIFY(twtest::WriteFile(disk(u"many/f%1.txt"_qs.arg(i, 5, 10, QLatin1Char('0'))), "x"));
        QTemporaryDir into;
        QVERIFY2(connectShowing(protocol, into.path()), qPrintable(server->log()));

        tw::test::ScriptedModal script;
        script.AnswerMessageDialog(1);
        const int before = spy().count(FTP_Event::DirectoryListItem);
        w().FTP_ChangeDirectory(u"/many"_qs, true);
        QVERIFY2(twtest::WaitUntil([&] { return spy().count(FTP_Event::DirectoryListItem) > before + 100; },
                                   kFailuresWaitMs),
                 qPrintable(server->log()));
        QVERIFY2(twtest::KillProcessesServing(server->account().port) > 0, "no process serves the connection");
        QVERIFY(waitFor(FTP_Event::ServiceDisconnected));
        QVERIFY(twtest::WaitUntil([&] { return w().Status_Idle; }, kFailuresWaitMs));
        tw::test::settle();
        QVERIFY2(script.Consumed(), qPrintable(script.Unexpected().join(u", "_qs)));
        QCOMPARE(script.MessageDialogs().size(), 1);
        QCOMPARE(script.MessageDialogs().first().message, u"An error has ocurred."_qs);
        QCOMPARE(spy().count(FTP_Event::DirectoryListComplete), 1);
        QVERIFY(!w().ProgressBar1()->isVisible());
        QVERIFY(!w().ToolbarMain()->AbortButton->Enabled());
        QCOMPARE(w().Status_CurrentProcess, -1);
        QCOMPARE(remote().RowCount(), 0);
        QCOMPARE(w().ST_Items()->Text(), QString());
        QCOMPARE(w().ST_Status()->Text(), u"The folder could not be listed."_qs);
        QVERIFY(env->fixture.savePicture(u"listing-lost-"_qs + QString::fromLatin1(QTest::currentDataTag())));
    }

    // The server goes in the middle of a folder's download: what came stays
    // where the listing put it, files at the folder's top too, the file that
    // was coming is kept in part for a resume and named in the one alert, and
    // nothing lands outside the folder's copy.
    void aServerLostMidFolderDownloadKeepsWhatCame_data() { addProtocolRows(); }
    void aServerLostMidFolderDownloadKeepsWhatCame()
    {
        QFETCH(FTP_Protocol, protocol);
        QVERIFY2(startSlowServer(protocol, kFailuresBandwidth), qPrintable(server->errorString()));
        constexpr qsizetype kPart = 1000 * 1000;
        QVERIFY(twtest::WriteFile(disk(u"tree/top file.txt"_qs), "top\n"));
        QVERIFY(twtest::WriteFile(disk(u"tree/sub/a.bin"_qs), twtest::RandomBytes(kPart, 3)));
        QVERIFY(twtest::WriteFile(disk(u"tree/sub/b.bin"_qs), twtest::RandomBytes(kPart, 4)));
        QTemporaryDir into;
        QVERIFY2(connectShowing(protocol, into.path()), qPrintable(server->log()));

        tw::test::ScriptedModal script;
        script.AnswerMessageDialog(1);
        dragOntoLocalList(u"tree"_qs);
        const auto fetched = [&] {
            return QFileInfo(into.filePath(u"tree/sub/a.bin"_qs)).size()
                   + QFileInfo(into.filePath(u"tree/sub/b.bin"_qs)).size();
        };
        // One of the two whole, the other on its way.
        QVERIFY2(twtest::WaitUntil([&] { return fetched() > kPart + 50 * 1000; }, kFailuresWaitMs),
                 qPrintable(server->log()));
        QVERIFY2(twtest::KillProcessesServing(server->account().port) > 0, "no process serves the connection");
        tw::MessageDialogRequest alert;
        waitForTheLossTold(script, alert);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(spy().count(FTP_Event::DownloadConnectionLost), 1);
        QCOMPARE(spy().count(FTP_Event::DownloadProcessComplete), 0);
        isLeftAsAfterClose();

        const QMap<QString, QByteArray> remoteTree = twtest::Tree(disk(u"tree"_qs));
        const QMap<QString, QByteArray> localTree = twtest::Tree(into.filePath(u"tree"_qs));
        QCOMPARE(twtest::Tree(into.path()).keys().filter(QRegularExpression(u"^(?!tree/)"_qs)), QStringList());
        QCOMPARE(localTree.value(u"top file.txt"_qs), QByteArray("top\n"));
        QStringList partial;
        for (auto it = localTree.begin(); it != localTree.end(); ++it) {
            QVERIFY2(remoteTree.contains(it.key()), qPrintable(it.key()));
            QVERIFY2(remoteTree.value(it.key()).startsWith(it.value()), qPrintable(it.key()));
            if (it.value().size() < remoteTree.value(it.key()).size())
                partial << it.key();
        }
        QCOMPARE(partial.size(), 1);
        QCOMPARE(alert.message, u"The connection to '127.0.0.1' was lost. The download of '%1' stopped before its end."_qs
                                    .arg(partial.first().section(u'/', -1)));
    }

    // The server ends in the middle of a download: one alert says which server
    // went and which file stopped, that it is incomplete and can be resumed;
    // the window is left as Close leaves it, and the part that came is kept.
    // A download that was to replace a file keeps none of it: the file is as
    // it was, alone in its folder, and the alert says so instead of offering a
    // resume.
    void aServerLostMidDownloadIsSaidAndLeft_data()
    {
        QTest::addColumn<FTP_Protocol>("protocol");
        QTest::addColumn<bool>("replacing");
        QTest::newRow("plain") << FTP_Protocol::Plain << false;
        QTest::newRow("FTPES") << FTP_Protocol::Ftpes << false;
        QTest::newRow("plain, replacing a file") << FTP_Protocol::Plain << true;
    }
    void aServerLostMidDownloadIsSaidAndLeft()
    {
        QFETCH(FTP_Protocol, protocol);
        QFETCH(bool, replacing);
        QVERIFY2(startSlowServer(protocol, kFailuresBandwidth), qPrintable(server->errorString()));
        QVERIFY(twtest::WriteFile(disk(u"big.bin"_qs), twtest::RandomBytes(kFailuresBigFile, 8)));
        QTemporaryDir into;
        const QByteArray original = twtest::RandomBytes(300 * 1000, 9);
        if (replacing)
            QVERIFY(twtest::WriteFile(into.filePath(u"big.bin"_qs), original));
        QVERIFY2(connectShowing(protocol, into.path()), qPrintable(server->log()));
        QVERIFY(TstListRowNamed(remote(), u"big.bin"_qs) >= 0);

        tw::test::ScriptedModal script;
        if (replacing)
            script.OnDialog<Dlg_FileExistWithResume>([](Dlg_FileExistWithResume& d) { d.PB_Replace()->Push(); });
        script.AnswerMessageDialog(1);
        dragOntoLocalList(u"big.bin"_qs);
        const QString partial = into.filePath(u"big.bin"_qs);
        QVERIFY2(twtest::WaitUntil([&] { return spy().count(FTP_Event::DataTransferProgress) >= 2
                                                 && QFileInfo(partial).size() > 0; },
                                   kFailuresWaitMs),
                 qPrintable(server->log()));
        QVERIFY(!w().Status_Idle);
        if (replacing) {
            // The prompt took the activation; a window manager gives it back
            // when the prompt closes, offscreen the test does.
            w().activateWindow();
            QVERIFY(twtest::WaitUntil([&] { return w().isActiveWindow(); }, kFailuresWaitMs));
        }

        server->stop();
        tw::MessageDialogRequest alert;
        waitForTheLossTold(script, alert);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(alert.message,
                 u"The connection to '127.0.0.1' was lost. The download of 'big.bin' stopped before its end."_qs);
        QCOMPARE(alert.explanation,
                 replacing ? u"No part of it was kept on this computer, and a file of that name that was there "
                             u"before is unchanged. Connect again and download it once more."_qs
                           : u"The file on this computer is incomplete. Connect again and download it once "
                             u"more, and choose Resume to fetch only the rest."_qs);

        isLeftAsAfterClose();
        QVERIFY(env->fixture.savePicture(u"download-connection-lost-"_qs
                                         + QString::fromLatin1(QTest::currentDataTag())));
        if (replacing) {
            const QMap<QString, QByteArray> left = twtest::Tree(into.path());
            QCOMPARE(left.keys(), QStringList{u"big.bin"_qs});
            QVERIFY(left.value(u"big.bin"_qs) == original);
            return;
        }
        // The part that came stays for the resume.
        const qint64 kept = QFileInfo(partial).size();
        QVERIFY2(kept > 0 && kept < kFailuresBigFile, qPrintable(QString::number(kept)));
        QVERIFY(twtest::ReadFile(partial) == twtest::RandomBytes(kFailuresBigFile, 8).left(kept));
    }

    // The process serving the connection dies in the middle of an upload: one
    // alert says which server went and which file stopped, and that the
    // server may hold an incomplete copy of it; nothing is said to be
    // uploaded, and the window is left as Close leaves it.
    void aServerKilledMidUploadIsSaidAndLeft_data() { addProtocolRows(); }
    void aServerKilledMidUploadIsSaidAndLeft()
    {
        QFETCH(FTP_Protocol, protocol);
        QVERIFY2(startSlowServer(protocol, kFailuresBandwidth), qPrintable(server->errorString()));
        QTemporaryDir from;
        // More than the system holds on the way: the upload is still sending when the server dies.
        QVERIFY(twtest::WriteFile(from.filePath(u"big.bin"_qs), twtest::RandomBytes(2 * kFailuresBigFile, 10)));
        QVERIFY2(connectShowing(protocol, from.path()), qPrintable(server->log()));
        QVERIFY(TstListRowNamed(local(), u"big.bin"_qs) >= 0);

        tw::test::ScriptedModal script;
        script.AnswerMessageDialog(1);
        dragOntoRemoteList(u"big.bin"_qs);
        QVERIFY2(twtest::WaitUntil([&] { return spy().count(FTP_Event::DataTransferProgress) >= 3
                                                 && QFileInfo(disk(u"big.bin"_qs)).size() > 0; },
                                   kFailuresWaitMs),
                 qPrintable(server->log()));
        QVERIFY(!w().Status_Idle);

        QVERIFY2(twtest::KillProcessesServing(server->account().port) > 0, "no process serves the connection");
        tw::MessageDialogRequest alert;
        waitForTheLossTold(script, alert);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(alert.message,
                 u"The connection to '127.0.0.1' was lost. The upload of 'big.bin' stopped before its end."_qs);
        QCOMPARE(alert.explanation,
                 u"The server may now hold an incomplete copy of it. Connect again and upload it once more."_qs);
        QCOMPARE(spy().count(FTP_Event::FileUploadComplete), 0);
        QCOMPARE(spy().count(FTP_Event::UploadProcessComplete), 0);
        QCOMPARE(spy().count(FTP_Event::UploadConnectionLost), 1);
        isLeftAsAfterClose();
        QVERIFY(env->fixture.savePicture(u"upload-connection-lost-"_qs + QString::fromLatin1(QTest::currentDataTag())));
        const qint64 stored = QFileInfo(disk(u"big.bin"_qs)).size();
        QVERIFY2(stored > 0 && stored < 2 * kFailuresBigFile, qPrintable(QString::number(stored)));
    }
};

TW_TEST_MAIN(TstEngineEventsTransferFailures)
#include "tst_engine_events_transfer_failures.moc"
