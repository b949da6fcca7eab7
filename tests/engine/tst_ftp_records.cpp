/*
 * Checks the plain data records for servers and directory items without a connection. Servers are
 * mostly built through one helper with fixed values, and the tests then look at derived fields, at
 * what a copy takes over and at the date object that a record shares with its creator. Where a
 * result depends on the current time, a test clock is put in place before the record is created or
 * asked for an id.
 */
#include "engine/ftp_directory_item.h"
#include "engine/ftp_server.h"
#include "support/test_clock.h"

#include <QRegularExpression>
#include <QtTest>

#include "support/test_main.h"

namespace {

// The two paths are joined by a tab, the separator the constructor splits on. The default date is
// created anew on each call, so servers made without a date do not share one.
FTP_ServerPtr MakeServer(qint64 protocol, const FTP_Date& date = FTP_Date::create(QDateTime::currentDateTime()))
{
    return FTP_ServerPtr::create(u"Site"_qs, u"ftp.example.org"_qs, 21, u"/a\t/b"_qs, u"/home"_qs, true, u"joe"_qs,
        u"secret"_qs, protocol, u"https://example.org/"_qs, date, true, u"ID"_qs);
}

} // namespace

class TestFtpRecords : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void protocolSetsTheTlsFields_data()
    {
        QTest::addColumn<qint64>("protocol");
        QTest::addColumn<bool>("secure");
        QTest::addColumn<qint64>("securityType");
        QTest::newRow("plain") << qint64(0) << false << qint64(1);
        QTest::newRow("FTPES") << qint64(1) << false << qint64(5);
        QTest::newRow("FTPS") << qint64(2) << true << qint64(5);
        QTest::newRow("SFTP") << qint64(3) << false << qint64(0);
        // A number outside the known protocols gives the same two values as the SFTP row, not
        // those of plain FTP.
        QTest::newRow("unknown") << qint64(-1) << false << qint64(0);
    }

    void protocolSetsTheTlsFields()
    {
        QFETCH(qint64, protocol);
        QFETCH(bool, secure);
        QFETCH(qint64, securityType);
        const FTP_ServerPtr server = MakeServer(protocol);
        QCOMPARE(server->Secure, secure);
        QCOMPARE(server->SecurityType, securityType);
        // A copy made from a pointer must carry the same values as its source, so both ways of
        // construction are checked against one row.
        const FTP_Server copy(server.data());
        QCOMPARE(copy.Secure, secure);
        QCOMPARE(copy.SecurityType, securityType);
    }

    void constructorStoresTheFields()
    {
        const FTP_ServerPtr s = MakeServer(1);
        QCOMPARE(s->Name, u"Site"_qs);
        QCOMPARE(s->Address, u"ftp.example.org"_qs);
        QCOMPARE(s->Port, 21);
        QCOMPARE(s->Paths, QStringList({u"/a"_qs, u"/b"_qs}));
        QCOMPARE(s->InitialPath, u"/home"_qs);
        QVERIFY(s->TransferMode);
        QCOMPARE(s->UserID, u"joe"_qs);
        QCOMPARE(s->Password, u"secret"_qs);
        QCOMPARE(s->BaseURL, u"https://example.org/"_qs);
        QVERIFY(s->HiddenFilesVisible);
        QCOMPARE(s->UniqueID, u"ID"_qs);
        QCOMPARE(s->Index, 0);
    }

    void copyHasNoIndexNoIdAndItsOwnDate()
    {
        const FTP_Date date = FTP_Date::create(QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9, 450)));
        const FTP_ServerPtr source = MakeServer(2, date);
        // A nonzero index is needed here, since a new server starts at 0 and a copied index would
        // otherwise go unnoticed.
        source->SetIndex(4);
        const FTP_Server copy(source.data());
        QCOMPARE(copy.Index, 0);
        QVERIFY(copy.UniqueID.isEmpty());
        QCOMPARE(copy.Paths, source->Paths);
        QCOMPARE(copy.Password, source->Password);
        // The source date has 450 milliseconds and the copy has none: the copy keeps whole seconds
        // only.
        QCOMPARE(*copy.LastModified, QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9)));
        // Writing through the copy's pointer must leave the source's date alone, which proves that
        // the copy holds a separate object.
        copy.LastModified->setDate(QDate(2000, 1, 1));
        QCOMPARE(date->date(), QDate(2024, 5, 6));
    }

    void updateDateChangesTheSharedObject()
    {
        const FTP_Date date = FTP_Date::create(QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9)));
        const FTP_ServerPtr server = MakeServer(0, date);
        server->UpdateDate(QDateTime(QDate(2025, 1, 2), QTime(3, 4, 5, 600)));
        // The new value is written into the existing object, so whoever else holds the pointer
        // sees it. The 600 milliseconds are dropped on the way.
        QCOMPARE(*date, QDateTime(QDate(2025, 1, 2), QTime(3, 4, 5)));
    }

    void storedProtocolIsWrittenBackAsRead_data()
    {
        QTest::addColumn<qint64>("stored");
        QTest::newRow("plain") << qint64(0);
        QTest::newRow("FTPES") << qint64(1);
        QTest::newRow("FTPS") << qint64(2);
        QTest::newRow("SFTP") << qint64(3);
        // 7 has no meaning among the rows above but must still come back as 7, so reading may not
        // replace an unknown number with a known protocol.
        QTest::newRow("unknown") << qint64(7);
    }

    // The accounts file keeps the number; an account is saved as it was read.
    void storedProtocolIsWrittenBackAsRead()
    {
        QFETCH(qint64, stored);
        QCOMPARE(FTP_StoredProtocol(MakeServer(stored)->Protocol), stored);
    }

    void copyOfNothingIsEmpty()
    {
        // A null source is accepted and gives an empty record. Its security type is 0, although a
        // server constructed with protocol 0 has 1, and its date pointer is null, so it must be
        // tested before use.
        const FTP_Server empty(nullptr);
        QVERIFY(empty.Address.isEmpty());
        QCOMPARE(empty.Protocol, FTP_Protocol::Plain);
        QCOMPARE(empty.SecurityType, 0);
        QVERIFY(empty.Paths.isEmpty());
        QVERIFY(!empty.LastModified);
    }

    void emptyPathsTextGivesNoPaths()
    {
        const FTP_Server s(u"n"_qs, u"a"_qs, 21, QString(), QString(), false, QString(), QString(), 0, QString(),
            FTP_Date::create(), false, QString());
        // Splitting an empty string in Qt normally yields one empty entry; the list must have
        // none.
        QVERIFY(s.Paths.isEmpty());
    }

    void uniqueIdIsDateAndTenRandomCharacters()
    {
        const twtest::TestClock clock([] { return QDateTime(QDate(2024, 2, 29), QTime(23, 59, 58)); });
        const FTP_Server s;
        const QString a = s.CreateUniqueID();
        const QString b = s.CreateUniqueID();
        // The clock's 29 February 2024, 23:59:58 becomes the 14 digits 20240229235958, followed by
        // ten capitals or digits. The id is only returned: the record's own UniqueID stays empty.
        static const QRegularExpression form(u"^20240229235958[A-Z0-9]{10}$"_qs);
        QVERIFY2(form.match(a).hasMatch(), qPrintable(a));
        QVERIFY2(form.match(b).hasMatch(), qPrintable(b));
        QVERIFY(s.UniqueID.isEmpty());
    }

    void directoryItemStartsAtNow()
    {
        const QDateTime now(QDate(2023, 3, 5), QTime(9, 7));
        // The clock has to exist before the item, because the item takes its modification date
        // while it is being constructed.
        const twtest::TestClock clock([now] { return now; });
        const FTP_DirectoryItem item;
        QCOMPARE(item.ModificationDate, now);
        QVERIFY(item.Name.isEmpty());
        QCOMPARE(item.Size, 0u);
        QVERIFY(!item.Folder && !item.Linked);
    }
};

TW_TEST_GUILESS_MAIN(TestFtpRecords)
#include "tst_ftp_records.moc"
