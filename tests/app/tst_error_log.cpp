/*
 * Checks how a report to ErrorLog_Write ends up in the day's file, the system log or the fallback
 * alert. Before each test init makes an empty temporary folder and redirects the other two outlets
 * into the lists system_ and alerts_. A test then writes with that folder, or with a null one to
 * bring up the alert, and compares the file and the lists. Where the day matters a TestClock
 * supplies the time, so the file name and the line are known beforehand.
 */
#include "app/error_log.h"

#include "support/test_clock.h"
#include "support/test_system_log.h"

#include <QtTest>

#include "support/test_main.h"

namespace {

QDateTime at(int month, int day, int h, int m, int s)
{
    return QDateTime(QDate(2025, month, day), QTime(h, m, s));
}

} // namespace

class TestErrorLog : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        dir_ = std::make_unique<QTemporaryDir>();
        // One test object serves all tests, so entries from the test before would otherwise be
        // counted again.
        system_.clear();
        alerts_.clear();
        systemLog_ = std::make_unique<twtest::TestSystemLog>([this](const QString& t) { system_ << t; });
        ErrorLog_SetFallbackAlert([this](const QString& t) { alerts_ << t; });
    }

    void cleanup()
    {
        // Both outlets call functions that hold this object's address, so they are disconnected
        // after each test.
        systemLog_.reset();
        ErrorLog_SetFallbackAlert({});
    }

    void fileNameFollowsTheShortDate_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("name");
        // The name takes the locale's short date with slashes turned into dashes, as a slash would
        // split the path: 3/7/25 becomes 3-7-25. Dots and dashes stay as they are.
        QTest::newRow("slashes (en_US)") << QLocale(QLocale::English, QLocale::UnitedStates) << "Error Log 3-7-25.txt";
        QTest::newRow("dots (de_DE)") << QLocale(QLocale::German, QLocale::Germany) << "Error Log 07.03.25.txt";
        QTest::newRow("dashes (nl_NL)") << QLocale(QLocale::Dutch, QLocale::Netherlands) << "Error Log 07-03-2025.txt";
    }

    void fileNameFollowsTheShortDate()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, name);
        QCOMPARE(ErrorLog_FileName(QDate(2025, 3, 7), locale), name);
    }

    void entryLine_data()
    {
        QTest::addColumn<QDateTime>("when");
        QTest::addColumn<QString>("line");
        // Month and day are written without leading zeros, while hours, minutes and seconds take
        // two digits: 3/7 but 09:05:02.
        QTest::newRow("morning") << at(3, 7, 9, 5, 2) << "3/7 09:05:02 [Main] Prefs_Load (method) - Nil Object Exception";
        QTest::newRow("last second") << at(3, 7, 23, 59, 59)
                                     << "3/7 23:59:59 [Main] Prefs_Load (method) - Nil Object Exception";
        QTest::newRow("two digits") << at(12, 25, 0, 0, 0)
                                    << "12/25 00:00:00 [Main] Prefs_Load (method) - Nil Object Exception";
    }

    void entryLine()
    {
        QFETCH(QDateTime, when);
        QFETCH(QString, line);
        QCOMPARE(ErrorLog_EntryLine(when, QStringLiteral("[Main] Prefs_Load (method)"),
                                    QStringLiteral("Nil Object Exception")),
                 line);
    }

    // Two reports of a day share its file in call order, CR LF after each; one
    // second after midnight starts the next day's file; each also reaches the
    // system log with its prefix.
    void reportsAppendToTheDaysFile()
    {
        const tw::FolderItem logs(dir_->path());
        QDateTime now = at(3, 7, 23, 59, 58);
        // The clock reads now by reference, so each change to it below moves the time of the next
        // report.
        twtest::TestClock clock([&] { return now; });
        ErrorLog_Write(logs, QStringLiteral("[Main] Open (event)"), QStringLiteral("Nil Object Exception"));
        now = now.addSecs(1);
        // The line break inside the message goes into the file unchanged; CR LF is added only at
        // the end of the entry.
        ErrorLog_Write(logs, QStringLiteral("[Main] Prefs_Save (method)"), QStringLiteral("line one\nline two"));
        // From 23:59:59 two seconds lead to 00:00:01 on 8 March, so this report opens the second
        // file.
        now = now.addSecs(2);
        ErrorLog_Write(logs, QStringLiteral("[Main] Close (event)"), QStringLiteral("Out of Bounds Exception"));

        const QStringList files = QDir(dir_->path()).entryList(QDir::Files, QDir::Name);
        QCOMPARE(files.size(), 2);
        QCOMPARE(readAll(ErrorLog_FileName(QDate(2025, 3, 7))),
                 QByteArray("3/7 23:59:58 [Main] Open (event) - Nil Object Exception\r\n"
                            "3/7 23:59:59 [Main] Prefs_Save (method) - line one\nline two\r\n"));
        QCOMPARE(readAll(ErrorLog_FileName(QDate(2025, 3, 8))),
                 QByteArray("3/8 00:00:01 [Main] Close (event) - Out of Bounds Exception\r\n"));
        QCOMPARE(system_.first(), QStringLiteral("*** EXCEPTION - [Main] Open (event) - Nil Object Exception"));
        QCOMPARE(system_.size(), 3);
        QVERIFY(alerts_.isEmpty());
    }

    void nilFolderShowsTheFallbackAlertOnly()
    {
        ErrorLog_Write(tw::FolderItem(), QStringLiteral("[Main] Prefs_CreateFolders (method)"),
                       QStringLiteral("Nil Object Exception"));
        // The alert names the log's own failure on the null folder, not the report that was passed
        // in.
        QCOMPARE(alerts_, QStringList{QStringLiteral("[Main] Log_Exception (method) Nil Object Exception.")});
        QVERIFY(system_.isEmpty());
    }

    // The day's file cannot be written (a folder stands at its name): the report
    // still reaches the system log, with a note about the file, and the caller goes on.
    void unwritableFileGoesToTheSystemLog()
    {
        twtest::TestClock clock([] { return at(3, 7, 9, 0, 0); });
        // The clock above and this name must agree on 7 March, or the report would find a free
        // name and be written normally.
        QVERIFY(QDir(dir_->path()).mkdir(ErrorLog_FileName(QDate(2025, 3, 7))));
        ErrorLog_Write(tw::FolderItem(dir_->path()), QStringLiteral("[Main] Open (event)"),
                       QStringLiteral("Nil Object Exception"));
        // The note about the file comes first, then the report itself with its usual prefix.
        QCOMPARE(system_.size(), 2);
        QVERIFY(system_[0].startsWith(QStringLiteral("Cannot open the error log ")));
        QCOMPARE(system_[1], QStringLiteral("*** EXCEPTION - [Main] Open (event) - Nil Object Exception"));
        QVERIFY(alerts_.isEmpty());
    }

    // A report made from inside the fallback alert (its nested event loop, say)
    // does not recurse into the log: it goes to the system log only.
    void reportFromInsideTheLogDoesNotRecurse()
    {
        int depth = 0;
        ErrorLog_SetFallbackAlert([&](const QString& t) {
            alerts_ << t;
            ++depth;
            // The nested report has a null folder too, so without a guard it would bring up the
            // alert again, and so on without end.
            ErrorLog_Write(tw::FolderItem(), QStringLiteral("[Inner] Report (method)"), QStringLiteral("Nil Object Exception"));
        });
        ErrorLog_Write(tw::FolderItem(), QStringLiteral("[Outer] Report (method)"), QStringLiteral("Nil Object Exception"));
        QCOMPARE(depth, 1);
        QCOMPARE(alerts_.size(), 1);
        QCOMPARE(system_, QStringList{QStringLiteral("*** EXCEPTION - [Inner] Report (method) - Nil Object Exception")});
        // and the log works normally afterwards
        ErrorLog_Write(tw::FolderItem(), QStringLiteral("[After] Report (method)"), QStringLiteral("Nil Object Exception"));
        // A second alert shows that the guard is lifted once the outer call has returned.
        QCOMPARE(alerts_.size(), 2);
    }

private:
    QByteArray readAll(const QString& name) const
    {
        QFile f(dir_->filePath(name));
        // The marker keeps a file that cannot be opened apart from one that is empty.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    std::unique_ptr<QTemporaryDir> dir_;
    QStringList system_, alerts_;
    // Declared after the lists its function fills, so it is destroyed before them.
    std::unique_ptr<twtest::TestSystemLog> systemLog_;
};

TW_TEST_GUILESS_MAIN(TestErrorLog)
#include "tst_error_log.moc"
