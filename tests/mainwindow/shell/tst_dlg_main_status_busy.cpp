/*
 * Exercises the main window's status line and its busy display by calling Dlg_Main's methods
 * directly, with recording connections in place of real traffic. The first tests size the status
 * label to the pixel and compare what Interface_UpdateStatus leaves in it. The later ones pair
 * Interface_ProcessInitiated with Interface_ProcessComplete and check which connection was reset
 * and whether the window's widgets followed. In those tests a connection added with -1 acts as the
 * window's own and one added with a row number as a one-shot upload. The last test covers how a
 * listener is traced back to its connection.
 */
#include "shell_fixture.h"

#include "framework/gui/toolbar.h"

#include <QFontMetrics>
#include <QtTest>

#include <memory>

#include "support/test_main.h"

class TestDlgMainStatusBusy : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before each data row too, so label sizes, colours and connections never
    // carry over from one row to the next.
    void init() { fixture = std::make_unique<MainWindowFixture>(); }
    void cleanup() { fixture.reset(); }

    // The text is measured in the line's own font: what fits is shown whole,
    // what does not keeps as much as leaves room for "...".
    void theStatusLineCutsByTheTextsWidth_data()
    {
        QTest::addColumn<QString>("text");
        // Pixels added to the text's own measured width; a negative value makes the label too
        // narrow by that much.
        QTest::addColumn<int>("spare");
        QTest::addColumn<bool>("cut");
        const QString upload = u"Uploading 'blob-up.bin', 2 of 5 files (1.2 MB of 3.4 MB)..."_qs;
        QTest::newRow("exactly the width fits") << upload << 0 << false;
        QTest::newRow("one pixel short is cut") << upload << -1 << true;
        // Ninety narrow letters must stay whole while forty wide ones are cut below, so a limit
        // that counts characters would fail one of the two rows.
        QTest::newRow("narrow letters fit") << QString(90, u'i') << 0 << false;
        QTest::newRow("wide letters are cut") << QString(40, u'W') << -20 << true;
        QTest::newRow("empty text") << QString() << 0 << false;
    }
    void theStatusLineCutsByTheTextsWidth()
    {
        QFETCH(QString, text);
        QFETCH(int, spare);
        QFETCH(bool, cut);
        Dlg_Main& w = fixture->w();
        tw::Label& status = *w.ST_Status();
        const QFontMetrics metrics = status.fontMetrics();
        const int room = metrics.horizontalAdvance(text) + spare;
        // The width wanted is that of the contents, but resize() sets the outer width. Adding the
        // difference between the two, taken before the resize, leaves exactly "room" pixels for
        // the text.
        status.resize(room + status.width() - status.contentsRect().width(), status.height());
        w.Interface_UpdateStatus(text, false);
        const QString shown = status.Text();
        if (!cut) {
            QCOMPARE(shown, text);
            return;
        }
        // The upload text ends in dots itself, so this check alone would also pass for an uncut
        // text. The width check below rules that out, since the full text is wider than the room.
        QVERIFY2(shown.endsWith(u"..."_qs), qPrintable(shown));
        // Drops the three added dots; what remains must be an unchanged beginning of the text.
        const QString kept = shown.chopped(3);
        QVERIFY2(text.startsWith(kept), qPrintable(shown));
        QVERIFY(metrics.horizontalAdvance(shown) <= room);
        // Not a letter more would fit.
        QVERIFY(metrics.horizontalAdvance(text.left(kept.size() + 1) + u"..."_qs) > room);
    }
    // Room for the dots alone shows them alone.
    void theStatusLineWithoutRoomShowsDots()
    {
        Dlg_Main& w = fixture->w();
        tw::Label& status = *w.ST_Status();
        // The label gets exactly the width of three dots, so no letter can stand before them, and
        // the result must be the dots and not an empty line.
        status.resize(status.fontMetrics().horizontalAdvance(u"..."_qs) + status.width() - status.contentsRect().width(),
                      status.height());
        w.Interface_UpdateStatus(u"Connecting..."_qs, false);
        QCOMPARE(status.Text(), u"..."_qs);
    }

    // The colour belongs to a single message: a following call without the error flag must restore
    // the normal one and not just replace the text.
    void anErrorColourLastsUntilTheNextStatus()
    {
        Dlg_Main& w = fixture->w();
        w.Interface_UpdateStatus(QStringLiteral("failed"), true);
        QCOMPARE(w.ST_Status()->TextColor(), QColor(0xC8, 0x34, 0x00));
        w.Interface_UpdateStatus(QStringLiteral("next"), false);
        QCOMPARE(w.ST_Status()->TextColor(), QColor(0x3E, 0x3E, 0x3E));
        QCOMPARE(w.ST_Status()->Text(), QStringLiteral("next"));
    }

    // The window's busy display follows its own connection; a one-shot
    // upload's start and end leave it as it is and reset only themselves.
    void theBusyStateOnAnOwnAndAOneShotConnection_data()
    {
        QTest::addColumn<bool>("oneShot");
        QTest::addColumn<bool>("abortable");
        // Stored in Status_CurrentProcess while an own task runs. The value 0 is a valid code,
        // since idle is -1.
        QTest::addColumn<qint64>("code");
        QTest::newRow("own download") << false << true << 0LL;
        QTest::newRow("own rename") << false << false << 12LL;
        QTest::newRow("one-shot upload") << true << true << 5LL;
    }
    void theBusyStateOnAnOwnAndAOneShotConnection()
    {
        QFETCH(bool, oneShot);
        QFETCH(bool, abortable);
        QFETCH(qint64, code);
        Dlg_Main& w = fixture->w();
        QVERIFY(fixture->show());
        // The page is selected and the window shown because isVisible() is true only when the
        // parents are visible as well.
        w.Interface_SelectPanel(2);
        const auto own = addConnection(w, -1);
        const auto upload = addConnection(w, 0);
        // The connection that starts and ends the task; the other one must stay untouched in each
        // row.
        RecordingConnection& acting = oneShot ? *upload : *own;
        // Sets a known state first, so that "left as it was" can be told from "set to the same
        // value" in the one-shot row.
        w.LB_Files()->setEnabled(true);
        w.Interface_UpdateStatus(QStringLiteral("before"), false);
        tw::ToolbarItem& abort = *w.ToolbarMain()->AbortButton;

        w.Interface_ProcessInitiated(abortable, code, &acting);
        if (oneShot) {
            QCOMPARE(w.Status_CurrentProcess, -1);
            QVERIFY(w.LB_Files()->isEnabled());
            QVERIFY(w.ProgressBar1()->isHidden() && w.ST_Items()->isVisible());
            QVERIFY(!abort.Enabled() && w.Status_Idle);
        } else {
            QCOMPARE(w.Status_CurrentProcess, code);
            QVERIFY(!w.LB_Files()->isEnabled());
            QVERIFY(w.ProgressBar1()->isVisible() && w.ST_Items()->isHidden());
            // Starting a task leaves the bar with a maximum of 0, so code that wants percentages
            // has to set the range after this call.
            QCOMPARE(w.ProgressBar1()->Maximum(), 0);
            // The abort button follows the abortable flag and not the busy state: the rename row
            // is busy with the button disabled.
            QCOMPARE(abort.Enabled(), abortable);
            QVERIFY(!w.Status_Idle);
        }

        w.Interface_ProcessComplete(QStringLiteral("finished"), false, &acting);
        // Exactly one Reset on the connection that ended, and no call at all on the other.
        QCOMPARE(acting.calls, QStringList{QStringLiteral("Reset")});
        QCOMPARE((oneShot ? *own : *upload).calls, QStringList());
        // Both kinds of connection end in the same idle state. They differ in the text, where the
        // one-shot keeps "before", and in the focus, which moves to the file list only after an
        // own task.
        QCOMPARE(w.Status_CurrentProcess, -1);
        QVERIFY(w.LB_Files()->isEnabled());
        QVERIFY(w.ProgressBar1()->isHidden() && w.ST_Items()->isVisible());
        QVERIFY(!abort.Enabled() && w.Status_Idle);
        QCOMPARE(w.ST_Status()->Text(), oneShot ? QStringLiteral("before") : QStringLiteral("finished"));
        if (!oneShot)
            QCOMPARE(QApplication::focusWidget(), w.LB_Files().get());
    }

    // A one-shot upload ending while the window's own task runs leaves that task's busy state.
    void aOneShotEndDuringAnOwnTaskKeepsTheWindowBusy()
    {
        Dlg_Main& w = fixture->w();
        const auto own = addConnection(w, -1);
        const auto upload = addConnection(w, 3);
        w.Interface_ProcessInitiated(true, 0, own.get());
        w.Interface_ProcessComplete(QStringLiteral("uploaded"), false, upload.get());
        // The own task runs with code 0, so this also shows that 0 is kept as busy and not
        // mistaken for the idle -1.
        QCOMPARE(w.Status_CurrentProcess, 0);
        QVERIFY(!w.Status_Idle && !w.LB_Files()->isEnabled());
        QCOMPARE(own->calls, QStringList());
        QCOMPARE(upload->calls, QStringList{QStringLiteral("Reset")});
    }

    // Starting and ending must work with no connection present. Once there is one, leaving the
    // argument out means the window's own connection, while an explicit nullptr means none, so the
    // two calls are not interchangeable.
    void withoutAConnectionNothingIsReset()
    {
        Dlg_Main& w = fixture->w();
        w.Interface_ProcessInitiated(true, 15);
        QCOMPARE(w.Status_CurrentProcess, 15);
        w.Interface_ProcessComplete(QStringLiteral("done"), true);
        QCOMPARE(w.Status_CurrentProcess, -1);
        QCOMPARE(w.ST_Status()->Text(), QStringLiteral("done"));
        const auto own = addConnection(w, -1);
        w.Interface_ProcessComplete(QStringLiteral("none"), false, nullptr);
        QCOMPARE(own->calls, QStringList());
        w.Interface_ProcessComplete(QStringLiteral("current"), false);
        QCOMPARE(own->calls, QStringList{QStringLiteral("Reset")});
    }

    // The index counts connections in the order they were added and has nothing to do with the
    // row: the second has row 2 but is found at index 1.
    void theSenderIsTheConnectionAtItsListenersIndex()
    {
        Dlg_Main& w = fixture->w();
        const auto first = addConnection(w, -1);
        const auto second = addConnection(w, 2);
        QCOMPARE(w.FTP_SenderConnection(w.FTP_NewListener(0).get()).get(), first.get());
        QCOMPARE(w.FTP_SenderConnection(w.FTP_NewListener(1).get()).get(), second.get());
        // Index 2 is one past the end, and -1 lies before the start. Both give an empty result, as
        // does a null listener.
        QVERIFY(!w.FTP_SenderConnection(w.FTP_NewListener(2).get()));
        QVERIFY(!w.FTP_SenderConnection(w.FTP_NewListener(-1).get()));
        QVERIFY(!w.FTP_SenderConnection(nullptr));
        Dlg_Main other;
        // Index 0 exists in w, so only a check of the listener's window can make this empty.
        // Without it, events from one window would reach another's connection.
        QVERIFY(!w.FTP_SenderConnection(other.FTP_NewListener(0).get()));
    }

private:
    std::unique_ptr<MainWindowFixture> fixture;
};

TW_TEST_MAIN(TestDlgMainStatusBusy)
#include "tst_dlg_main_status_busy.moc"
