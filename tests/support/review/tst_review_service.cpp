/*
 * Drives the review form against local web services and checks what it sends as well as what it
 * shows, stores and logs for different answers. Two services run for the whole class, one trusted
 * and one whose certificate issuer the process does not know; each row gets a new fixture aimed at
 * the trusted one. A row sets the reply for a path, opens the form, and then either waits for the
 * summary or presses the submit button and answers the message box through the fixture's modal
 * script. The request list carries on from row to row, so requests are counted from a size taken
 * beforehand.
 */
#include "support/review/review_fixture.h"

#include "support/web/support_form_body.h"

#include <QTimer>
#include <QtTest>

#include "support/test_main.h"

namespace {


// Keeps the order in which the requests came. The form also sends a GET for the summary when it
// opens, so posts have to be counted apart from it.
QList<twtest::WebRequest> requestsOf(const twtest::WebService& service, const QString& method)
{
    QList<twtest::WebRequest> of;
    for (const twtest::WebRequest& r : service.requests()) {
        if (r.method == method)
            of << r;
    }
    return of;
}

using Fields = QList<QPair<QString, QString>>;

// The order of the fields matters: the test compares the list as a whole and then builds the
// expected body from it. The score of 4 and the title and text match what fillIn enters.
Fields reviewFields(const QString& name, const QString& email, const QString& isPublic)
{
    return {{u"sku"_qs, u"11"_qs},          {u"score"_qs, u"4"_qs},
            {u"title"_qs, u"Great tool"_qs}, {u"review"_qs, u"Does what it says.\nTwice."_qs},
            {u"language"_qs, u"US"_qs},      {u"name"_qs, name},
            {u"email"_qs, email},            {u"source"_qs, u"Tarnwell"_qs},
            {u"public"_qs, isPublic}};
}

// Rates 4 and types the review as a user would.
void fillIn(Dlg_Review& form, bool anonymous)
{
    QTest::mouseClick(form.CV_Star_4().get(), Qt::LeftButton, Qt::NoModifier, QPoint(11, 11));
    QTest::keyClicks(form.ED_Title().get(), u"Great tool"_qs);
    form.ED_Review()->SetText(u"Does what it says.\nTwice."_qs);
    QTest::keyClicks(form.ED_Name().get(), u"Ann"_qs);
    QTest::keyClicks(form.ED_Email().get(), u"ann@example.org"_qs);
    // Name and address are typed in either case, so the empty fields expected of an anonymous post
    // show that the form holds them back once the box is ticked.
    if (anonymous)
        QTest::mouseClick(form.CK_Anonymous().get(), Qt::LeftButton, Qt::NoModifier, QPoint(8, 10));
}

} // namespace

class TestReviewService : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(twtest::TestCa::trustInProcess(), qPrintable(twtest::TestCa::trusted().errorString()));
        service = std::make_unique<twtest::WebService>();
        QVERIFY2(service->start(), qPrintable(service->errorString()));
        // The argument makes this the service with the unknown issuer, to which a row moves the
        // site when its way is "untrusted".
        untrusted = std::make_unique<twtest::WebService>(true);
        QVERIFY2(untrusted->start(), qPrintable(untrusted->errorString()));
    }
    // Made anew for each row, so a site moved by one row or a form left open by it does not reach
    // the next.
    void init() { fixture = std::make_unique<ReviewFixture>(service->port()); }
    void cleanup() { fixture.reset(); }
    void cleanupTestCase()
    {
        untrusted.reset();
        service.reset();
    }

    // The summary asked for once as the form opens, and a 2xx one shown as it came.
    void theSummaryAsItCame_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("rating");
        QTest::addColumn<QString>("count");
        QTest::newRow("4.3;12") << 200 << u"4.3;12"_qs << u"4.3 \u2605\u2605\u2605\u2605\u2606"_qs << u"12 reviews"_qs;
        QTest::newRow("5;1") << 200 << u"5;1"_qs << u"5.0 \u2605\u2605\u2605\u2605\u2605"_qs << u"1 review"_qs;
        QTest::newRow("0;0") << 200 << u"0;0"_qs << u"\u2606\u2606\u2606\u2606\u2606"_qs << u"No Reviews"_qs;
    }
    void theSummaryAsItCame()
    {
        QFETCH(int, status);
        QFETCH(QString, body);
        QFETCH(QString, rating);
        QFETCH(QString, count);
        QVERIFY(service->setScenario(kSummaryPath, {.status = status, .body = body}));
        // Taken before the form opens, because opening it is what sends the request counted below.
        const qsizetype before = service->requests().size();
        Dlg_Review& form = fixture->open();
        // The label stays hidden until a usable summary is in, so its showing marks the end of the
        // request.
        QVERIFY(twtest::WaitUntil([&] { return form.ST_Rating()->isVisible(); }, kReviewWaitMs));
        QCOMPARE(form.ST_Rating()->Text(), rating);
        QCOMPARE(form.ST_RatingCount()->Text(), count);
        QVERIFY(form.ST_RatingCount()->isVisible());
        const QList<twtest::WebRequest> requests = service->requests().mid(before);
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests.constFirst().method, u"GET"_qs);
        QCOMPARE(requests.constFirst().target, u"/store/get_rating_and_review_data.php?sku=11"_qs);
        QCOMPARE(requests.constFirst().body, QByteArray());
    }

    // Without a whole 2xx reply the labels show nothing instead of a
    // made-up rating: no connection, an error page, a redirect not followed,
    // a reply cut short or one of no length that a closed connection ends.
    void noSummaryShowsNothing_data()
    {
        // Says where the site points: "refused" and "untrusted" move it away from the trusted
        // service, while an empty value and "elsewhere" leave it there.
        QTest::addColumn<QString>("way");
        QTest::addColumn<twtest::WebScenario>("reply");
        const twtest::WebScenario summary{.body = u"4.3;12"_qs};
        QTest::newRow("refused") << u"refused"_qs << summary;
        QTest::newRow("unknown issuer") << u"untrusted"_qs << summary;
        // The body would be a good summary, so the status alone has to keep the labels hidden.
        QTest::newRow("a 404 page") << QString() << twtest::WebScenario{.status = 404, .body = u"4.3;12"_qs};
        QTest::newRow("a 500 page") << QString()
                                    << twtest::WebScenario{.status = 500, .body = u"<h1>Internal Server Error</h1>"_qs};
        // The test fills in the trusted service's own port for %1. If the form followed the
        // redirect, a second request could turn up there and break the count at the end.
        QTest::newRow("a redirect to another host")
            << u"elsewhere"_qs
            << twtest::WebScenario{.status = 302, .headers = {{u"Location"_qs, u"https://localhost:%1/"_qs}},
                                   .body = u"4.3;12"_qs};
        // Only the first 2 of the 6 bytes are sent before the connection ends.
        QTest::newRow("cut before its length") << QString() << twtest::WebScenario{.body = u"4.3;12"_qs, .cutAfter = 2};
        QTest::newRow("of unknown length") << QString()
                                           << twtest::WebScenario{.body = u"4.3;12"_qs, .closeDelimited = true};
    }
    void noSummaryShowsNothing()
    {
        QFETCH(QString, way);
        QFETCH(twtest::WebScenario, reply);
        for (auto& [name, value] : reply.headers)
            value = value.arg(service->port());
        QVERIFY(service->setScenario(kSummaryPath, reply));
        QVERIFY(untrusted->setScenario(kSummaryPath, reply));
        if (way == u"refused")
            fixture->moveSite(twtest::WebService::refusingPort());
        else if (way == u"untrusted")
            fixture->moveSite(untrusted->port());
        const qsizetype before = service->requests().size();
        Dlg_Review& form = fixture->open();
        // Nothing becomes visible when the summary fails, so the wait is for the request to end
        // instead of for a label.
        QVERIFY(twtest::WaitUntil([&] { return !form.GetRatingData()->IsBusy(); }, kReviewWaitMs));
        tw::test::settle();
        QVERIFY(form.ST_Rating()->isHidden());
        QVERIFY(form.ST_RatingCount()->isHidden());
        // The hidden label still has its starting text. The replies here speak of 4.3 at most, so
        // 5.0 cannot have come from one of them.
        QCOMPARE(form.ST_Rating()->Text(), u"5.0 \u2605\u2605\u2605\u2605\u2605"_qs);
        // A refused or distrusted connection brings no request to this service, so only the other
        // ways are counted: one request, with no retry.
        if (way.isEmpty() || way == u"elsewhere")
            QCOMPARE(service->requests().size(), before + 1);
    }

    // A post's nine fields to the byte; a reply of exactly "1" is taken, any
    // other brings the error box with a beep; the form closes either way
    // with the title and text stored.
    void aPostAndItsOutcome_data()
    {
        QTest::addColumn<bool>("anonymous");
        QTest::addColumn<QString>("reply");
        QTest::addColumn<bool>("taken");
        QTest::newRow("taken") << false << u"1"_qs << true;
        QTest::newRow("taken, anonymous") << true << u"1"_qs << true;
        QTest::newRow("0") << false << u"0"_qs << false;
        QTest::newRow("empty") << false << QString() << false;
        // The reply is not trimmed before it is compared, so a line end after the 1 is enough to
        // have the review refused.
        QTest::newRow("1 and a line end") << false << u"1\r\n"_qs << false;
    }
    void aPostAndItsOutcome()
    {
        QFETCH(bool, anonymous);
        QFETCH(QString, reply);
        QFETCH(bool, taken);
        QVERIFY(service->setScenario(kPostPath, {.body = reply}));
        // A closed form is deleted, which turns this pointer null; that is how the test sees that
        // it closed.
        QPointer<Dlg_Review> form = &fixture->open();
        fillIn(*form, anonymous);
        QVERIFY(form->PB_Submit()->isEnabled());
        tw::MessageDialogRequest shown;
        // Read inside the box's answer function, the one moment when the box counts as open.
        // Afterwards a taken review's form is gone and could not be asked.
        bool buttonsBackForTheBox = false;
        fixture->modal.OnMessageDialog([&](const tw::MessageDialogRequest& r) {
            shown = r;
            buttonsBackForTheBox = form && form->PB_Cancel()->isEnabled();
            return 1;
        });
        const qsizetype before = requestsOf(*service, u"POST"_qs).size();
        const QByteArray prefsBefore = FreshApp::prefsBytes();
        QTest::mouseClick(form->PB_Submit().get(), Qt::LeftButton);
        // Lets the deferred deletion of a closed form happen. Without it the null check below
        // could come too early.
        tw::test::settle();
        QVERIFY(fixture->modal.Consumed());
        // Taken, it closes; refused, it stays with what was typed for another try.
        QCOMPARE(form.isNull(), taken);
        QVERIFY(buttonsBackForTheBox);

        const QList<twtest::WebRequest> posts = requestsOf(*service, u"POST"_qs).mid(before);
        QCOMPARE(posts.size(), 1);
        const twtest::WebRequest& post = posts.constFirst();
        QCOMPARE(post.target, u"/store/add_rating_and_review.php"_qs);
        const QString boundary = post.multipartBoundary();
        QCOMPARE(boundary.size(), 38);
        QCOMPARE(post.verdict, u"ok"_qs);
        const Fields fields = anonymous ? reviewFields(QString(), QString(), u"0"_qs)
                                        : reviewFields(u"Ann"_qs, u"ann@example.org"_qs, u"1"_qs);
        QCOMPARE(post.fields, fields);
        // The body is built again from the expected fields and the boundary read from the post
        // itself. The field comparison above tells which value is off; this one also covers the
        // bytes around the values.
        SupportFields rebuilt;
        for (const auto& [name, value] : fields)
            rebuilt.append({name, value});
        QCOMPARE(post.body, Support_FormBody(rebuilt, boundary));

        if (taken) {
            QCOMPARE(shown.icon, 0);
            QCOMPARE(shown.title, u"Thank You!"_qs);
            // Four filled stars and one empty one for the score of 4, then the title; the review
            // text goes into the explanation.
            QCOMPARE(shown.message, u"\u2605\u2605\u2605\u2605\u2606 - Great tool"_qs);
            QCOMPARE(shown.explanation, u"Does what it says.\nTwice."_qs);
            QCOMPARE(fixture->sound.beeps, 0);
        } else {
            QCOMPARE(shown.icon, 2);
            QCOMPARE(shown.title, u"Error"_qs);
            QCOMPARE(shown.message, u"Unable to post review. Please try again later."_qs);
            QCOMPARE(shown.explanation, QString());
            QCOMPARE(fixture->sound.beeps, 1);
        }
        QCOMPARE(shown.action, u"OK"_qs);
        QVERIFY(!shown.cancelVisible && !shown.alternateVisible);
        QCOMPARE(Review_IsReviewed, taken);
        const QByteArray prefs = FreshApp::prefsBytes();
        // A refused review leaves the preferences byte for byte as they were, and the form can be
        // submitted again. The row ends here, so the checks below run for taken reviews only.
        if (!taken) {
            QCOMPARE(form->ED_Name()->Text(), u"Ann"_qs);
            QCOMPARE(form->ED_Email()->Text(), u"ann@example.org"_qs);
            QCOMPARE(form->ED_Title()->Text(), u"Great tool"_qs);
            QCOMPARE(form->Status_FinalRating, 4);
            QVERIFY(form->PB_Submit()->isEnabled());
            QCOMPARE(prefs, prefsBefore);
            return;
        }
        QVERIFY(prefs.contains(taken ? "Reviewed=\t1\r\n" : "Reviewed=\t0\r\n"));
        // Title and text are stored as Base64, which keeps the line break in the text from
        // splitting the file's one line per entry.
        QVERIFY(prefs.contains("Review_Title=\t" + QByteArray("Great tool").toBase64() + "\r\n"));
        QVERIFY(prefs.contains("Review_Text=\t" + QByteArray("Does what it says.\nTwice.").toBase64() + "\r\n"));
        // Name and address are never stored.
        QVERIFY(!prefs.contains(QByteArray("Ann").toBase64()) && !prefs.contains("Ann"));
    }

    // No answer: the error logged and said with a beep, the form open with
    // everything typed, nothing stored, and usable again; closing refused
    // while it waits. A reply of another status is no answer either.
    void aPostWithoutReplyKeepsTheForm_data()
    {
        // Also declares the columns, so the row added below only supplies a way and a reply.
        Support_NoAnswerRows();
        // The body is the one that means taken, so only the status makes this a failure. The way
        // "500" matches no branch in the test, and the site stays on the trusted service.
        QTest::newRow("an error page") << u"500"_qs << twtest::WebScenario{.status = 500, .body = u"1"_qs};
    }
    void aPostWithoutReplyKeepsTheForm()
    {
        QFETCH(QString, way);
        QFETCH(twtest::WebScenario, reply);
        QVERIFY(service->setScenario(kPostPath, reply));
        // This service would take the review, so what stops the post in the "untrusted" row is its
        // certificate.
        QVERIFY(untrusted->setScenario(kPostPath, {.body = u"1"_qs}));
        QPointer<Dlg_Review> form = &fixture->open();
        fillIn(*form, false);
        // Moved after the form has opened, so its first request still went to the trusted service
        // and only the post meets the failure.
        if (way == u"refused")
            fixture->moveSite(twtest::WebService::refusingPort());
        else if (way == u"untrusted")
            fixture->moveSite(untrusted->port());
        int closeAnswers = 0;
        // Both flags start with the answer that fails the test, so they cannot pass unless the
        // timer has really run and overwritten them.
        bool closedWhileWaiting = true;
        bool buttonsWhileWaiting = true;
        // Queued before the click and run by the event loop that turns while the form waits for
        // its reply. This is how the test reaches a form in the middle of a post. With the form as
        // its context, the timer is dropped if the form is deleted first.
        QTimer::singleShot(0, form, [&] {
            ++closeAnswers;
            buttonsWhileWaiting = form->PB_Cancel()->isEnabled() || form->PB_Submit()->isEnabled();
            closedWhileWaiting = form->Close();
        });
        tw::MessageDialogRequest shown;
        bool openUnderTheBox = false;
        fixture->modal.OnMessageDialog([&](const tw::MessageDialogRequest& r) {
            shown = r;
            openUnderTheBox = form && !form->IsClosed();
            return 1;
        });
        QTest::mouseClick(form->PB_Submit().get(), Qt::LeftButton);
        tw::test::settle();
        QCOMPARE(closeAnswers, 1);
        QVERIFY(!closedWhileWaiting);
        QVERIFY(!buttonsWhileWaiting);
        QVERIFY(form && !form->IsClosed());
        QVERIFY(fixture->modal.Consumed());
        QVERIFY(openUnderTheBox);
        QCOMPARE(shown.icon, 2);
        QCOMPARE(shown.title, u"Error"_qs);
        QCOMPARE(shown.message, u"Unable to post review. Please try again later."_qs);
        QCOMPARE(fixture->sound.beeps, 1);
        QVERIFY(form->PB_Cancel()->isEnabled() && form->PB_Submit()->isEnabled());
        QCOMPARE(form->ED_Title()->Text(), u"Great tool"_qs);
        QCOMPARE(form->ED_Review()->Text(), u"Does what it says.\nTwice."_qs);
        QCOMPARE(form->ED_Name()->Text(), u"Ann"_qs);
        QCOMPARE(form->Status_FinalRating, 4);
        QVERIFY(!Review_IsReviewed);
        QCOMPARE(Review_SavedTitle, QString());
        QVERIFY(!FreshApp::prefsBytes().contains("Reviewed=\t1"));
        const QStringList log = fixture->fresh.errorLogLines();
        // One failed post leaves exactly one error entry, and the whole log is printed if it does
        // not.
        QVERIFY2(log.filter(u"Error #"_qs).size() == 1, qPrintable(log.join(u'\n')));

        // A second press posts again.
        fixture->moveSite(service->port());
        QVERIFY(service->setScenario(kPostPath, {.body = u"1"_qs}));
        // The second post is taken and brings up a box of its own. The first answer is used up by
        // then, so another has to be queued.
        fixture->modal.AnswerMessageDialog(1);
        const qsizetype before = requestsOf(*service, u"POST"_qs).size();
        QTest::mouseClick(form->PB_Submit().get(), Qt::LeftButton);
        tw::test::settle();
        QVERIFY(!form);
        QCOMPARE(requestsOf(*service, u"POST"_qs).size(), before + 1);
        QVERIFY(Review_IsReviewed);
    }

    // A preferences file that cannot be written is logged; the form still closes.
    void anUnwritableFileStillLetsTheFormGo()
    {
        QPointer<Dlg_Review> form = &fixture->open();
        QVERIFY(QDir().mkpath(FreshApp::settingsFolder()));
        // A folder where the file goes: it cannot be replaced.
        QFile::remove(FreshApp::prefsPath());
        // The subfolder keeps the folder from being empty, so it cannot simply be removed to make
        // room for the file.
        QVERIFY(QDir().mkpath(FreshApp::prefsPath() + u"/blocked"_qs));
        // Cancel saves the preferences on its way out too, which is what runs into the folder.
        form->PB_Cancel()->Push();
        tw::test::settle();
        QVERIFY(!form);
        const QStringList log = fixture->fresh.errorLogLines();
        QVERIFY2(log.filter(u"[Dlg_Review] Prefs_Save (method)"_qs).size() == 1, qPrintable(log.join(u'\n')));
        QVERIFY(QDir(FreshApp::prefsPath()).removeRecursively());
    }

private:
    std::unique_ptr<twtest::WebService> service;
    std::unique_ptr<twtest::WebService> untrusted;
    // Declared last and therefore destroyed first, ahead of the services its form talks to.
    std::unique_ptr<ReviewFixture> fixture;
};

TW_TEST_MAIN(TestReviewService)
#include "tst_review_service.moc"
