/*
 * Opens the review form against a local web service, brings it into a chosen state and saves a
 * picture of it. One service runs for the whole class and gives the same summary to each form of
 * the table-driven test, whose rows pick the palette and whether the form is filled in. The second
 * test points its form at a port that refuses connections, so that the failure box and the form
 * left behind it can be pictured.
 */
#include "support/review/review_fixture.h"

#include <QtTest>

#include <optional>

#include "support/painted_colors.h"
#include "support/test_main.h"

// Pictures of the review form for a person to compare with its design,
// saved under support-shots/ in the tests' build folder.
// A dark palette, or none for the light one.
Q_DECLARE_METATYPE(std::optional<QPalette>)

class TestReviewPictures : public QObject {
    Q_OBJECT

private slots:
    // If a check fails here, Qt Test runs none of the picture tests, so they can count on a
    // started service.
    void initTestCase()
    {
        QVERIFY2(twtest::TestCa::trustInProcess(), qPrintable(twtest::TestCa::trusted().errorString()));
        service = std::make_unique<twtest::WebService>();
        QVERIFY2(service->start(), qPrintable(service->errorString()));
        QVERIFY(service->setScenario(kSummaryPath, {.body = u"4.3;12"_qs}));
    }
    // Runs after each row, also a failed one. Light rows set no palette of their own, so without
    // this the "anonymous" row would be drawn in the dark palette of the row before it.
    void cleanup() { QApplication::setPalette(QPalette()); }
    void cleanupTestCase() { service.reset(); }

    void thePictures_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<std::optional<QPalette>>("dark");
        QTest::addColumn<bool>("rated");
        QTest::addColumn<bool>("anonymous");
        const std::optional<QPalette> light;
        QTest::newRow("opened") << u"review-opened"_qs << light << false << false;
        QTest::newRow("filled in") << u"review-filled-in"_qs << light << true << false;
        QTest::newRow("dark") << u"review-dark"_qs << std::optional(Review_DarkPalette()) << true << false;
        QTest::newRow("anonymous") << u"review-anonymous"_qs << light << true << true;
        QTest::newRow("anonymous, dark") << u"review-anonymous-dark"_qs
                                         << std::optional(twtest::DarkDesktopPalette()) << true << true;
    }
    void thePictures()
    {
        QFETCH(QString, name);
        QFETCH(std::optional<QPalette>, dark);
        QFETCH(bool, rated);
        QFETCH(bool, anonymous);
        if (dark)
            QApplication::setPalette(*dark);
        ReviewFixture fixture(service->port());
        fixture.fresh.app->Prefs_AppIcon = *Icon_App_128x128();
        Dlg_Review& form = fixture.open();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // The summary arrives after the form is open; a picture taken without this wait could lack
        // the rating.
        QVERIFY(twtest::WaitUntil([&] { return form.ST_Rating()->isVisible(); }, kReviewWaitMs));
        if (rated) {
            form.CV_Star_4_MouseDown(0, 0);
            form.ED_Title()->SetText(u"Great tool"_qs);
            form.ED_Review()->SetText(u"Connects to every server I use, and the editor saves straight back.\n\n"
                                      u"Would like more themes."_qs);
            form.ED_Name()->SetText(u"Ann Example"_qs);
            form.CK_Anonymous()->SetValue(anonymous);
        } else {
            form.CV_Star_3_MouseEnter();
        }
        tw::test::settle();
        // A click on star 4 fixes the rating: four stars on, one off. Entering star 3 without a
        // click shows three blue ones instead, and two off.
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
        // The pointer turns null if the form is deleted, so the check after the box can tell a
        // form that survived from one that is gone.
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
