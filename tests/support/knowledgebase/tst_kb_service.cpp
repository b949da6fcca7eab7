/*
 * Drives the ticket window's question list and article viewer against local web services, then
 * checks what the window shows and which requests arrived. The services start once and serve the
 * whole run, so their replies and request logs carry over from test to test. Each test therefore
 * sets the replies it depends on before opening the window, and notes the log's length to tell its
 * own requests from earlier ones. The fixture with the window is new for each test and points at
 * the main service unless moveSite sends it elsewhere.
 */
#include "support/knowledgebase/kb_fixture.h"

#include "support/knowledgebase/knowledge_base_reply.h"

#include "framework/net/http_socket.h"

#include <QTemporaryDir>
#include <QtTest>

#include "support/no_browser_launcher.h"
#include "support/test_main.h"

namespace {

// Ids 11 to 13 match the articles set up in initTestCase. Language 9 has no flag, so the third row
// also covers an empty flag cell.
const QString kThreeRows = QStringLiteral("11\t\t0\tFirst question\t1\n12\t\t2\tSecond question\t2\n13\t\t9\tThird\t0");

// A plain GET of its own, to learn when the service has answered one.
class WaitingSocket final : public tw::HTTPSocket {
public:
    // Set by a reply and by an error alike, so a wait on it ends either way; it does not tell
    // whether the request succeeded.
    bool done = false;

protected:
    void Event_Error(int) override { done = true; }
    void Event_ContentReceived(const QString&, int, const QString&) override { done = true; }
};

// Waits until the service has answered target once more: a reply it delays
// has then been sent to everyone who asked before.
bool waitForAnAnswerTo(const twtest::WebService& service, const QString& target)
{
    // The socket must outlive the wait, as its events set the flag being polled. Its GET lands in
    // the service's log too, so tests that count requests must count it.
    WaitingSocket socket;
    socket.Send(QStringLiteral("GET"), service.url(target), 60);
    return twtest::WaitUntil([&] { return socket.done; }, kKbWaitMs);
}

// The point is in viewport coordinates, so clicks must be sent to list.viewport() and not to the
// list itself.
QPoint rowCentre(tw::ListBox& list, int row)
{
    return list.visualRect(list.model()->index(row, 0)).center();
}

} // namespace

class TestKbService : public QObject {
    Q_OBJECT

private slots:
    // If a check fails here, QtTest runs none of the tests. TrustTestCaInNss reports success as an
    // empty string and otherwise returns the text to print.
    void initTestCase()
    {
        QVERIFY2(twtest::TestCa::trustInProcess(), qPrintable(twtest::TestCa::trusted().errorString()));
        const QString nss = TrustTestCaInNss();
        QVERIFY2(nss.isEmpty(), qPrintable(nss));
        service = std::make_unique<twtest::WebService>();
        QVERIFY2(service->start(), qPrintable(service->errorString()));
        elsewhere = std::make_unique<twtest::WebService>();
        QVERIFY2(elsewhere->start(), qPrintable(elsewhere->errorString()));
        // This one is built with true: aFailedRequestShowsANotice relies on requests to it failing
        // before they reach its log.
        untrusted = std::make_unique<twtest::WebService>(true);
        QVERIFY2(untrusted->start(), qPrintable(untrusted->errorString()));
        // These replies stay for the whole run; tests that open kThreeRows rely on them for
        // "Answer 11" to "Answer 13".
        for (const QString& id : {u"11"_qs, u"12"_qs, u"13"_qs})
            QVERIFY(service->setScenario(Kb_ArticleTarget(id),
                                         {.body = Kb_ArticleBody(u"<p>Answer "_qs + id + u"</p>"_qs)}));
    }
    // QtTest calls this before each test and each data row, and cleanup() after it, even when the
    // test failed. The port is known only once initTestCase has started the service.
    void init() { fixture = std::make_unique<KnowledgeBaseFixture>(service->port()); }
    void cleanup() { fixture.reset(); }
    void cleanupTestCase()
    {
        untrusted.reset();
        elsewhere.reset();
        service.reset();
    }

    // One list request per window: the accessor hands the open one back and
    // asks for nothing; the rows come as the body gave them.
    void theListIsAskedForOnce()
    {
        // The reply must be in place before open(), because opening the window sends the list
        // request.
        QVERIFY(service->setScenario(kKbListTarget, {.body = kThreeRows}));
        // The log's length doubles as an index: requests().at(before) is the first request this
        // test causes.
        const qsizetype before = service->requests().size();
        Dlg_Tickets& w = fixture->open();
        QCOMPARE(&Dlg_Tickets_Instance(), &w);
        QCOMPARE(&Dlg_Tickets_Instance(), &w);
        tw::ListBox& list = *w.LB_KnowledgeBase();
        QVERIFY(twtest::WaitUntil([&] { return list.RowCount() == 3; }, kKbWaitMs));
        QVERIFY(!w.Progress_Bar()->isVisible());
        QVERIFY(waitForAnAnswerTo(*service, kKbListTarget));
        QStringList targets = Kb_TargetsSince(*service, before);
        // Two entries are right: one from the window and one from waitForAnAnswerTo. A second list
        // request by the window would make three.
        QCOMPARE(targets, (QStringList{kKbListTarget, kKbListTarget}));
        QCOMPARE(service->requests().at(before).method, u"GET"_qs);

        const QStringList titles{u"First question"_qs, u"Second question"_qs, u"Third"_qs};
        const QStringList flags{u"\U0001F1FA\U0001F1F8"_qs, u"\U0001F1EB\U0001F1F7"_qs, QString()};
        const QStringList kinds{u"1"_qs, u"2"_qs, u"0"_qs};
        // Column 0 holds the title, bold while unread; column 1 shows no text but carries the kind
        // as its tag; column 2 holds the flag. The row's tag is the article id, so r = 2 gives 13.
        for (int r = 0; r < 3; ++r) {
            QCOMPARE(list.Cell(r, 0), titles[r]);
            QVERIFY(list.CellBold(r, 0));
            QVERIFY(!list.CellBold(r, 2));
            QCOMPARE(list.Cell(r, 1), QString());
            QCOMPARE(list.CellTag(r, 1).toString(), kinds[r]);
            QCOMPARE(list.Cell(r, 2), flags[r]);
            QCOMPARE(list.RowTag(r).toString(), QString::number(11 + r));
            QVERIFY(list.RowPicture(r));
        }
        // Filling the list must select nothing, or an article would be asked for without a choice
        // by the user.
        QCOMPARE(list.ListIndex(), -1);
    }

    // Rows chosen by click and by the arrow keys: one article request each,
    // to the byte, the bar shown until the answer is in, the bold gone.
    void eachSelectionAsksForItsArticle()
    {
        Dlg_Tickets& w = fixture->openWithList(*service, kThreeRows, 3);
        // Key presses need the focus, which a widget gets only in an active window.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        tw::ListBox& list = *w.LB_KnowledgeBase();
        kits::HTMLViewer& view = *w.HTMLViewer_Ticket();
        // Taken after the list has loaded, so that only article requests are counted from here on.
        const qsizetype before = service->requests().size();

        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, rowCentre(list, 1));
        // Checked without waiting: the bar and the loss of bold must come with the click itself,
        // not with the answer.
        QVERIFY(w.Progress_Bar()->isVisible());
        QVERIFY(!list.CellBold(1, 0));
        QVERIFY(list.CellBold(0, 0) && list.CellBold(2, 0));
        QVERIFY(Kb_ShowsText(view, u"Answer 12"_qs));
        // The bar must be gone before the next key press; otherwise the check after Key_Down could
        // see it left over from this request.
        QVERIFY(twtest::WaitUntil([&] { return !w.Progress_Bar()->isVisible(); }, kKbWaitMs));

        list.setFocus();
        QTest::keyClick(&list, Qt::Key_Down);
        QCOMPARE(list.ListIndex(), 2);
        QVERIFY(w.Progress_Bar()->isVisible());
        QVERIFY(Kb_ShowsText(view, u"Answer 13"_qs));
        // Going back to row 1 asks for article 12 a second time: answers are not kept, and the
        // expected order is 12, 13, 12, 11.
        QTest::keyClick(&list, Qt::Key_Up);
        QVERIFY(Kb_ShowsText(view, u"Answer 12"_qs));
        QTest::keyClick(&list, Qt::Key_Up);
        QVERIFY(Kb_ShowsText(view, u"Answer 11"_qs));
        QVERIFY(twtest::WaitUntil([&] { return !w.Progress_Bar()->isVisible(); }, kKbWaitMs));
        for (int r = 0; r < 3; ++r)
            QVERIFY(!list.CellBold(r, 0));
        QCOMPARE(Kb_TargetsSince(*service, before),
                 (QStringList{Kb_ArticleTarget(u"12"_qs), Kb_ArticleTarget(u"13"_qs), Kb_ArticleTarget(u"12"_qs),
                              Kb_ArticleTarget(u"11"_qs)}));
    }

    // Ids go as one value: a numeric one as it came, others percent-encoded.
    void anIdCannotReshapeTheRequest()
    {
        // The id is "a b&c#". Sent raw, the & would start another parameter and the # a fragment,
        // so the service would see a shortened id.
        QVERIFY(service->setScenario(Kb_ArticleTarget(u"a%20b%26c%23"_qs),
                                     {.body = Kb_ArticleBody(u"<p>Odd id</p>"_qs)}));
        // The second row has an empty id. Selecting it still sends a request, with an empty value.
        Dlg_Tickets& w = fixture->openWithList(*service, u"a b&c#\t\t0\tOdd\t0\n\t\t0\tEmpty id\t0"_qs, 2);
        tw::ListBox& list = *w.LB_KnowledgeBase();
        const qsizetype before = service->requests().size();
        list.SetListIndex(0);
        QVERIFY(Kb_ShowsText(*w.HTMLViewer_Ticket(), u"Odd id"_qs));
        // No reply was set for the empty id, so the test waits for the bar to go rather than for a
        // certain text.
        list.SetListIndex(1);
        QVERIFY(twtest::WaitUntil([&] { return !w.Progress_Bar()->isVisible(); }, kKbWaitMs));
        QCOMPARE(Kb_TargetsSince(*service, before),
                 (QStringList{Kb_ArticleTarget(u"a%20b%26c%23"_qs), Kb_ArticleTarget(QString())}));
    }

    // A second selection before the first answer: only the second is shown.
    void aLateAnswerIsDropped()
    {
        QVERIFY(service->setScenario(Kb_ArticleTarget(u"21"_qs),
                                     {.body = Kb_ArticleBody(u"<p>Stale answer</p>"_qs), .delayMs = 1500}));
        QVERIFY(service->setScenario(Kb_ArticleTarget(u"22"_qs), {.body = Kb_ArticleBody(u"<p>Fresh answer</p>"_qs)}));
        Dlg_Tickets& w = fixture->openWithList(*service, u"21\t\t0\tSlow\t0\n22\t\t0\tQuick\t0"_qs, 2);
        tw::ListBox& list = *w.LB_KnowledgeBase();
        // Both selections are made without a wait between them. Article 21 is held back for 1500
        // ms and 22 is not, so the answers arrive in the reverse order.
        list.SetListIndex(0);
        list.SetListIndex(1);
        QVERIFY(Kb_ShowsText(*w.HTMLViewer_Ticket(), u"Fresh answer"_qs));
        QVERIFY(waitForAnAnswerTo(*service, Kb_ArticleTarget(u"21"_qs)));
        // Sent does not yet mean handled: pending events get their turn before the page is read
        // again, so a stale answer would show up below.
        tw::test::settle();
        QVERIFY(Kb_ShowsText(*w.HTMLViewer_Ticket(), u"Fresh answer"_qs));
        QVERIFY(!w.Progress_Bar()->isVisible());
        QVERIFY(!w.KnowledgeBase_Entry()->IsBusy());
    }

    // A click below the last row clears the selection: a beep, the bar
    // hidden, nothing asked for, the article kept.
    void aClickBelowTheRowsBeeps()
    {
        Dlg_Tickets& w = fixture->openWithList(*service, kThreeRows, 3);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        tw::ListBox& list = *w.LB_KnowledgeBase();
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, rowCentre(list, 0));
        QVERIFY(Kb_ShowsText(*w.HTMLViewer_Ticket(), u"Answer 11"_qs));
        QVERIFY(twtest::WaitUntil([&] { return !w.Progress_Bar()->isVisible(); }, kKbWaitMs));
        const qsizetype before = service->requests().size();
        // Zero before the click, so that the single beep counted afterwards is known to come from
        // it.
        QCOMPARE(fixture->sound.beeps, 0);
        // Five pixels above the viewport's lower edge, which is far below three rows; a much
        // longer list would put a row there.
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, QPoint(100, list.viewport()->height() - 5));
        QCOMPARE(list.ListIndex(), -1);
        QCOMPARE(fixture->sound.beeps, 1);
        QVERIFY(!w.Progress_Bar()->isVisible());
        QVERIFY(Kb_ShowsText(*w.HTMLViewer_Ticket(), u"Answer 11"_qs));
        QCOMPARE(service->requests().size(), before);
    }

    // A request that ends without a reply hides the bar and says so.
    void aFailedRequestShowsANotice_data()
    {
        QTest::addColumn<bool>("refused");
        QTest::newRow("refused") << true;
        QTest::newRow("untrusted") << false;
    }
    void aFailedRequestShowsANotice()
    {
        QFETCH(bool, refused);
        const int badPort = refused ? twtest::WebService::refusingPort() : untrusted->port();
        // Moved before open(), so it is the list request that fails.
        fixture->moveSite(badPort);
        {
            Dlg_Tickets& w = fixture->open();
            QVERIFY(Kb_ShowsText(*w.HTMLViewer_Ticket(), u"The questions could not be loaded. Please try again later."_qs));
            QVERIFY(!w.Progress_Bar()->isVisible());
            QCOMPARE(w.LB_KnowledgeBase()->RowCount(), 0);
            // The window has to be closed here, as the second half needs a new one that asks for
            // the list again.
            QVERIFY(w.Close());
        }
        // The list has to load before an article can be chosen, so the site is good while the
        // window opens and bad again just before the selection. This works only because the
        // address is looked up for each request.
        fixture->moveSite(service->port());
        Dlg_Tickets& w = fixture->openWithList(*service, kThreeRows, 3);
        fixture->moveSite(badPort);
        w.LB_KnowledgeBase()->SetListIndex(2);
        QVERIFY(Kb_ShowsText(*w.HTMLViewer_Ticket(), u"This answer could not be loaded. Please try again later."_qs));
        QVERIFY(!w.Progress_Bar()->isVisible());
        // The connection must fail before any HTTP request is sent, so the log stays empty. A
        // refused port has no service whose log could be read.
        if (!refused)
            QVERIFY(untrusted->requests().isEmpty());
    }

    // Only a 2xx reply is an answer: an error page says what a failed request
    // says, and a move within the maker's site is followed.
    void anErrorPageSaysSo_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<twtest::WebScenario>("reply");
        QTest::addColumn<QString>("shown");
        const QString listFailed = u"The questions could not be loaded. Please try again later."_qs;
        const QString articleFailed = u"This answer could not be loaded. Please try again later."_qs;
        // The body is a well-formed row on purpose: a list that stays empty shows that the status
        // decides and not the text.
        QTest::newRow("list, 404") << kKbListTarget
                                   << twtest::WebScenario{.status = 404, .body = u"11\t\t0\tNot found\t0"_qs}
                                   << listFailed;
        QTest::newRow("list, 500") << kKbListTarget << twtest::WebScenario{.status = 500, .body = u"oops"_qs}
                                   << listFailed;
        QTest::newRow("article, 404")
            << Kb_ArticleTarget(u"61"_qs)
            << twtest::WebScenario{.status = 404, .body = Kb_ArticleBody(u"<p>Not found page</p>"_qs)}
            << articleFailed;
        // A 2xx reply that is no article (no fifth field, not Base64) is no answer either.
        QTest::newRow("article, a page instead")
            << Kb_ArticleTarget(u"61"_qs) << twtest::WebScenario{.body = u"<html><body>Maintenance</body></html>"_qs}
            << articleFailed;
        QTest::newRow("article, its field not Base64")
            << Kb_ArticleTarget(u"61"_qs) << twtest::WebScenario{.body = u"61\t\t0\tOne\t*not base64*"_qs}
            << articleFailed;
        // Location is only a path here; the test turns it into a full address on the service
        // before using it.
        QTest::newRow("article, moved within the site")
            << Kb_ArticleTarget(u"61"_qs)
            << twtest::WebScenario{.status = 301, .headers = {{u"Location"_qs, u"/store/kb/61.txt"_qs}}}
            << u"Moved answer"_qs;
    }
    void anErrorPageSaysSo()
    {
        QFETCH(QString, target);
        QFETCH(twtest::WebScenario, reply);
        QFETCH(QString, shown);
        QVERIFY(service->setScenario(u"/store/kb/61.txt"_qs, {.body = Kb_ArticleBody(u"<p>Moved answer</p>"_qs)}));
        // Every header value is treated as a path on the service. A data row with another kind of
        // header, such as Content-Type, would have its value turned into an address as well.
        for (auto& [name, value] : reply.headers)
            value = service->url(value);
        QVERIFY(service->setScenario(target, reply));
        // For list rows this sets the same reply again. For article rows it provides a good list
        // with the single id 61, so that there is something to select.
        QVERIFY(service->setScenario(kKbListTarget, target == kKbListTarget ? reply
                                                                            : twtest::WebScenario{.body = u"61\t\t0\tOne\t0"_qs}));
        Dlg_Tickets& w = fixture->open();
        // List rows need no selection, since opening the window has already sent the request under
        // test.
        if (target != kKbListTarget) {
            QVERIFY(twtest::WaitUntil([&] { return w.LB_KnowledgeBase()->RowCount() == 1; }, kKbWaitMs));
            w.LB_KnowledgeBase()->SetListIndex(0);
        }
        QVERIFY(Kb_ShowsText(*w.HTMLViewer_Ticket(), shown));
        QVERIFY(twtest::WaitUntil([&] { return !w.Progress_Bar()->isVisible(); }, kKbWaitMs));
        if (target == kKbListTarget)
            QCOMPARE(w.LB_KnowledgeBase()->RowCount(), 0);
    }

    // Clearing the selection while an answer is on its way: a beep, and the
    // answer still comes, the bar showing until it has.
    void anAnswerComesAfterTheSelectionIsCleared()
    {
        QVERIFY(service->setScenario(Kb_ArticleTarget(u"71"_qs),
                                     {.body = Kb_ArticleBody(u"<p>Worth the wait</p>"_qs), .delayMs = 1500}));
        Dlg_Tickets& w = fixture->openWithList(*service, u"71\t\t0\tSlow\t0"_qs, 1);
        tw::ListBox& list = *w.LB_KnowledgeBase();
        list.SetListIndex(0);
        // An index of -1 means no selection. It beeps but does not cancel the request for 71,
        // which is why the bar must still be visible; in aClickBelowTheRowsBeeps nothing is under
        // way and it stays hidden.
        list.SetListIndex(-1);
        QCOMPARE(fixture->sound.beeps, 1);
        QVERIFY(w.Progress_Bar()->isVisible());
        QVERIFY(Kb_ShowsText(*w.HTMLViewer_Ticket(), u"Worth the wait"_qs));
        QVERIFY(!w.Progress_Bar()->isVisible());
    }

    // A list past the socket's usual 1 MiB comes whole.
    void aLongListComesWhole()
    {
        const int questions = 40000;
        QVERIFY(service->setScenario(kKbListTarget,
                                     {.body = u"81\t\t0\tA question asked again and again\t0\n"_qs, .repeat = questions}));
        // One line is 41 bytes, so 40000 of them make 1640000 bytes, above 1 MiB (1048576). The
        // check that follows fails if the limit is ever raised past this, when the test would
        // prove nothing.
        const qsizetype length = QByteArray("81\t\t0\tA question asked again and again\t0\n").size() * questions;
        QVERIFY(length > tw::HTTPSocket::kContentLimit);
        Dlg_Tickets& w = fixture->open();
        // Waits for the bar and not for the row count, so a list cut short fails on the count
        // below instead of on a timeout.
        QVERIFY(twtest::WaitUntil([&] { return !w.Progress_Bar()->isVisible(); }, kKbWaitMs));
        // The last line end begins one more, empty row.
        QCOMPARE(w.LB_KnowledgeBase()->RowCount(), questions + 1);
        QCOMPARE(w.LB_KnowledgeBase()->Cell(questions - 1, 0), u"A question asked again and again"_qs);
    }

    // A page too long to be shown from memory, whose file cannot be written:
    // logged, said, and the bar gone.
    void aLongPageWithoutItsFileSaysSo()
    {
        // The three million characters sit inside an HTML comment: they make the page long while
        // only "Long answer" would be shown.
        const QString page = u"<p>Long answer</p><!--"_qs + QString(3 * 1024 * 1024, u'x') + u"-->"_qs;
        QVERIFY(service->setScenario(Kb_ArticleTarget(u"91"_qs), {.body = Kb_ArticleBody(page)}));
        Dlg_Tickets& w = fixture->openWithList(*service, u"91\t\t0\tLong\t1"_qs, 1);
        // A file where the folder was: nothing can be made in it.
        const QString temporary = FreshApp::dataFolder() + u"/Temporary Files"_qs;
        QVERIFY(QDir(temporary).removeRecursively());
        // A file with the folder's name blocks both writing into the folder and creating it anew.
        FreshApp::writeFile(temporary, "in the way");
        w.LB_KnowledgeBase()->SetListIndex(0);
        QVERIFY(Kb_ShowsText(*w.HTMLViewer_Ticket(), u"This answer could not be loaded. Please try again later."_qs));
        QVERIFY(!w.Progress_Bar()->isVisible());
        // The viewer must not name a page file it could not write; aLongArticleComesWhole loads a
        // page of the same size and expects the name to be set.
        QVERIFY(w.HTMLViewer_Ticket()->PageFile().isEmpty());
        const QStringList log = fixture->fresh.errorLogLines();
        // Either wording in the log will do, so the two counts are added and one hit is enough.
        QVERIFY2(log.filter(u"IOException"_qs).size() + log.filter(u"cannot write a long page"_qs).size() >= 1,
                 qPrintable(log.join(u'\n')));
        // Swaps the blocking file for an empty folder, so that the path is usable again
        // afterwards.
        QVERIFY(QFile::remove(temporary));
        QVERIFY(QDir().mkpath(temporary));
    }

    // An article longer than 2 MB, as Base64 pictures make them, comes whole.
    void aLongArticleComesWhole()
    {
        const QString page = u"<p>Long answer</p><!--"_qs + QString(3 * 1024 * 1024, u'x') + u"-->"_qs;
        const QString body = Kb_ArticleBody(page);
        // Base64 turns 3 bytes into 4, so 3 MiB of filler alone gives exactly 4 MiB; the tags and
        // the fields in front push the body over it.
        QVERIFY(body.size() > 4 * 1024 * 1024);
        QVERIFY(service->setScenario(Kb_ArticleTarget(u"31"_qs), {.body = body}));
        Dlg_Tickets& w = fixture->openWithList(*service, u"31\t\t0\tLong\t1"_qs, 1);
        w.LB_KnowledgeBase()->SetListIndex(0);
        QVERIFY(Kb_ShowsText(*w.HTMLViewer_Ticket(), u"Long answer"_qs));
        QVERIFY(!w.HTMLViewer_Ticket()->PageFile().isEmpty());
    }

    // An article's page runs no script, reads no local file and fetches only
    // the site's own pictures; its link goes to the browser.
    void anArticleStaysLockedDown()
    {
        // The file really exists and can be read, so a width of 0 further down means that the page
        // was refused it. Had it loaded, the width would be 9.
        QTemporaryDir local;
        const QString secret = local.filePath(u"secret.svg"_qs);
        FreshApp::writeFile(secret, "<svg xmlns='http://www.w3.org/2000/svg' width='9' height='9'/>");
        const QString svg = u"<svg xmlns='http://www.w3.org/2000/svg' width='7' height='5'></svg>"_qs;
        const QList<QPair<QString, QString>> svgType{{u"Content-Type"_qs, u"image/svg+xml"_qs}};
        QVERIFY(service->setScenario(u"/store/kb/own.svg"_qs, {.headers = svgType, .body = svg}));
        // Nothing but the script asks for this picture. It has a valid reply, and its absence from
        // the log is the sign that the script did not run.
        QVERIFY(service->setScenario(u"/store/kb/ran.svg"_qs, {.headers = svgType, .body = svg}));
        QVERIFY(elsewhere->setScenario(u"/other.svg"_qs, {.headers = svgType, .body = svg}));
        // With no margin and a height of 120 pixels, the link covers the point (100, 60) that is
        // clicked below. The page has no title element, so document.title stays empty unless the
        // script sets it.
        const QString html =
            u"<html><body style='margin:0'>"
            "<a id='link' href='https://corvane.example/more' style='display:block;height:120px;background:#eef'>More</a>"
            "<p id='words'>Locked answer</p>"
            "<script>document.title = 'ran'; new Image().src = '/store/kb/ran.svg';</script>"
            "<img id='own' src='/store/kb/own.svg'>"
            "<img id='other' src='"_qs
            + elsewhere->url(u"/other.svg"_qs) + u"'><img id='local' src='"_qs + QUrl::fromLocalFile(secret).toString()
            + u"'></body></html>"_qs;
        QVERIFY(service->setScenario(Kb_ArticleTarget(u"41"_qs), {.body = Kb_ArticleBody(html)}));
        Dlg_Tickets& w = fixture->openWithList(*service, u"41\t\t0\tLocked\t0"_qs, 1);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        kits::HTMLViewer& view = *w.HTMLViewer_Ticket();
        const qsizetype before = service->requests().size();
        w.LB_KnowledgeBase()->SetListIndex(0);
        QVERIFY(Kb_ShowsText(view, u"Locked answer"_qs));
        // Each picture loaded or refused by now.
        QVERIFY(twtest::WaitUntil(
            [&] {
                // The complete property is also true for a picture that failed, so the wait ends
                // for refused ones too; naturalWidth then tells them apart, 7 for the loaded one
                // and 0 for a failed one.
                return PageAnswer(*WebPageOf(view), u"Array.from(document.images).every(i => i.complete)"_qs).toBool();
            },
            kKbWaitMs));
        QCOMPARE(PageAnswer(*WebPageOf(view), u"document.getElementById('own').naturalWidth"_qs).toInt(), 7);
        QCOMPARE(PageAnswer(*WebPageOf(view), u"document.getElementById('other').naturalWidth"_qs).toInt(), 0);
        QCOMPARE(PageAnswer(*WebPageOf(view), u"document.getElementById('local').naturalWidth"_qs).toInt(), 0);
        QCOMPARE(PageAnswer(*WebPageOf(view), u"document.title"_qs).toString(), QString());
        const QStringList targets = Kb_TargetsSince(*service, before);
        QVERIFY2(targets.contains(u"/store/kb/own.svg"_qs), qPrintable(targets.join(u' ')));
        QVERIFY2(!targets.contains(u"/store/kb/ran.svg"_qs), qPrintable(targets.join(u' ')));
        // A width of 0 could also follow a failed download; the empty log shows that no request
        // went out at all. No other test here uses this service.
        QVERIFY(elsewhere->requests().isEmpty());

        // Remembered before the click, to show afterwards that the link did not move the viewer
        // itself to another page.
        const QString shown = WebPageOf(view)->url().toString();
        QWidget* surface = SurfaceOf(view);
        QVERIFY(surface);
        // The click is repeated on each try until the launcher has recorded an address, so more
        // than one may be recorded; only the first is compared.
        QVERIFY(twtest::WaitUntil(
            [&] {
                QTest::mouseClick(surface, Qt::LeftButton, {}, QPoint(100, 60));
                return !fixture->launcher.urls.isEmpty();
            },
            kKbWaitMs));
        QCOMPARE(fixture->launcher.urls.constFirst(), u"https://corvane.example/more"_qs);
        tw::test::settle();
        QCOMPARE(WebPageOf(view)->url().toString(), shown);
        QVERIFY(Kb_ShowsText(view, u"Locked answer"_qs));
    }

    // A link in an article that no browser takes is told in a short alert.
    void aLinkNoBrowserTakesIsTold()
    {
        // A local object, so it is gone before cleanup() drops the fixture whose modal it was
        // given.
        NoBrowserLauncher launcher(fixture->modal);
        const QString html = u"<html><body style='margin:0'><a href='https://corvane.example/more' "
                             "style='display:block;height:200px;background:#eef'>More</a></body></html>"_qs;
        QVERIFY(service->setScenario(Kb_ArticleTarget(u"42"_qs), {.body = Kb_ArticleBody(html)}));
        Dlg_Tickets& w = fixture->openWithList(*service, u"42\t\t0\tLinked\t0"_qs, 1);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        kits::HTMLViewer& view = *w.HTMLViewer_Ticket();
        w.LB_KnowledgeBase()->SetListIndex(0);
        QVERIFY(Kb_ShowsText(view, u"More"_qs));
        QWidget* surface = SurfaceOf(view);
        QVERIFY(twtest::WaitUntil(
            [&] {
                QTest::mouseClick(surface, Qt::LeftButton, {}, QPoint(100, 60));
                return !launcher.urls.isEmpty();
            },
            kKbWaitMs));
        // The loop above may have clicked more than once, and each recorded address must bring its
        // own alert: two addresses, two alerts. Hence the counts are compared with each other and
        // not with 1.
        QVERIFY(twtest::WaitUntil([&] { return fixture->modal.MessageDialogs().size() == launcher.urls.size(); },
                                  kKbWaitMs));
        QVERIFY(fixture->modal.Consumed());
        for (const tw::MessageDialogRequest& r : fixture->modal.MessageDialogs()) {
            QCOMPARE(r.message, u"The link could not be opened: no web browser could be started."_qs);
            QCOMPARE(r.explanation, u"https://corvane.example/more"_qs);
        }
    }

    // Closing with an article on its way: the answer reaches nothing, and
    // the next window opens as usual.
    void anAnswerAfterClosingTouchesNothing()
    {
        QVERIFY(service->setScenario(Kb_ArticleTarget(u"51"_qs),
                                     {.body = Kb_ArticleBody(u"<p>Too late</p>"_qs), .delayMs = 1000}));
        // QPointer turns null when the window is destroyed, which lets the test check that Close()
        // really ends in deletion. A plain reference would dangle.
        QPointer<Dlg_Tickets> w = &fixture->openWithList(*service, u"51\t\t0\tSlow\t0"_qs, 1);
        w->LB_KnowledgeBase()->SetListIndex(0);
        // Makes sure the request is still under way when the window closes; without that the test
        // would pass without testing anything.
        QVERIFY(w->KnowledgeBase_Entry()->IsBusy());
        QVERIFY(w->Close());
        QVERIFY(waitForAnAnswerTo(*service, Kb_ArticleTarget(u"51"_qs)));
        // Gives the late answer and the window's deletion time to be processed before both are
        // checked.
        tw::test::settle();
        QVERIFY(!w);
        QVERIFY(fixture->fresh.errorLogLines().isEmpty());
        Dlg_Tickets& next = fixture->openWithList(*service, kThreeRows, 3);
        QCOMPARE(next.LB_KnowledgeBase()->RowCount(), 3);
    }

private:
    std::unique_ptr<twtest::WebService> service;
    std::unique_ptr<twtest::WebService> elsewhere;
    std::unique_ptr<twtest::WebService> untrusted;
    // Made anew for each test, while the services above last for the whole run. Being declared
    // last, it would also be destroyed first.
    std::unique_ptr<KnowledgeBaseFixture> fixture;
};

// Real pages are rendered and clicked here, so the tests need the web engine's application object
// and not the main without a GUI. The moc file must follow the class because the class is declared
// in this source file.
TW_TEST_MAIN_WITH(TestKbService, WebEngineTestApplication)
#include "tst_kb_service.moc"
