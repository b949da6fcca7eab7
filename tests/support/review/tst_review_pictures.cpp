#include "support/review/review_fixture.h"

#include <QtTest>

#include "support/test_main.h"

// Pictures of the review form for a person to compare with its design,
// saved under support-shots/ in the tests' build folder.
class TestReviewPictures : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(twtest::TestCa::trustInProcess(), qPrintable(twtest::TestCa::trusted().errorString()));
        service = std::make_unique<twtest::WebService>();
        QVERIFY2(service->start(), qPrintable(service->errorString()));
        QVERIFY(service->setScenario(kSummaryPath, {.body = u"4.3;12"_qs}));
    }
    void cleanup() { QApplication::setPalette(QPalette()); }
    void cleanupTestCase() { service.reset(); }

    void thePictures_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<bool>("rated");
        QTest::newRow("opened") << u"review-opened"_qs << false << false;
        QTest::newRow("filled in") << u"review-filled-in"_qs << false << true;
        QTest::newRow("dark") << u"review-dark"_qs << true << true;
    }
    void thePictures()
    {
        QFETCH(QString, name);
        QFETCH(bool, dark);
        QFETCH(bool, rated);
        if (dark)
            QApplication::setPalette(Review_DarkPalette());
        ReviewFixture fixture(service->port());
        fixture.fresh.app->Prefs_AppIcon = *Icon_App_128x128();
        Dlg_Review& form = fixture.open();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QVERIFY(twtest::WaitUntil([&] { return form.ST_Rating()->isVisible(); }, kReviewWaitMs));
        if (rated) {
            form.CV_Star_4_MouseDown(0, 0);
            form.ED_Title()->SetText(u"Great tool"_qs);
            form.ED_Review()->SetText(u"Connects to every server I use, and the editor saves straight back.\n\n"
                                      u"Would like more themes."_qs);
            form.ED_Name()->SetText(u"Ann Example"_qs);
        } else {
            form.CV_Star_3_MouseEnter();
        }
        tw::test::settle();
        const QStringList stars = rated ? QStringList{u"on"_qs, u"on"_qs, u"on"_qs, u"on"_qs, u"off"_qs}
                                        : QStringList{u"blue"_qs, u"blue"_qs, u"blue"_qs, u"off"_qs, u"off"_qs};
        QCOMPARE(Review_StarsShown(form), stars);
        QVERIFY(Support_SavePicture(form, name));
    }

    // A review that could not be sent: the box that says so, and the form
    // behind it as it stays, everything typed.
    void theFormWhenItsReviewCannotBeSent()
    {
        ReviewFixture fixture(twtest::WebService::refusingPort());
        fixture.fresh.app->Prefs_AppIcon = *Icon_App_128x128();
        QPointer<Dlg_Review> form = &fixture.open();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        form->CV_Star_4_MouseDown(0, 0);
        form->ED_Title()->SetText(u"Great tool"_qs);
        form->ED_Review()->SetText(u"Connects to every server I use."_qs);
        form->ED_Name()->SetText(u"Ann Example"_qs);
        QVERIFY(Support_PictureOfTheUnsentBox(fixture, *form->PB_Submit(), u"review-not-sent-box"_qs));
        QVERIFY(form && !form->IsClosed());
        QVERIFY(Support_SavePicture(*form, u"review-not-sent"_qs));
    }

private:
    std::unique_ptr<twtest::WebService> service;
};

TW_TEST_MAIN(TestReviewPictures)
#include "tst_review_pictures.moc"
