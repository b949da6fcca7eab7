#include "updates/update_fixture.h"

#include <QStyleFactory>
#include <QTemporaryDir>
#include <QtTest>

#include "support/test_main.h"

// A picture of the shared progress window mid-download, saved under
// update-shots/ in the build's tests folder.
class TestUpdatePictures : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        QVERIFY2(twtest::TestCa::trustInProcess(), qPrintable(twtest::TestCa::trusted().errorString()));
        QVERIFY2(service.start(), qPrintable(service.errorString()));
    }

    void theProgressWindowMidDownload()
    {
        service.setScenario(u"/pads/getversion.php"_qs, {.body = u"1.6"_qs});
        service.setScenario(u"/pads/download.php"_qs, {.body = service.url(u"/files/Setup.exe"_qs)});
        service.setScenario(u"/files/Setup.exe"_qs, {.bodySize = 400000, .chunk = 4000, .pauseMs = 20});
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        UpdateFixture fixture(service);
        fixture.modal.AnswerMessageDialog(1).OnFileDialog(
            [&](const tw::FileDialogRequest&) { return tw::FolderItem(folder.filePath(u"Setup.exe"_qs)); });
        QPointer<cVersionChecker> checker = new cVersionChecker;
        checker->Check(u"11"_qs, u"Tarnwell"_qs, true);
        QVERIFY(twtest::WaitUntil(
            [&] { return UpdateProgress_Open() && UpdateProgress_Open()->ProgressBar1()->Value() >= 30; },
            kUpdateWaitMs));
        Dlg_Progress& progress = *UpdateProgress_Open();
        QCOMPARE(progress.Title(), u"Tarnwell Update"_qs);
        QCOMPARE(progress.ST_Status()->Text(), u"Downloading new version..."_qs);
        const QString dir = qEnvironmentVariable("TW_BUILD_DIR") + u"/tests/update-shots"_qs;
        QVERIFY(QDir().mkpath(dir));
        const QImage picture = progress.grab().toImage();
        QCOMPARE(picture.size() / picture.devicePixelRatio(), QSize(400, 64));
        QVERIFY(picture.save(dir + u"/progress-mid-download.png"_qs));
        progress.PB_Cancel()->Push();
        QVERIFY(twtest::WaitUntil([&] { return checker.isNull(); }, kUpdateWaitMs));
    }

private:
    twtest::WebService service;
};

TW_TEST_MAIN(TestUpdatePictures)
#include "tst_update_pictures.moc"
