/*
 * Checks which engine calls the main window makes for commands on the remote file list, without a
 * network. A recording factory supplies the connections: a test sends a listing through the
 * factory's last listener, selects rows, runs a command and compares the strings the connection
 * wrote down, often with the status text and process number too. A scripted modal answers the
 * dialogs and must be armed before the command, because a dialog opens inside the call. Window,
 * factory, modal and server record are built anew for each data row, and cleanup fails on a
 * leftover answer or an unexpected dialog.
 */
#include "mainwindow/layout/list_rename_keys.h"
#include "mainwindow/shell/engine_events_fixture.h"
#include "remote_recording_connection.h"

#include "app/main.h"
#include "app/window_registry.h"
#include "dialogs/dlg_move.h"
#include "engine/ftp_protocol.h"
#include "framework/core/clock.h"
#include "framework/gui/input_state.h"
#include "framework/gui/launcher.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPainter>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include <memory>

#include "support/test_main.h"

namespace {

using TstRemoteCommandsEntry = TstListedEntry;

// Modifier keys as a test holds them.
class TstRemoteCommandsInput final : public tw::InputState {
public:
    Qt::KeyboardModifiers Modifiers() const override { return modifiers; }
    Qt::MouseButtons MouseButtons() const override { return Qt::NoButton; }
    bool IsContextualClick(Qt::MouseButton button) const override { return button == Qt::RightButton; }
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;

private:
    // Puts this object in place as the current input state for as long as it lives, so a test only
    // keeps one on the stack. Declared after modifiers, it is set up once that field has its
    // value.
    tw::ScopedService<tw::InputState> use_{*this};
};

} // namespace

// addColumn and QFETCH carry the entry in a QVariant, which needs the type declared. The macro
// must stand at global scope, outside the anonymous namespace.
Q_DECLARE_METATYPE(TstRemoteCommandsEntry)

class TstRemoteCommands : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<MainWindowFixture> fixture;
    std::unique_ptr<TstRemoteRecordingFactory> factory;
    std::unique_ptr<tw::test::ScriptedModal> modal;
    // Shared with the window's connection: tests change BaseURL, Paths or UniqueID on it after
    // init, and the commands see the change.
    FTP_ServerPtr server;

    Dlg_Main& w() const { return fixture->w(); }
    tw::ListBox& files() const { return *w().LB_Files(); }
    // The window's own connection, made first; a one-shot upload makes more.
    TstRemoteRecordingConnection& connection() const { return *factory->connections.first(); }

    // A connection of the window whose engine lists entries in path.
    void list(const QString& path, const QList<TstRemoteCommandsEntry>& entries)
    {
        // The last listener is the one the connection from init reports to, as no test sends a
        // listing after making further connections.
        TstSendListing(*factory->listeners.last(), path, entries);
    }
    void select(const QList<int>& rows)
    {
        // SetSelected adds to what is selected, so the old selection is cleared first. An empty
        // list therefore leaves nothing selected.
        files().DeselectAllRows();
        for (int row : rows)
            files().SetSelected(row, true);
    }

private slots:
    void init()
    {
        fixture = std::make_unique<MainWindowFixture>();
        // Must exist before FTP_OpenConnection below, which gets its connection from it;
        // connection() and list() rely on that first entry.
        factory = std::make_unique<TstRemoteRecordingFactory>();
        modal = std::make_unique<tw::test::ScriptedModal>();
        // The address ftp.example.test comes back in later tests as the first folder of the
        // temporary mirror.
        server = FTP_ServerPtr::create(u"Web <b>site</b>"_qs, u"ftp.example.test"_qs, 21, QString(), QString(), true,
                                       u"user"_qs, u"secret"_qs, FTP_StoredProtocol(FTP_Protocol::Plain), QString(),
                                       FTP_Date::create(tw::Clock_Now()), false, QString());
        w().FTP_OpenConnection(server, -1);
    }
    void cleanup()
    {
        // Fails when an armed answer was not asked for or when a dialog came that no test had
        // armed; the message lists the unexpected ones.
        QVERIFY2(modal->Consumed(), qPrintable(modal->Unexpected().join(u", ")));
        // The window goes before the factory, because it still uses connections the factory made.
        modal.reset();
        fixture.reset();
        factory.reset();
    }

    void deleteAsksThenDeletesTheItems_data()
    {
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QStringList>("calls");
        const QString undone = u"\n\nThis action cannot be undone."_qs;
        // The blanks around x belong to the name. Question, status and engine call all have to
        // keep them, or the server would be asked for a different file.
        QTest::newRow("one file, its real name")
            << QList<int>{0} << tw::msgbox::AnswerOK << u"Are you sure you want to delete the file ' x '?"_qs + undone
            << u"Deleting the file ' x '..."_qs << QStringList{u"Delete| x |file|"_qs};
        QTest::newRow("one folder") << QList<int>{1} << tw::msgbox::AnswerOK
                                    << u"Are you sure you want to delete the folder ' docs '?"_qs + undone
                                    << u"Deleting the folder ' docs '..."_qs
                                    << QStringList{u"Delete| docs |folder|"_qs};
        // Selected as row 2 then 0, deleted as 0 then 2: the command follows the list from the
        // top, not the order of selection. With several items neither question nor status names
        // one.
        QTest::newRow("several in row order")
            << QList<int>{2, 0} << tw::msgbox::AnswerOK << u"Are you sure you want to delete the selected items?"_qs + undone
            << u"Deleting the selected files..."_qs << QStringList{u"Delete| x |file|"_qs, u"Delete|z.txt|file|"_qs};
        QTest::newRow("cancelled") << QList<int>{0} << tw::msgbox::AnswerCancel
                                   << u"Are you sure you want to delete the file ' x '?"_qs + undone << u"before"_qs
                                   << QStringList();
    }
    void deleteAsksThenDeletesTheItems()
    {
        QFETCH(QList<int>, rows);
        QFETCH(int, answer);
        QFETCH(QString, question);
        QFETCH(QString, status);
        QFETCH(QStringList, calls);
        list(u"/pub"_qs, {{u" x "_qs}, {u" docs "_qs, true}, {u"z.txt"_qs}});
        select(rows);
        // A known text, so the cancelled row can show that the command left the status alone.
        w().Interface_UpdateStatus(u"before"_qs, false);
        QString asked;
        int askedStyle = -1;
        QString askedTitle;
        modal->OnMsgBox([&](const QString& text, int style, const QString& title) {
            asked = text;
            askedStyle = style;
            askedTitle = title;
            return answer;
        });
        w().File_Delete(true);
        QCOMPARE(asked, question);
        QCOMPARE(askedStyle, tw::msgbox::OKCancel + tw::msgbox::IconCaution);
        QCOMPARE(askedTitle, u"Warning"_qs);
        QCOMPARE(w().ST_Status()->Text(), status);
        QCOMPARE(connection().calls, calls);
        // A delete that was sent leaves process 11; a cancelled one leaves the number at -1.
        QCOMPARE(w().Status_CurrentProcess, calls.isEmpty() ? -1 : 11);
    }

    // The list refilled while the question is open changes nothing of what is deleted.
    void deleteActsOnTheItemsTakenBeforeTheQuestion()
    {
        list(u"/pub"_qs, {{u"a.txt"_qs}, {u"b.txt"_qs}});
        select({1});
        modal->OnMsgBox([&](const QString&, int, const QString&) {
            // Runs while File_Delete is waiting for its answer. Both rows are replaced and c.txt
            // is selected, so a command that read the selection after the answer would delete
            // c.txt and not b.txt.
            list(u"/pub"_qs, {{u"c.txt"_qs}, {u"d.txt"_qs}});
            select({0});
            return tw::msgbox::AnswerOK;
        });
        // The question comes with false just as it does with true in the test above.
        w().File_Delete(false);
        QCOMPARE(connection().calls, QStringList{u"Delete|b.txt|file|"_qs});
    }

    void renameCommit_data()
    {
        QTest::addColumn<TstRemoteCommandsEntry>("entry");
        QTest::addColumn<QString>("typed"); // null: the cell left as it was
        QTest::addColumn<bool>("escape");
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("file renamed") << TstRemoteCommandsEntry{u"a.txt"_qs} << u"b.txt"_qs << false
                                      << QStringList{u"Rename|a.txt|b.txt|0"_qs};
        // A comparison that ignores case would take A.txt for the old name and send nothing.
        QTest::newRow("letter case only") << TstRemoteCommandsEntry{u"a.txt"_qs} << u"A.txt"_qs << false
                                          << QStringList{u"Rename|a.txt|A.txt|0"_qs};
        QTest::newRow("escape") << TstRemoteCommandsEntry{u"a.txt"_qs} << u"b.txt"_qs << true << QStringList();
        QTest::newRow("untouched") << TstRemoteCommandsEntry{u"a.txt"_qs} << QString() << false << QStringList();
        // The blanks matter here: comparing a trimmed cell text with the stored name would see a
        // change and send a rename nobody typed.
        QTest::newRow("untouched folder with blanks") << TstRemoteCommandsEntry{u" old "_qs, true} << QString()
                                                      << false << QStringList();
        // The old name goes to the engine with its blanks, since that is what the folder is called
        // on the server.
        QTest::newRow("folder with blanks renamed by its name")
            << TstRemoteCommandsEntry{u" old "_qs, true} << u"new"_qs << false
            << QStringList{u"Rename| old |new|0"_qs};
    }
    void renameCommit()
    {
        QFETCH(TstRemoteCommandsEntry, entry);
        QFETCH(QString, typed);
        QFETCH(bool, escape);
        QFETCH(QStringList, calls);
        list(u"/"_qs, {entry});
        Dlg_Main& window = w();
        // The handlers are called directly, without a real editor, so their order is up to the
        // test: focus received has to come first, while the cell still shows the old name.
        window.LB_Files_CellFocusReceived(&files(), 0, 0);
        if (!typed.isNull())
            files().SetCell(0, 0, typed);
        // Focus lost still follows the Escape key, so the edit has to be given up here already, or
        // the next handler would send the rename. The cell must then show the old name again.
        if (escape)
            window.LB_Files_CellKeyDown(&files(), 0, 0, QChar(27));
        window.LB_Files_CellFocusLost(&files(), 0, 0);
        QCOMPARE(connection().calls, calls);
        if (escape)
            QCOMPARE(files().Cell(0, 0), entry.name);
        // Process 12 and the status text belong to a rename that was sent; in the other rows no
        // call may have been made at all.
        if (!calls.isEmpty()) {
            QCOMPARE(window.Status_CurrentProcess, 12);
            QCOMPARE(window.ST_Status()->Text(), u"Renaming '"_qs + entry.name + u"' to '"_qs + typed + u"'..."_qs);
        }
    }

    // The same rename through the real cell editor and key presses, followed on to the engine's
    // answer. It covers what direct handler calls cannot: where the focus goes, whether the editor
    // closes and how the row looks afterwards.
    void renameByKeysEndsTheEdit()
    {
        // Turns Qt's commitData warning, printed when an item view is handed an editor that does
        // not belong to it, into a failure. It has to be set before the edit begins.
        QTest::failOnWarning(QRegularExpression(u"commitData"_qs));
        list(u"/pub"_qs, {{u"a.txt"_qs}, {u"z.txt"_qs}});
        factory->listeners.last()->Send_ServiceReady();
        QVERIFY(fixture->show());
        w().Interface_SelectPanel(2);
        tw::test::settle();
        // Keys go to the widget with the focus, which the list can hold only once its panel is
        // shown.
        files().setFocus();
        QVERIFY(files().hasFocus());
        select({0});
        QVERIFY(bool(files().RowPicture(0)));
        // Kept from before the edit and compared after the engine's answer, to show that the
        // rename left the row's look unchanged.
        const TstRowLook before = TstRowLookOf(files(), 0);
        QVERIFY(TstRenameByKeys(files(), u"b.txt"_qs));
        // Retried while events run, as the editor may commit only after the key presses have been
        // handled.
        QTRY_COMPARE(connection().calls, QStringList{u"Rename|a.txt|b.txt|0"_qs});
        // The engine's answer, as a server's "250" gives it.
        FTP_InterfaceHandler& engine = *factory->listeners.last();
        engine.Send_FileRenamingInitiated(u"a.txt"_qs, u"b.txt"_qs, 0, FTP_Window());
        engine.Send_FileRenamingComplete(u"a.txt"_qs, u"b.txt"_qs, 0, FTP_Window());
        tw::test::settle();
        // From here on the edit must have left no trace: the editor is closed, the focus is on the
        // list itself and the renamed row is still selected, so further keys act on it.
        QVERIFY(!files().IsEditing());
        QCOMPARE(QApplication::focusWidget(), &files());
        QCOMPARE(files().Cell(0, 0), u"b.txt"_qs);
        QVERIFY(files().Selected(0));
        QVERIFY(TstRowLookOf(files(), 0) == before);
        QVERIFY(fixture->savePicture(u"remote-list-renamed"_qs));
    }

    void mirrorFolders_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("below");
        QTest::newRow("two levels") << u"ftp.example.test"_qs << u"/docs/plans"_qs << u"ftp.example.test/docs/plans"_qs;
        // The root adds no level of its own, so the mirror is the address folder itself.
        QTest::newRow("root") << u"ftp.example.test"_qs << u"/"_qs << u"ftp.example.test"_qs;
        QTest::newRow("blanks trimmed") << u"ftp.example.test"_qs << u"/ old "_qs << u"ftp.example.test/old"_qs;
        // Each parent name becomes an underscore, so /../.. gives _/_ and the mirror stays below
        // the temporary folder instead of climbing out of it.
        QTest::newRow("parent names") << u"ftp.example.test"_qs << u"/../.."_qs << u"ftp.example.test/_/_"_qs;
        // An address with a separator in it is replaced as a whole: ../x gives one underscore, not
        // two levels, and /a follows as usual.
        QTest::newRow("address with a separator") << u"../x"_qs << u"/a"_qs << u"_/a"_qs;
    }
    void mirrorFolders()
    {
        QFETCH(QString, address);
        QFETCH(QString, path);
        QFETCH(QString, below);
        const QString temporary = App().Folder_Temporary.NativePath();
        const tw::FolderItem folder = Dlg_Main::Remote_TemporaryMirror(address, path);
        QCOMPARE(folder.NativePath(), temporary + u'/' + below);
        // The folder exists after the call, so the mirror is made on disk and not just worked out
        // as a path.
        QVERIFY(folder.IsFolder());
    }

    void downloadsAndOpens_data()
    {
        QTest::addColumn<int>("command"); // 0 download, 1 open, 2 inline, 3 download as
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("page");
        const QString chosen = u"/chosen"_qs;
        // A marker for the mirror folder. The data function runs before init has built the window,
        // so the test fills in the real path later.
        const QString mirror = u"<mirror>"_qs;
        // Rows 0 and 2 are a file and a folder: a download takes both, where the open commands
        // below pass over folders.
        QTest::newRow("download into the chosen folder")
            << 0 << QList<int>{0, 2} << QStringList{u"Download|a.txt|"_qs + chosen + u"|||"_qs,
                                                   u"Download|dir|"_qs + chosen + u"|||"_qs}
            << u"Downloading..."_qs << 0;
        QTest::newRow("open skips folders") << 1 << QList<int>{0, 1, 2}
                                            << QStringList{u"Open|a.txt|"_qs + mirror + u"||I|"_qs,
                                                           u"Open|b.txt|"_qs + mirror + u"||I|"_qs}
                                            << u"Opening file..."_qs << 0;
        QTest::newRow("inline") << 2 << QList<int>{1} << QStringList{u"Open|b.txt|"_qs + mirror + u"||I|"_qs}
                                << u"Opening file..."_qs << 1;
        // With the folder left out nothing remains, so the status must not claim that a file is
        // being opened.
        QTest::newRow("opening only a folder queues nothing") << 1 << QList<int>{2} << QStringList()
                                                              << u"Idle..."_qs << 0;
        // The chosen path /chosen/saved.txt reaches the engine in two parts: the folder /chosen
        // and, in the last field, the new name saved.txt.
        QTest::newRow("download as") << 3 << QList<int>{1} << QStringList{u"Download|b.txt|/chosen|||saved.txt"_qs}
                                     << u"Downloading..."_qs << 0;
    }
    void downloadsAndOpens()
    {
        QFETCH(int, command);
        QFETCH(QList<int>, rows);
        QFETCH(QStringList, calls);
        QFETCH(QString, status);
        QFETCH(int, page);
        list(u"/docs"_qs, {{u"a.txt"_qs}, {u"b.txt"_qs}, {u"dir"_qs, true}});
        select(rows);
        // Starts on page 0, so that page 1 afterwards can only come from the inline command.
        w().PP_ViewEdit()->SetValue(0);
        switch (command) {
        case 0:
            // A dialog of another kind gets the answer of a cancelled one. No call is then
            // recorded and the comparison below fails, instead of the wrong dialog going
            // unnoticed.
            modal->OnFileDialog([](const tw::FileDialogRequest& request) -> std::optional<tw::FolderItem> {
                if (request.kind != tw::FileDialogRequest::Kind::SelectFolder)
                    return std::nullopt;
                return tw::FolderItem(u"/chosen"_qs);
            });
            // A null folder makes the command ask for one.
            w().File_Download(tw::FolderItem(), false, false);
            break;
        case 1:
        case 2:
            w().File_Edit(command == 2);
            break;
        default:
            modal->OnFileDialog([](const tw::FileDialogRequest& request) -> std::optional<tw::FolderItem> {
                if (request.kind != tw::FileDialogRequest::Kind::Save || request.name != u"b.txt")
                    return std::nullopt;
                return tw::FolderItem(u"/chosen/saved.txt"_qs);
            });
            w().File_DownloadAs();
        }
        // The mirror is the temporary folder, then the server's address, then the listed path: for
        // /docs it ends in /ftp.example.test/docs.
        calls.replaceInStrings(u"<mirror>"_qs, App().Folder_Temporary.NativePath() + u"/ftp.example.test/docs"_qs);
        QCOMPARE(connection().calls, calls);
        QCOMPARE(w().ST_Status()->Text(), status);
        QCOMPARE(w().PP_ViewEdit()->Value(), page);
        QCOMPARE(w().Status_EditInline, command == 2);
    }

    void toolbarDownloadOfOneItemStartsInTheLocalFolder_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("proposed"); // in the local folder; empty: none
        QTest::newRow("a file: its name there") << u"report.txt"_qs << u"report.txt"_qs;
        QTest::newRow("a folder: its name there") << u"docs"_qs << u"docs"_qs;
        // A slash cannot be part of a single local name, so the chooser opens in the local folder
        // with the name left empty.
        QTest::newRow("a name that names no single entry: none") << u"odd/name"_qs << QString();
    }
    void toolbarDownloadOfOneItemStartsInTheLocalFolder()
    {
        QFETCH(QString, name);
        QFETCH(QString, proposed);
        const QTemporaryDir local(QDir::homePath() + u"/local-XXXXXX"_qs);
        QVERIFY(local.isValid());
        // Moves the local list to the new folder, which is where the chooser has to start.
        QVERIFY(w().Local_Directory_Change(local.path(), w().LB_Files_Local().get(), w().NavBar_Local().get(),
                                           w().NavigationHistory_Local.get()));
        list(u"/pub"_qs, {{name, name == u"docs"}});
        select({0});
        std::optional<tw::FileDialogRequest> asked;
        modal->OnFileDialog([&](const tw::FileDialogRequest& request) {
            asked = request;
            // An empty answer counts as cancelled, so the test can look at the request without a
            // download starting.
            return std::optional<tw::FolderItem>();
        });
        w().ToolbarMain_Pressed(&*w().ToolbarMain(), w().ToolbarMain()->DownloadButton);
        // Stays empty if no dialog opened, so it must be checked before the lines below read from
        // it.
        QVERIFY(asked);
        // One selected item gets a save dialog, even when it is a folder; several items were asked
        // about with a folder chooser in downloadsAndOpens.
        QCOMPARE(int(asked->kind), int(tw::FileDialogRequest::Kind::Save));
        QVERIFY(bool(asked->initial));
        // Both sides go through FolderItem, so a difference in how the same path is spelled does
        // not count.
        QCOMPARE(asked->initial.NativePath(), tw::FolderItem(local.path()).NativePath());
        QCOMPARE(asked->name, proposed);
        // Only a folder may be saved into one of its name that is there.
        QCOMPARE(asked->savesFolder, name == u"docs");
        // The download asks itself about a file that exists: the chooser must not ask first.
        QVERIFY(asked->callerAsksToReplace);
        QVERIFY(connection().calls.isEmpty());
    }

    void aCancelledFolderChoiceQueuesNothing()
    {
        list(u"/docs"_qs, {{u"a.txt"_qs}});
        select({0});
        w().Interface_UpdateStatus(u"before"_qs, false);
        modal->OnFileDialog([](const tw::FileDialogRequest&) { return std::optional<tw::FolderItem>(); });
        w().File_Download(tw::FolderItem(), false, false);
        QVERIFY(connection().calls.isEmpty());
        // The downloading text may be set only once a folder has been chosen.
        QCOMPARE(w().ST_Status()->Text(), u"before"_qs);
    }

    void duplicateNamesEachSelectedItem()
    {
        list(u"/pub"_qs, {{u"a.txt"_qs}, {u"a Copy.txt"_qs}, {u"docs"_qs, true}, {u"skip.txt"_qs}});
        // Sorted by name: a Copy.txt, a.txt, docs, skip.txt.
        select({1, 2});
        w().File_Duplicate();
        // The name a Copy.txt is taken, so a.txt goes on to a Copy 1.txt, with the number before
        // the extension. The name docs Copy is free; being a folder, it is passed with a slash at
        // the end.
        QCOMPARE(connection().calls, (QStringList{u"Duplicate|a.txt|a Copy 1.txt||"_qs,
                                                  u"Duplicate|docs|docs Copy/||"_qs}));
        QCOMPARE(w().ST_Status()->Text(), u"Duplicating files..."_qs);
        QCOMPARE(w().Status_CurrentProcess, 2);
    }

    void moveThroughTheDialog_data()
    {
        QTest::addColumn<QString>("typed"); // null: cancelled
        QTest::addColumn<QStringList>("calls");
        // Both a.txt and docs are selected, but docs cannot move into itself, so only a.txt is
        // sent.
        QTest::newRow("into a folder") << u"/pub/docs"_qs << QStringList{u"Move|a.txt|/pub/docs|1|"_qs};
        QTest::newRow("cancelled") << QString() << QStringList();
        // Compared without regard to case, /PUB is the folder the items are already in, so nothing
        // is sent. On a server that tells case apart the two could be different folders.
        QTest::newRow("onto the current folder, other case") << u"/PUB"_qs << QStringList();
        // The destination lies deeper inside docs, which rules docs out just as docs itself does.
        QTest::newRow("into itself") << u"/pub/docs/deeper"_qs << QStringList{u"Move|a.txt|/pub/docs/deeper|1|"_qs};
    }
    void moveThroughTheDialog()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, calls);
        list(u"/pub"_qs, {{u"a.txt"_qs}, {u"docs"_qs, true}});
        select({0, 1});
        QString offered;
        modal->OnDialog<Dlg_Move>([&](Dlg_Move& dialog) {
            offered = dialog.CB_Destination()->Text();
            if (typed.isNull()) {
                dialog.PB_Cancel_Pressed(dialog.PB_Cancel().get());
                return;
            }
            dialog.CB_Destination()->SetText(typed);
            dialog.PB_Ok_Pressed(dialog.PB_Ok().get());
        });
        w().File_Move(QString());
        // The prompt starts out with the listed folder, so the user edits that path instead of
        // typing a whole one.
        QCOMPARE(offered, u"/pub"_qs);
        QCOMPARE(connection().calls, calls);
    }

    void moveDialogOpensCentredOverTheWindow()
    {
        list(u"/pub"_qs, {{u"a.txt"_qs}});
        select({0});
        QVERIFY(fixture->show());
        w().Interface_SelectPanel(2);
        QRect window;
        QRect dialog;
        modal->OnDialog<Dlg_Move>([&](Dlg_Move& d) {
            QVERIFY(QTest::qWaitForWindowExposed(&d));
            // Both rectangles are taken while the dialog is open, because the checks run after it
            // has closed.
            window = w().Bounds();
            dialog = d.Bounds();
            // The two as the screen shows them: the dialog drawn over the window.
            QImage shot = w().grab().toImage();
            QPainter painter(&shot);
            // Both corners are mapped to screen coordinates; their difference is where the dialog
            // lies inside the window's picture.
            painter.drawImage(d.mapToGlobal(QPoint()) - w().mapToGlobal(QPoint()), d.grab().toImage());
            painter.end();
            const QString dir = qEnvironmentVariable("TW_BUILD_DIR") + u"/tests/mainwindow-shots"_qs;
            QVERIFY(QDir().mkpath(dir));
            QVERIFY(shot.save(dir + u"/move-dialog-over-window.png"_qs));
            // Ends the modal dialog, without which File_Move below would not return.
            d.PB_Cancel_Pressed(d.PB_Cancel().get());
        });
        w().File_Move(QString());
        QCOMPARE(App().ParentWindow.get(), static_cast<MainWindowApi*>(&w()));
        QVERIFY2(window.contains(dialog), qPrintable(u"%1,%2 %3x%4"_qs.arg(dialog.left()).arg(dialog.top())
                                                           .arg(dialog.width()).arg(dialog.height())));
        // The main window is wider than the test's screen: the dialog centred
        // over it is moved back just onto the screen.
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        // The dialog's left edge if it were centred. QRect::right() is the last column inside,
        // hence the + 1 below: on a screen whose right() is 799, a dialog 400 wide can start at
        // 400 at most, so a centred left of 450 becomes 400.
        const int centredLeft = window.center().x() - dialog.width() / 2;
        QVERIFY(screen.contains(dialog));
        // One pixel of slack covers the halves lost in integer division, here and in the vertical
        // check.
        QVERIFY(qAbs(dialog.left() - qMin(centredLeft, screen.right() + 1 - dialog.width())) <= 1);
        QVERIFY(qAbs(dialog.center().y() - window.center().y()) <= 1);
    }

    void moveDraggedRows_data()
    {
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<QString>("destination");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("question"); // empty: none asked
        QTest::addColumn<QStringList>("calls");
        const QString undone = u"\n\nThis action cannot be undone."_qs;
        // The folder lies below the listed /www, so the question calls it img, without the path or
        // the closing slash, while the engine gets /www/img/ as it was dropped.
        QTest::newRow("one row below") << QList<int>{0} << u"/www/img/"_qs << tw::msgbox::AnswerOK
                                       << u"Are you sure you want to move or copy 'a.txt' to 'img'?"_qs + undone
                                       << QStringList{u"Move|a.txt|/www/img/|1|"_qs};
        // Outside the listed folder a short name would be unclear, so the question shows the full
        // path.
        QTest::newRow("several elsewhere") << QList<int>{0, 2} << u"/var"_qs << tw::msgbox::AnswerOK
                                           << u"Are you sure you want to move or copy the selected items to '/var'?"_qs
                                                  + undone
                                           << QStringList{u"Move|a.txt|/var|1|"_qs, u"Move|z.txt|/var|1|"_qs};
        // The folder img is dropped onto itself along with a.txt. The question still speaks of the
        // selected items, as two were dragged, but only a.txt is sent.
        QTest::newRow("into itself left out")
            << QList<int>{0, 1} << u"/www/img"_qs << tw::msgbox::AnswerOK
            << u"Are you sure you want to move or copy the selected items to 'img'?"_qs + undone
            << QStringList{u"Move|a.txt|/www/img|1|"_qs};
        QTest::newRow("cancelled") << QList<int>{0} << u"/var"_qs << tw::msgbox::AnswerCancel
                                   << u"Are you sure you want to move or copy 'a.txt' to '/var'?"_qs + undone
                                   << QStringList();
        // The comparison ignores case, so /WWW counts as the listed /www: no question and no call.
        QTest::newRow("onto the current folder") << QList<int>{0} << u"/WWW"_qs << tw::msgbox::AnswerOK << QString()
                                                 << QStringList();
    }
    void moveDraggedRows()
    {
        QFETCH(QList<int>, rows);
        QFETCH(QString, destination);
        QFETCH(int, answer);
        QFETCH(QString, question);
        QFETCH(QStringList, calls);
        list(u"/www"_qs, {{u"a.txt"_qs}, {u"img"_qs, true}, {u"z.txt"_qs}});
        select(rows);
        // Set beforehand to show how far the command gets: it is cleared in the rows that ask,
        // even when the answer is Cancel, and keeps its value when the command stops before the
        // question.
        w().Status_ApplyToAll = true;
        QString asked;
        // Left unarmed where no question is expected, so that one that came anyway would fail in
        // cleanup.
        if (!question.isEmpty())
            modal->OnMsgBox([&](const QString& text, int, const QString&) {
                asked = text;
                return answer;
            });
        // The dragged items are recorded from the selection first, as at the start of a drag; the
        // move itself is given only the destination.
        w().Remote_SetDraggedItems(w().Remote_SelectedItems());
        w().File_MoveDraggedItems(destination);
        QCOMPARE(asked, question);
        QCOMPARE(connection().calls, calls);
        QCOMPARE(w().Status_ApplyToAll, question.isEmpty());
    }

    // The upload commands by the page shown, the list with the focus, the
    // local selection and the selected server's initial path.
    void uploads_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("localFocus");
        QTest::addColumn<bool>("localSelection");
        QTest::addColumn<QString>("initialPath");
        QTest::addColumn<bool>("dialog");
        QTest::addColumn<QStringList>("calls");
        // What the one-shot connection of the selected server row was asked.
        QTest::addColumn<QStringList>("oneShot");
        QTest::addColumn<QString>("target");
        const QStringList none;
        // Rows 0 and 2 of the local list are selected and go to the window's own connection; no
        // dialog opens.
        QTest::newRow("remote, local selection") << 2 << true << true << u"/www/"_qs << false
                                                 << QStringList{u"Upload|one.txt||1|"_qs, u"Upload|two.txt||1|"_qs}
                                                 << none << QString();
        QTest::newRow("remote, no local selection") << 2 << true << false << u"/www/"_qs << true
                                                    << QStringList{u"Upload|picked.txt||1|"_qs} << none << QString();
        // Local files are selected, but the local list does not have the focus, so the selection
        // is passed over and the file dialog opens.
        QTest::newRow("remote, focus elsewhere") << 2 << false << true << u"/www/"_qs << true
                                                 << QStringList{u"Upload|picked.txt||1|"_qs} << none << QString();
        QTest::newRow("servers, local selection")
            << 0 << true << true << u"/www/"_qs << false << none
            << QStringList{u"Upload|one.txt|www|0|"_qs, u"Upload|two.txt|www|0|"_qs} << u"www"_qs;
        // Files selected in the local list need an initial path to go to: without one nothing is
        // sent and no dialog opens.
        QTest::newRow("servers, local selection, no initial path")
            << 0 << true << true << QString() << false << none << none << QString();
        QTest::newRow("servers, no local selection") << 0 << true << false << u"/www/"_qs << true << none
                                                     << QStringList{u"Upload|picked.txt|www|0|"_qs} << u"www"_qs;
        // A file chosen in the dialog is uploaded even without an initial path, with an empty
        // target, unlike the selected files two rows up.
        QTest::newRow("servers, focus elsewhere, no initial path")
            << 0 << false << true << QString() << true << none << QStringList{u"Upload|picked.txt||0|"_qs}
            << QString();
        // On page 1 the command does nothing, whatever is selected or set for the server.
        QTest::newRow("settings page") << 1 << false << true << u"/www/"_qs << false << none << none << QString();
    }
    void uploads()
    {
        QFETCH(int, page);
        QFETCH(bool, localFocus);
        QFETCH(bool, localSelection);
        QFETCH(QString, initialPath);
        QFETCH(bool, dialog);
        QFETCH(QStringList, calls);
        QFETCH(QStringList, oneShot);
        QFETCH(QString, target);
        Dlg_Main& window = w();
        auto row = FTP_ServerPtr::create(u"Row"_qs, u"ftp.row.test"_qs, 21, QString(), initialPath, true, u"user"_qs,
                                         u"secret"_qs, FTP_StoredProtocol(FTP_Protocol::Plain), QString(),
                                         FTP_Date::create(tw::Clock_Now()), false, QString());
        window.Server_AddToList(row);
        window.LB_Servers()->SetListIndex(0);
        tw::ListBox& local = *window.LB_Files_Local();
        for (const QString& name : {u"one.txt"_qs, u"skip.txt"_qs, u"two.txt"_qs}) {
            local.AddRow(name);
            // The tag carries the file itself, while the cell shows only its name. The middle row,
            // skip.txt, is left unselected and must not turn up in any call.
            local.SetCellTag(local.LastIndex(), 0, QVariant::fromValue(tw::FolderItem(u"/local/"_qs + name)));
        }
        if (localSelection) {
            local.SetSelected(0, true);
            local.SetSelected(2, true);
        }
        QVERIFY(fixture->show());
        // The page is chosen before the focus is set, since changing pages may move it, and the
        // command goes by both.
        window.Interface_SelectPanel(page);
        if (localFocus)
            local.setFocus();
        else
            window.LB_Servers()->setFocus();
        tw::test::settle();
        if (dialog)
            modal->OnFileDialog([](const tw::FileDialogRequest& request) -> std::optional<tw::FolderItem> {
                // A dialog that differs in kind, button text or title is answered as cancelled, so
                // the expected upload is missing and the comparison fails.
                if (request.kind != tw::FileDialogRequest::Kind::Open || request.action != u"Upload"
                    || request.title != u"Select a File")
                    return std::nullopt;
                return tw::FolderItem(u"/local/picked.txt"_qs);
            });
        window.File_Upload();
        QCOMPARE(connection().calls, calls);
        QStringList oneShotCalls;
        // The first connection is the window's own from init, so whatever follows it was made by
        // this upload.
        for (const auto& made : factory->connections.mid(1))
            oneShotCalls += made->calls;
        QCOMPARE(oneShotCalls, oneShot);
        QCOMPARE(window.Status_Upload_TargetFolder, target);
        QCOMPARE(window.FTPCommandID, 0);
    }

    void favourites_data()
    {
        QTest::addColumn<QString>("home");
        QTest::addColumn<QString>("removed");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("selected"); // a folder row's name; empty: none selected
        QTest::addColumn<QString>("stored");
        // Paths are kept relative to home: /home/u/web below /home/u is web. The server already
        // has that entry, so no second one may appear.
        QTest::newRow("below home") << u"/home/u"_qs << QString() << u"/home/u/web"_qs << QString() << u"web"_qs;
        QTest::newRow("selected folder") << u"/home/u"_qs << QString() << u"/home/u/web"_qs << u"docs"_qs
                                         << u"web/docs"_qs;
        // Nothing is left of the path once home is taken off, so a single slash is stored.
        QTest::newRow("home itself") << u"/home/u"_qs << QString() << u"/home/u"_qs << QString() << u"/"_qs;
        // An empty home counts as the root, so /var/web loses just its leading slash.
        QTest::newRow("root home") << QString() << QString() << u"/var/web"_qs << QString() << u"var/web"_qs;
        // A folder picked directly in the root keeps its slash, unlike the row above.
        QTest::newRow("root, folder selected") << QString() << QString() << u"/"_qs << u"pub"_qs << u"/pub"_qs;
        // The removed part is put back in front of the relative path: site and web give site/web.
        QTest::newRow("removed part") << u"/home/u"_qs << u"site"_qs << u"/home/u/web"_qs << QString()
                                      << u"site/web"_qs;
        // WEB matches the stored web without regard to case, so the list stays as it is and the
        // old spelling remains.
        QTest::newRow("known in another case") << u"/home/u"_qs << QString() << u"/home/u/WEB"_qs << QString()
                                               << u"web"_qs;
    }
    void favourites()
    {
        QFETCH(QString, home);
        QFETCH(QString, removed);
        QFETCH(QString, current);
        QFETCH(QString, selected);
        QFETCH(QString, stored);
        Dlg_Main& window = w();
        // The server's row, with the record the accounts file holds; the
        // connection's record is another of the same server; a second server
        // keeps its paths.
        server->UniqueID = u"id-1"_qs;
        server->Paths = {u"web"_qs};
        auto rowRecord = FTP_ServerPtr::create(server.get());
        rowRecord->UniqueID = u"id-1"_qs;
        auto other = FTP_ServerPtr::create(server.get());
        other->UniqueID = u"id-2"_qs;
        // Emptied, so that any path found in it afterwards was put there by the command.
        other->Paths.clear();
        window.Server_AddToList(other);
        window.Server_AddToList(rowRecord);
        window.Status_HomeDirectory = home;
        window.Status_RemovedFromPath = removed;
        list(current, {{u"docs"_qs, true}, {u"pub"_qs, true}, {u"z.txt"_qs}});
        if (!selected.isEmpty())
            files().SetListIndex(selected == u"docs" ? 0 : 1);
        window.Navigation_AddToFavorites();
        QVERIFY(server->Paths.contains(stored));
        QCOMPARE(server->Paths.count(stored), 1);
        // The path web was there from the start, so adding it again leaves one entry; any other
        // path makes two.
        QVERIFY(server->Paths.size() == (stored == u"web" ? 1 : 2));
        QCOMPARE(rowRecord->Paths.count(stored), 1);
        QVERIFY(other->Paths.isEmpty());
    }

    // A folder whose name holds a TAB or a line break cannot be kept among
    // the server's paths as it stands: it is refused with a word, and the
    // server keeps its paths.
    void aFavoriteTheFileCannotHoldIsRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shown");
        // The message shows the character as a visible arrow, since a real tab would look like a
        // blank.
        QTest::newRow("a TAB") << u"tab\there"_qs << u"tab⇥here"_qs;
        QTest::newRow("a line feed") << u"line\nfeed"_qs << u"line↵feed"_qs;
    }
    void aFavoriteTheFileCannotHoldIsRefused()
    {
        QFETCH(QString, name);
        QFETCH(QString, shown);
        Dlg_Main& window = w();
        server->Paths = {u"web"_qs};
        window.Status_HomeDirectory = u"/home/u"_qs;
        list(u"/home/u/web"_qs, {{name, true}, {u"z.txt"_qs}});
        files().SetListIndex(0);
        // Armed before the command, which shows its refusal as a message dialog inside the call.
        modal->AnswerMessageDialog(1);
        window.Navigation_AddToFavorites();
        QCOMPARE(modal->MessageDialogs().size(), 1);
        const tw::MessageDialogRequest& box = modal->MessageDialogs().constFirst();
        QCOMPARE(box.icon, 1);
        // The name is given relative to home, as it would have been stored: /home/u/web with home
        // taken off, then the folder.
        QCOMPARE(box.message, u"The entry \"web/%1\" cannot be stored."_qs.arg(shown));
        QCOMPARE(box.explanation, u"The favorites cannot hold a tab or a line break inside a path, so the folder "
                                  u"was not added to them."_qs);
        QCOMPARE(server->Paths, QStringList{u"web"_qs});
    }

    void getInfoOpensTheRegisteredWindow()
    {
        // The test has not put its window maker in place yet: no window is added to the list,
        // though the parent window is already set.
        w().File_GetInfo();
        QCOMPARE(w().Dialog_Info.size(), 0);
        QCOMPARE(App().ParentWindow.get(), static_cast<MainWindowApi*>(&w()));
        qint64 number = -1;
        // Turns null if the window is deleted elsewhere, so the visibility check below does not
        // touch a dead object.
        QPointer<tw::WindowBase> made;
        // The registry outlives this test, so its entry is kept and put back.
        const auto saved = Windows().Dlg_Info;
        Windows().Dlg_Info = [&](qint64 n) {
            number = n;
            made = new tw::WindowBase;
            return made.data();
        };
        w().File_GetInfo();
        // Put back before the checks, because a failing check returns at once and would leave a
        // maker that refers to dead local variables.
        Windows().Dlg_Info = saved;
        // The maker is given 0, the number of info windows open before this one.
        QCOMPARE(number, 0);
        QCOMPARE(w().Dialog_Info.size(), 1);
        QVERIFY(made && made->isVisible());
        delete made.data();
    }

    void doubleClicks_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<QStringList>("opened");
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("page");
        QTest::newRow("file") << 0 << int(Qt::NoModifier) << QStringList{u"Open|a.txt|<mirror>||I|"_qs} << QStringList()
                              << u"Opening file..."_qs << 0;
        QTest::newRow("shift: the inline pane") << 0 << int(Qt::ShiftModifier)
                                                << QStringList{u"Open|a.txt|<mirror>||I|"_qs} << QStringList()
                                                << u"Opening file..."_qs << 1;
        // With Control held the engine is not asked for anything: the file's web address, built
        // from BaseURL and the listed path, goes to the launcher.
        QTest::newRow("control: the browser") << 0 << int(Qt::ControlModifier) << QStringList()
                                              << QStringList{u"http://www.example.test/pub/a.txt"_qs}
                                              << u"Downloading..."_qs << 0;
        // Control wins over Shift, so the inline pane stays closed. Shift adds a question about
        // parameters, and accepting it as it stands gives the same address.
        QTest::newRow("control and shift") << 0 << int(Qt::ControlModifier | Qt::ShiftModifier) << QStringList()
                                           << QStringList{u"http://www.example.test/pub/a.txt"_qs}
                                           << u"Downloading..."_qs << 0;
        QTest::newRow("folder: entered") << 1 << int(Qt::NoModifier) << QStringList{u"ChangeDirectory /pub/docs"_qs}
                                         << QStringList() << u"Changing directory..."_qs << 0;
        // What a link leads to is not listed: the connection enters it to learn it.
        QTest::newRow("link: entered to learn what it is")
            << 2 << int(Qt::NoModifier) << QStringList{u"EnterLink /pub /pub/readme-link"_qs} << QStringList()
            << u"Changing directory..."_qs << 0;
    }
    void doubleClicks()
    {
        QFETCH(int, row);
        QFETCH(int, modifiers);
        QFETCH(QStringList, calls);
        QFETCH(QStringList, opened);
        QFETCH(QString, status);
        QFETCH(int, page);
        // Both stand in for the system while the test runs: one supplies the held keys, the other
        // collects addresses instead of opening them.
        TstRemoteCommandsInput input;
        TstEngineEventsLauncher launcher;
        server->BaseURL = u"http://www.example.test/"_qs;
        list(u"/pub"_qs, {{u"a.txt"_qs}, {u"docs"_qs, true}, {u"readme-link"_qs, false, true}});
        w().PP_ViewEdit()->SetValue(0);
        // Set only now, so that filling the list takes place with no key held.
        input.modifiers = Qt::KeyboardModifiers(modifiers);
        QString asked;
        if ((modifiers & Qt::ShiftModifier) && (modifiers & Qt::ControlModifier))
            modal->OnMsgBox([&](const QString& text, int, const QString&) {
                asked = text;
                return tw::msgbox::AnswerOK;
            });
        files().SetListIndex(row);
        w().LB_Files_DoublePressed(&files());
        calls.replaceInStrings(u"<mirror>"_qs, App().Folder_Temporary.NativePath() + u"/ftp.example.test/pub"_qs);
        QCOMPARE(connection().calls, calls);
        QCOMPARE(launcher.urls, opened);
        QCOMPARE(w().ST_Status()->Text(), status);
        QCOMPARE(w().PP_ViewEdit()->Value(), page);
        // Filled only in the row with both keys. If the question failed to come there, cleanup
        // would report the unused answer.
        if (!asked.isEmpty())
            QCOMPARE(asked, u"Add parameters to http://www.example.test/pub/a.txt?"_qs);
    }

    // The connection's answer for a double-clicked link: a folder's listing
    // follows from the connection; anything else opens as a file, and its
    // row shows one, unless the selection has moved meanwhile.
    void aDoubleClickedLinkGoesOnAsWhatItIs_data()
    {
        QTest::addColumn<bool>("folder");
        QTest::addColumn<bool>("moved");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("status");
        const QString entered = u"EnterLink /pub /pub/readme-link"_qs;
        QTest::newRow("a file: opened") << false << false
                                        << QStringList{entered, u"Open|readme-link|<mirror>||I|"_qs} << u"File"_qs
                                        << u"Opening file..."_qs;
        // The answer still corrects the row to File, but opening it now would act on something the
        // user has moved away from.
        QTest::newRow("a file, selection moved: nothing opened")
            << false << true << QStringList{entered} << u"File"_qs << u"Idle..."_qs;
        // The row keeps its Alias kind and no further command is sent, as the connection is
        // already inside the folder.
        QTest::newRow("a folder: its listing follows")
            << true << false << QStringList{entered} << u"Alias"_qs << u"Changing directory..."_qs;
    }
    void aDoubleClickedLinkGoesOnAsWhatItIs()
    {
        QFETCH(bool, folder);
        QFETCH(bool, moved);
        QFETCH(QStringList, calls);
        QFETCH(QString, kind);
        QFETCH(QString, status);
        list(u"/pub"_qs, {{u"a.txt"_qs}, {u"docs"_qs, true}, {u"readme-link"_qs, false, true}});
        // Makes sure the link really is row 2 and starts as an alias before the test relies on
        // either.
        QCOMPARE(files().Cell(2, 0), u"readme-link"_qs);
        QCOMPARE(files().Cell(2, 3), u"Alias"_qs);
        files().SetListIndex(2);
        w().LB_Files_DoublePressed(&files());
        // Stands for the user choosing another row between the double-click and the server's
        // answer.
        if (moved)
            files().SetListIndex(0);
        factory->listeners.last()->Send_LinkResolved(u"/pub"_qs, u"readme-link"_qs, folder);
        calls.replaceInStrings(u"<mirror>"_qs, App().Folder_Temporary.NativePath() + u"/ftp.example.test/pub"_qs);
        QCOMPARE(connection().calls, calls);
        QCOMPARE(files().Cell(2, 3), kind);
        QCOMPARE(w().ST_Status()->Text(), status);
        // A second answer for the link, a download's, opens nothing more.
        factory->listeners.last()->Send_LinkResolved(u"/pub"_qs, u"readme-link"_qs, folder);
        QCOMPARE(connection().calls, calls);
    }

    void aDoubleClickWithoutSelectionDoesNothing()
    {
        list(u"/pub"_qs, {{u"a.txt"_qs}});
        w().Interface_UpdateStatus(u"before"_qs, false);
        // An index of -1 selects no row, as when the double-click lands below the last one.
        files().SetListIndex(-1);
        w().LB_Files_DoublePressed(&files());
        QVERIFY(connection().calls.isEmpty());
        QCOMPARE(w().ST_Status()->Text(), u"before"_qs);
    }

    void attributeCommands()
    {
        // Everything the engine needs is in the arguments, so no listing or selection is set up.
        // The process number is read after each command, because the next one replaces it.
        w().File_SetPermissions(u"a.txt"_qs, false, u"644"_qs, true, u"/pub"_qs);
        QCOMPARE(w().Status_CurrentProcess, 16);
        w().File_SetOwnerAndGroup(u"docs"_qs, true, u"web;staff"_qs, false, QString());
        QCOMPARE(w().Status_CurrentProcess, 17);
        QCOMPARE(connection().calls, (QStringList{u"SetPermissions|a.txt|0|644|1|/pub"_qs,
                                                  u"SetOwnerAndGroup|docs|1|web;staff|0|"_qs}));
    }

    void keysOfTheList_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<bool>("handled");
        QTest::addColumn<bool>("asked");
        // The value in handled tells whether the list used the key up; asked tells whether the
        // delete question came.
        QTest::newRow("backspace") << 8 << true << true << true;
        QTest::newRow("delete") << 127 << true << true << true;
        QTest::newRow("backspace, nothing selected") << 8 << false << false << false;
        QTest::newRow("a letter") << int('a') << true << false << false;
    }
    void keysOfTheList()
    {
        QFETCH(int, key);
        QFETCH(bool, selected);
        QFETCH(bool, handled);
        QFETCH(bool, asked);
        list(u"/"_qs, {{u"a.txt"_qs}});
        select(selected ? QList<int>{0} : QList<int>{});
        // The question alone shows that the key reached the delete command, so it is answered with
        // Cancel. For the other keys nothing is armed, and a question would fail in cleanup.
        if (asked)
            modal->OnMsgBox([](const QString&, int, const QString&) { return tw::msgbox::AnswerCancel; });
        QCOMPARE(w().LB_Files_KeyDown(&files(), QChar(key)), handled);
    }

    void copyAndOpenWebAddresses()
    {
        TstEngineEventsLauncher launcher;
        server->BaseURL = u"https://www.example.test/"_qs;
        // The part of the path up to the home folder is left out of web addresses:
        // /home/user/www/img/a b.png becomes img/a%20b.png below the base.
        w().Status_HomeDirectory = u"/home/user/www"_qs;
        // Sorted by name: a b.png, c#.png, skip.png.
        list(u"/home/user/www/img"_qs, {{u"skip.png"_qs}, {u"c#.png"_qs}, {u"a b.png"_qs}});
        select({0, 1});
        QCOMPARE(w().LB_Files_MenuHandler_Copy(w().LB_Files().get()), true);
        // One address per selected file, in list order, with a line feed between them. The # has
        // to become %23, or a browser would take the rest of the name for a fragment.
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 u"https://www.example.test/img/a%20b.png\nhttps://www.example.test/img/c%23.png"_qs);
        w().File_OpenInBrowser();
        // Two files are selected, but only the first is opened.
        QCOMPARE(launcher.urls.size(), 1);
        // Compared in encoded form, so it does not matter whether the launcher was given the blank
        // as it is or as %20.
        QCOMPARE(QUrl(launcher.urls.at(0)).toEncoded(), QByteArray("https://www.example.test/img/a%20b.png"));
        // A base of another kind is never handed to the system.
        server->BaseURL = u"file:///etc/"_qs;
        w().File_OpenInBrowser();
        QCOMPARE(launcher.urls.size(), 1);
    }
};

TW_TEST_MAIN(TstRemoteCommands)
#include "tst_remote_commands.moc"
