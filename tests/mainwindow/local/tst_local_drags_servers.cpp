/*
 * Runs the drags of the two lists against real FTP servers and checks the bytes that arrive. One
 * long test goes through them in turn for each server: uploads into the shown folder and onto a
 * folder row, downloads the same two ways, a move on the server and a move on disk. The steps
 * build on each other, as a file moved late is one that was transferred earlier. After each
 * transfer the test waits for the file and for the window to be idle, since the work goes on after
 * the drop has returned.
 */
#include "mainwindow/shell/server_window_run.h"
#include "list_points.h"

#include "app/file_types.h"
#include "engine/engine_accounts.h"
#include "engine/server_modes.h"
#include "engine/transfer_support.h"
#include "support/wait_until.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include "support/test_main.h"

namespace {

constexpr int kLocalDragsServersWaitMs = 30000;
const QByteArray kLocalDragsServersBytes = "line one\r\nline \xE9 two\r\n\x00\x01\x02 end";

} // namespace

class TstLocalDragsServers : public QObject, private TstServerWindowRun {
    Q_OBJECT

public:
    TstLocalDragsServers() : TstServerWindowRun(kLocalDragsServersWaitMs) {}

private:

    tw::ListBox& remote() const { return *w().LB_Files(); }
    tw::ListBox& local() const { return *w().LB_Files_Local(); }
    // Waits for the row as well as for the idle state, because the window can be idle before the
    // new listing has filled the list. Gives false when the time runs out.
    bool idleWithRow(const QString& name) const
    {
        return twtest::WaitUntil(
            [&] { return w().Status_Idle && w().Status_CurrentProcess == -1 && TstListRowNamed(remote(), name) >= 0; },
            kLocalDragsServersWaitMs);
    }
    bool idle() const
    {
        return twtest::WaitUntil([&] { return w().Status_Idle && w().Status_CurrentProcess == -1; },
                                 kLocalDragsServersWaitMs);
    }
    static bool fileHolds(const QString& path, const QByteArray& bytes)
    {
        // Compares the whole content at each try, so a file that is only partly written just means
        // another round.
        return twtest::WaitUntil([&] { return twtest::ReadFile(path) == bytes; }, kLocalDragsServersWaitMs);
    }
    // The point is in the coordinates of the list dropped onto. A failed check leaves only this
    // helper, and the test then fails at its next wait or goes on.
    void dragRows(tw::ListBox& from, const QStringList& names, tw::ListBox& onto, const QPoint& at)
    {
        from.DeselectAllRows();
        for (const QString& name : names)
            from.SetSelected(TstListRowNamed(from, name), true);
        tw::ListBoxDragDriver drag;
        QVERIFY(drag.StartRowDrag(from));
        QVERIFY(drag.Drop(onto, at));
        drag.End();
    }

private slots:
    void initTestCase() { FileTypeSet_Init(); }
    void cleanup()
    {
        // Called after each server's run, also when a check has ended it early.
        endRun();
    }

    void dragsTransferAndMove_data()
    {
        QTest::addColumn<twtest::ServerKind>("kind");
        QTest::newRow("pyftpdlib") << twtest::ServerKind::Pyftpdlib;
        QTest::newRow("vsftpd") << twtest::ServerKind::Vsftpd;
    }

    void dragsTransferAndMove()
    {
        QFETCH(twtest::ServerKind, kind);
        env = std::make_unique<TstEngineEventsWindow>();
        server = std::make_unique<twtest::RealServer>(kind, twtest::RealServerOptions{});
        QVERIFY2(server->start(), qPrintable(server->error()));
        QVERIFY(twtest::WriteFile(disk(u"a.txt"_qs), kLocalDragsServersBytes));
        // Each file gets its own ending, so that the wrong content under the right name is
        // noticed.
        QVERIFY(twtest::WriteFile(disk(u"b.bin"_qs), kLocalDragsServersBytes + "b"));
        QVERIFY(QDir(server->root()).mkpath(u"docs"_qs));
        QTemporaryDir tree(QDir::homePath() + QStringLiteral("/drags-XXXXXX"));
        QVERIFY(tree.isValid());
        QVERIFY(QDir(tree.path()).mkpath(u"Into"_qs));
        QVERIFY(QDir(tree.path()).mkpath(u"Moved"_qs));
        QVERIFY(twtest::WriteFile(tree.filePath(u"up.bin"_qs), kLocalDragsServersBytes + "up"));
        QVERIFY(twtest::WriteFile(tree.filePath(u"up2.bin"_qs), kLocalDragsServersBytes + "up2"));
        QVERIFY(twtest::WriteFile(tree.filePath(u"mine.txt"_qs), "mine"));
        // Binary is set by hand, as a text transfer may change the line ends and the bytes would
        // no longer match.
        w().TransferModeAutomaticMenu()->SetChecked(false);
        w().TransferModeBinaryMenu()->SetChecked(true);
        QVERIFY(env->fixture.show());
        const twtest::FtpAccount account = server->account();
        env->factory.spy = true;
        connection = w().FTP_OpenConnection(
            twtest::MakeAccount(account.host, account.port, account.user, account.password,
                                qint64(FTP_Protocol::Plain)),
            -1);
        connection->Connect();
        // Opened past FTP_Connect, the window is never busy meanwhile: the
        // listing is over only when the engine says so.
        QVERIFY2(waitForEvent(FTP_Event::DirectoryListComplete, 1), qPrintable(server->log()));
        QVERIFY2(idleWithRow(u"a.txt"_qs), qPrintable(server->log()));
        w().Interface_SelectPanel(2);
        QVERIFY(w().Local_Directory_Change(tree.path(), &local(), w().NavBar_Local().get(),
                                           w().NavigationHistory_Local.get()));
        tw::test::ScriptedModal modal;

        // Local rows onto the remote list, then onto a remote folder row.
        dragRows(local(), {u"up.bin"_qs}, remote(), TstListBelowRows(remote()));
        // The file lands in the folder on show, so its row must appear without the test asking for
        // a new listing.
        QVERIFY2(idleWithRow(u"up.bin"_qs), qPrintable(server->log()));
        QVERIFY(fileHolds(disk(u"up.bin"_qs), kLocalDragsServersBytes + "up"));
        dragRows(local(), {u"up2.bin"_qs}, remote(), TstListCentreOf(remote(), u"docs"_qs));
        // This one goes into docs, where the list on show gains no row, so the disk is asked
        // instead.
        QVERIFY(fileHolds(disk(u"docs/up2.bin"_qs), kLocalDragsServersBytes + "up2"));
        // The next drag has to wait for this: while a transfer runs, the guard refuses a new one.
        QVERIFY(idle());

        // Remote rows onto the local list, then onto a local folder row.
        dragRows(remote(), {u"a.txt"_qs}, local(), TstListBelowRows(local()));
        QVERIFY2(fileHolds(tree.filePath(u"a.txt"_qs), kLocalDragsServersBytes), qPrintable(server->log()));
        QVERIFY(idle());
        dragRows(remote(), {u"b.bin"_qs}, local(), TstListCentreOf(local(), u"Into"_qs));
        QVERIFY(fileHolds(tree.filePath(u"Into/b.bin"_qs), kLocalDragsServersBytes + "b"));
        QVERIFY(idle());

        // Remote rows onto a remote folder row move on the server.
        modal.OnMsgBox([](const QString&, int, const QString&) { return tw::msgbox::AnswerOK; });
        dragRows(remote(), {u"a.txt"_qs}, remote(), TstListCentreOf(remote(), u"docs"_qs));
        // Waits for both halves of the move, the new file being there and the old one gone, as the
        // server does it in its own time.
        QVERIFY2(twtest::WaitUntil([&] { return QFileInfo::exists(disk(u"docs/a.txt"_qs))
                                                 && !QFileInfo::exists(disk(u"a.txt"_qs)); },
                                   kLocalDragsServersWaitMs),
                 qPrintable(server->log()));
        QCOMPARE(twtest::ReadFile(disk(u"docs/a.txt"_qs)), kLocalDragsServersBytes);
        QVERIFY(idle());

        // Local rows onto a local folder row move on disk.
        modal.OnMsgBox([](const QString&, int, const QString&) { return tw::msgbox::AnswerOK; });
        dragRows(local(), {u"mine.txt"_qs}, local(), TstListCentreOf(local(), u"Moved"_qs));
        // Checked at once, without waiting: the move on disk is finished when the drop returns.
        QCOMPARE(twtest::ReadFile(tree.filePath(u"Moved/mine.txt"_qs)), QByteArray("mine"));
        QVERIFY(!QFileInfo::exists(tree.filePath(u"mine.txt"_qs)));
        // Both moves must have asked their question, and the transfers none.
        QVERIFY2(modal.Consumed(), qPrintable(modal.Unexpected().join(u", ")));
    }
};

TW_TEST_MAIN(TstLocalDragsServers)
#include "tst_local_drags_servers.moc"
