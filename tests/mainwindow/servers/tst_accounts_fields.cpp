/*
 * Checks the functions that turn one TAB-separated line of the accounts file into values and back,
 * on plain strings and without a window. Where a test has a slot ending in _data, that slot fills
 * a table and Qt Test runs the slot of the same name once per row. Reading is lenient throughout:
 * text that cannot be used gives zero, false, an empty string or no date, never an error. The
 * functions that write are checked beside their readers, so that what one stores the other gives
 * back.
 */
#include "mainwindow/servers/accounts_fields.h"

#include <QtTest>

#include "support/test_main.h"

class TestAccountsFields : public QObject {
    Q_OBJECT

private slots:
    // The leading number counts and the rest is ignored: "2121x" gives 2121 and "21.9" gives 21.
    // No range is applied, so "-5" comes back as -5 and a caller cannot count on a usable port.
    void portField_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<qint64>("port");
        QTest::newRow("plain") << u"21"_qs << qint64(21);
        QTest::newRow("digits then letters") << u"2121x"_qs << qint64(2121);
        QTest::newRow("fraction cut toward zero") << u"21.9"_qs << qint64(21);
        QTest::newRow("negative") << u"-5"_qs << qint64(-5);
        QTest::newRow("letters") << u"ftp"_qs << qint64(0);
        QTest::newRow("empty") << QString() << qint64(0);
    }
    void portField()
    {
        QFETCH(QString, field);
        QFETCH(qint64, port);
        QCOMPARE(Accounts_ReadPort(field), port);
    }

    // Stricter than the port: only the values 0 to 3 are kept and anything else falls back to 0.
    // The number's value decides, so "2.0" is 2, while "2.5" is not cut down to 2.
    void protocolField_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<qint64>("protocol");
        // The row's name doubles as its field text, and the expected number is parsed from that
        // same text.
        for (const char* kept : {"0", "1", "2", "3"})
            QTest::newRow(kept) << QString::fromLatin1(kept) << QString::fromLatin1(kept).toLongLong();
        QTest::newRow("2.0 is 2") << u"2.0"_qs << qint64(2);
        QTest::newRow("fraction") << u"2.5"_qs << qint64(0);
        QTest::newRow("unknown number") << u"4"_qs << qint64(0);
        QTest::newRow("negative") << u"-1"_qs << qint64(0);
        QTest::newRow("letters") << u"FTPS"_qs << qint64(0);
        QTest::newRow("empty") << QString() << qint64(0);
    }
    void protocolField()
    {
        QFETCH(QString, field);
        QFETCH(qint64, protocol);
        QCOMPARE(Accounts_ReadProtocol(field), protocol);
    }

    // Only the exact text "1" is true. Blanks are not trimmed, so " 1" is false.
    void flagField_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("flag");
        QTest::newRow("1") << u"1"_qs << true;
        QTest::newRow("0") << u"0"_qs << false;
        QTest::newRow("true") << u"true"_qs << false;
        QTest::newRow("yes") << u"yes"_qs << false;
        QTest::newRow("blank before 1") << u" 1"_qs << false;
        QTest::newRow("empty") << QString() << false;
    }
    void flagField()
    {
        QFETCH(QString, field);
        QFETCH(bool, flag);
        QCOMPARE(Accounts_ReadFlag(field), flag);
    }

    // The paths are joined with a TAB, encoded as UTF-8 and then as Base64, which keeps the inner
    // TAB from splitting the line. Since TAB is the separator, one inside a path is dropped on
    // writing: "/a" TAB "b" is read back as "/ab".
    void pathsField_data()
    {
        QTest::addColumn<QStringList>("paths");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("readBack");
        QTest::newRow("none") << QStringList() << QString() << QString();
        QTest::newRow("two") << QStringList{u"/www"_qs, u"/logs"_qs} << u"L3d3dwkvbG9ncw=="_qs << u"/www\t/logs"_qs;
        QTest::newRow("UTF-8") << QStringList{u"/caf\u00e9"_qs} << u"L2NhZsOp"_qs << u"/caf\u00e9"_qs;
        QTest::newRow("a TAB inside a path is taken out") << QStringList{u"/a\tb"_qs} << u"L2Fi"_qs << u"/ab"_qs;
    }
    void pathsField()
    {
        QFETCH(QStringList, paths);
        QFETCH(QString, field);
        QFETCH(QString, readBack);
        QCOMPARE(Accounts_WritePaths(paths), field);
        // Reading gives the joined text, not a list, so splitting it at the TABs is left to the
        // caller.
        QCOMPARE(Accounts_ReadPaths(field), readBack);
    }

    void invalidBase64IsNoPaths()
    {
        QCOMPARE(Accounts_ReadPaths(u"not*base64!"_qs), QString());
        QCOMPARE(Accounts_ReadPaths(QString()), QString());
    }

    // Both the date and the time are needed, and the day must exist: 30 February is refused, not
    // moved into March.
    void dateField_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QDateTime>("date");
        QTest::newRow("SQL form") << u"2026-12-16 09:05:07"_qs << QDateTime(QDate(2026, 12, 16), QTime(9, 5, 7));
        QTest::newRow("no such day") << u"2026-02-30 10:00:00"_qs << QDateTime();
        QTest::newRow("words") << u"yesterday"_qs << QDateTime();
        QTest::newRow("date only") << u"2026-12-16"_qs << QDateTime();
    }
    void dateField()
    {
        QFETCH(QString, field);
        QFETCH(QDateTime, date);
        // An empty result and one holding an invalid date both compare equal to QDateTime() here,
        // so the refused rows do not tell them apart.
        QCOMPARE(Accounts_ReadDate(field).value_or(QDateTime()), date);
        // Refused text has no date to write, so the way back is checked for valid dates only.
        if (date.isValid())
            QCOMPARE(Accounts_WriteDate(date), field);
    }

    // Short lines are filled up with empty fields and long ones cut: of the fifteen fields a to o,
    // the thirteenth and last kept is m.
    void aLineHasThirteenFields_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::newRow("name only") << u"Web"_qs << u"Web"_qs << QString();
        QTest::newRow("fifteen fields") << u"a\tb\tc\td\te\tf\tg\th\ti\tj\tk\tl\tm\tn\to"_qs << u"a"_qs << u"m"_qs;
        QTest::newRow("empty") << QString() << QString() << QString();
    }
    void aLineHasThirteenFields()
    {
        QFETCH(QString, line);
        QFETCH(QString, first);
        QFETCH(QString, last);
        const QStringList fields = Accounts_Fields(line);
        QCOMPARE(fields.size(), kAccountsFieldCount);
        QCOMPARE(fields.first(), first);
        QCOMPARE(fields.last(), last);
        // The identifier is the thirteenth field, so a line that is too short has an empty one.
        QCOMPARE(Accounts_LineID(line), last);
    }

    void breaksAreTakenOut()
    {
        // The two functions differ in the TAB: StripBreaks takes it out together with CR and LF,
        // StripLineEnds leaves it.
        QCOMPARE(Accounts_StripBreaks(u"a\tb\rc\nd"_qs), u"abcd"_qs);
        QCOMPARE(Accounts_StripLineEnds(u"p\tw\r\nd"_qs), u"p\twd"_qs);
    }
};

TW_TEST_GUILESS_MAIN(TestAccountsFields)
#include "tst_accounts_fields.moc"
