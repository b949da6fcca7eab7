/*
 * Checks that a transfer's progress record is a plain holder of values: it starts empty, gives
 * back unchanged whatever was set, and can be shared by several owners. The later cases turn from
 * values to lifetimes, first with a record shared through a list cell, then with one that outlives
 * the connection it points to. Every case builds its own record, so their order does not matter.
 */
#include "dialogs/c_transfer_progress_data.h"

#include "engine/ftp_interface_handler.h"
#include "engine/ftp_server.h"
#include "framework/gui/list_box.h"

#include <QtTest>

#include "support/test_main.h"

namespace {

// A listener that handles nothing: the record never hears from its connection.
class SilentListener final : public FTP_InterfaceHandler { };

} // namespace

class TestTransferProgressData : public QObject {
    Q_OBJECT

private slots:
    void newRecordIsEmpty()
    {
        const cTransferProgressData record;
        QCOMPARE(record.Start, 0);
        QCOMPARE(record.Last, 0);
        QCOMPARE(record.GetStatusString(), QString());
        QCOMPARE(record.GetProgress(), 0);
        QVERIFY(record.FTPCommandSocket.IsNull());
        QCOMPARE(record.GetTransfered(), 0);
        QCOMPARE(record.GetTransferStartTicks(), 0);
        QCOMPARE(record.TransferLastTicks, 0);
    }

    // The record keeps what it is given, out of any range included.
    void roundTrips_data()
    {
        QTest::addColumn<qint64>("number");
        QTest::addColumn<QString>("text");
        QTest::newRow("ordinary") << qint64(42) << u"Uploading 'a.txt' (12 KB/s)"_qs;
        QTest::newRow("beyond a percentage") << qint64(250) << u"Connecting to server..."_qs;
        QTest::newRow("negative") << qint64(-1) << QString();
        QTest::newRow("past 32 bits") << qint64(1) << u"x"_qs;
    }
    void roundTrips()
    {
        QFETCH(qint64, number);
        QFETCH(QString, text);
        // The shift gives nonzero inputs a size that no 32-bit integer holds: 1 becomes
        // 1099511627776, and -1 the same amount below zero.
        const qint64 big = number << 40;
        cTransferProgressData record;
        record.SetStatusString(text);
        record.SetProgress(number);
        record.SetTransfered(big);
        // The offsets keep the fields apart: for 42 they hold 42, 43 and 44, so a setter that
        // wrote to its neighbour would show.
        record.SetTransferStartTicks(number + 1);
        record.SetTransferLastTicks(number + 2);
        QCOMPARE(record.GetStatusString(), text);
        QCOMPARE(record.GetProgress(), number);
        QCOMPARE(record.GetTransfered(), big);
        QCOMPARE(record.GetTransferStartTicks(), number + 1);
        QCOMPARE(record.TransferLastTicks, number + 2);
    }

    // Held as a shared cell tag: the list and the window see one record.
    void asACellTag()
    {
        tw::ListBox list;
        list.SetColumnCount(3);
        list.AddRow(QStringList{u"Server"_qs, u"ftp.example.com"_qs, QString()});
        QVERIFY(!list.CellTag(0, 1).isValid());
        auto record = std::make_shared<cTransferProgressData>();
        list.SetCellTag(0, 1, QVariant::fromValue(record));
        // Set after the tag was stored, so the 30 read back below can only come from the same
        // record, not from a copy made on storing.
        record->SetProgress(30);
        const TransferProgressTag read = list.CellTagAs<TransferProgressTag>(0, 1);
        QCOMPARE(read.get(), record.get());
        QCOMPARE(read->GetProgress(), 30);
        list.SetCellTag(0, 1, QVariant());
        QVERIFY(!list.CellTag(0, 1).isValid());
        // The owners left are record and read; a count of 3 would mean that the emptied cell still
        // held on to the record.
        QCOMPARE(record.use_count(), 2);
    }

    // The record refers to its connection and never owns it.
    void recordOutlivingItsConnectionReadsNil()
    {
        auto record = std::make_shared<cTransferProgressData>();
        {
            // The inner block ends the connection's life while the record lives on.
            FTP_CommandSocket connection(QSharedPointer<SilentListener>::create(),
                                         FTP_ServerPtr::create(), 3);
            record->FTPCommandSocket = &connection;
            QCOMPARE(record->FTPCommandSocket.get(), &connection);
        }
        QVERIFY(record->FTPCommandSocket.IsNull());
        // Using the cleared reference throws before any call reaches the dead connection.
        QVERIFY_THROWS_EXCEPTION(tw::NilObjectException, record->FTPCommandSocket->AbortProcess());
    }
};

TW_TEST_MAIN(TestTransferProgressData)
#include "tst_c_transfer_progress_data.moc"
