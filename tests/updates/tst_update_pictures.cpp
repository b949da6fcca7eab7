/*
 * Takes pictures of the windows and messages a user sees when an update runs, fails or a link
 * cannot be opened, using a local web service in place of the real one. A test sets the service's
 * replies, then scripts the dialog answers in the order the dialogs will come, and only then
 * starts the check, because an answer must be waiting when its dialog appears. The service is
 * started once in initTestCase and shared, so each test sets the replies it depends on. The
 * pictures are written by the dialog handlers or by grabbing the window, and a test passes only if
 * the file was saved.
 */
#include "updates/update_fixture.h"

#include "common/link_opening.h"
#include "support/message_box_picture.h"

#include <QStyleFactory>
#include <QTemporaryDir>
#include <QtTest>

#include "support/test_main.h"

// Pictures of the shared progress window mid-download, of the update
// check's failure messages and of the alert of a link no browser takes, saved
// under update-shots/ in the build's tests folder.
class TestUpdatePictures : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Fusion is drawn by Qt itself, so the pictures do not follow the desktop style of the
        // machine. QApplication takes ownership of the style object.
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        // A failure here or in the next line stops the run: Qt Test calls no test function after a
        // failed initTestCase.
        QVERIFY2(twtest::TestCa::trustInProcess(), qPrintable(twtest::TestCa::trusted().errorString()));
        QVERIFY2(service.start(), qPrintable(service.errorString()));
    }

    void theProgressWindowMidDownload()
    {
        // The check walks these three replies in turn: the version 1.6, then the installer's
        // address, then the installer itself.
        service.setScenario(u"/pads/getversion.php"_qs, {.body = u"1.6"_qs});
        service.setScenario(u"/pads/download.php"_qs, {.body = service.url(u"/files/Setup.exe"_qs)});
        // 400000 bytes in pieces of 4000 are 100 pieces; at 20 ms apart they take about two
        // seconds, long enough to find the window half way.
        service.setScenario(u"/files/Setup.exe"_qs, {.bodySize = 400000, .chunk = 4000, .pauseMs = 20});
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        UpdateFixture fixture(service);
        fixture.modal.AnswerMessageDialog(1).OnFileDialog(
            [&](const tw::FileDialogRequest&) { return tw::FolderItem(folder.filePath(u"Setup.exe"_qs)); });
        // Nothing in the test deletes the checker. The QPointer turns null when it is gone, which
        // the last wait uses as the sign that the check has ended.
        QPointer<cVersionChecker> checker = new cVersionChecker;
        checker->Check(u"11"_qs, u"Tarnwell"_qs, true);
        QVERIFY(twtest::WaitUntil(
            [&] { return UpdateProgress_Open() && UpdateProgress_Open()->ProgressBar1()->Value() >= 30; },
            kUpdateWaitMs));
        // The reference holds only while the window is open, so everything read from it comes
        // before Cancel is pushed.
        Dlg_Progress& progress = *UpdateProgress_Open();
        QCOMPARE(progress.Title(), u"Tarnwell Update"_qs);
        QCOMPARE(progress.ST_Status()->Text(), u"Downloading new version..."_qs);
        const QImage picture = progress.grab().toImage();
        // A grab is measured in device pixels. Divided by the ratio it gives the logical size: at
        // a ratio of 2, 800 x 128 becomes 400 x 64.
        QCOMPARE(picture.size() / picture.devicePixelRatio(), QSize(400, 64));
        QVERIFY(picture.save(shotsFolder() + u"/progress-mid-download.png"_qs));
        // Ends the download early and waits for the checker to go, so that it does not outlive the
        // folder and the fixture.
        progress.PB_Cancel()->Push();
        QVERIFY(twtest::WaitUntil([&] { return checker.isNull(); }, kUpdateWaitMs));
    }

    // How a download that ends badly is told, in the program's own box.
    void theDownloadsFailureMessages_data()
    {
        QTest::addColumn<twtest::WebScenario>("installer");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("picture");
        // The connection closes after 100000 of the 400000 announced bytes, that is after five
        // pieces of 20000.
        QTest::newRow("cut off") << twtest::WebScenario{.bodySize = 400000, .chunk = 20000, .cutAfter = 100000}
                                 << u"Setup.exe"_qs << u"update-cut-off.png"_qs;
        QTest::newRow("no length") << twtest::WebScenario{.bodySize = 400000, .chunk = 20000, .closeDelimited = true}
                                   << u"Setup.exe"_qs << u"update-length-unknown.png"_qs;
        // The folder "missing" is never made inside the temporary folder, so the file cannot be
        // created there.
        QTest::newRow("not saved") << twtest::WebScenario{.bodySize = 400000} << u"missing/Setup.exe"_qs
                                   << u"update-not-saved.png"_qs;
    }
    void theDownloadsFailureMessages()
    {
        QFETCH(twtest::WebScenario, installer);
        QFETCH(QString, file);
        QFETCH(QString, picture);
        service.setScenario(u"/pads/getversion.php"_qs, {.body = u"1.6"_qs});
        service.setScenario(u"/pads/download.php"_qs, {.body = service.url(u"/files/Setup.exe"_qs)});
        service.setScenario(u"/files/Setup.exe"_qs, installer);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        UpdateFixture fixture(service);
        bool saved = false;
        // The answers are used in order: 1 takes the offer's "Download", the save dialog names the
        // file, and the failure message added next is pictured.
        fixture.modal.AnswerMessageDialog(1).OnFileDialog(
            [&](const tw::FileDialogRequest&) { return tw::FolderItem(folder.filePath(file)); });
        answerWithPicture(fixture, picture, saved);
        QVERIFY(fixture.check(true));
        QVERIFY(fixture.modal.Consumed());
        QVERIFY(saved);
    }

    // How a check asked for that gets no answer is told: a redirect off the
    // site, and the service down.
    void theChecksFailureMessages_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("picture");
        QTest::newRow("a refused redirect") << u"redirect"_qs << u"update-redirect-refused.png"_qs;
        QTest::newRow("the service down") << u"down"_qs << u"update-service-down.png"_qs;
    }
    void theChecksFailureMessages()
    {
        QFETCH(QString, how);
        QFETCH(QString, picture);
        // The redirect names localhost instead of 127.0.0.1. That counts as another host, though
        // the port is the same.
        service.setScenario(u"/pads/getversion.php"_qs,
                            {.status = 302,
                             .headers = {{u"Location"_qs, u"https://localhost:%1/pads/getversion.php"_qs.arg(service.port())}},
                             .body = u"1.6"_qs});
        UpdateFixture fixture(service);
        StandInMakerSite down(twtest::WebService::refusingPort());
        std::optional<tw::ScopedService<MakerSite>> useDown;
        if (how == u"down")
            useDown.emplace(down);
        bool saved = false;
        answerWithPicture(fixture, picture, saved);
        QVERIFY(fixture.check(true));
        QVERIFY(fixture.modal.Consumed());
        QVERIFY(saved);
    }

    void theAlertOfALinkNoBrowserTakes()
    {
        // Refuses both kinds of opening, which leaves the message as the only outcome.
        struct NoBrowser final : tw::Launcher {
            bool OpenUrl(const QUrl&) override { return false; }
            bool OpenFile(const QString&) override { return false; }
        } noBrowser;
        const tw::ScopedService<tw::Launcher> use(noBrowser);
        tw::test::ScriptedModal modal;
        bool saved = false;
        modal.OnMessageDialog(MessageBox_Pictured(shotsFolder() + u"/link-not-opened.png"_qs, saved));
        // The message is shown within this call, so the checks below need no wait.
        Interface_OpenUrl(QUrl(u"https://corvane.example/site/support/dashboard.php"_qs));
        QVERIFY(modal.Consumed());
        QVERIFY(saved);
    }

private:
    // The next message is shown in the program's own box, as picture under update-shots/.
    static void answerWithPicture(UpdateFixture& fixture, const QString& picture, bool& saved)
    {
        // The handler runs later, when the message comes, and sets the caller's flag then; the
        // flag must live until the check has ended.
        fixture.modal.OnMessageDialog(MessageBox_Pictured(shotsFolder() + u'/' + picture, saved));
    }
    static QString shotsFolder()
    {
        // The folder lies below the one TW_BUILD_DIR names, so that variable has to be set for the
        // run. Making the path again on later calls does no harm.
        const QString dir = qEnvironmentVariable("TW_BUILD_DIR") + u"/tests/update-shots"_qs;
        QDir().mkpath(dir);
        return dir;
    }

    twtest::WebService service;
};

// The moc include after this line is needed because a Q_OBJECT class declared in a .cpp file gets
// its meta-object code from there.
TW_TEST_MAIN(TestUpdatePictures)
#include "tst_update_pictures.moc"
