/*
 * Fills in and submits the ticket form against local web services, then checks the posts that
 * arrived, the box shown, the beeps, the logs and whether the form stayed open. The two services
 * live for the whole run and keep their requests, so tests compare post counts from before and
 * after a press. The fixture with the form's surroundings is rebuilt for each test. Most tests
 * script the reply, open and fill the form, register an answer for the message box, press Send,
 * let the event loop settle, and only then assert. Scripting and answer must come before the
 * press.
 */
#include "support/ticket/ticket_fixture.h"

#include "support/web/support_form_body.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "support/test_main.h"

namespace {

using Fields = QList<QPair<QString, QString>>;

// Matches the whole target, so a path with a query string would not count. Arrival order is kept,
// because callers take a count before a press and read the newest post with mid(before) or
// constLast().
QList<twtest::WebRequest> postsTo(const twtest::WebService& service, const QString& path)
{
    QList<twtest::WebRequest> posts;
    for (const twtest::WebRequest& r : service.requests()) {
        if (r.method == u"POST" && r.target == path)
            posts << r;
    }
    return posts;
}

// The order is part of the expectation, since lists compare element by element. Severity sits at
// index 5, which the window-modal test reads by position.
Fields ticketFields(const QString& name, const QString& email, const QString& severity, const QString& subject,
                    const QString& message)
{
    return {{u"name"_qs, name},
            {u"email"_qs, email},
            {u"product"_qs, u"11;Tarnwell"_qs},
            {u"version"_qs, u"1.5.3"_qs},
            {u"system"_qs, u"debian gnu/linux 12 (bookworm);MS Debian GNU/Linux 12 (bookworm)"_qs},
            {u"severity"_qs, severity},
            {u"subject"_qs, subject},
            {u"message"_qs, message},
            {u"priority"_qs, u"Normal"_qs},
            {u"submit"_qs, u"submit"_qs},
            {u"token"_qs, kDummyToken}};
}

// The outer spaces show that the name is posted, and kept in the form, untrimmed.
const QString kName = u"  Ann Example "_qs;
// Has no @, so these tests would fail if the form began to insist on a well-formed address.
const QString kEmail = u"ann.example.org"_qs;
const QString kSubject = u"Uploads stop at 99 %"_qs;
// Line breaks, quotes and lines with leading or embedded dashes resemble multipart delimiters; the
// body must carry them through without ending a part early.
const QString kMessage = u"Every upload to my server stops at 99 %.\n\nThe log says \"426\"; -- a line like\n--a boundary"_qs;

// No log line holds the token or any of the ticket's own text.
bool logsHoldNothingOfTheTicket(const FreshApp& fresh, QString* found)
{
    const QStringList lines = fresh.errorLogLines() + fresh.systemLog + fresh.alerts;
    for (const QString& line : lines) {
        // Only the first words of the message are searched for, because the text has several lines
        // and a log line holding just the first of them must still be caught.
        for (const QString& secret : {kDummyToken, kSubject, u"Every upload"_qs, kEmail}) {
            if (line.contains(secret)) {
                *found = line;
                // Stops at the first offending line and hands it back for the failure text; on
                // success *found is left as it was.
                return false;
            }
        }
    }
    return true;
}

} // namespace

class TestTicketService : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Trust is set up before any service starts or any form connects. If a check fails here,
        // Qt Test runs none of the test functions.
        QVERIFY2(twtest::TestCa::trustInProcess(), qPrintable(twtest::TestCa::trusted().errorString()));
        service = std::make_unique<twtest::WebService>();
        QVERIFY2(service->start(), qPrintable(service->errorString()));
        // Used only to show that the form does not post to a peer it cannot verify; the fixture
        // starts out pointed at the other service.
        untrusted = std::make_unique<twtest::WebService>(true);
        QVERIFY2(untrusted->start(), qPrintable(untrusted->errorString()));
    }
    // Runs before each data row as well as each plain test, so beeps, logs and recorded dialogs
    // start afresh while the services carry on with their request lists.
    void init() { fixture = std::make_unique<TicketFixture>(service->port()); }
    void cleanup() { fixture.reset(); }
    void cleanupTestCase()
    {
        untrusted.reset();
        service.reset();
    }

    // The eleven fields to the byte, values as typed; "1" closes the form
    // without a word.
    void aTicketTaken_data()
    {
        // The list index given to Ticket_FillIn, with -2 marking the Return row. It is not the
        // number posted: index 0 posts "1;Bug Report", but index 6 posts "8;Miscellaneous".
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("severity");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("byReturn");
        QTest::newRow("Bug Report") << 0 << u"1;Bug Report"_qs << 200 << false;
        QTest::newRow("Miscellaneous") << 6 << u"8;Miscellaneous"_qs << 200 << false;
        QTest::newRow("as it opened, Return in the subject") << -2 << u"2;Setup troubles"_qs << 200 << true;
        // Any 2xx answers; "1" with another status is no answer (aTicketRefused).
        QTest::newRow("1 with 201") << 3 << u"4;Feedback"_qs << 201 << false;
    }
    void aTicketTaken()
    {
        QFETCH(int, row);
        QFETCH(QString, severity);
        QFETCH(int, status);
        QFETCH(bool, byReturn);
        QVERIFY(service->setScenario(kTicketPath, {.status = status, .body = u"1"_qs}));
        // The form is deleted once the ticket is taken, so it is held by a QPointer, which then
        // turns null instead of dangling.
        QPointer<Dlg_NewTicket> form = &fixture->open();
        // The -2 row picks index 1, which is posted as "2;Setup troubles".
        Ticket_FillIn(*form, kName, kEmail, kSubject, kMessage, row == -2 ? 1 : row);
        QVERIFY(form->PB_Submit()->isEnabled());
        const qsizetype before = postsTo(*service, kTicketPath).size();
        bool openUnderTheNote = false;
        // Runs while the box is being shown, which is the only moment to see that the form is
        // still open beneath it; after settle() the form is gone.
        fixture->modal.OnMessageDialog([&](const tw::MessageDialogRequest&) {
            openUnderTheNote = form && !form->IsClosed();
            return 1;
        });
        if (byReturn) {
            // The form has to be the active window before the subject field can take the keyboard
            // focus.
            QVERIFY(Dialog_Activate(*form));
            form->ED_Subject()->setFocus();
            QTest::keyClick(form->ED_Subject().get(), Qt::Key_Return);
        } else {
            QTest::mouseClick(form->PB_Submit().get(), Qt::LeftButton);
        }
        tw::test::settle();
        QVERIFY2(!form, "a taken ticket closes the form");
        QVERIFY(fixture->modal.Consumed());
        QCOMPARE(fixture->sound.beeps, 0);
        // Said, over the form, before it goes.
        QVERIFY(openUnderTheNote);
        const tw::MessageDialogRequest& note = fixture->modal.MessageDialogs().constFirst();
        QCOMPARE(note.icon, 0);
        QCOMPARE(note.title, u"Thank You!"_qs);
        QCOMPARE(note.message, u"Your ticket \"%1\" was sent."_qs.arg(kSubject));
        QCOMPARE(note.action, u"OK"_qs);

        // Drops the posts of earlier rows, which the shared service still holds.
        const QList<twtest::WebRequest> posts = postsTo(*service, kTicketPath).mid(before);
        QCOMPARE(posts.size(), 1);
        const twtest::WebRequest& post = posts.constFirst();
        const QString boundary = post.multipartBoundary();
        // The fixed prefix "----FormBoundary" takes 16 characters, which leaves 22 for the part
        // after it.
        QCOMPARE(boundary.size(), 38);
        QVERIFY(boundary.startsWith(u"----FormBoundary"));
        QCOMPARE(post.header(u"Content-Type"_qs), u"multipart/form-data; boundary="_qs + boundary);
        QCOMPARE(post.verdict, u"ok"_qs);
        const Fields fields = ticketFields(kName, kEmail, severity, kSubject, kMessage);
        QCOMPARE(post.fields, fields);
        // Builds the body again with the boundary read from the request. Comparing bytes catches
        // differences in line ends or part headers that the parsed fields would hide.
        SupportFields rebuilt;
        for (const auto& [name, value] : fields)
            rebuilt.append({name, value});
        QCOMPARE(post.body, Support_FormBody(rebuilt, boundary));
        QString found;
        QVERIFY2(logsHoldNothingOfTheTicket(fixture->fresh, &found), qPrintable(found));
    }

    // Any other reply: the stop box with a beep, the form open with
    // everything typed and Send on again; a second press sends again.
    void aTicketRefused_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("reply");
        QTest::newRow("0") << 200 << u"0"_qs;
        QTest::newRow("empty") << 200 << QString();
        // The reply must be exactly "1": a trailing line end is enough to make it a refusal.
        QTest::newRow("1 and a line end") << 200 << u"1\r\n"_qs;
        QTest::newRow("an error page") << 500 << u"<h1>Internal Server Error</h1>"_qs;
        // Only a 2xx reply answers: what another says is not read.
        QTest::newRow("an error page saying 1") << 503 << u"1"_qs;
        QTest::newRow("a redirect saying 1") << 302 << u"1"_qs;
    }
    void aTicketRefused()
    {
        QFETCH(int, status);
        QFETCH(QString, reply);
        QVERIFY(service->setScenario(kTicketPath, {.status = status, .body = reply}));
        QPointer<Dlg_NewTicket> form = &fixture->open();
        Ticket_FillIn(*form, kName, kEmail, kSubject, kMessage, 4);
        tw::MessageDialogRequest shown;
        bool buttonsBackForTheBox = false;
        fixture->modal.OnMessageDialog([&](const tw::MessageDialogRequest& r) {
            shown = r;
            // Read inside the box, so the buttons must be on again before the error is shown, not
            // after it is dismissed.
            buttonsBackForTheBox = form && form->PB_Cancel()->isEnabled() && form->PB_Submit()->isEnabled();
            return 1;
        });
        QTest::mouseClick(form->PB_Submit().get(), Qt::LeftButton);
        tw::test::settle();
        QVERIFY(fixture->modal.Consumed());
        QVERIFY(form && !form->IsClosed());
        QVERIFY(buttonsBackForTheBox);
        QCOMPARE(shown.icon, 2);
        QCOMPARE(shown.title, u"Error"_qs);
        QCOMPARE(shown.message, u"Unable to send the ticket. Please try again later."_qs);
        QCOMPARE(Dlg_NewTicket::kError_UnableToSendTicket.Key(), u"Dlg_NewTicket.kError_UnableToSendTicket");
        QCOMPARE(shown.explanation, QString());
        QCOMPARE(shown.action, u"OK"_qs);
        QVERIFY(!shown.cancelVisible && !shown.alternateVisible);
        QCOMPARE(fixture->sound.beeps, 1);
        QCOMPARE(form->ED_Name()->Text(), kName);
        QCOMPARE(form->ED_Email()->Text(), kEmail);
        QCOMPARE(form->ED_Subject()->Text(), kSubject);
        QCOMPARE(form->ED_Message()->Text(), kMessage);
        QCOMPARE(form->Popup_Severity()->ListIndex(), 4);
        QVERIFY(form->PB_Submit()->isEnabled() && form->PB_Cancel()->isEnabled());

        // Now the service takes the ticket, so the same form, with nothing typed again, has to
        // succeed on the second press.
        QVERIFY(service->setScenario(kTicketPath, {.body = u"1"_qs}));
        const qsizetype before = postsTo(*service, kTicketPath).size();
        fixture->modal.AnswerMessageDialog(1);
        QTest::mouseClick(form->PB_Submit().get(), Qt::LeftButton);
        tw::test::settle();
        QVERIFY(!form);
        QVERIFY(fixture->modal.Consumed());
        QCOMPARE(postsTo(*service, kTicketPath).size(), before + 1);
    }

    // No answer: the error is logged as the application's handler logs it,
    // the stop box says the ticket was not sent, and the form stays open with
    // everything typed; while it waits, its buttons are off and it refuses to
    // close. Send then posts again.
    void aPostWithoutReply_data() { Support_NoAnswerRows(); }
    void aPostWithoutReply()
    {
        QFETCH(QString, way);
        QFETCH(twtest::WebScenario, reply);
        QVERIFY(service->setScenario(kTicketPath, reply));
        // The untrusted service would accept the ticket if it were asked, so a post that got
        // through would show up as a closed form and a higher count.
        QVERIFY(untrusted->setScenario(kTicketPath, {.body = u"1"_qs}));
        QPointer<Dlg_NewTicket> form = &fixture->open();
        Ticket_FillIn(*form, kName, kEmail, kSubject, kMessage, 0);
        // Only these two ways move the site; the others stay on the trusted service and depend on
        // the scripted reply. The form is already open, so the new address must take effect at the
        // press.
        if (way == u"refused")
            fixture->moveSite(twtest::WebService::refusingPort());
        else if (way == u"untrusted")
            fixture->moveSite(untrusted->port());
        // The flags start at the failing values, so a probe that never ran cannot pass for a form
        // that refused to close.
        int closeAnswers = 0;
        bool closedWhileWaiting = true;
        bool buttonsWhileWaiting = true;
        // Queued before the press but run from the event loop, so it looks at the form while the
        // post is still waiting. With the form as context, it is dropped if the form is deleted
        // first.
        QTimer::singleShot(0, form, [&] {
            ++closeAnswers;
            buttonsWhileWaiting = form->PB_Cancel()->isEnabled() || form->PB_Submit()->isEnabled();
            closedWhileWaiting = form->Close();
        });
        tw::MessageDialogRequest shown;
        fixture->modal.OnMessageDialog([&](const tw::MessageDialogRequest& r) {
            shown = r;
            return 1;
        });
        const qsizetype untrustedBefore = postsTo(*untrusted, kTicketPath).size();
        QTest::mouseClick(form->PB_Submit().get(), Qt::LeftButton);
        tw::test::settle();
        QCOMPARE(closeAnswers, 1);
        QVERIFY(!closedWhileWaiting);
        QVERIFY(!buttonsWhileWaiting);
        QVERIFY(form && !form->IsClosed());
        QVERIFY(fixture->modal.Consumed());
        QCOMPARE(shown.icon, 2);
        QCOMPARE(shown.message, u"Unable to send the ticket. Please try again later."_qs);
        QCOMPARE(fixture->sound.beeps, 1);
        QVERIFY(form->PB_Cancel()->isEnabled() && form->PB_Submit()->isEnabled());
        QCOMPARE(form->ED_Name()->Text(), kName);
        QCOMPARE(form->ED_Message()->Text(), kMessage);
        QCOMPARE(form->Popup_Severity()->ListIndex(), 0);
        // Nothing reached an untrusted peer.
        QCOMPARE(postsTo(*untrusted, kTicketPath).size(), untrustedBefore);
        const QStringList log = fixture->fresh.errorLogLines();
        QVERIFY2(log.filter(u"Error #"_qs).size() == 1, qPrintable(log.join(u'\n')));
        QString found;
        QVERIFY2(logsHoldNothingOfTheTicket(fixture->fresh, &found), qPrintable(found));

        // Back to the working service with the same form, which shows that the failed attempt left
        // nothing behind that blocks a new one.
        fixture->moveSite(service->port());
        QVERIFY(service->setScenario(kTicketPath, {.body = u"1"_qs}));
        const qsizetype before = postsTo(*service, kTicketPath).size();
        fixture->modal.AnswerMessageDialog(1);
        QTest::mouseClick(form->PB_Submit().get(), Qt::LeftButton);
        tw::test::settle();
        QVERIFY(!form);
        QCOMPARE(postsTo(*service, kTicketPath).size(), before + 1);
        QCOMPARE(postsTo(*service, kTicketPath).constLast().fields, ticketFields(kName, kEmail, u"1;Bug Report"_qs,
                                                                                  kSubject, kMessage));
    }

    // Without a valid token nothing is sent, whichever way Send is asked for.
    void noTokenSendsNothing()
    {
        // The service would take the ticket, so the cleared token is the only thing left to stop
        // it.
        QVERIFY(service->setScenario(kTicketPath, {.body = u"1"_qs}));
        fixture->token.value.clear();
        QPointer<Dlg_NewTicket> form = &fixture->open();
        QVERIFY(Dialog_Activate(*form));
        Ticket_FillIn(*form, kName, kEmail, kSubject, kMessage, 0);
        // Counts requests to every path, so a stray request of another kind fails the test too.
        const qsizetype before = service->requests().size();
        // Calls the handler directly, which works even if the button is disabled; Return in the
        // name field then tries the keyboard route.
        form->PB_Submit_Pressed(form->PB_Submit().get());
        form->ED_Name()->setFocus();
        QTest::keyClick(form->ED_Name().get(), Qt::Key_Return);
        tw::test::settle();
        QCOMPARE(service->requests().size(), before);
        QVERIFY(form && !form->IsClosed());
        QVERIFY(fixture->modal.Consumed());
    }

    // Shown window-modal over its window by the real modal driver, the form
    // posts inside the wait, and the taken ticket ends it.
    void aTicketFromTheWindowModalForm()
    {
        QVERIFY(service->setScenario(kTicketPath, {.body = u"1"_qs}));
        fixture->modal.FailsTest = false;
        const tw::ScopedService<tw::ModalDriver> production(tw::ModalDriver::Production());
        tw::WindowBase owner;
        owner.resize(300, 200);
        owner.Show();
        QVERIFY(QTest::qWaitForWindowExposed(&owner));
        QPointer<Dlg_NewTicket> form = &Dlg_NewTicket_Instance();
        Qt::WindowModality modality = Qt::NonModal;
        bool sent = false;
        // The note that the ticket went is a real box here: it is answered.
        QStringList notes;
        // ShowModal blocks, so nothing after it could answer the box. This timer keeps firing in
        // the nested event loop and clicks the default button once a visible message box is the
        // active modal widget.
        QTimer answer;
        answer.setInterval(20);
        QObject::connect(&answer, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            notes << box->text();
            box->defaultButton()->click();
        });
        answer.start();
        // Must be queued before ShowModal, as it runs inside that call's wait. The locals it
        // captures by reference outlive the wait.
        QTimer::singleShot(0, form, [&] {
            modality = form->windowModality();
            Ticket_FillIn(*form, kName, kEmail, kSubject, kMessage, 6);
            QTest::mouseClick(form->PB_Submit().get(), Qt::LeftButton);
            sent = true;
        });
        const qsizetype before = postsTo(*service, kTicketPath).size();
        form->ShowModal(&owner, tw::Modality::Window);
        QVERIFY(sent);
        QCOMPARE(modality, Qt::WindowModal);
        // The form may be deleted later than the return from ShowModal, so the test waits for the
        // pointer to clear.
        QVERIFY(QTest::qWaitFor([&] { return !form; }, 30000));
        QCOMPARE(notes, QStringList{u"Your ticket \"%1\" was sent."_qs.arg(kSubject)});
        QCOMPARE(postsTo(*service, kTicketPath).size(), before + 1);
        QCOMPARE(postsTo(*service, kTicketPath).constLast().fields.value(5).second, u"8;Miscellaneous"_qs);
    }

private:
    // Both services are declared before the fixture, so they are destroyed after it even if
    // cleanup did not run.
    std::unique_ptr<twtest::WebService> service;
    std::unique_ptr<twtest::WebService> untrusted;
    std::unique_ptr<TicketFixture> fixture;
};

TW_TEST_MAIN(TestTicketService)
#include "tst_ticket_service.moc"
