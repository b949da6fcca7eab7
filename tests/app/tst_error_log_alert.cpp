/*
 * Checks the alert that ErrorLog_UseModalAlert installs for a log that cannot be written: its text
 * and style, and that it appears on the GUI thread whichever of the two threads reports. A null
 * folder brings it up, and ScriptedModal answers in place of a user.
 */
#include "app/error_log.h"
#include "app/error_log_alert.h"
#include "support/scripted_modal.h"
#include "support/test_system_log.h"

#include <QApplication>
#include <QTest>
#include <QThread>

#include "support/test_main.h"

class TestErrorLogAlert : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        systemLog_ = std::make_unique<twtest::TestSystemLog>([](const QString&) {});
        ErrorLog_UseModalAlert();
    }
    void cleanup()
    {
        // Takes the modal alert out again, so it does not stay installed after the test.
        ErrorLog_SetFallbackAlert({});
        systemLog_.reset();
    }

    void aFailingLog_showsThePlainMessageBox()
    {
        QString shown;
        int style = -1;
        tw::test::ScriptedModal script;
        script.OnMsgBox([&](const QString& text, int s, const QString&) {
            shown = text;
            style = s;
            return tw::msgbox::AnswerOK;
        });
        ErrorLog_Write(tw::FolderItem(), QStringLiteral("[Main] Prefs_Load (method)"), QStringLiteral("x"));
        QCOMPARE(shown, QStringLiteral("[Main] Log_Exception (method) Nil Object Exception."));
        QCOMPARE(style, tw::msgbox::OK | tw::msgbox::IconStop);
    }

    void aReportFromAnotherThread_isShownOnTheGuiThread()
    {
        QThread* shownOn = nullptr;
        tw::test::ScriptedModal script;
        script.OnMsgBox([&](const QString&, int, const QString&) {
            shownOn = QThread::currentThread();
            return tw::msgbox::AnswerOK;
        });
        std::unique_ptr<QThread> worker(QThread::create([] {
            ErrorLog_Write(tw::FolderItem(), QStringLiteral("[FTP_UploadThread] Run (event)"), QStringLiteral("x"));
        }));
        worker->start();
        worker->wait();
        // The worker has finished without waiting for an answer, and the blocked GUI thread has
        // handled no events, so no box can have been shown yet.
        QVERIFY(!shownOn);
        // Lets the waiting events run, which brings the box up on this thread.
        tw::test::settle();
        QCOMPARE(shownOn, QThread::currentThread());
    }

private:
    std::unique_ptr<twtest::TestSystemLog> systemLog_;
};

TW_TEST_MAIN(TestErrorLogAlert)
#include "tst_error_log_alert.moc"
