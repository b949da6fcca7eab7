/*
 * Checks what engine events do to the rows of the main window's lists and to the information
 * window that asked for a task. Most tests fill the remote list through the listing events, send
 * the events of a rename, a folder size or a connection in the engine's order, and then compare
 * cell texts, item tags and the current task code. Several open a second, one-shot connection on
 * the same window and check that its events reach only its own server row. The last ones send
 * events while a prompt is open or after the window has closed.
 */
#include "engine_events_fixture.h"

#include "common/info_window_api.h"
#include "dialogs/c_transfer_progress_data.h"
#include "dialogs/dlg_file_exist_with_resume.h"
#include "mainwindow/servers/log/dlg_log.h"
#include "mainwindow/servers/server_day_text.h"
#include "support/test_clock.h"

#include <QtTest>

#include <memory>

#include "support/test_main.h"

namespace {

// An information window as the rename and folder-size handlers see one.
class TstRowsInfoWindow final : public tw::WindowBase, public InfoWindowApi {
    Q_OBJECT
public:
    TstRowsInfoWindow() { Super_Constructor(); }
    void Update_SelectedItemName(const QString& name) override { itemName = name; }
    // Keeps only the latest call, so a test sees the look that would remain on the screen after
    // all its events.
    void ShowSize(SizeLook shown, const QString& text) override
    {
        look = shown;
        sizeText = text;
    }
    // Only ever set to true: the tests ask whether the wheel was hidden at all, not when.
    void HideSizeWheel() override { wheelHidden = true; }
    // Does nothing because no test here looks at listed values after a refusal.
    void ShowListedValuesAfterRefusal(const FTP_CommandSocket*, const QStringList&) override {}

    // Starts with a text no test renames to, so a handler that never reports a name can be told
    // from one that reports an empty name.
    QString itemName = QStringLiteral("unchanged");
    // Empty until the first ShowSize(), and an empty optional equals no look, so a missing call
    // fails the comparison.
    std::optional<SizeLook> look;
    QString sizeText;
    bool wheelHidden = false;
};

// Makes a separate item on each call, located in "/", the path list() sets. An item whose location
// differs from the window's current path is left out of the list.
FTP_DirectoryItemPtr tstRowsItem(const QString& name, bool folder)
{
    auto item = FTP_DirectoryItemPtr::create();
    item->Name = name;
    item->Folder = folder;
    item->Location = QStringLiteral("/");
    return item;
}

} // namespace

class TstEngineEventsRows : public QObject {
    Q_OBJECT

private:
    // Made anew by init() and dropped by cleanup() around every data row, so rows, connections and
    // task codes start fresh.
    std::unique_ptr<TstEngineEventsWindow> env;

    // The remote list as a listing of "/" leaves it.
    void list(FTP_InterfaceHandler& listener, const QStringList& names)
    {
        // The path has to come first, because the items that follow are taken or dropped by
        // comparing their location with it.
        listener.Send_CurrentPathUpdated(u"/"_qs);
        listener.Send_DirectoryListInitiated();
        // A name that begins with "dir" becomes a folder, which is how the folder-size tests get
        // their folder rows.
        for (const QString& name : names)
            listener.Send_DirectoryListItem(tstRowsItem(name, name.startsWith(u"dir")));
        listener.Send_DirectoryListComplete();
    }
    // Gives each row as "shown text=name of the tagged item", so a rename that changes only the
    // cell or only the item shows up as a mismatch. Each row must carry an item, since the tag is
    // used without a check.
    QStringList names() const
    {
        QStringList out;
        const tw::Ref<cListBox> files = env->w().LB_Files();
        for (int row = 0; row < files->RowCount(); ++row)
            out << files->Cell(row, 0) + u'=' + files->CellTag(row, 0).value<FTP_DirectoryItemPtr>()->Name;
        return out;
    }

private slots:
    void init() { env = std::make_unique<TstEngineEventsWindow>(); }
    void cleanup() { env.reset(); }

    void aListingFillsTheListSorted()
    {
        const TstEngineEventsWindow::Opened own = env->open();
        // The names come unsorted, with a hidden and an empty one among them; just the two
        // ordinary files are expected, in order.
        list(*own.listener, {u"b.txt"_qs, u".hidden"_qs, u"a.txt"_qs, QString()});
        QCOMPARE(names(), (QStringList{u"a.txt=a.txt"_qs, u"b.txt=b.txt"_qs}));
        // Starting a listing empties the list. The one item sent next lies in another folder and
        // is dropped, so nothing is left, not even the rows of the first listing.
        own.listener->Send_DirectoryListInitiated();
        auto elsewhere = tstRowsItem(u"late.txt"_qs, false);
        elsewhere->Location = u"/other"_qs;
        own.listener->Send_DirectoryListItem(elsewhere);
        own.listener->Send_DirectoryListComplete();
        QVERIFY(names().isEmpty());
    }

    void renameOrders_data()
    {
        QTest::addColumn<int>("order");
        // The row the engine reports; -1 means it knows none and the handler has to find the row
        // itself.
        QTest::addColumn<qint64>("row");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<QString>("infoName");
        // Counts the boxes of both kinds, the message box of a taken name and the alert of a
        // refused one.
        QTest::addColumn<int>("boxes");
        // Accepted: Initiated, Complete; taken: Initiated, Overwrite, Cancelled;
        // refused: Initiated, Cancelled, Error.
        QTest::newRow("accepted, its row") << 0 << qint64(1) << QStringList{u"a.txt=a.txt"_qs, u"c.txt=c.txt"_qs,
                                                                               u"z.txt=z.txt"_qs}
                                           << u"z.txt"_qs << 0;
        QTest::newRow("taken, its row") << 1 << qint64(1) << QStringList{u"a.txt=a.txt"_qs, u"b.txt=b.txt"_qs,
                                                                            u"c.txt=c.txt"_qs}
                                        << u"b.txt"_qs << 1;
        QTest::newRow("refused, its row") << 2 << qint64(1) << QStringList{u"a.txt=a.txt"_qs, u"b.txt=b.txt"_qs,
                                                                              u"c.txt=c.txt"_qs}
                                          << u"b.txt"_qs << 1;
        QTest::newRow("accepted, looked up") << 0 << qint64(-1) << QStringList{u"a.txt=a.txt"_qs, u"c.txt=c.txt"_qs,
                                                                                  u"z.txt=z.txt"_qs}
                                             << u"z.txt"_qs << 0;
        QTest::newRow("refused, looked up") << 2 << qint64(-1) << QStringList{u"a.txt=a.txt"_qs, u"b.txt=b.txt"_qs,
                                                                                 u"c.txt=c.txt"_qs}
                                            << u"b.txt"_qs << 1;
        // The list was refilled: row 1 no longer holds the item, which is looked up.
        QTest::newRow("accepted, row moved") << 3 << qint64(1) << QStringList{u"0.txt=0.txt"_qs, u"a.txt=a.txt"_qs,
                                                                                 u"c.txt=c.txt"_qs, u"z.txt=z.txt"_qs}
                                             << u"z.txt"_qs << 0;
    }
    // Plays one rename from b.txt to z.txt in the event order of the data row, asked for by an
    // information window. Afterwards cell and item must agree, whichever way it ended.
    void renameOrders()
    {
        QFETCH(int, order);
        QFETCH(qint64, row);
        QFETCH(QStringList, after);
        QFETCH(QString, infoName);
        QFETCH(int, boxes);
        const TstEngineEventsWindow::Opened own = env->open();
        list(*own.listener, {u"a.txt"_qs, u"b.txt"_qs, u"c.txt"_qs});
        TstRowsInfoWindow info;
        const FTP_Window caller(&info);
        tw::test::ScriptedModal script;
        // The edited cell shows the new name already, as after editing it in the list.
        env->w().LB_Files()->SetCell(1, 0, u"z.txt"_qs);
        if (order == 3) {
            // The new first entry pushes b.txt from row 1 to row 2, and a.txt now stands in row 1.
            // A handler that trusted the reported row would rename a.txt.
            own.listener->Send_DirectoryListInitiated();
            for (const QString& name : {u"0.txt"_qs, u"a.txt"_qs, u"b.txt"_qs, u"c.txt"_qs})
                own.listener->Send_DirectoryListItem(tstRowsItem(name, false));
            own.listener->Send_DirectoryListComplete();
            // Refilling the list restored the old text, so the edit is repeated in the row that
            // holds b.txt now.
            env->w().LB_Files()->SetCell(2, 0, u"z.txt"_qs);
        }
        own.listener->Send_FileRenamingInitiated(u"b.txt"_qs, u"z.txt"_qs, row, caller);
        // The task code has to be set while the rename runs, so that the -1 checked at the end is
        // a real change.
        QCOMPARE(env->w().Status_CurrentProcess, 12);
        if (order == 0 || order == 3) {
            own.listener->Send_FileRenamingComplete(u"b.txt"_qs, u"z.txt"_qs, row, caller);
        } else if (order == 1) {
            QString boxText, boxTitle;
            int boxStyle = 0;
            script.OnMsgBox([&](const QString& text, int style, const QString& title) {
                boxText = text;
                boxStyle = style;
                boxTitle = title;
                return 1;
            });
            // False tells the engine not to replace the existing file, so the cancellation sent
            // next is what puts the old name back.
            QVERIFY(!own.listener->Send_FileRenamingOverwrite(u"b.txt"_qs, u"z.txt"_qs, row, caller));
            QCOMPARE(boxText, u"File 'z.txt' already exists. Please choose another name."_qs);
            QCOMPARE(boxStyle, 49);
            QCOMPARE(boxTitle, u"Warning"_qs);
            own.listener->Send_FileRenamingCancelled(u"b.txt"_qs, u"z.txt"_qs, row, caller);
        } else {
            script.AnswerMessageDialog(1);
            // The refusal comes as two events: the cancellation restores the row, and the error
            // then shows the alert with the server's reply.
            own.listener->Send_FileRenamingCancelled(u"b.txt"_qs, u"z.txt"_qs, row, caller);
            own.listener->Send_FileRenamingError(u"b.txt"_qs, u"550 Denied"_qs, caller);
        }
        QVERIFY(script.Consumed());
        // A message box does not appear among the recorded message dialogs, so the taken order
        // adds its one by hand: 0 + 1 = 1.
        QCOMPARE(int(script.MessageDialogs().size()) + (order == 1 ? 1 : 0), boxes);
        // The alert belongs to the information window that asked.
        if (order == 1)
            QCOMPARE(script.MsgBoxOwners().value(0).data(), static_cast<tw::WindowBase*>(&info));
        else if (order == 2)
            QCOMPARE(script.MessageDialogs().value(0).owner.data(), static_cast<tw::WindowBase*>(&info));
        QCOMPARE(names(), after);
        // None of the orders expects the start value "unchanged", so even a rename that failed
        // must tell the information window the name that holds.
        QCOMPARE(info.itemName, order == 2 ? u"b.txt"_qs : infoName);
        QCOMPARE(env->w().Status_CurrentProcess, -1);
        // A list left disabled would lock the user out after the rename, so each order has to end
        // with it usable.
        QVERIFY(env->w().LB_Files()->isEnabled());
    }

    // Row -1 with no row showing the new name changes no row.
    void aLookUpWithoutMatchChangesNoRow()
    {
        const TstEngineEventsWindow::Opened own = env->open();
        list(*own.listener, {u"a.txt"_qs, u"b.txt"_qs});
        // No cell shows z.txt here, so the search finds nothing. Changing b.txt by its old name
        // instead would be wrong.
        own.listener->Send_FileRenamingComplete(u"b.txt"_qs, u"z.txt"_qs, -1, FTP_Window());
        QCOMPARE(names(), (QStringList{u"a.txt=a.txt"_qs, u"b.txt=b.txt"_qs}));
        // Row 7 lies past the end of a list of two rows; it has to be treated like a failed search
        // and not be used as an index.
        own.listener->Send_FileRenamingComplete(u"b.txt"_qs, u"z.txt"_qs, 7, FTP_Window());
        QCOMPARE(names(), (QStringList{u"a.txt=a.txt"_qs, u"b.txt=b.txt"_qs}));
    }

    // The sizes sit on the edges between units. 1,024 bytes still show as bytes and 1,073,741,824
    // as 1,024.00 MB, while 1,048,576 already shows as 1.00 MB. KB have no decimals (3072 / 1024 =
    // 3), MB and GB have two.
    void folderSizeTexts_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<QString>("text");
        QTest::newRow("512") << qint64(512) << u"512 Bytes"_qs;
        QTest::newRow("1024") << qint64(1024) << u"1,024 Bytes"_qs;
        QTest::newRow("3072") << qint64(3072) << u"3 KB"_qs;
        QTest::newRow("1048576") << qint64(1048576) << u"1.00 MB"_qs;
        QTest::newRow("1073741824") << qint64(1073741824) << u"1,024.00 MB"_qs;
        QTest::newRow("5368709120") << qint64(5368709120) << u"5.00 GB"_qs;
    }
    // Sends one calculation for row 1 and expects the same text in that row's size column and in
    // the information window that asked.
    void folderSizeTexts()
    {
        QFETCH(qint64, size);
        QFETCH(QString, text);
        const TstEngineEventsWindow::Opened own = env->open();
        list(*own.listener, {u"dir1"_qs, u"dir2"_qs});
        TstRowsInfoWindow info;
        own.listener->Send_FolderSizeInitiated();
        QCOMPARE(env->w().Status_CurrentProcess, 15);
        own.listener->Send_FolderSizeComplete(size, FTP_Window(&info), 1);
        QCOMPARE(env->w().LB_Files()->Cell(1, 2), text);
        QCOMPARE(info.sizeText, text);
        // The look has to say that this is a result; the text alone would not tell it from a link
        // or a failure.
        QCOMPARE(info.look, InfoWindowApi::SizeLook::Result);
        QVERIFY(info.wheelHidden);
        QCOMPARE(env->w().Status_CurrentProcess, -1);
    }

    // A failed calculation's partial total is never shown, whichever event comes first.
    void aFailedFolderSizeShowsNoTotal_data()
    {
        // The two events of a failed calculation can come in either order, and the caller decides
        // how the failure is told, which makes four rows.
        QTest::addColumn<bool>("completeFirst");
        QTest::addColumn<bool>("fromInfoWindow");
        QTest::newRow("total first, main window") << true << false;
        QTest::newRow("failure first, main window") << false << false;
        QTest::newRow("total first, information window") << true << true;
        QTest::newRow("failure first, information window") << false << true;
    }
    void aFailedFolderSizeShowsNoTotal()
    {
        QFETCH(bool, completeFirst);
        QFETCH(bool, fromInfoWindow);
        const TstEngineEventsWindow::Opened own = env->open();
        list(*own.listener, {u"dir1"_qs});
        env->w().LB_Files()->SetCell(0, 2, u"--"_qs);
        TstRowsInfoWindow info;
        // The caller is what the handler goes by: the main window tells the failure in a box, an
        // information window shows it in its own place.
        const FTP_Window caller = fromInfoWindow ? FTP_Window(&info) : FTP_Window(&env->w());
        tw::test::ScriptedModal script;
        // Scripted for the main window alone; with an information window as the caller, no box may
        // appear.
        if (!fromInfoWindow)
            script.AnswerMessageDialog(1);
        own.listener->Send_FolderSizeInitiated();
        if (completeFirst) {
            // 4096 stands for the partial total. It arrives before the failure is known, yet it
            // must not be left in the row.
            own.listener->Send_FolderSizeComplete(4096, caller, 0);
            own.listener->Send_FolderSizeError(caller, 0, QString());
        } else {
            own.listener->Send_FolderSizeError(caller, 0, QString());
            // The failure has already been told, so this total has to be ignored although it
            // arrives last and looks like a normal result.
            own.listener->Send_FolderSizeComplete(4096, caller, 0);
        }
        QVERIFY(script.Consumed());
        QCOMPARE(env->w().LB_Files()->Cell(0, 2), u"--"_qs);
        if (fromInfoWindow) {
            // Holds for both orders: a total that comes second must not turn the failure back into
            // a result.
            QCOMPARE(info.look, InfoWindowApi::SizeLook::Failure);
            QVERIFY(script.MessageDialogs().isEmpty());
        } else {
            QCOMPARE(script.MessageDialogs().value(0).message,
                     u"An error ocurred while calculating the size of the folder 'dir1'."_qs);
        }
        // The next calculation shows its total again.
        own.listener->Send_FolderSizeInitiated();
        own.listener->Send_FolderSizeComplete(512, caller, 0);
        QCOMPARE(env->w().LB_Files()->Cell(0, 2), u"512 Bytes"_qs);
    }

    // A total arriving after the list was refilled writes no row.
    void aLateFolderSizeWritesNoRowOfANewList()
    {
        const TstEngineEventsWindow::Opened own = env->open();
        list(*own.listener, {u"dir1"_qs, u"dir2"_qs});
        own.listener->Send_FolderSizeInitiated();
        // The refill happens while the calculation runs. Row 1 still exists but now holds dirB, so
        // checking the row number against the row count would not be enough.
        list(*own.listener, {u"dirA"_qs, u"dirB"_qs});
        own.listener->Send_FolderSizeComplete(512, FTP_Window(&env->w()), 1);
        // The new folder row keeps the size text of a folder row.
        QCOMPARE(env->w().LB_Files()->Cell(1, 2), u"--"_qs);
    }

    void theCancelledCalculationOffersTheLinkAgain()
    {
        // No listing is needed, as the cancellation names only the caller and no row.
        const TstEngineEventsWindow::Opened own = env->open();
        TstRowsInfoWindow info;
        own.listener->Send_FolderSizeInitiated();
        own.listener->Send_FolderSizeCancelled(FTP_Window(&info));
        // The look goes back to the link from which the size can be asked for again, and the wheel
        // must not keep turning.
        QCOMPARE(info.look, InfoWindowApi::SizeLook::Link);
        QVERIFY(info.wheelHidden);
    }

    // A one-shot upload's events leave the window's own connection's state alone.
    void aOneShotTouchesOnlyItsRow()
    {
        const TstEngineEventsWindow::Opened own = env->open();
        list(*own.listener, {u"a.txt"_qs});
        env->w().LB_Servers()->AddRow(QStringList{u"s0"_qs, QString()});
        env->w().LB_Servers()->AddRow(QStringList{u"s1"_qs, QString()});
        // Bound to server row 1, not 0, so an event that fell back to the first row would be
        // noticed.
        const TstEngineEventsWindow::Opened oneShot = env->open(1);
        // Opening the one-shot adds a second connection, yet the window's own must stay the one at
        // index 0.
        QCOMPARE(env->w().FTPCommandID, 0);
        QCOMPARE(env->w().FTP_Command.size(), 2);
        // Set by hand to a value other than -1, so an event that wrongly ends the window's task
        // would show.
        env->w().Status_CurrentProcess = 0;
        oneShot.listener->Send_FileUploadInitiated(tw::FolderItem(u"/tmp/x"_qs), 1);
        // The progress belongs to the one-shot's own server row, kept as a tag in column 1.
        QVERIFY(env->w().LB_Servers()->CellTag(1, 1).value<TransferProgressTag>());
        // From here on come the events that would change path, home folder, list and task code if
        // the window's own connection sent them; the checks below go through these one by one.
        oneShot.listener->Send_CurrentPathUpdated(u"/elsewhere"_qs);
        oneShot.listener->Send_HomeDirectoryFound(u"/elsewhere/"_qs, QString(), QString());
        oneShot.listener->Send_DirectoryListInitiated();
        oneShot.listener->Send_DirectoryListItem(tstRowsItem(u"theirs.txt"_qs, false));
        oneShot.listener->Send_DirectoryListComplete();
        oneShot.listener->Send_UploadProcessComplete(true);
        QCOMPARE(env->w().CurrentPath, u"/"_qs);
        QCOMPARE(env->w().Status_HomeDirectory, QString());
        QCOMPARE(names(), QStringList{u"a.txt=a.txt"_qs});
        QCOMPARE(env->w().Status_CurrentProcess, 0);
        oneShot.listener->Send_ServiceDisconnected(1);
        // With the connection gone, its progress tag has to be removed, or the row would go on
        // showing a transfer.
        QVERIFY(!env->w().LB_Servers()->CellTag(1, 1).isValid());
        QCOMPARE(env->w().Status_CurrentProcess, 0);
    }

    // The server left: a plain connection shows itself idle and unplugged; a
    // protected one is disconnected without a question; one raised by the
    // disconnection itself does nothing more.
    void aDisconnectionOfTheWindowsOwnConnection_data()
    {
        QTest::addColumn<FTP_Protocol>("protocol");
        QTest::addColumn<bool>("insideDisconnect");
        // The task code expected afterwards: -1 where the event resets the window, 13 where it has
        // to leave things alone.
        QTest::addColumn<qint64>("process");
        QTest::newRow("plain") << FTP_Protocol::Plain << false << qint64(-1);
        QTest::newRow("plain, inside the disconnection") << FTP_Protocol::Plain << true << qint64(13);
        QTest::newRow("FTPES") << FTP_Protocol::Ftpes << false << qint64(-1);
        QTest::newRow("FTPS") << FTP_Protocol::Ftps << false << qint64(-1);
    }
    void aDisconnectionOfTheWindowsOwnConnection()
    {
        QFETCH(FTP_Protocol, protocol);
        QFETCH(bool, insideDisconnect);
        QFETCH(qint64, process);
        const TstEngineEventsWindow::Opened own = env->open(-1, protocol);
        own.listener->Send_ServiceReady();
        env->w().Status_CurrentProcess = 13;
        // Stands for a disconnection already under way in the window. The event is then only its
        // echo, and the code set to 13 must remain.
        env->w().Status_Disconnecting = insideDisconnect;
        tw::test::ScriptedModal script;
        own.listener->Send_ServiceDisconnected(-1);
        // No answer is scripted, because none of the protocols may ask or alert when the server
        // leaves.
        QVERIFY(script.MessageDialogs().isEmpty());
        QCOMPARE(env->w().Status_CurrentProcess, process);
    }

    // The record's own row gets the date, whichever row is selected: a plain
    // connection's once it is made, a secured one's once the server's
    // certificate is accepted.
    void aConnectionStampsItsOwnRow_data()
    {
        QTest::addColumn<FTP_Protocol>("protocol");
        QTest::newRow("plain") << FTP_Protocol::Plain;
        QTest::newRow("FTPES") << FTP_Protocol::Ftpes;
        QTest::newRow("FTPS") << FTP_Protocol::Ftps;
    }
    void aConnectionStampsItsOwnRow()
    {
        QFETCH(FTP_Protocol, protocol);
        // A fixed time makes the stamp comparable exactly. The clock object has to live through
        // the whole test, since the stamp is taken while the events are handled.
        const QDateTime now(QDate(2026, 12, 16), QTime(12, 0));
        const twtest::TestClock clock([now] { return now; });
        const TstEngineEventsWindow::Opened own = env->open(-1, protocol);
        const FTP_ServerPtr server = env->w().FTPServer.at(0);
        *server->LastModified = QDateTime();
        const tw::Ref<tw::ListBox> servers = env->w().LB_Servers();
        servers->AddRow(QStringList{u"other"_qs});
        servers->AddRow(QStringList{u"mine"_qs});
        // The tag ties the row to the record; the row's text "mine" plays no part in finding it.
        servers->SetRowTag(1, QVariant::fromValue(server));
        // Selects the other row on purpose, so a stamp that followed the selection would land in
        // the wrong place.
        servers->SetListIndex(0);
        QCOMPARE(env->w().Server_RowOf(server), 1);
        own.listener->Send_ServiceConnected(server);
        QCOMPARE(env->w().Title(), server->Name);
        QCOMPARE(env->w().PagePanel1()->Value(), 2);
        const bool secured = protocol != FTP_Protocol::Plain;
        // The turning point of the test: a plain connection is stamped by now, while a secured one
        // must still have no date until Send_ServiceSecured() below.
        QCOMPARE(server->LastModified->isValid(), !secured);
        if (secured)
            own.listener->Send_ServiceSecured();
        QCOMPARE(*server->LastModified, now);
        // The row is asked for again instead of assuming 1, so the check holds even if the stamp
        // moves the row within the list.
        QCOMPARE(servers->Cell(int(env->w().Server_RowOf(server)), 2), Server_LastConnectionText(now, now.date()));
        // Looks at the remaining one of the two rows, whichever that is, and expects no date
        // there.
        QCOMPARE(servers->Cell(int(env->w().Server_RowOf(server)) == 1 ? 0 : 1, 2), QString());
    }

    // The log window takes its main window's title as it was when the log
    // window opened, with the main window: a connection renames the main
    // window, and the log shown after it keeps its title.
    void theLogKeepsTheTitleItOpenedWith()
    {
        const TstEngineEventsWindow::Opened own = env->open();
        Dlg_Main& w = env->w();
        const FTP_ServerPtr server = w.FTPServer.at(0);
        own.listener->Send_ServiceConnected(server);
        // The main window's title has changed by now, before the log is shown, so the log's title
        // below cannot come from the current one.
        QCOMPARE(w.Title(), u"Server -1"_qs);
        QVERIFY(w.ServerConnectionLogMenu_Action());
        QVERIFY(w.Dialog_Log->isVisible());
        QCOMPARE(w.Dialog_Log->Title(), u"Log - Untitled"_qs);
        // The native window's title is compared too, since that is the one the desktop shows and
        // it could differ from the stored one.
        QCOMPARE(w.Dialog_Log->windowHandle()->title(), u"Log - Untitled"_qs);
        // Waits until the window is really on the screen, so the picture is not taken before it
        // has been drawn.
        QVERIFY(QTest::qWaitForWindowExposed(w.Dialog_Log));
        QVERIFY(w.Dialog_Log->grab().save(MainWindowFixture::picturePath(u"log-window"_qs)));
    }

    // Inside the interactive download's prompt a one-shot upload reports its
    // progress, listing, end and disconnection; the download goes on with its answer.
    void aOneShotsEventsInsideThePromptLeaveTheDownloadAlone()
    {
        const TstEngineEventsWindow::Opened own = env->open();
        list(*own.listener, {u"a.txt"_qs});
        env->w().LB_Servers()->AddRow(QStringList{u"s0"_qs, QString()});
        const TstEngineEventsWindow::Opened oneShot = env->open(0);
        own.listener->Send_DownloadProcessInitiated();
        tw::test::ScriptedModal script;
        // Runs while the own listener's call below is still waiting for its answer, so the
        // one-shot's events arrive nested inside the download's handler.
        script.OnDialog<Dlg_FileExistWithResume>([&](Dlg_FileExistWithResume& d) {
            oneShot.listener->Send_UploadProcessInitiated();
            oneShot.listener->Send_FileUploadInitiated(tw::FolderItem(u"/tmp/x"_qs), 0);
            oneShot.listener->Send_DataTransferProgress(u"x"_qs, 10, 20, u"STOR"_qs, 0, 1, 1);
            oneShot.listener->Send_DirectoryListInitiated();
            oneShot.listener->Send_DirectoryListComplete();
            oneShot.listener->Send_UploadProcessComplete(true);
            // Ends the one-shot completely while the prompt is open, and the 421 that follows
            // comes from a connection already gone; it has to stay as silent as the rest.
            oneShot.listener->Send_ServiceDisconnected(0);
            oneShot.listener->Send_CommandError(421, QString());
            d.PB_Resume()->Push();
        });
        // 2 is the answer for resuming, the button pushed at the end of the script, so nothing in
        // between has changed the choice.
        QCOMPARE(own.listener->Send_FileDownloadOverwrite(tw::FolderItem(u"/tmp/a.txt"_qs)), 2);
        QVERIFY(script.Consumed());
        QVERIFY(script.MessageDialogs().isEmpty());
        QCOMPARE(env->w().Status_CurrentProcess, 0);
        QCOMPARE(names(), QStringList{u"a.txt=a.txt"_qs});
        // The download is still running, so the list has to stay locked. The one-shot's listing
        // and its completion would have unlocked it if they had been taken for the window's own.
        QVERIFY(!env->w().LB_Files()->isEnabled());
    }

    // The window closed inside the prompt: the answer is stop, later events do nothing.
    void theWindowClosedInsideThePrompt()
    {
        const TstEngineEventsWindow::Opened own = env->open();
        own.listener->Send_DownloadProcessInitiated();
        tw::test::ScriptedModal script;
        script.OnDialog<Dlg_FileExistWithResume>([&](Dlg_FileExistWithResume& d) {
            // Closes the window first and answers afterwards, so the pushed button says replace
            // while the window it was meant for is already closed.
            env->w().Close();
            d.PB_Replace()->Push();
        });
        // Replacing must not win here: -1 tells the engine to stop, as nobody is left to follow
        // the download.
        QCOMPARE(own.listener->Send_FileDownloadOverwrite(tw::FolderItem(u"/tmp/a.txt"_qs)), -1);
        // The engine may still send the rest of its events after the stop. Each must return
        // without touching the closed window, and the question for the transfer type gets an empty
        // answer.
        own.listener->Send_DownloadProcessCancelled();
        own.listener->Send_DirectoryListInitiated();
        own.listener->Send_ServiceDisconnected(-1);
        QCOMPARE(own.listener->Send_TransferType(), QString());
        QVERIFY(script.MessageDialogs().isEmpty());
        tw::test::settle();
    }
};

// The .moc include below has to follow both Q_OBJECT classes, as it supplies the meta-objects for
// the test class and for the information window.
TW_TEST_MAIN(TstEngineEventsRows)
#include "tst_engine_events_rows.moc"
