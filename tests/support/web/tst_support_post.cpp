/*
 * Tests the support requests against a local HTTPS service: the addresses they use, the posts as
 * they arrive, and the events of an HTTP member tied to a window. One service runs for the whole
 * class, and a scoped replacement of MakerSite makes the code under test build addresses on it.
 * Tests that send a request first set the scenario for its path, then check either the request the
 * service recorded or the events the member raised. The scenarios and the request log are shared
 * by all tests, so each sets what it needs and looks only at the newest request.
 */
#include "support/web/support_address.h"
#include "support/web/support_post.h"
#include "support/web/window_http_member.h"

#include "framework/core/exceptions.h"
#include "framework/core/services.h"
#include "framework/gui/window_base.h"
#include "framework/net/http_socket.h"
#include "support/stand_in_maker_site.h"
#include "support/test_ca.h"
#include "support/wait_until.h"
#include "support/web_service.h"

#include <QNetworkReply>
#include <QPointer>
#include <QtTest>

#include "support/test_main.h"

namespace {

// An upper bound for a loaded machine; WaitUntil returns as soon as its condition holds.
constexpr int kPostWaitMs = 30000;

// A window with no behaviour of its own, which gives a WindowHttpMember something to belong to and
// a test something to close.
class PlainWindow final : public tw::WindowBase {
public:
    PlainWindow() { Super_Constructor(); }
};



} // namespace

class TestSupportPost : public QObject {
    Q_OBJECT

private slots:
    // The order counts: the test certificate is trusted before any HTTPS request, and the service
    // is started before its port is read. If a check fails here, QtTest skips the test functions.
    void initTestCase()
    {
        QVERIFY2(twtest::TestCa::trustInProcess(), qPrintable(twtest::TestCa::trusted().errorString()));
        service = std::make_unique<twtest::WebService>();
        QVERIFY2(service->start(), qPrintable(service->errorString()));
        site = std::make_unique<StandInMakerSite>(service->port());
        useSite = std::make_unique<tw::ScopedService<MakerSite>>(*site);
    }
    // The replacement ends first, while the site it refers to still exists.
    void cleanupTestCase()
    {
        useSite.reset();
        service.reset();
    }

    void addressesAreOnTheMakersSite()
    {
        // The expected text also fixes the product query as "sku=11".
        QCOMPARE(Support_Address(kSupportRatingSummaryPath, Support_ProductQuery()),
                 service->url(u"/store/get_rating_and_review_data.php?sku=11"_qs));
        QCOMPARE(Support_Address(kSupportKnowledgeBasePath, Support_ArticleQuery(u"42"_qs)),
                 service->url(u"/store/get_knowledge_base.php?id=42"_qs));
        const tw::ScopedService<MakerSite> production(MakerSite::Production());
        QCOMPARE(Support_Address(kSupportReviewPostPath), u"https://corvane.example/store/add_rating_and_review.php"_qs);
        QCOMPARE(Support_Address(kSupportTicketPostPath), u"https://corvane.example/site/support/helpdesk.php"_qs);
    }

    // An article id goes into its query so that it stays one value.
    void anArticleIdStaysOneValue_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("query");
        QTest::newRow("numeric") << u"42"_qs << u"id=42"_qs;
        QTest::newRow("unreserved") << u"Ab-0._~z"_qs << u"id=Ab-0._~z"_qs;
        QTest::newRow("blank, ampersand, hash") << u"a b&c#"_qs << u"id=a%20b%26c%23"_qs;
        // Unescaped, the ampersand would end the id and add a second field, sku. Escaped, the
        // whole text stays the value of id.
        QTest::newRow("another field") << u"1&sku=12"_qs << u"id=1%26sku%3D12"_qs;
        // The percent sign itself becomes %25; otherwise the service would decode "%41" to "A".
        QTest::newRow("path and percent") << u"../x%41"_qs << u"id=..%2Fx%2541"_qs;
        // One character, but two bytes in UTF-8, each escaped on its own.
        QTest::newRow("not ASCII") << u"é"_qs << u"id=%C3%A9"_qs;
        // The key stays, with nothing after the equals sign.
        QTest::newRow("empty") << QString() << u"id="_qs;
    }
    void anArticleIdStaysOneValue()
    {
        QFETCH(QString, id);
        QFETCH(QString, query);
        QCOMPARE(Support_ArticleQuery(id), query);
        QCOMPARE(Support_Address(kSupportKnowledgeBasePath, Support_ArticleQuery(id)),
                 service->url(u"/store/get_knowledge_base.php?"_qs + query));
    }

    // The post as the service saw it: its line, its content type and a body
    // that the logged boundary rebuilds to the byte; the reply of a 2xx
    // status, and none of another.
    void aPostArrivesToTheByte_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("review");
        QTest::newRow("taken") << 200 << u"1"_qs << u"Fine.\r\nReally."_qs;
        QTest::newRow("an error page") << 500 << u"1"_qs << QString();
        // The line is two dashes and the boundary prefix, so it looks like a real delimiter; only
        // the characters after the prefix tell it from the drawn one. The reply "0" shows that the
        // text is handed back unjudged.
        QTest::newRow("a value like a delimiter") << 200 << u"0"_qs
                                                  << u"x\r\n------FormBoundaryzzzzzzzzzzzzzzzzzzzzzz\r\n"_qs;
    }
    void aPostArrivesToTheByte()
    {
        QFETCH(int, status);
        QFETCH(QString, reply);
        QFETCH(QString, review);
        QVERIFY(service->setScenario(u"/store/add_rating_and_review.php"_qs, {.status = status, .body = reply}));
        const SupportFields fields{{u"sku"_qs, u"11"_qs}, {u"review"_qs, review}, {u"name"_qs, u"J\u00fcrgen"_qs}};
        tw::HTTPSocket socket;
        // With status 500 the service sends the body "1" as well, yet the post must throw and not
        // return it. The request was sent in both cases, so the checks below apply to both.
        if (status == 200)
            QCOMPARE(Support_Post(socket, kSupportReviewPostPath, fields), reply);
        else
            QVERIFY_THROWS_EXCEPTION(tw::NetworkException, Support_Post(socket, kSupportReviewPostPath, fields));
        // The log also holds the requests of earlier tests; the last entry is the one just sent.
        const twtest::WebRequest sent = service->requests().constLast();
        QCOMPARE(sent.method, u"POST"_qs);
        QCOMPARE(sent.target, u"/store/add_rating_and_review.php"_qs);
        // The boundary is random, so the expected body cannot be written down beforehand. It is
        // taken from the request and used to build the body again.
        const QString boundary = sent.multipartBoundary();
        QCOMPARE(boundary.size(), 38);
        QCOMPARE(sent.body, Support_FormBody(fields, boundary));
        QCOMPARE(sent.header(u"Content-Length"_qs), QString::number(sent.body.size()));
        QCOMPARE(sent.verdict, u"ok"_qs);
        // The body check above uses Support_FormBody on both sides and would miss a mistake in it.
        // Comparing the fields as the service parsed them with the ones passed in closes that gap.
        QList<QPair<QString, QString>> expected;
        for (const SupportField& f : fields)
            expected.append({f.name, f.value});
        QCOMPARE(sent.fields, expected);
    }

    // Every post draws a boundary of its own.
    void everyPostHasItsOwnBoundary()
    {
        QVERIFY(service->setScenario(u"/site/support/helpdesk.php"_qs, {.body = u"1"_qs}));
        QStringList boundaries;
        for (int i = 0; i < 3; ++i) {
            tw::HTTPSocket socket;
            Support_Post(socket, kSupportTicketPostPath, {{u"a"_qs, u"b"_qs}});
            boundaries << service->requests().constLast().multipartBoundary();
        }
        // Three entries are left only if no two posts shared a boundary.
        boundaries.removeDuplicates();
        QCOMPARE(boundaries.size(), 3);
    }

    // A window's member raises its events only while its window is open.
    void aMemberSpeaksOnlyForItsOpenWindow_data()
    {
        QTest::addColumn<bool>("refused");
        QTest::addColumn<bool>("windowOpen");
        QTest::addColumn<QStringList>("events");
        // The 7 is the index set below; it shows that the handler gets the member that sent the
        // request.
        QTest::newRow("reply, window open") << false << true << QStringList{u"content 7 200 4.3;12"_qs};
        QTest::newRow("error, window open")
            << true << true << QStringList{u"error 7 %1"_qs.arg(int(QNetworkReply::ConnectionRefusedError))};
        QTest::newRow("reply, window closed") << false << false << QStringList{};
        QTest::newRow("error, window closed") << true << false << QStringList{};
    }
    void aMemberSpeaksOnlyForItsOpenWindow()
    {
        QFETCH(bool, refused);
        QFETCH(bool, windowOpen);
        QFETCH(QStringList, events);
        QVERIFY(service->setScenario(u"/store/get_rating_and_review_data.php"_qs, {.body = u"4.3;12"_qs}));
        // A QPointer because closing may destroy the window: it then turns null, and the delete at
        // the end does nothing.
        QPointer<PlainWindow> window = new PlainWindow;
        WindowHttpMember member;
        member.SetWindow(window);
        member.SetIndex(7);
        QStringList seen;
        member.Events.ContentReceived.Bind([&](WindowHttpMember* m, const QString&, int status, const QString& body) {
            seen << u"content %1 %2 %3"_qs.arg(m->Index()).arg(status).arg(body);
        });
        member.Events.Error.Bind([&](WindowHttpMember* m, int code) { seen << u"error %1 %2"_qs.arg(m->Index()).arg(code); });
        // Closed after the handlers are bound and before the request is sent, so an empty list
        // means the member kept silent, not that nobody listened.
        if (!windowOpen)
            QVERIFY(window->Close());
        // A refused connection gives an error without any reply from a server.
        const QString url = refused ? u"https://127.0.0.1:%1/x"_qs.arg(twtest::WebService::refusingPort())
                                    : Support_Address(kSupportRatingSummaryPath, Support_ProductQuery());
        member.Send(u"GET"_qs, url, kSupportFetchTimeoutSeconds);
        // Waits for the member to finish and not for an event, because the rows with a closed
        // window expect none.
        QVERIFY(twtest::WaitUntil([&] { return !member.IsBusy(); }, kPostWaitMs));
        QCOMPARE(seen, events);
        delete window.data();
    }

    // A member follows a move within the maker's site only, and a body past
    // its limit is an error, not an empty reply.
    void aMemberFollowsTheSiteAndRefusesALongBody_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<qint64>("bodySize");
        QTest::addColumn<QString>("event");
        const QString summary = u"/store/get_rating_and_review_data.php"_qs;
        QTest::newRow("moved within the site") << summary + u"?sku=11"_qs << qint64(-1) << u"content 200 4.3;12"_qs;
        // The %1 is filled with the service's own port, so the target differs in its host name.
        // The member must not follow it, and delivers the 302 with its own body as content.
        QTest::newRow("moved to another host") << u"https://localhost:%1"_qs + summary << qint64(-1)
                                               << u"content 302 moved"_qs;
        // One byte more than allowed, the smallest body that must fail.
        QTest::newRow("past the limit") << QString() << tw::HTTPSocket::kContentLimit + 1
                                        << u"error %1"_qs.arg(int(QNetworkReply::UnknownContentError));
    }
    void aMemberFollowsTheSiteAndRefusesALongBody()
    {
        QFETCH(QString, location);
        QFETCH(qint64, bodySize);
        QFETCH(QString, event);
        QVERIFY(service->setScenario(u"/store/get_rating_and_review_data.php"_qs, {.body = u"4.3;12"_qs}));
        // An empty location asks for a long body from the first address, so a bodySize of -1 in
        // the other rows is never used.
        if (location.isEmpty()) {
            QVERIFY(service->setScenario(u"/old.php"_qs, {.bodySize = bodySize}));
        } else {
            // A location that starts with a slash becomes a full address on the service; the other
            // form only needs its port.
            const QString target = location.startsWith(u'/') ? service->url(location) : location.arg(service->port());
            QVERIFY(service->setScenario(u"/old.php"_qs,
                                         {.status = 302, .headers = {{u"Location"_qs, target}}, .body = u"moved"_qs}));
        }
        // Declared before the member, so it outlives the member that points to it.
        PlainWindow window;
        WindowHttpMember member;
        member.SetWindow(&window);
        QStringList seen;
        member.Events.ContentReceived.Bind([&](WindowHttpMember*, const QString&, int status, const QString& body) {
            seen << u"content %1 %2"_qs.arg(status).arg(body);
        });
        member.Events.Error.Bind([&](WindowHttpMember*, int code) { seen << u"error %1"_qs.arg(code); });
        member.Send(u"GET"_qs, Support_Address(u"/old.php"), kSupportFetchTimeoutSeconds);
        QVERIFY(twtest::WaitUntil([&] { return !member.IsBusy(); }, kPostWaitMs));
        // Compares the whole list, so a second event, such as an error after the content, fails
        // too.
        QCOMPARE(seen, QStringList{event});
    }

private:
    // Declared in the order they are built. Destruction runs backwards, so the replacement goes
    // before the site it refers to, even if cleanupTestCase() did not run.
    std::unique_ptr<twtest::WebService> service;
    std::unique_ptr<StandInMakerSite> site;
    std::unique_ptr<tw::ScopedService<MakerSite>> useSite;
};

// Windows and the event loop in WaitUntil need an application object.
TW_TEST_MAIN(TestSupportPost)
#include "tst_support_post.moc"
