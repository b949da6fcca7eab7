#include "connection_control_fixture.h"

#include "framework/gui/screen_info.h"
#include "framework/gui/text_area.h"
#include "framework/gui/toolbar.h"
#include "mainwindow/servers/log/connection_log_text.h"
#include "mainwindow/servers/log/connection_log_writer.h"
#include "support/scripted_modal.h"

#include <QScrollBar>
#include <QtTest>

#include "support/test_main.h"

namespace {

class LogFakeScreens final : public tw::ScreenInfo {
public:
    QList<tw::ScreenArea> screens{{QRect(0, 0, 1920, 1080), QRect(0, 30, 1920, 1050)}};
    QList<tw::ScreenArea> Screens() const override { return screens; }
};

void logPress(Dlg_Log& log, tw::ToolbarItem* button)
{
    log.ToolbarLog_Pressed(&*log.ToolbarLog(), button);
}

// How a connection's logging ends in the test of its file.
enum class LogEnd { EventLoopTurned, ProgramFailing, ConnectionEnded, WindowClosed, WindowDeleted };

// The listing line number i and its entry in the file, stamped at.
QString listingLine(int i)
{
    return u"-rw-r--r--   1 user     group     %1 Dec 16 12:00 file%2.txt\r\n"_qs.arg(i * 37).arg(i);
}
QString listingEntry(int i, const QDateTime& at)
{
    return ConnectionLog_Entry(listingLine(i).chopped(2) + u'\n', 0, at);
}

} // namespace

class TestConnectionLog : public QObject {
    Q_OBJECT

private slots:
    // Every line of a text is an entry of its own, with the platform's line
    // end, the last one too; the stamp stands before each.
    void entries_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("entries");
        QTest::newRow("one line") << u"220 Hello\r"_qs << u"[00] 3/9 07:05:09 220 Hello\n"_qs;
        QTest::newRow("several lines")
            << u"230-One\r\n230-Two\r230 End\n"_qs
            << u"[00] 3/9 07:05:09 230-One\n[00] 3/9 07:05:09 230-Two\n[00] 3/9 07:05:09 230 End\n"_qs;
        QTest::newRow("a blank line inside") << u"a\r\rb\r"_qs
                                             << u"[00] 3/9 07:05:09 a\n[00] 3/9 07:05:09 \n[00] 3/9 07:05:09 b\n"_qs;
        QTest::newRow("no line end") << u"102 The remote host closed the connection"_qs
                                     << u"[00] 3/9 07:05:09 102 The remote host closed the connection\n"_qs;
        QTest::newRow("a blank line between CR LF ends")
            << u"a\r\n\r\nb\r\n"_qs << u"[00] 3/9 07:05:09 a\n[00] 3/9 07:05:09 \n[00] 3/9 07:05:09 b\n"_qs;
        QTest::newRow("empty") << QString() << QString();
    }
    void entries()
    {
        QFETCH(QString, text);
        QFETCH(QString, entries);
        const QDateTime at(QDate(2019, 3, 9), QTime(7, 5, 9));
        QString all;
        ConnectionLog_ForEachLine(text, [&](QStringView line) { all += ConnectionLog_Entry(line.toString() + u'\n', 0, at); });
        QCOMPARE(all, entries);
    }

    void fileNamesAndMarks()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QCOMPARE(ConnectionLog_FileName(1024, QDate(2019, 3, 9)), u"Connection #1,024 - 2019-03-09.log"_qs);
        QCOMPARE(ConnectionLog_FileName(0, QDate(2026, 1, 2)), u"Connection #0 - 2026-01-02.log"_qs);
        QCOMPARE(ConnectionLog_FileName(1234567, QDate(2026, 1, 2)), u"Connection #1,234,567 - 2026-01-02.log"_qs);
        const QString dashes(72, u'-');
        QCOMPARE(ConnectionLog_MarkLine(1), dashes + u"[01]\n"_qs);
        QCOMPARE(ConnectionLog_MarkLine(10), dashes + u"[10]\n"_qs);
        QCOMPARE(ConnectionLog_MarkLine(100), dashes + u"[100]\n"_qs);
    }

    // What the window logs reaches the log window without the stamp and the
    // file with it; entries after midnight go to the next day's file.
    void windowAndFilesAcrossMidnight()
    {
        CcFixture f;
        Dlg_Main& w = f.w();
        w.Status_ConnectionID = 1024;
        f.now = QDateTime(QDate(2026, 12, 16), QTime(23, 59, 59));
        w.Interface_UpdateLog(u"331 Password required\r\n"_qs, u"LOGIN-1"_qs, false);
        f.now = QDateTime(QDate(2026, 12, 17), QTime(0, 0, 1));
        w.Interface_UpdateLog(u"> PASS ***********\r"_qs, u"LOGIN-2"_qs, true);
        QCOMPARE(f.windowLog(), u"331 Password required\n> PASS ***********\n"_qs);
        QCOMPARE(CcFixture::logFiles(), (QStringList{u"Connection #1,024 - 2026-12-16.log"_qs,
                                                      u"Connection #1,024 - 2026-12-17.log"_qs}));
        QCOMPARE(CcFixture::logText(u"Connection #1,024 - 2026-12-16.log"_qs),
                 u"[00] 12/16 23:59:59 331 Password required\n"_qs);
        QCOMPARE(CcFixture::logText(u"Connection #1,024 - 2026-12-17.log"_qs),
                 u"[00] 12/17 00:00:01 > PASS ***********\n"_qs);
    }

    // A connection's file stays open while it logs, its day's file giving way
    // to the next one's at midnight; every line of a long listing is there,
    // in order, once the event loop has turned, and when the connection or
    // the window ends.
    void aListingsLinesReachTheOpenFileWholeAndInOrder_data()
    {
        QTest::addColumn<LogEnd>("end");
        QTest::newRow("the event loop turned") << LogEnd::EventLoopTurned;
        QTest::newRow("an error the program cannot handle") << LogEnd::ProgramFailing;
        QTest::newRow("the connection ended") << LogEnd::ConnectionEnded;
        QTest::newRow("the window closed") << LogEnd::WindowClosed;
        QTest::newRow("the window deleted") << LogEnd::WindowDeleted;
    }
    void aListingsLinesReachTheOpenFileWholeAndInOrder()
    {
        QFETCH(LogEnd, end);
        // More bytes on each day than the log holds back before it writes.
        constexpr int kLines = 4000;
        CcFixture f;
        Dlg_Main& w = f.w();
        const CcRecordingSocket& connection = f.connectAlpha();
        const QString before = u"Connection #1 - 2026-12-16.log"_qs;
        const QString after = u"Connection #1 - 2026-12-17.log"_qs;
        const QString begun = CcFixture::logText(before);
        QCOMPARE(CcFixture::openLogFiles(), QStringList{before});

        const QDateTime late(QDate(2026, 12, 16), QTime(23, 59, 58));
        const QDateTime early(QDate(2026, 12, 17), QTime(0, 0, 1));
        QString lateEntries;
        QString earlyEntries;
        for (int i = 0; i < kLines; ++i) {
            const bool nextDay = i >= kLines / 2;
            f.now = nextDay ? early : late;
            w.Interface_UpdateLog(listingLine(i), QString(), false, &connection);
            (nextDay ? earlyEntries : lateEntries) += listingEntry(i, f.now);
        }
        // The day before's file was closed at midnight, with all its lines.
        QCOMPARE(CcFixture::openLogFiles(), QStringList{after});
        QCOMPARE(CcFixture::logTextNow(before), begun + lateEntries);

        QPointer<Dlg_Main> window(&w);
        switch (end) {
        case LogEnd::EventLoopTurned:
            QCoreApplication::processEvents();
            break;
        case LogEnd::ProgramFailing:
            ConnectionLogWriter::FlushAll();
            break;
        case LogEnd::ConnectionEnded:
            w.FTP_NewListener(connection.Index)->Send_ServiceDisconnected(-1);
            break;
        case LogEnd::WindowClosed:
            QVERIFY(w.Close());
            break;
        case LogEnd::WindowDeleted:
            delete window.data();
            break;
        }
        QCOMPARE(CcFixture::logTextNow(after), earlyEntries);
        QCOMPARE(CcFixture::logTextNow(before), begun + lateEntries);
        const bool stillOpen = end == LogEnd::EventLoopTurned || end == LogEnd::ProgramFailing;
        QCOMPARE(CcFixture::openLogFiles(), stillOpen ? QStringList{after} : QStringList());
    }

    // The connection's own file made read-only meanwhile is unlocked and appended to.
    void aReadOnlyFileIsAppendedTo()
    {
        CcFixture f;
        const QString name = u"Connection #1 - 2026-12-16.log"_qs;
        f.connectAlpha();
        const QString begun = CcFixture::logText(name);
        QVERIFY2(begun.startsWith(u"[00] 12/16 12:00:00 Tarnwell v1.5.3, "_qs), qPrintable(begun));
        tw::FolderItem(CcFixture::logFolder() + u'/' + name).SetLocked(true);
        f.w().Interface_UpdateLog(u"later"_qs, QString(), false);
        QCOMPARE(CcFixture::logText(name), begun + u"[00] 12/16 12:00:00 later\n"_qs);
    }

    // A connection's log is its own: after a factory reset, or with a counter
    // that started again (its file gone), a new connection passes over the
    // numbers whose file of the day is there, and no earlier file grows.
    void aNewConnectionNeverWritesAnEarlierOnesFile_data()
    {
        QTest::addColumn<bool>("reset");
        QTest::newRow("after Restore Factory Settings") << true;
        QTest::newRow("a counter started again") << false;
    }
    void aNewConnectionNeverWritesAnEarlierOnesFile()
    {
        QFETCH(bool, reset);
        CcFixture f;
        const QString first = u"Connection #1 - 2026-12-16.log"_qs;
        const QString second = u"Connection #2 - 2026-12-16.log"_qs;
        f.connectAlpha();
        QCOMPARE(f.w().Status_ConnectionID, 1);
        const QString earlier = CcFixture::logText(first);
        QVERIFY(!earlier.isEmpty());
        if (reset) {
            tw::test::ScriptedModal modal;
            App().Prefs_RestoreFactorySettings();
            QVERIFY(modal.MessageDialogs().isEmpty());
        } else {
            App().Prefs_ConnectionID = 0;
        }
        f.connectAlpha();
        QCOMPARE(f.w().Status_ConnectionID, 2);
        QCOMPARE(CcFixture::logFiles(), (QStringList{first, second}));
        QCOMPARE(CcFixture::logText(first), earlier);
        QVERIFY(CcFixture::logText(second).startsWith(u"[00] 12/16 12:00:00 Tarnwell v1.5.3, "_qs));
    }

    // A log file that cannot be written is reported once; the window shows the text all the same.
    void unwritableFileReportedOnce()
    {
        CcFixture f;
        Dlg_Main& w = f.w();
        QVERIFY(QDir().mkpath(CcFixture::logFolder() + u"/Connection #0 - 2026-12-16.log"_qs));
        w.Interface_UpdateLog(u"one\n"_qs, QString(), false);
        w.Interface_UpdateLog(u"two\n"_qs, QString(), false);
        QCOMPARE(f.windowLog(), u"one\ntwo\n"_qs);
        QDir errors(App().Folder_ErrorLogs.NativePath());
        QStringList reported;
        for (const QString& file : errors.entryList(QDir::Files)) {
            QFile in(errors.filePath(file));
            if (in.open(QIODevice::ReadOnly))
                reported += QString::fromUtf8(in.readAll()).split(u'\n').filter(u"Connection #0"_qs);
        }
        QCOMPARE(reported.size(), 1);
    }

    // Marks before any connection go to connection 0's file; a connection starts the count again.
    void marks()
    {
        CcFixture f;
        Dlg_Main& w = f.w();
        Dlg_Log& log = *w.Dialog_Log;
        logPress(log, log.ToolbarLog()->MarkButton);
        const QString dashes(72, u'-');
        QCOMPARE(CcFixture::logFiles(), QStringList{u"Connection #0 - 2026-12-16.log"_qs});
        QCOMPARE(CcFixture::logText(CcFixture::logFiles().value(0)), u"[00] 12/16 12:00:00 "_qs + dashes + u"[01]\n"_qs);
        f.connectAlpha();
        for (int i = 0; i < 10; ++i)
            logPress(log, log.ToolbarLog()->MarkButton);
        QVERIFY(f.windowLog().endsWith(dashes + u"[10]\n"_qs));
        QCOMPARE(w.Status_LogMark_Count, 10);
    }

    // Clear, then Reload: the last file's whole text with its stamps; later text comes without.
    void clearThenReload()
    {
        CcFixture f;
        Dlg_Main& w = f.w();
        Dlg_Log& log = *w.Dialog_Log;
        logPress(log, log.ToolbarLog()->ReloadButton);
        QCOMPARE(f.windowLog(), QString());
        w.Interface_UpdateLog(u"220 Ready\r\n"_qs, QString(), false);
        logPress(log, log.ToolbarLog()->ClearButton);
        QCOMPARE(f.windowLog(), QString());
        logPress(log, log.ToolbarLog()->ReloadButton);
        QCOMPARE(f.windowLog(), u"[00] 12/16 12:00:00 220 Ready\n"_qs);
        w.Interface_UpdateLog(u"221 Bye\r\n"_qs, QString(), false);
        QCOMPARE(f.windowLog(), u"[00] 12/16 12:00:00 220 Ready\n221 Bye\n"_qs);
    }

    // Closing the window hides it: shown again, it has its text and the bounds it had.
    void hideAndShowKeepsTextAndBounds()
    {
        LogFakeScreens screens;
        tw::ScopedService<tw::ScreenInfo> useScreens(screens);
        CcFixture f;
        Dlg_Main& w = f.w();
        QVERIFY(f.show());
        w.ToolbarMain_Pressed(&*w.ToolbarMain(), w.ToolbarMain()->LogButton);
        Dlg_Log* log = w.Dialog_Log;
        QVERIFY(QTest::qWaitForWindowExposed(log));
        w.Interface_UpdateLog(u"kept\n"_qs, QString(), false);
        log->SetBounds(QRect(100, 120, 700, 500));
        tw::test::settle();
        const QRect bounds = log->Bounds();
        log->Close();
        QVERIFY(!log->isVisible() && w.Dialog_Log == log && w.Status_Window_Log);
        QCOMPARE(App().Prefs_LogWindow_Width, bounds.width());
        w.ToolbarMain_Pressed(&*w.ToolbarMain(), w.ToolbarMain()->LogButton);
        QVERIFY(QTest::qWaitForWindowExposed(log));
        tw::test::settle();
        QCOMPARE(w.Dialog_Log, log);
        QCOMPARE(log->Bounds(), bounds);
        QCOMPARE(f.windowLog(), u"kept\n"_qs);
    }

    // A hidden log window gathers what it is given without laying it out; shown,
    // it holds all of it, in order, with the end in view.
    void aHiddenWindowLaysOutItsTextWhenShown()
    {
        CcFixture f;
        Dlg_Main& w = f.w();
        QVERIFY(f.show());
        Dlg_Log* log = w.Dialog_Log;
        QVERIFY(!log->isVisible() && w.Status_Window_Log);
        QString expected;
        for (int i = 0; i < 2000; ++i) {
            w.Interface_UpdateLog(u"line %1\r\n"_qs.arg(i), QString(), false);
            expected += u"line %1\n"_qs.arg(i);
        }
        tw::test::settle();
        QCOMPARE(log->ED_Log()->document()->blockCount(), 1);
        QCOMPARE(f.windowLog(), expected);
        w.ToolbarMain_Pressed(&*w.ToolbarMain(), w.ToolbarMain()->LogButton);
        QVERIFY(QTest::qWaitForWindowExposed(log));
        tw::test::settle();
        const tw::Ref<tw::TextArea> area = log->ED_Log();
        QCOMPARE(area->toPlainText(), expected);
        QCOMPARE(area->verticalScrollBar()->value(), area->verticalScrollBar()->maximum());
        QVERIFY(area->verticalScrollBar()->maximum() > 0);
    }

    // The frame restored on the screens there are.
    void restoreState_data()
    {
        QTest::addColumn<QList<int>>("saved");
        QTest::addColumn<QList<int>>("present");
        QTest::addColumn<bool>("screenThere");
        QTest::addColumn<QString>("expected");
        QTest::newRow("nothing saved") << QList<int>{0, 0, 0, 0} << QList<int>{} << true << u"minimum at 0,30"_qs;
        QTest::newRow("screen gone") << QList<int>{5000, 5000, 700, 500} << QList<int>{40, 50} << false
                                     << u"stays"_qs;
        QTest::newRow("oversize kept") << QList<int>{10, 40, 2500, 1500} << QList<int>{} << true << u"as saved"_qs;
    }
    void restoreState()
    {
        QFETCH(QList<int>, saved);
        QFETCH(QList<int>, present);
        QFETCH(QString, expected);
        LogFakeScreens screens;
        tw::ScopedService<tw::ScreenInfo> useScreens(screens);
        CcFixture f;
        Dlg_Log& log = *f.w().Dialog_Log;
        if (!present.isEmpty())
            log.SetBounds(QRect(present[0], present[1], 650, 450));
        const QRect before = log.Bounds();
        Main& app = App();
        app.Prefs_LogWindow_Left = saved[0];
        app.Prefs_LogWindow_Top = saved[1];
        app.Prefs_LogWindow_Width = saved[2];
        app.Prefs_LogWindow_Height = saved[3];
        log.Interface_RestoreState();
        log.Show();
        QVERIFY(QTest::qWaitForWindowExposed(&log));
        tw::test::settle();
        const QRect frame = log.Bounds();
        if (expected == u"minimum at 0,30") {
            QCOMPARE(frame.topLeft(), QPoint(0, 30));
            QCOMPARE(frame.size(), log.minimumSize() + (log.frameGeometry().size() - log.geometry().size()));
            QCOMPARE(app.Prefs_LogWindow_Top, 30);
        } else if (expected == u"stays") {
            QCOMPARE(frame.size(), before.size());
            QCOMPARE(app.Prefs_LogWindow_Left, 5000);
        } else {
            QCOMPARE(frame, QRect(10, 40, 2500, 1500));
        }
    }
};

TW_TEST_MAIN(TestConnectionLog)
#include "tst_connection_log.moc"
