/*
 * These tests check how the path list and the server list look and how they answer the mouse, the
 * keys and sorting. Most of them call the window's handlers directly with points computed from the
 * cells, then read row pictures, drawn pixels, row counts or the selection. The helpers before the
 * class fill the lists, attach a made-up upload to a row and turn what is drawn into values to
 * compare. Handlers keep state between calls, so a press, a drag and a release have to be sent in
 * that order, and drawing has to settle before a cell is grabbed.
 */
#include "servers_fixture.h"

#include "dialogs/c_transfer_progress_data.h"
#include "engine/ftp_command_socket.h"
#include "startup/resources/resource_accessors.h"

#include <QHeaderView>
#include <QtTest>

#include "support/test_main.h"

namespace {

// A connection that only counts the aborts asked of it.
class LookAbortSocket final : public FTP_CommandSocket {
public:
    using FTP_CommandSocket::FTP_CommandSocket;
    // Nothing is aborted for real; the count shows whether a release reached the connection, and
    // how often.
    void AbortProcess() override { ++aborts; }
    int aborts = 0;
};

// A point of a list in its own coordinates (header included), x from the cell's left.
QPoint lookPoint(tw::ListBox& list, int row, int column, int x)
{
    // The handlers expect list coordinates, so the viewport's offset is added. With a heading 20
    // pixels high, a row centre at y 10 in the viewport becomes y 30.
    const QRect cell = list.visualRect(list.model()->index(row, column));
    return QPoint(list.viewport()->x() + cell.left() + x, list.viewport()->y() + cell.center().y());
}

enum class LookButton { Deactivated, Activated, Pressed };

// The look is worked out by comparing the row's picture with the icons. A picture that is neither
// the pressed nor the activated one counts as Deactivated.
LookButton lookOfRow(tw::ListBox& list, int row)
{
    const tw::Picture picture = list.RowPicture(row);
    // A row tag of "1" marks the add row, which has icons of its own; the other rows use the
    // remove icons.
    const bool add = list.RowTag(row).toString() == u"1";
    if (picture == *(add ? Icon_Add_Pressed() : Icon_Remove_Pressed()))
        return LookButton::Pressed;
    if (picture == *(add ? Icon_Add_Activated() : Icon_Remove_Activated()))
        return LookButton::Activated;
    return LookButton::Deactivated;
}

// The form with two saved paths above the add row.
void lookFillPaths(Dlg_Main& w)
{
    // The reset leaves only the add row, so afterwards row 0 is "/a", row 1 is "/b" and selected,
    // and row 2 is the add row. The tests below count on these positions.
    w.Interface_ResetSettingsPanel();
    w.Interface_SelectPanel(1);
    w.Interface_PathList_AddRow(0, u"/a"_qs);
    w.Interface_PathList_AddRow(1, u"/b"_qs);
    w.LB_Paths()->SetScrollPosition(0);
    tw::test::settle();
}

// The upload is tagged onto column 1 although column 2 draws it. List and caller share one object,
// so a test can still change or read the upload after this call.
TransferProgressTag lookUploadIn(tw::ListBox& list, int row, qint64 percent)
{
    auto upload = std::make_shared<cTransferProgressData>();
    upload->SetProgress(percent);
    upload->SetStatusString(u"Uploading page.html"_qs);
    list.SetCellTag(row, 1, QVariant::fromValue(upload));
    return upload;
}

FTP_ServerPtr lookServer(const QString& name)
{
    // Apart from name and identifier all these servers are alike. The fixed date keeps pictures
    // the same from run to run.
    return FTP_ServerPtr::create(name, u"h.test"_qs, 21, u"/www"_qs, u"/www"_qs, true, QString(), QString(), 0,
                                 QString(), FTP_Date::create(QDateTime(QDate(2026, 12, 16), QTime(9, 5))), false,
                                 name + u"ID"_qs);
}

// Rows for the named servers, added as a load adds them: nothing is saved.
void lookAddServers(Dlg_Main& w, const QStringList& names)
{
    // The flag is left on, so rows that a test adds later through Server_AddToList count as loaded
    // too.
    w.Status_LoadingList = true;
    for (const QString& name : names)
        w.Server_AddToList(lookServer(name));
}

// The last-connection cell of row as drawn.
QImage lookCell(tw::ListBox& list, int row, int column)
{
    // RGB32 gives the grabbed cell a fixed pixel format, so images can be compared with each other
    // and pixels with plain colour values.
    const QRect cell = list.visualRect(list.model()->index(row, column));
    return list.viewport()->grab(cell).toImage().convertToFormat(QImage::Format_RGB32);
}

// The middle of the stop button's picture as it is drawn on a light row.
QRgb lookStopCentre()
{
    // The icon may be partly transparent, so it is painted over the row colour first; the result
    // is the blended colour a grabbed cell would show.
    QImage drawn(Icon_ProcessStopSmall()->Width(), Icon_ProcessStopSmall()->Height(), QImage::Format_RGB32);
    drawn.fill(0xF5F5F5);
    QPainter painter(&drawn);
    Icon_ProcessStopSmall()->Draw(painter, QPointF(0, 0));
    // The painter must be finished before the image it draws on is read.
    painter.end();
    // The mask removes the alpha byte, leaving a value that compares with six-digit colours.
    return drawn.pixel(6, 6) & 0xFFFFFF;
}

} // namespace

class TestServerListLook : public QObject {
    Q_OBJECT

private slots:
    // A press on a button acts when released over the same button; what the
    // rows show on the way is read from their pictures.
    void thePathButtons_data()
    {
        QTest::addColumn<int>("pressRow");
        QTest::addColumn<int>("pressX");
        QTest::addColumn<int>("moveRow");
        QTest::addColumn<int>("moveX");
        QTest::addColumn<bool>("claimed");
        QTest::addColumn<int>("lookRow");
        QTest::addColumn<int>("look");
        QTest::addColumn<int>("rowsAfter");
        // The columns are declared as int, so the looks are converted here and compared as numbers
        // later.
        const int pressed = int(LookButton::Pressed), lit = int(LookButton::Activated),
                  rest = int(LookButton::Deactivated);
        // Each case starts with three rows: two paths and the add row. An x of 10 is on the
        // button, 40 is beside it and 100 is on the text. A completed removal leaves two rows, a
        // completed addition makes four, and everything else stays at three.
        QTest::newRow("remove, released on it") << 0 << 10 << 0 << 10 << true << 0 << pressed << 2;
        QTest::newRow("remove, dragged off the strip") << 0 << 10 << 0 << 40 << true << 0 << rest << 3;
        // The button under the pointer lights up, but it is not drawn pressed, because the press
        // began on another one.
        QTest::newRow("released on another button") << 0 << 10 << 1 << 10 << true << 1 << lit << 3;
        QTest::newRow("add, released on it") << 2 << 10 << 2 << 10 << true << 2 << pressed << 4;
        // The add row claims a press anywhere on it, yet only its button adds a path.
        QTest::newRow("add row's text, claimed, no add") << 2 << 100 << 2 << 100 << true << 2 << rest << 3;
        QTest::newRow("path text, not claimed") << 1 << 100 << 1 << 100 << false << 1 << rest << 3;
    }
    void thePathButtons()
    {
        QFETCH(int, pressRow);
        QFETCH(int, pressX);
        QFETCH(int, moveRow);
        QFETCH(int, moveX);
        QFETCH(bool, claimed);
        QFETCH(int, lookRow);
        QFETCH(int, look);
        QFETCH(int, rowsAfter);
        ServersFixture f;
        QVERIFY(f.show());
        Dlg_Main& w = f.w();
        tw::ListBox& paths = *w.LB_Paths();
        lookFillPaths(w);

        const QPoint press = lookPoint(paths, pressRow, 0, pressX);
        // The return value says whether the handler claims the press. A press on a path's text is
        // not claimed.
        QCOMPARE(w.LB_Paths_MouseDown(&paths, press.x(), press.y()), claimed);
        const QPoint move = lookPoint(paths, moveRow, 0, moveX);
        // The drag is sent even after an unclaimed press, which must leave the row at rest. The
        // look is read before the release, since a release can add or remove rows.
        w.LB_Paths_MouseDrag(&paths, move.x(), move.y());
        QCOMPARE(int(lookOfRow(paths, lookRow)), look);
        if (look == int(LookButton::Pressed) && pressRow == 2)
            QVERIFY(f.savePicture(u"servers-path-editor-pressed"_qs));
        if (claimed)
            w.LB_Paths_MouseUp(&paths, move.x(), move.y());
        QCOMPARE(paths.RowCount(), rowsAfter);
        // Whatever the gesture did, the add row must still be the last one.
        QCOMPARE(paths.RowTag(paths.RowCount() - 1).toString(), u"1"_qs);
    }

    // Removing the selected path selects no other row, the add row least of all.
    void removingTheSelectedPathSelectsNoOther()
    {
        ServersFixture f;
        QVERIFY(f.show());
        Dlg_Main& w = f.w();
        tw::ListBox& paths = *w.LB_Paths();
        lookFillPaths(w);
        // The row about to be removed has to be the selected one, or the final check would say
        // nothing. After the removal the add row moves up to index 1, where a kept index would
        // select it.
        QCOMPARE(paths.ListIndex(), 1);
        const QPoint button = lookPoint(paths, 1, 0, 10);
        QVERIFY(w.LB_Paths_MouseDown(&paths, button.x(), button.y()));
        w.LB_Paths_MouseUp(&paths, button.x(), button.y());
        QCOMPARE(paths.RowCount(), 2);
        QCOMPARE(paths.ListIndex(), -1);
    }

    void thePointerLightsTheButtonItIsOver()
    {
        ServersFixture f;
        QVERIFY(f.show());
        Dlg_Main& w = f.w();
        tw::ListBox& paths = *w.LB_Paths();
        lookFillPaths(w);
        // No button is held here: moving from row 1 to row 2 must light the new button and put the
        // old one back to rest.
        QPoint at = lookPoint(paths, 1, 0, 10);
        w.LB_Paths_MouseMove(&paths, at.x(), at.y());
        QCOMPARE(lookOfRow(paths, 1), LookButton::Activated);
        QCOMPARE(lookOfRow(paths, 0), LookButton::Deactivated);
        QVERIFY(f.savePicture(u"servers-path-editor-activated"_qs));
        at = lookPoint(paths, 2, 0, 10);
        w.LB_Paths_MouseMove(&paths, at.x(), at.y());
        QCOMPARE(lookOfRow(paths, 2), LookButton::Activated);
        QCOMPARE(lookOfRow(paths, 1), LookButton::Deactivated);
        w.LB_Paths_MouseExit(&paths);
        for (int r = 0; r < paths.RowCount(); ++r)
            QCOMPARE(lookOfRow(paths, r), LookButton::Deactivated);
        // A remembered row the list no longer has is forgotten, not drawn.
        w.LB_Paths_MouseMove(&paths, at.x(), at.y());
        paths.DeleteAllRows();
        w.LB_Paths_MouseExit(&paths);
    }

    // The segments and the stop button of a row's upload, read from the drawn cell.
    void theUploadCell_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("percent");
        QTest::addColumn<int>("segments");
        QTest::addColumn<int>("done");
        // The width decides how many segments fit, up to 20, and each full 5 percent fills one: 4
        // percent fills none, 5 percent fills one and 40 percent fills 8. Widths 34 and 35 lie on
        // either side of the first segment.
        QTest::newRow("34 wide: no segment") << 34 << 100 << 0 << 0;
        QTest::newRow("35 wide: one") << 35 << 100 << 1 << 1;
        QTest::newRow("130 wide, 0%") << 130 << 0 << 20 << 0;
        QTest::newRow("130 wide, 4%") << 130 << 4 << 20 << 0;
        QTest::newRow("130 wide, 5%") << 130 << 5 << 20 << 1;
        QTest::newRow("130 wide, 100%") << 130 << 100 << 20 << 20;
        QTest::newRow("200 wide: still 20") << 200 << 40 << 20 << 8;
    }
    void theUploadCell()
    {
        QFETCH(int, width);
        QFETCH(int, percent);
        QFETCH(int, segments);
        QFETCH(int, done);
        ServersFixture f;
        QVERIFY(f.show());
        Dlg_Main& w = f.w();
        tw::ListBox& list = *w.LB_Servers();
        lookAddServers(w, {u"Busy"_qs, u"Other"_qs});
        // The third column gets the width under test; the check on the grabbed image makes sure
        // that it took effect.
        list.SetColumnWidths(u"180,*,"_qs + QString::number(width));
        lookUploadIn(list, 0, percent);
        tw::test::settle();

        const QImage cell = lookCell(list, 0, 2);
        QCOMPARE(cell.width(), width);
        int shownSegments = 0, shownDone = 0;
        // One pixel is sampled every 5 pixels, up to where the stop button begins. At width 130
        // that gives 23 samples, from x 2 to 112, so a segment too many would be noticed.
        for (int i = 0; 5 * i + 2 < cell.width() - 17; ++i) {
            const QRgb pixel = cell.pixel(5 * i + 2, 10) & 0xFFFFFF;
            // The first colour is a filled segment and the second an empty one; both count as
            // shown.
            if (pixel == 0x7CB4D7 || pixel == 0xBABABA)
                ++shownSegments;
            if (pixel == 0x7CB4D7)
                ++shownDone;
        }
        QCOMPARE(shownSegments, segments);
        QCOMPARE(shownDone, done);
        // The stop button sits 5 pixels from the right end whatever the width.
        const QImage stop = cell.copy(width - 17, 4, 12, 12);
        // If the icon's centre had the row's own colour, the next comparison would also hold for a
        // cell without a button.
        QVERIFY(lookStopCentre() != 0xF5F5F5);
        QCOMPARE(stop.pixel(6, 6) & 0xFFFFFF, lookStopCentre());
        // One case is enough for the pictures. The upload moves to row 1, so that an unselected
        // row shows the button rolled over while row 2 is selected.
        if (width == 130 && percent == 5) {
            w.Server_AddToList(lookServer(u"Plain"_qs));
            list.SetCellTag(0, 1, QVariant());
            list.SetListIndex(2);
            lookUploadIn(list, 1, 40);
            w.Status_Upload_AbortBtnRow = 1;
            w.Status_Upload_AbortBtnRolledOver = true;
            // The button's state was set directly, so the column is asked to redraw before the
            // picture is taken.
            list.InvalidateCell(-1, 2);
            tw::test::settle();
            QVERIFY(f.savePicture(u"servers-list-upload"_qs));
            // The rows again, three times as large, to see the stop button's looks.
            const QImage rows = list.viewport()->grab(QRect(0, 0, list.viewport()->width(), 60)).toImage();
            // Saving fails when the folder does not exist, so TW_BUILD_DIR must name a build
            // folder that already has tests/mainwindow-shots.
            QVERIFY(rows.scaled(rows.size() * 3).save(qEnvironmentVariable("TW_BUILD_DIR")
                                                      + u"/tests/mainwindow-shots/servers-list-upload-rows.png"_qs));
        }
    }

    // Normal, rolled over and pressed come from the four stop-button properties.
    void theStopButtonsLooks()
    {
        ServersFixture f;
        QVERIFY(f.show());
        Dlg_Main& w = f.w();
        tw::ListBox& list = *w.LB_Servers();
        lookAddServers(w, {u"Busy"_qs});
        lookUploadIn(list, 0, 50);
        // Each call redraws the column, waits and cuts out just the button, so the images differ
        // only through the state set before the call.
        const auto stopArea = [&] {
            list.InvalidateCell(-1, 2);
            tw::test::settle();
            const QImage cell = lookCell(list, 0, 2);
            return cell.copy(cell.width() - 17, 4, 12, 12);
        };
        const QImage normal = stopArea();
        w.Status_Upload_AbortBtnRow = 0;
        w.Status_Upload_AbortBtnRolledOver = true;
        const QImage rolledOver = stopArea();
        w.Status_Upload_AbortBtnMouseDown = true;
        w.Status_Upload_AbortBtnDepressed = true;
        const QImage pressed = stopArea();
        QVERIFY(normal != rolledOver);
        QVERIFY(rolledOver != pressed);
        QVERIFY(normal != pressed);
        // The other flags are still on; without a matching row they have no effect and the button
        // looks normal again.
        w.Status_Upload_AbortBtnRow = -1;
        QCOMPARE(stopArea(), normal);
    }

    // A release on the stop button the press began on cancels that row's
    // upload only; the press never selects the row.
    void theStopButtonCancelsItsRowsUpload()
    {
        ServersFixture f;
        QVERIFY(f.show());
        Dlg_Main& w = f.w();
        tw::ListBox& list = *w.LB_Servers();
        lookAddServers(w, {u"Busy"_qs, u"Idle"_qs});
        list.SetListIndex(-1);
        const TransferProgressTag upload = lookUploadIn(list, 0, 30);
        LookAbortSocket socket(w.FTP_HandlerShared(), lookServer(u"Busy"_qs), 0);
        // The upload is given the address of a local object, so the socket has to live until the
        // last release below.
        upload->FTPCommandSocket = &socket;

        // Only the height comes from lookPoint; x is measured from the list's right edge, where
        // the button sits.
        const int right = list.width() - 3;
        QPoint at = lookPoint(list, 0, 2, 0);
        at.setX(right);
        QVERIFY(w.LB_Servers_MouseDown(&list, at.x(), at.y()));
        QCOMPARE(list.ListIndex(), -1);
        // Released on another row's button: nothing.
        QPoint other = lookPoint(list, 1, 2, 0);
        other.setX(right);
        w.LB_Servers_MouseUp(&list, other.x(), other.y());
        QCOMPARE(socket.aborts, 0);

        // The release on the other row ended the first press, so a new one is needed before the
        // button can act.
        QVERIFY(w.LB_Servers_MouseDown(&list, at.x(), at.y()));
        w.LB_Servers_MouseUp(&list, at.x(), at.y());
        QCOMPARE(socket.aborts, 1);
        QCOMPARE(upload->GetStatusString(), u"Cancelling the file transfer..."_qs);

        // Left of the button a press selects as usual.
        const QPoint left = lookPoint(list, 1, 2, 10);
        // An unclaimed press is left to the list, which selects the row, and no button is
        // remembered.
        QVERIFY(!w.LB_Servers_MouseDown(&list, left.x(), left.y()));
        QCOMPARE(w.Status_Upload_AbortBtnRow, -1);
    }

    // Sorting the last-connection column compares dates to the minute; a
    // server never connected to comes before them all.
    void theDateColumnSortsByDate()
    {
        ServersFixture f;
        Dlg_Main& w = f.w();
        tw::ListBox& list = *w.LB_Servers();
        w.Status_LoadingList = true;
        // Rows 0 and 2 differ only in their seconds, row 1 is more than a year older, and row 3
        // has an invalid date, which means never connected.
        const QList<QDateTime> dates{QDateTime(QDate(2026, 12, 1), QTime(10, 0, 59)),
                                     QDateTime(QDate(2025, 1, 1), QTime(9, 0)),
                                     QDateTime(QDate(2026, 12, 1), QTime(10, 0, 1)), QDateTime()};
        for (int i = 0; i < dates.size(); ++i) {
            const FTP_ServerPtr s = lookServer(QString::number(i));
            *s->LastModified = dates[i];
            w.Server_AddToList(s);
        }
        // No comparison yields 7, so a handler that left the result untouched would fail the first
        // check.
        int result = 7;
        QVERIFY(w.LB_Servers_RowComparison(&list, 0, 2, 2, result));
        QCOMPARE(result, 0);
        QVERIFY(w.LB_Servers_RowComparison(&list, 0, 1, 2, result));
        QCOMPARE(result, 1);
        QVERIFY(w.LB_Servers_RowComparison(&list, 1, 2, 2, result));
        QCOMPARE(result, -1);
        QVERIFY(w.LB_Servers_RowComparison(&list, 3, 1, 2, result));
        QCOMPARE(result, -1);
        QCOMPARE(list.Cell(3, 2), QString());
        // For the name column the handler declines by returning false and leaves the order to the
        // list.
        QVERIFY(!w.LB_Servers_RowComparison(&list, 0, 1, 0, result));
    }

    // A list sorted by a heading's click takes a new server into its order at
    // once, selected there, and the file follows the rows.
    void aNewServerTakesItsPlaceInTheSortedOrder_data()
    {
        QTest::addColumn<int>("clicks");
        QTest::addColumn<bool>("duplicate");
        QTest::addColumn<QStringList>("order");
        // One click sorts the names upwards, a second one reverses them. The file starts as Echo,
        // Alpha, Charlie, so none of the expected orders can come from loading alone.
        QTest::newRow("by name, from the form") << 1 << false
                                                << QStringList{u"Alpha"_qs, u"Bravo"_qs, u"Charlie"_qs, u"Echo"_qs};
        QTest::newRow("by name reversed, from the form")
            << 2 << false << QStringList{u"Echo"_qs, u"Charlie"_qs, u"Bravo"_qs, u"Alpha"_qs};
        QTest::newRow("by name, a duplicate")
            << 1 << true << QStringList{u"Alpha"_qs, u"Alpha Copy"_qs, u"Charlie"_qs, u"Echo"_qs};
    }
    void aNewServerTakesItsPlaceInTheSortedOrder()
    {
        QFETCH(int, clicks);
        QFETCH(bool, duplicate);
        QFETCH(QStringList, order);
        ServersFixture f;
        tw::test::ScriptedModal modal;
        ServersFixture::writeAccounts(
            "Echo\te.test\t21\t\t1\t\t\t\t0\t\t2026-12-01 10:00:00\t0\t20261201100000EEEEEEEEEE\r\n"
            "Alpha\ta.test\t21\t\t1\t\t\t\t0\t\t2026-12-02 10:00:00\t0\t20261202100000AAAAAAAAAA\r\n"
            "Charlie\tc.test\t21\t\t1\t\t\t\t0\t\t2026-12-03 10:00:00\t0\t20261203100000CCCCCCCCCC\r\n");
        QVERIFY(f.show());
        Dlg_Main& w = f.w();
        w.Server_LoadList();
        tw::ListBox& list = *w.LB_Servers();
        QHeaderView& header = *list.header();
        const QPoint heading(header.sectionViewportPosition(0) + 20, header.height() / 2);
        // Sorting has to come first: the test is about a server that joins rows already in order.
        for (int i = 0; i < clicks; ++i)
            QTest::mouseClick(header.viewport(), Qt::LeftButton, {}, heading);

        QString added;
        if (duplicate) {
            // The row is looked up by name because sorting has moved Alpha from row 1 to row 0.
            w.Server_Duplicate(f.rowNamed(u"Alpha"_qs));
            added = u"Alpha Copy"_qs;
        } else {
            QVERIFY(f.openNewServer(modal, u"Bravo"_qs));
            QTest::keyClicks(&*w.ED_Site(), u"b.test"_qs);
            QTest::mouseClick(&*w.PB_Save(), Qt::LeftButton);
            added = u"Bravo"_qs;
        }
        QStringList rows;
        for (int r = 0; r < list.RowCount(); ++r)
            rows << list.Cell(r, 0);
        QCOMPARE(rows, order);
        // The selection must follow the new server to its sorted place: "Alpha Copy" is expected
        // at 1, Bravo at 2 in the reversed order.
        QCOMPARE(list.ListIndex(), int(order.indexOf(added)));
        // The server object has to move together with the row's text, or a later edit would open
        // the wrong server.
        QCOMPARE(f.record(list.ListIndex())->Name, added);
        QStringList inFile;
        for (const QString& line : ServersFixture::accountsLines())
            inFile << Accounts_Fields(line).first();
        QCOMPARE(inFile, order);
        QVERIFY(modal.Consumed());
    }

    void keysDeleteOnlyASelectedRow()
    {
        ServersFixture f;
        tw::test::ScriptedModal modal;
        Dlg_Main& w = f.w();
        tw::ListBox& list = *w.LB_Servers();
        lookAddServers(w, {u"A"_qs});
        list.SetListIndex(-1);
        // Characters 8 and 127 are Backspace and Delete. Without a selected row both are declined
        // and no question is asked.
        QVERIFY(!w.LB_Servers_KeyDown(&list, QChar(8)));
        QVERIFY(!w.LB_Servers_KeyDown(&list, QChar(127)));
        list.SetListIndex(0);
        QVERIFY(!w.LB_Servers_KeyDown(&list, u'x'));
        // The answer is queued only now, since just the last key press should ask. The handler
        // returns true even when the user cancels: the key was dealt with although the row stays.
        modal.OnMsgBox([](const QString&, int, const QString&) { return tw::msgbox::AnswerCancel; });
        QVERIFY(w.LB_Servers_KeyDown(&list, QChar(127)));
        QCOMPARE(list.RowCount(), 1);
        QVERIFY(modal.Consumed());
    }
};

TW_TEST_MAIN(TestServerListLook)
#include "tst_server_list_look.moc"
