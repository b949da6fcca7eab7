/*
 * Drives drags between the local and the remote list of a real main window, with a recording
 * connection in place of a server. Before each test a fresh window gets a folder with two
 * subfolders and three files, and a listing of /web is fed to the remote list as the engine would
 * send it. A test then selects rows, starts a drag, moves or drops it at a point in a list, and
 * looks at the calls recorded, the files on disk and the window's own state. Message boxes are
 * answered by a script set up before the drop, because the box opens while the drop is still
 * running.
 */
#include "local_tree_fixture.h"
#include "list_points.h"

#include "mainwindow/remote/remote_recording_connection.h"

#include "app/main.h"
#include "engine/ftp_protocol.h"
#include "framework/core/clock.h"

#include <QMimeData>
#include <QtTest>

#include <memory>

#include "support/test_main.h"

namespace {

using TstLocalDragsRemoteEntry = TstListedEntry;

enum class TstLocalDragsSpot { FirstRowOf, Below };

} // namespace

class TstLocalDrags : public QObject {
    Q_OBJECT

private:
    // Held by pointers so that each test, and each data row, starts with new ones.
    std::unique_ptr<tw::test::ScriptedModal> modal;
    std::unique_ptr<LocalTreeFixture> f;
    std::unique_ptr<TstRemoteRecordingFactory> factory;

    Dlg_Main& w() const { return f->w(); }
    tw::ListBox& remote() const { return *w().LB_Files(); }
    // Usable only once init has opened the connection, as first() needs a list that is not empty.
    TstRemoteRecordingConnection& connection() const { return *factory->connections.first(); }

    void listRemote(const QString& path, const QList<TstLocalDragsRemoteEntry>& entries)
    {
        // Goes to the newest listener, the one belonging to the connection opened in init.
        TstSendListing(*factory->listeners.last(), path, entries);
        // The listing's task ends as the engine's close watchdog would end it.
        w().Interface_ProcessComplete(QString(), false);
        // Forgets the calls made so far, so that a test compares only what its own drag caused.
        connection().calls.clear();
    }

private slots:
    void init()
    {
        modal = std::make_unique<tw::test::ScriptedModal>();
        f = std::make_unique<LocalTreeFixture>();
        // The factory has to exist before the connection is opened below, since the tests read the
        // connection and its listener from it.
        factory = std::make_unique<TstRemoteRecordingFactory>();
        const FTP_ServerPtr server = FTP_ServerPtr::create(
            u"Site"_qs, u"ftp.example.test"_qs, 21, QString(), QString(), true, u"user"_qs, u"secret"_qs,
            FTP_StoredProtocol(FTP_Protocol::Plain), QString(), FTP_Date::create(tw::Clock_Now()), false, QString());
        w().FTP_OpenConnection(server, -1);
        QVERIFY(f->window.show());
        w().Interface_SelectPanel(2);
        f->folder(u"Reports"_qs);
        f->folder(u"Other"_qs);
        f->file(u"a.txt"_qs, 1);
        f->file(u"b.txt"_qs, 2);
        f->file(u"c.txt"_qs, 3);
        // Shown after the entries are made, so that the list has rows for them.
        QVERIFY(f->showTree());
        // The flag marks a folder: docs and img are folders, the other two are files. The path
        // /web comes back in the targets the tests expect, such as /web/docs.
        listRemote(u"/web"_qs, {{u"docs"_qs, true}, {u"img"_qs, true}, {u"index.html"_qs, false}, {u"x.css"_qs, false}});
        tw::test::settle();
    }
    void cleanup()
    {
        // Runs after each test, so a scripted answer left unused or a box nobody planned fails the
        // test that caused it. The boxes that were not expected are named in the message.
        QVERIFY2(modal->Consumed(), qPrintable(modal->Unexpected().join(u", ")));
        // The window goes first, while the factory and the scripted modal it may still use are
        // alive.
        f.reset();
        factory.reset();
        modal.reset();
    }

    void dragOverFindsTheTarget_data()
    {
        QTest::addColumn<QString>("over"); // empty: below the rows
        QTest::addColumn<QString>("target");
        QTest::addColumn<QStringList>("selected");
        QTest::newRow("folder row") << "Reports" << "Reports" << QStringList{u"Reports"_qs};
        // An empty target stands for the listed folder itself, because path() of an empty name is
        // that folder.
        QTest::newRow("file row") << "b.txt" << "" << QStringList{};
        QTest::newRow("below the rows") << "" << "" << QStringList{};
    }

    void dragOverFindsTheTarget()
    {
        QFETCH(QString, over);
        QFETCH(QString, target);
        QFETCH(QStringList, selected);
        // Something else is selected beforehand, so the test can tell that the drag replaces the
        // selection: by the folder under the pointer, or by nothing over a file or empty space.
        TstListSelect(f->list(), {u"c.txt"_qs});
        tw::ListBoxDragDriver drag;
        drag.StartFileDrag({tw::FolderItem(f->path(u"a.txt"_qs))});
        QVERIFY(drag.Over(f->list(), over.isEmpty() ? TstListBelowRows(f->list()) : TstListCentreOf(f->list(), over)));
        // The target is already set while the pointer hovers, before any drop.
        QCOMPARE(w().Status_Download_TargetFolder.NativePath(), f->path(target));
        QStringList nowSelected;
        for (int row = 0; row < f->list().RowCount(); ++row) {
            if (f->list().Selected(row))
                nowSelected.append(f->list().Cell(row, 0));
        }
        QCOMPARE(nowSelected, selected);
        QVERIFY(w().Status_EnableMenuItems);
    }

    void remoteRowsOntoTheLocalListDownload_data()
    {
        QTest::addColumn<QString>("onto");
        QTest::addColumn<QString>("folder");
        QTest::newRow("folder row") << "Reports" << "Reports";
        QTest::newRow("below the rows") << "" << "";
    }

    void remoteRowsOntoTheLocalListDownload()
    {
        QFETCH(QString, onto);
        QFETCH(QString, folder);
        TstListSelect(remote(), {u"index.html"_qs, u"docs"_qs});
        tw::ListBoxDragDriver drag;
        QVERIFY(drag.StartRowDrag(remote()));
        QVERIFY(drag.Drop(f->list(), onto.isEmpty() ? TstListBelowRows(f->list()) : TstListCentreOf(f->list(), onto)));
        drag.End();
        // With an empty folder name this is the listed folder, so a drop below the rows downloads
        // there.
        const QString into = f->path(folder);
        // The lists are compared in order too: index.html has to be asked for before docs.
        QCOMPARE(connection().calls, (QStringList{u"Download|index.html|"_qs + into + u"|||"_qs,
                                                  u"Download|docs|"_qs + into + u"|||"_qs}));
    }

    void localRowsOntoALocalFolder_data()
    {
        QTest::addColumn<QStringList>("dragged");
        QTest::addColumn<QString>("onto");
        QTest::addColumn<int>("answer"); // 0: nothing asked
        QTest::addColumn<QString>("question");
        QTest::addColumn<QStringList>("movedInto");
        // The question names a single item but speaks of "the selected items" for two; both
        // wordings are checked in full.
        QTest::newRow("one, OK") << QStringList{u"a.txt"_qs} << "Reports" << tw::msgbox::AnswerOK
                                 << "Are you sure you want to move or copy 'a.txt' to 'Reports'?"
                                 << QStringList{u"a.txt"_qs};
        QTest::newRow("two, OK") << QStringList{u"a.txt"_qs, u"Other"_qs} << "Reports" << tw::msgbox::AnswerOK
                                 << "Are you sure you want to move or copy the selected items to 'Reports'?"
                                 << QStringList{u"a.txt"_qs, u"Other"_qs};
        QTest::newRow("Cancel") << QStringList{u"a.txt"_qs} << "Reports" << tw::msgbox::AnswerCancel
                                << "Are you sure you want to move or copy 'a.txt' to 'Reports'?" << QStringList{};
        // One dragged folder that is also the target stops the whole drop: a.txt stays where it
        // was as well, and nothing is asked.
        QTest::newRow("onto itself") << QStringList{u"Reports"_qs, u"a.txt"_qs} << "Reports" << 0 << QString()
                                     << QStringList{};
        QTest::newRow("onto a file row") << QStringList{u"a.txt"_qs} << "b.txt" << 0 << QString() << QStringList{};
        QTest::newRow("below the rows") << QStringList{u"a.txt"_qs} << "" << 0 << QString() << QStringList{};
    }

    void localRowsOntoALocalFolder()
    {
        QFETCH(QStringList, dragged);
        QFETCH(QString, onto);
        QFETCH(int, answer);
        QFETCH(QString, question);
        QFETCH(QStringList, movedInto);
        QString asked;
        // An answer is scripted only where a question is expected, so the rows with 0 run without
        // one.
        if (answer != 0)
            modal->OnMsgBox([&](const QString& text, int, const QString&) {
                asked = text;
                return answer;
            });
        TstListSelect(f->list(), dragged);
        tw::ListBoxDragDriver drag;
        QVERIFY(drag.StartRowDrag(f->list()));
        QVERIFY(drag.Drop(f->list(), onto.isEmpty() ? TstListBelowRows(f->list()) : TstListCentreOf(f->list(), onto)));
        drag.End();
        // The table leaves out the closing sentence, which is the same for every question.
        if (answer != 0)
            QCOMPARE(asked, question + u"\n\nThis action cannot be undone."_qs);
        for (const QString& name : dragged) {
            const bool moved = movedInto.contains(name);
            // Each dragged item must be in exactly one place: under Reports when moved, otherwise
            // still at its old path.
            QCOMPARE(f->exists(u"Reports/"_qs + name), moved);
            QCOMPARE(f->exists(name), !moved);
            // The folder is not shown again by the test, so the list has to follow the move by
            // itself.
            QCOMPARE(TstListRowNamed(f->list(), name) >= 0, !moved);
        }
        // Moving between local folders must not reach the connection.
        QVERIFY(connection().calls.isEmpty());
    }

    // A folder dropped on another whose name differs in case only is not
    // dropped on itself: it moves into that folder.
    void aFolderOntoItsNamesakeInAnotherCase()
    {
        // Needs a file system that tells letter case apart; elsewhere this would find the existing
        // Reports and make no second folder.
        f->folder(u"reports"_qs);
        QVERIFY(f->showTree());
        QString asked;
        modal->OnMsgBox([&](const QString& text, int, const QString&) {
            asked = text;
            return int(tw::msgbox::AnswerOK);
        });
        TstListSelect(f->list(), {u"Reports"_qs});
        tw::ListBoxDragDriver drag;
        QVERIFY(drag.StartRowDrag(f->list()));
        // Rows are looked up by exact name, so this is the lower-case folder and not the dragged
        // one.
        QVERIFY(drag.Drop(f->list(), TstListCentreOf(f->list(), u"reports"_qs)));
        drag.End();
        QCOMPARE(asked, u"Are you sure you want to move or copy 'Reports' to 'reports'?\n\nThis action cannot be undone."_qs);
        QVERIFY(QFileInfo(f->path(u"reports/Reports"_qs)).isDir());
        QVERIFY(!f->exists(u"Reports"_qs));
    }

    void outsideFilesOntoTheRemoteList_data()
    {
        QTest::addColumn<QString>("onto");
        QTest::addColumn<QString>("call");
        QTest::newRow("folder row") << "docs" << "Upload|a.txt|/web/docs|0|";
        // A file row counts as empty space: the folder is left empty and the number is 1, whereas
        // a folder row gives its full path and 0.
        QTest::newRow("file row") << "x.css" << "Upload|a.txt||1|";
        QTest::newRow("empty space") << "" << "Upload|a.txt||1|";
    }

    void outsideFilesOntoTheRemoteList()
    {
        QFETCH(QString, onto);
        QFETCH(QString, call);
        tw::ListBoxDragDriver drag;
        drag.StartFileDrag({tw::FolderItem(f->path(u"a.txt"_qs))});
        QVERIFY(drag.Drop(remote(), onto.isEmpty() ? TstListBelowRows(remote()) : TstListCentreOf(remote(), onto)));
        QCOMPARE(connection().calls, QStringList{call});
        // 5 is the code for an upload, and it is set as soon as the drop returns.
        QCOMPARE(w().Status_CurrentProcess, qint64(5));
        // The target must not outlive the drop, or a later upload could go to the same folder.
        QVERIFY(w().Status_Upload_TargetFolder.isEmpty());
    }

    void localRowsOntoTheRemoteListUpload()
    {
        TstListSelect(f->list(), {u"a.txt"_qs, u"b.txt"_qs, u"c.txt"_qs});
        tw::ListBoxDragDriver drag;
        QVERIFY(drag.StartRowDrag(f->list()));
        QVERIFY(drag.Drop(remote(), TstListBelowRows(remote())));
        // The bottom-most row was recorded first.
        QCOMPARE(connection().calls, (QStringList{u"Upload|c.txt||1|"_qs, u"Upload|b.txt||1|"_qs,
                                                  u"Upload|a.txt||1|"_qs}));
        // Checked without ending the drag, so it is the drop itself that has to empty the
        // remembered items.
        QVERIFY(w().Status_Dragged_FolderItems.isEmpty());
    }

    void remoteRowsOntoARemoteFolder_data()
    {
        QTest::addColumn<QStringList>("dragged");
        QTest::addColumn<QString>("onto");
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("another folder") << QStringList{u"index.html"_qs, u"img"_qs} << "docs"
                                        << QStringList{u"Move|index.html|/web/docs|1|"_qs, u"Move|img|/web/docs|1|"_qs};
        // As in the local list, a folder dropped on itself holds back the rest of the selection:
        // x.css is not moved either.
        QTest::newRow("onto itself") << QStringList{u"docs"_qs, u"x.css"_qs} << "docs" << QStringList{};
        QTest::newRow("onto a file row") << QStringList{u"img"_qs} << "x.css" << QStringList{};
    }

    void remoteRowsOntoARemoteFolder()
    {
        QFETCH(QStringList, dragged);
        QFETCH(QString, onto);
        QFETCH(QStringList, calls);
        // The question comes only when something will move; the other rows expect no box.
        if (!calls.isEmpty())
            modal->OnMsgBox([](const QString&, int, const QString&) { return tw::msgbox::AnswerOK; });
        TstListSelect(remote(), dragged);
        tw::ListBoxDragDriver drag;
        QVERIFY(drag.StartRowDrag(remote()));
        QVERIFY(drag.Drop(remote(), TstListCentreOf(remote(), onto)));
        drag.End();
        QCOMPARE(connection().calls, calls);
    }

    void aDropTheGuardRefusesDoesNothing()
    {
        // Code 0 with the idle flag off is a running download, a state in which the guard refuses
        // every kind the rules test asks about.
        w().Status_CurrentProcess = 0;
        w().Status_Idle = false;
        TstListSelect(remote(), {u"index.html"_qs});
        tw::ListBoxDragDriver drag;
        QVERIFY(drag.StartRowDrag(remote()));
        // The drop still reports true, so a refusal shows only in the missing calls.
        QVERIFY(drag.Drop(f->list(), TstListBelowRows(f->list())));
        drag.End();
        drag.StartFileDrag({tw::FolderItem(f->path(u"a.txt"_qs))});
        QVERIFY(drag.Drop(remote(), TstListBelowRows(remote())));
        QVERIFY(connection().calls.isEmpty());
        // Back to the state without a task, so that the window is taken down as an idle one.
        w().Status_CurrentProcess = -1;
        w().Status_Idle = true;
    }

    void anAbandonedDragLeavesNothingForALaterDrop()
    {
        TstListSelect(f->list(), {u"a.txt"_qs});
        tw::ListBoxDragDriver drag;
        QVERIFY(drag.StartRowDrag(f->list()));
        // Hovering over the folder picks it as the target, and the drag then ends without a drop.
        QVERIFY(drag.Over(f->list(), TstListCentreOf(f->list(), u"Reports"_qs)));
        drag.End();
        QVERIFY(w().Status_Dragged_FolderItems.isEmpty());
        // A remote drag abandoned, then a drop on the local list: nothing is downloaded.
        TstListSelect(remote(), {u"index.html"_qs});
        QVERIFY(drag.StartRowDrag(remote()));
        drag.End();

        // Rows marked by another window, then files from outside onto the local list: nothing.
        QMimeData foreign;
        // Carries the address of this window in the text, although no drag of its own is under
        // way: the driver's last one has ended. The window must not take such data for its own
        // rows.
        foreign.setData(u"application/x-tarnwell-rows"_qs,
                        QByteArray::number(quintptr(f->window.window.data())) + "\n1");
        // The helper gives a point in the list's coordinates, but the event is sent straight to
        // the viewport, so the point is mapped back.
        const QPoint at = f->list().viewport()->mapFrom(&f->list(), TstListCentreOf(f->list(), u"Reports"_qs));
        QDragEnterEvent enter(at, Qt::CopyAction, &foreign, Qt::LeftButton, {});
        QApplication::sendEvent(f->list().viewport(), &enter);
        QVERIFY(!enter.isAccepted());
        drag.StartFileDrag({tw::FolderItem(f->path(u"b.txt"_qs))});
        // The drop is taken, yet files from outside are neither moved nor copied into a local
        // folder; the checks below look at both places.
        QVERIFY(drag.Drop(f->list(), TstListCentreOf(f->list(), u"Reports"_qs)));
        QVERIFY(f->exists(u"a.txt"_qs) && f->exists(u"b.txt"_qs));
        QVERIFY(!f->exists(u"Reports/a.txt"_qs) && !f->exists(u"Reports/b.txt"_qs));
        QVERIFY(connection().calls.isEmpty());
    }

    void dragRowsDrawTheirPicture_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("height");
        QTest::newRow("three rows") << 3 << 60;
        QTest::newRow("a hundred rows") << 100 << -1; // capped at the list's height
    }

    void dragRowsDrawTheirPicture()
    {
        QFETCH(int, rows);
        QFETCH(int, height);
        QList<TstLocalDragsRemoteEntry> entries;
        // Numbers are padded to three digits, f000.txt to f099.txt, so that sorting by name keeps
        // their order.
        for (int i = 0; i < rows; ++i)
            entries.append({QStringLiteral("f%1.txt").arg(i, 3, 10, QChar(u'0')), false});
        listRemote(u"/many"_qs, entries);
        remote().SelectAllRows();
        tw::DragItem item;
        // The handler is called directly for row 0 and covers the whole selection in one item.
        QVERIFY(w().LB_Files_DragRow(&remote(), item, 0));
        // 3 rows of 20 give 60; a hundred would need 2000 and are cut to the height of the list.
        const int expected = height < 0 ? remote().height() : height;
        QCOMPARE(item.DragRect.height(), expected);
        QCOMPARE(item.DragRect.width(), remote().width());
        QCOMPARE(item.DragPicture.Best(1).size(), QSize(remote().width(), expected + 2));
        QCOMPARE(item.DragPicture.Best(2).size(), QSize(2 * remote().width(), 2 * (expected + 2)));
        // The remote drag carries the number of rows as text, "3" or "100".
        QCOMPARE(item.RawData(u"rows"_qs), QByteArray::number(rows));

        f->list().SelectAllRows();
        tw::DragItem local;
        QVERIFY(w().LB_Files_Local_DragRow(&f->list(), local, 0));
        QVERIFY(local.RawDataAvailable(u"rows"_qs));
        // The local drag only marks itself with an empty value; its items are kept in the window,
        // one for each row.
        QCOMPARE(local.RawData(u"rows"_qs), QByteArray());
        QCOMPARE(w().Status_Dragged_FolderItems.size(), f->list().RowCount());
        // TW_BUILD_DIR must be set, or the path would start at the root of the file system.
        const QString dir = qEnvironmentVariable("TW_BUILD_DIR") + QStringLiteral("/tests/mainwindow-shots");
        QVERIFY(QDir().mkpath(dir));
        // The row count is part of the name, so the two data rows do not overwrite each other's
        // picture.
        QVERIFY(item.DragPicture.Best(2).save(dir + QStringLiteral("/remote-drag-%1-2x.png").arg(rows)));
    }
};

TW_TEST_MAIN(TstLocalDrags)
#include "tst_local_drags.moc"
