/*
 * Feeds transfer events to FTP_Handler_DataTransferProgress and checks where the figures go: the
 * window's own connection fills the status line, the bar and the window's totals, while a one-shot
 * upload fills the record in its server row. Time and mouse buttons come from a manual clock and a
 * held input, so speeds are exact and a pressed button can be simulated. Each event adds its bytes
 * at once, but drawing is held back to a limited rate. Interface_FlushProgress, or a delay that
 * runs out in the event loop, brings the display up to date.
 */
#include "shell_fixture.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>

#include "support/test_main.h"

namespace {

// 1.5 MB of 12 MB, which is 12.5 percent and shows as 13. Done in 360 ticks, at 60 ticks a second,
// this is 1,536 KB in 6 seconds, hence the 256 KB/s in the text below.
constexpr qint64 kExampleDone = 1572864;
constexpr qint64 kExampleSize = 12582912;
const QString kExampleStatus = QStringLiteral("Downloading 3/10 'q3.pdf', 1.5 MB/12.0 MB (256 KB/s)");

} // namespace

class TestDlgMainTransferProgress : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        fixture = std::make_unique<MainWindowFixture>();
        clock = std::make_unique<ManualClock>();
        // The scoped service refers to the clock made just before it, so the clock must exist
        // first and outlive it. The same holds for the input pair.
        useClock = std::make_unique<tw::ScopedService<tw::Clock>>(*clock);
        input = std::make_unique<HeldInput>();
        useInput = std::make_unique<tw::ScopedService<tw::InputState>>(*input);
    }
    void cleanup()
    {
        // The window goes first, while the replaced clock and input are still in place for its
        // destructor. The services are released next; the clock and input objects themselves stay
        // until the next init() replaces them.
        fixture.reset();
        useInput.reset();
        useClock.reset();
    }

    void theOwnConnectionShowsTheExampleInTheStatusLineAndBar()
    {
        Dlg_Main& w = fixture->w();
        const auto own = addConnection(w, -1);
        w.ProgressBar1()->SetMaximum(100);
        w.Status_TransferStart = clock->ticks - 360;
        // The event carries only the newest bytes, not a running total: 1,000 more bring the sum
        // to exactly the example's figure.
        w.Transfered = kExampleDone - 1000;
        w.FTP_Handler_DataTransferProgress(w.FTP_NewListener(0).get(), "q3.pdf", 1000, kExampleSize, "RETR", -1, 3,
                                           10);
        QCOMPARE(w.Transfered, kExampleDone);
        QCOMPARE(w.Status_TransferLast, clock->ticks);
        QCOMPARE(w.ST_Status()->Text(), kExampleStatus);
        QCOMPARE(w.ProgressBar1()->Value(), 13.0);
    }

    // The row the event names is used only when it holds the sender's
    // record; else the record is looked for; none: nothing happens.
    void aOneShotUploadDrawsInTheRowOfItsRecord_data()
    {
        // The row number given in the event, which may be out of date by the time the event is
        // handled.
        QTest::addColumn<int>("namedRow");
        QTest::addColumn<int>("recordRow");
        QTest::newRow("named row") << 1 << 1;
        // Row 0 is named but holds another connection's record, and the sender's own record is in
        // row 2.
        QTest::newRow("rows moved") << 0 << 2;
        QTest::newRow("named row out of range") << 7 << 1;
        // Here -1 means that no row gets the sender's record, so the event must leave the three
        // rows alone.
        QTest::newRow("no record") << 1 << -1;
    }
    void aOneShotUploadDrawsInTheRowOfItsRecord()
    {
        QFETCH(int, namedRow);
        QFETCH(int, recordRow);
        Dlg_Main& w = fixture->w();
        // The order matters: the sender below is listener 1, which is the upload only because it
        // is added second.
        const auto own = addConnection(w, -1);
        const auto upload = addConnection(w, recordRow);
        const auto other = addConnection(w, 0);
        QVector<TransferProgressTag> records;
        for (int r = 0; r < 3; ++r) {
            // The sender's record goes into recordRow, another upload's into row 0 if that is
            // free, and the remaining rows get none. For "rows moved" this gives other, none,
            // upload.
            FTP_CommandSocket* holder = r == recordRow ? upload.get() : r == 0 ? other.get() : nullptr;
            records << addUploadRow(w, QStringLiteral("S%1").arg(r), QStringLiteral("id%1").arg(r), holder);
        }
        // Skipped for -1, which would index outside the vector.
        if (recordRow >= 0)
            records[recordRow]->TransferStartTicks = clock->ticks - 360;
        const QString statusBefore = w.ST_Status()->Text();
        // Created after the rows are filled, so that only changes caused by the event are counted.
        QSignalSpy redraws(w.LB_Servers()->model(), &QAbstractItemModel::dataChanged);

        w.FTP_Handler_DataTransferProgress(w.FTP_NewListener(1).get(), "q3.pdf", kExampleDone, kExampleSize, "STOR",
                                           namedRow, 3, 10);

        for (int r = 0; r < 3; ++r) {
            if (r == recordRow)
                continue;
            // Another upload's record must not receive the bytes, and a row without a record must
            // not be given one.
            if (records[r])
                QCOMPARE(records[r]->Transfered, 0);
            else
                QVERIFY(!w.LB_Servers()->CellTag(r, 1).isValid());
        }
        if (recordRow >= 0) {
            const TransferProgressTag record = records[recordRow];
            QCOMPARE(record->Transfered, kExampleDone);
            QCOMPARE(record->TransferLastTicks, clock->ticks);
            // A row shows only name and speed. The counts 3 and 10 are passed in the event but
            // appear in the status line's text alone.
            QCOMPARE(record->StatusString, QStringLiteral("Uploading 'q3.pdf' (256 KB/s)"));
            QCOMPARE(record->Progress, 13);
            QVERIFY(!redraws.isEmpty());
            QCOMPARE(redraws.constLast().at(0).toModelIndex().row(), recordRow);
        } else {
            QVERIFY(redraws.isEmpty());
        }
        // A one-shot upload must not disturb the window's own status text or byte total, even
        // though an own connection exists.
        QCOMPARE(w.ST_Status()->Text(), statusBefore);
        QCOMPARE(w.Transfered, 0);
    }

    void aListenerOfAnotherWindowDrawsNothing()
    {
        Dlg_Main& w = fixture->w();
        const auto upload = addConnection(w, 0);
        const TransferProgressTag record = addUploadRow(w, "S", "id", upload.get());
        // Both windows have a connection at index 0, so the listener's index alone would pick the
        // upload in w. The event has to be dropped because the listener belongs to the other
        // window.
        Dlg_Main other;
        addConnection(other, 0);
        w.FTP_Handler_DataTransferProgress(other.FTP_NewListener(0).get(), "a", 10, 100, "STOR", 0, 1, 1);
        QCOMPARE(record->Transfered, 0);
    }

    void aHeldButtonKeepsTheRowFromBeingRedrawn()
    {
        Dlg_Main& w = fixture->w();
        const auto upload = addConnection(w, 0);
        const TransferProgressTag record = addUploadRow(w, "S", "id", upload.get());
        QSignalSpy redraws(w.LB_Servers()->model(), &QAbstractItemModel::dataChanged);
        // Only the drawing waits for the button. The record still takes the bytes and the
        // percentage, so nothing is lost while it is held.
        input->buttons = Qt::LeftButton;
        w.FTP_Handler_DataTransferProgress(w.FTP_NewListener(0).get(), "a", 10, 100, "STOR", 0, 1, 1);
        QCOMPARE(record->Transfered, 10);
        QCOMPARE(record->Progress, 10);
        QVERIFY(redraws.isEmpty());
        // Released, the next display draws it.
        input->buttons = Qt::NoButton;
        w.Interface_FlushProgress();
        // The spy has counted nothing until now, so one entry means the flush drew the row exactly
        // once.
        QCOMPARE(redraws.size(), 1);
    }

    // The sums add up on every event; the status line changes at most ten
    // times a second and its last figures are exact.
    void aThousandEventsInATenthOfASecondShowAtMostTwice()
    {
        Dlg_Main& w = fixture->w();
        addConnection(w, -1);
        w.ProgressBar1()->SetMaximum(100);
        // Sixty ticks are one second, so the first 1,024 bytes give the 1,024 Bytes/s expected
        // below.
        w.Status_TransferStart = clock->ticks - 60;
        const auto send = [&w](qint64 bytes) {
            w.FTP_Handler_DataTransferProgress(w.FTP_NewListener(0).get(), "big", bytes, 1000 * 1024, "RETR", -1, 1, 1);
        };
        send(1024);
        const QString first = QStringLiteral("Downloading 'big', 1 KB/1,000 KB (1,024 Bytes/s)");
        QCOMPARE(w.ST_Status()->Text(), first);
        // One thousandth of the size still shows as 1, so the percentage is rounded up and not to
        // the nearest number.
        QCOMPARE(w.ProgressBar1()->Value(), 1.0);
        for (int i = 1; i < 1000; ++i) {
            // Ticks at events 200, 400, 600 and 800: four ticks, or about 0.07 seconds, which
            // stays inside the tenth of a second. No event loop runs in this loop, so a delayed
            // display cannot slip in either.
            if (i % 200 == 0)
                clock->ticks += 1;
            send(1024);
            QCOMPARE(w.ST_Status()->Text(), first);
        }
        // The sum is complete although the bar still shows the first event, which proves that
        // counting does not wait for drawing.
        QCOMPARE(w.Transfered, 1000 * 1024);
        QCOMPARE(w.ProgressBar1()->Value(), 1.0);
        // The held-back display comes on its own within the tenth of a second.
        QTRY_COMPARE_WITH_TIMEOUT(w.ST_Status()->Text(), QStringLiteral("Downloading 'big', 1,000 KB/1,000 KB (938 KB/s)"), 2000);
        QCOMPARE(w.ProgressBar1()->Value(), 100.0);
    }

    void theEndOfTheBusyStateShowsTheExactFigures()
    {
        Dlg_Main& w = fixture->w();
        const auto own = addConnection(w, -1);
        w.ProgressBar1()->SetMaximum(100);
        w.Status_TransferStart = clock->ticks - 60;
        const auto send = [&w](qint64 bytes) {
            w.FTP_Handler_DataTransferProgress(w.FTP_NewListener(0).get(), "f", bytes, 2048, "STOR", -1, 1, 1);
        };
        send(1024);
        send(1024);
        // The second half has been counted but not drawn, because the clock has not moved since
        // the first event.
        QCOMPARE(w.ProgressBar1()->Value(), 50.0);
        w.Interface_FlushProgress();
        // The flush shows the held-back figures at once: 2 KB in 60 ticks is 2 KB/s.
        QCOMPARE(w.ST_Status()->Text(), QStringLiteral("Uploading 'f', 2 KB/2 KB (2 KB/s)"));
        QCOMPARE(w.ProgressBar1()->Value(), 100.0);
        // An event with no bytes leaves the sum, and so the bar, unchanged. The final text must
        // then replace the transfer's figures.
        send(0);
        QCOMPARE(w.ProgressBar1()->Value(), 100.0);
        w.Interface_ProcessComplete(QStringLiteral("Done"), false, own.get());
        QCOMPARE(w.ST_Status()->Text(), QStringLiteral("Done"));
    }

    void aPictureOfTheRemotePageBusyWithATransfer()
    {
        Dlg_Main& w = fixture->w();
        const auto own = addConnection(w, -1);
        w.Interface_SelectPanel(2);
        QVERIFY(fixture->show());
        w.Interface_ProcessInitiated(true, 0, own.get());
        // Has to follow Interface_ProcessInitiated, which sets the maximum to 0; the other way
        // round the bar would have no range to show 13 in.
        w.ProgressBar1()->SetMaximum(100);
        w.Status_TransferStart = clock->ticks - 360;
        w.FTP_Handler_DataTransferProgress(w.FTP_NewListener(0).get(), "q3.pdf", kExampleDone, kExampleSize, "RETR",
                                           -1, 3, 10);
        QVERIFY(w.ProgressBar1()->isVisible());
        QVERIFY(!w.ST_Items()->isVisible());
        QCOMPARE(w.ProgressBar1()->Value(), 13.0);
        // The bar draws its value at most ten times a second too.
        QTest::qWait(150);
        QVERIFY(fixture->savePicture(QStringLiteral("shell-page2-transfer")));
    }

private:
    std::unique_ptr<MainWindowFixture> fixture;
    std::unique_ptr<ManualClock> clock;
    // Declared after the clock it refers to, so it is destroyed before it when a test ends without
    // cleanup().
    std::unique_ptr<tw::ScopedService<tw::Clock>> useClock;
    std::unique_ptr<HeldInput> input;
    std::unique_ptr<tw::ScopedService<tw::InputState>> useInput;
};

TW_TEST_MAIN(TestDlgMainTransferProgress)
#include "tst_dlg_main_transfer_progress.moc"
