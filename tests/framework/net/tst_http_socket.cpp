/*
 * Runs HTTPSocket against a local web service whose replies are scripted by path, and checks what
 * the socket reports through its events, return values and exceptions. An asynchronous test sets a
 * scenario, sends, and waits until an event was recorded and the socket is idle before it reads
 * the recorded lists. Synchronous sends need no such wait, as they have returned or thrown by the
 * next line. One service is shared by the tests and its list of requests keeps growing, so tests
 * that count requests note its size beforehand.
 */
#include "framework/net/http_socket.h"

#include "framework/core/exceptions.h"

#include "support/test_ca.h"
#include "support/wait_until.h"
#include "support/web_service.h"

#include <QNetworkReply>
#include <QtTest>

#include "support/test_main.h"

namespace {

// An upper bound for one wait. It is shorter than the limit of 60 most requests are sent with, so
// a request that hangs shows up as a failed wait and not as a timeout event.
constexpr int kHttpWaitMs = 30000;
// The whole wait of a synchronous send here: short, so a reply past it comes soon.
constexpr int kSyncLimitSeconds = 2;

// Records every event of its requests.
class RecordingHttpSocket final : public tw::HTTPSocket {
public:
    // One progress event: the bytes handed over before it, the announced total or -1 when unknown,
    // and the bytes it brought itself.
    struct Chunk {
        qint64 before;
        qint64 total;
        qint64 size;
    };
    QList<int> errors;
    QList<int> statuses;
    QStringList contents;
    QStringList urls;
    QList<Chunk> chunks;
    QByteArray streamed;
    // The value of the header called headerName, read while the content event runs. With
    // headerName empty nothing is read.
    QString headerWhenDone;
    QString headerName;
    // Which redirect targets are followed; none while unset.
    std::function<bool(const QUrl&)> follows;

    // Counts the events that end a request, either an error or a reply. Progress is left out, so a
    // finished request adds exactly one.
    int events() const { return int(errors.size() + statuses.size()); }

protected:
    // Calling an empty std::function throws, so it is tested first; a socket without the callback
    // follows nothing.
    bool FollowsRedirectTo(const QUrl& target) const override { return follows && follows(target); }
    void Event_Error(int error) override { errors << error; }
    void Event_ContentReceived(const QString& url, int status, const QString& content) override
    {
        urls << url;
        statuses << status;
        contents << content;
        if (!headerName.isEmpty())
            headerWhenDone = ResponseHeader(headerName);
    }
    void Event_ReceivingProgressed(qint64 before, qint64 total, const QByteArray& chunk) override
    {
        chunks.append({before, total, chunk.size()});
        streamed += chunk;
    }
};

// Both conditions are needed, since an event can be recorded while the socket is still busy
// finishing. The count runs from the socket's construction, so this suits its first request only;
// tests that send again on the same socket wait for a higher count.
bool httpWaitForEnd(const RecordingHttpSocket& socket)
{
    return twtest::WaitUntil([&] { return socket.events() > 0 && !socket.IsBusy(); }, kHttpWaitMs);
}

} // namespace

class TestHttpSocket : public QObject {
    Q_OBJECT

private slots:
    // The test authority must be trusted before the first connection, or the handshakes would
    // fail. Qt Test runs this ahead of the data functions too, which is why they can already ask
    // the service for its addresses.
    void initTestCase()
    {
        QVERIFY2(twtest::TestCa::trustInProcess(), qPrintable(twtest::TestCa::trusted().errorString()));
        service = std::make_unique<twtest::WebService>();
        QVERIFY2(service->start(), qPrintable(service->errorString()));
    }
    void cleanupTestCase() { service.reset(); }

    void aReplyBringsItsStatusAndBody()
    {
        // The body holds characters of two and three bytes in UTF-8, so comparing the content also
        // proves that it was decoded.
        service->setScenario(u"/text"_qs, {.status = 200, .headers = {{u"X-Answer"_qs, u"forty-two"_qs}},
                                          .body = u"h\u00e9llo \u2713"_qs});
        RecordingHttpSocket socket;
        socket.headerName = u"x-answer"_qs;
        socket.Send(u"GET"_qs, service->url(u"/text?a=1"_qs), 60);
        QVERIFY(httpWaitForEnd(socket));
        QCOMPARE(socket.errors, QList<int>());
        QCOMPARE(socket.statuses, QList<int>{200});
        QCOMPARE(socket.contents, QStringList{u"h\u00e9llo \u2713"_qs});
        QCOMPARE(socket.urls, QStringList{service->url(u"/text?a=1"_qs)});
        QCOMPARE(socket.headerWhenDone, u"forty-two"_qs);
        // The header was set as "X-Answer" and is found in any case, and it stays readable after
        // the request has ended.
        QCOMPARE(socket.ResponseHeader(u"X-ANSWER"_qs), u"forty-two"_qs);
        QCOMPARE(service->requests().constLast().target, u"/text?a=1"_qs);
        QCOMPARE(service->requests().constLast().method, u"GET"_qs);
    }

    void anErrorStatusIsAReplyWithItsBody()
    {
        RecordingHttpSocket socket;
        // No scenario is set for this path, so the service answers with its own 404 page. The
        // socket must report that as a reply, not as an error, and without progress events.
        socket.Send(u"GET"_qs, service->url(u"/nowhere"_qs), 60);
        QVERIFY(httpWaitForEnd(socket));
        QCOMPARE(socket.errors, QList<int>());
        QCOMPARE(socket.statuses, QList<int>{404});
        QCOMPARE(socket.contents, QStringList{u"not found"_qs});
        QVERIFY(socket.chunks.isEmpty());
    }

    void chunksSumToTheTotal_data()
    {
        QTest::addColumn<bool>("announced");
        QTest::addColumn<bool>("compressed");
        QTest::newRow("Content-Length") << true << false;
        QTest::newRow("no length") << false << false;
        // Qt hands on the bytes decoded; the compressed length is never told as the total.
        QTest::newRow("compressed") << false << true;
    }
    void chunksSumToTheTotal()
    {
        QFETCH(bool, announced);
        QFETCH(bool, compressed);
        // In pieces of 16384 bytes this takes 19 writes, 18 full ones and a last one of 5088, with
        // pauses between them, so an uncompressed body arrives in more than one chunk.
        const qint64 size = 300000;
        service->setScenario(u"/file"_qs, {.bodySize = size, .chunk = 16384, .pauseMs = 5,
                                          .noLength = !announced && !compressed, .gzip = compressed});
        RecordingHttpSocket socket;
        socket.Send(u"GET"_qs, service->url(u"/file"_qs), 60);
        QVERIFY(httpWaitForEnd(socket));
        QCOMPARE(socket.errors, QList<int>());
        QCOMPARE(socket.statuses, QList<int>{200});
        // A compressed body may be decoded as a whole and arrive in a single chunk, so one is
        // enough there.
        QVERIFY(socket.chunks.size() > (compressed ? 0 : 1));
        // Each chunk must start where the previous one ended: after a first chunk of 16384 bytes
        // the second must report 16384 as already received. A gap or an overlap fails at the chunk
        // that causes it.
        qint64 expectedBefore = 0;
        for (const auto& chunk : std::as_const(socket.chunks)) {
            QCOMPARE(chunk.before, expectedBefore);
            // A compressed reply's total is unknown, or the decoded length
            // once Qt has decoded the whole body before handing it on.
            if (compressed)
                QVERIFY2(chunk.total == -1 || chunk.total == size, qPrintable(QString::number(chunk.total)));
            else
                QCOMPARE(chunk.total, announced ? size : -1);
            expectedBefore += chunk.size;
        }
        QCOMPARE(expectedBefore, size);
        QCOMPARE(socket.streamed, twtest::WebService::pattern(size));
    }

    void theHeaderGoesWithEveryRequest()
    {
        RecordingHttpSocket socket;
        // The same header is set twice in different case. The second value must replace the first
        // and then go out with all three requests, although it is set only once.
        socket.SetRequestHeader(u"User-Agent"_qs, u"first"_qs);
        socket.SetRequestHeader(u"user-agent"_qs, u"Tester/1.0"_qs);
        const qsizetype before = service->requests().size();
        for (int i = 0; i < 3; ++i) {
            socket.Send(u"GET"_qs, service->url(u"/?n="_qs + QString::number(i)), 60);
            // Each request has to end before the next is sent on the same socket, hence the exact
            // count and the idle check.
            QVERIFY(twtest::WaitUntil([&] { return socket.statuses.size() == i + 1 && !socket.IsBusy(); },
                                      kHttpWaitMs));
        }
        const QList<twtest::WebRequest> requests = service->requests().mid(before);
        QCOMPARE(requests.size(), 3);
        for (const twtest::WebRequest& r : requests)
            QCOMPARE(r.header(u"User-Agent"_qs), u"Tester/1.0"_qs);
    }

    void aSilentServerTimesOut()
    {
        // The service stays silent for three seconds while the request allows one, so the limit
        // ends it well before the late body could arrive.
        service->setScenario(u"/slow"_qs, {.body = u"late"_qs, .delayMs = 3000});
        RecordingHttpSocket socket;
        socket.Send(u"GET"_qs, service->url(u"/slow"_qs), 1);
        QVERIFY(httpWaitForEnd(socket));
        QCOMPARE(socket.statuses, QList<int>());
        QCOMPARE(socket.errors.size(), 1);
        QCOMPARE(socket.errors.constFirst(), int(QNetworkReply::OperationCanceledError));
    }

    void nothingArrivesAfterDisconnect()
    {
        // 200 pieces with 20 ms between them take about four seconds, so the transfer is still
        // running when the first chunk has been seen and the socket is disconnected.
        service->setScenario(u"/slowfile"_qs, {.bodySize = 200000, .chunk = 1000, .pauseMs = 20});
        RecordingHttpSocket socket;
        socket.Send(u"GET"_qs, service->url(u"/slowfile"_qs), 60);
        QVERIFY(twtest::WaitUntil([&] { return !socket.chunks.isEmpty(); }, kHttpWaitMs));
        socket.Disconnect();
        QVERIFY(!socket.IsBusy());
        const qsizetype seen = socket.chunks.size();
        // A request made afterwards ends; nothing of the first came meanwhile.
        RecordingHttpSocket later;
        later.Send(u"GET"_qs, service->url(u"/"_qs), 60);
        QVERIFY(httpWaitForEnd(later));
        QCOMPARE(socket.chunks.size(), seen);
        // Disconnecting is silent: it raises neither an error nor a reply.
        QCOMPARE(socket.events(), 0);
    }

    void aRedirectIsReportedNotFollowed()
    {
        service->setScenario(u"/moved"_qs, {.status = 302, .headers = {{u"Location"_qs, service->url(u"/"_qs)}},
                                           .body = u"<BODY>moved</BODY>"_qs});
        const qsizetype before = service->requests().size();
        // With no follows callback set the redirect is refused. Status, body and Location reach
        // the caller as they came, and the count below shows that the target was not requested.
        RecordingHttpSocket socket;
        socket.Send(u"GET"_qs, service->url(u"/moved"_qs), 60);
        QVERIFY(httpWaitForEnd(socket));
        QCOMPARE(socket.statuses, QList<int>{302});
        QCOMPARE(socket.contents, QStringList{u"<BODY>moved</BODY>"_qs});
        QCOMPARE(socket.ResponseHeader(u"Location"_qs), service->url(u"/"_qs));
        QVERIFY(socket.chunks.isEmpty());
        QCOMPARE(service->requests().size(), before + 1);
    }

    // Followed only where the socket allows it, only for a GET, only to an
    // absolute address, and a few times at most: otherwise reported as it came.
    void aRedirectIsFollowedWhereAllowed_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("location");
        QTest::addColumn<bool>("allowed");
        // The paths the service must have seen, in order, the first request included.
        QTest::addColumn<QStringList>("asked");
        QTest::addColumn<int>("status");
        const QStringList once{u"/moved"_qs};
        QTest::newRow("allowed") << u"GET"_qs << service->url(u"/target"_qs) << true
                                 << QStringList{u"/moved"_qs, u"/target"_qs} << 200;
        QTest::newRow("not allowed") << u"GET"_qs << service->url(u"/target"_qs) << false << once << 302;
        QTest::newRow("relative") << u"GET"_qs << u"/target"_qs << true << once << 302;
        QTest::newRow("a post") << u"POST"_qs << service->url(u"/target"_qs) << true << once << 302;
        // The path redirects to itself, so the first request and kMaxRedirects followed ones are
        // made, and the last 302 is then reported like one that was not followed.
        QTest::newRow("a loop") << u"GET"_qs << service->url(u"/moved"_qs) << true
                                << QStringList(1 + tw::HTTPSocket::kMaxRedirects, u"/moved"_qs) << 302;
    }
    void aRedirectIsFollowedWhereAllowed()
    {
        QFETCH(QString, method);
        QFETCH(QString, location);
        QFETCH(bool, allowed);
        QFETCH(QStringList, asked);
        QFETCH(int, status);
        service->setScenario(u"/moved"_qs, {.status = 302, .headers = {{u"Location"_qs, location}},
                                           .body = u"<BODY>moved</BODY>"_qs});
        service->setScenario(u"/target"_qs, {.body = u"arrived"_qs});
        const qsizetype before = service->requests().size();
        RecordingHttpSocket socket;
        QList<QUrl> consulted;
        // Records each target the socket asks about, so the test can also tell when it did not ask
        // at all.
        socket.follows = [&](const QUrl& target) {
            consulted << target;
            return allowed;
        };
        socket.Send(method, service->url(u"/moved"_qs), 60);
        QVERIFY(httpWaitForEnd(socket));
        QStringList targets;
        for (const twtest::WebRequest& r : service->requests().mid(before))
            targets << r.target;
        QCOMPARE(targets, asked);
        QCOMPARE(socket.errors, QList<int>());
        QCOMPARE(socket.statuses, QList<int>{status});
        QCOMPARE(socket.contents, QStringList{status == 200 ? u"arrived"_qs : u"<BODY>moved</BODY>"_qs});
        // The address reported is the one first sent, even when the reply came from the target.
        QCOMPARE(socket.urls, QStringList{service->url(u"/moved"_qs)});
        // Only the body of the final successful reply is streamed; the bodies of redirects raise
        // no progress events.
        QVERIFY(socket.chunks.isEmpty() == (status != 200));
        // A relative target and a method other than GET rule out following by themselves, so the
        // callback must not even be consulted.
        if (location.startsWith(u'/') || method == u"POST")
            QVERIFY(consulted.isEmpty());
    }

    void plainHttpIsRefusedUnsent_data()
    {
        QTest::addColumn<QString>("url");
        // The placeholder takes the port of the running service, so a request that did go out
        // would have something to reach.
        QTest::newRow("http") << u"http://127.0.0.1:%1/"_qs;
        QTest::newRow("ftp") << u"ftp://127.0.0.1:%1/"_qs;
        QTest::newRow("no scheme") << u"127.0.0.1:%1/"_qs;
    }
    void plainHttpIsRefusedUnsent()
    {
        QFETCH(QString, url);
        const qsizetype before = service->requests().size();
        RecordingHttpSocket socket;
        socket.Send(u"GET"_qs, url.arg(service->port()), 60);
        // The refusal is not raised inside Send(): the socket is busy first and the error event
        // comes later through the event loop, so callers see the same order as with a real
        // failure.
        QVERIFY(socket.IsBusy());
        QCOMPARE(socket.events(), 0);
        QVERIFY(httpWaitForEnd(socket));
        QCOMPARE(socket.errors, QList<int>{int(QNetworkReply::ProtocolUnknownError)});
        QCOMPARE(service->requests().size(), before);
    }

    void anUnknownIssuerIsRefused()
    {
        // The flag gives this service a certificate whose issuer is not among those trusted here.
        twtest::WebService impostor(true);
        QVERIFY2(impostor.start(), qPrintable(impostor.errorString()));
        RecordingHttpSocket socket;
        socket.Send(u"GET"_qs, impostor.url(u"/"_qs), 60);
        QVERIFY(httpWaitForEnd(socket));
        QCOMPARE(socket.statuses, QList<int>());
        QCOMPARE(socket.errors, QList<int>{int(QNetworkReply::SslHandshakeFailedError)});
        // The handshake failed before any request was passed on, so the service saw nothing of it.
        QVERIFY(impostor.requests().isEmpty());
    }

    void aLongBodyGivesNoContent()
    {
        // 2 MiB is above the default content limit. The reply still counts with its status and
        // every byte still passes through the progress events; only the collected content is
        // dropped.
        const qint64 size = 2 * 1024 * 1024;
        service->setScenario(u"/big"_qs, {.bodySize = size, .chunk = 65536});
        RecordingHttpSocket socket;
        socket.Send(u"GET"_qs, service->url(u"/big"_qs), 60);
        QVERIFY(httpWaitForEnd(socket));
        QCOMPARE(socket.statuses, QList<int>{200});
        QCOMPARE(socket.contents, QStringList{QString()});
        QVERIFY(socket.ContentTooLong());
        QCOMPARE(qint64(socket.streamed.size()), size);
        socket.Send(u"GET"_qs, service->url(u"/"_qs), 60);
        // The first reply already counts as an event, so the wait asks for the second status. The
        // flag describes the latest reply and must be cleared by it.
        QVERIFY(twtest::WaitUntil([&] { return socket.statuses.size() == 2 && !socket.IsBusy(); }, kHttpWaitMs));
        QVERIFY(!socket.ContentTooLong());
    }

    // The limit is the socket's own: a raised one hands the same 2 MiB over
    // whole, and a body past it is still dropped.
    void aRaisedLimitKeepsALongerBody_data()
    {
        QTest::addColumn<qint64>("limit");
        QTest::addColumn<bool>("kept");
        QTest::newRow("16 MiB") << qint64(16 * 1024 * 1024) << true;
        // The limit is inclusive: 2097152 bytes are kept at a limit of 2097152 and dropped at
        // 2097151.
        QTest::newRow("exactly the body") << qint64(2 * 1024 * 1024) << true;
        QTest::newRow("one byte short") << qint64(2 * 1024 * 1024 - 1) << false;
    }
    void aRaisedLimitKeepsALongerBody()
    {
        QFETCH(qint64, limit);
        QFETCH(bool, kept);
        const qint64 size = 2 * 1024 * 1024;
        service->setScenario(u"/big"_qs, {.bodySize = size, .chunk = 65536});
        RecordingHttpSocket socket;
        QCOMPARE(socket.ContentLimit(), tw::HTTPSocket::kContentLimit);
        socket.SetContentLimit(limit);
        socket.Send(u"GET"_qs, service->url(u"/big"_qs), 60);
        QVERIFY(httpWaitForEnd(socket));
        QCOMPARE(socket.statuses, QList<int>{200});
        QCOMPARE(qint64(socket.streamed.size()), size);
        // The streamed bytes are complete in every row, so they serve as the reference for the
        // content that was kept.
        QCOMPARE(socket.contents.constFirst(), kept ? QString::fromUtf8(socket.streamed) : QString());
    }

    void aCutBodyIsAFailure()
    {
        // The service announces 100000 bytes and closes after 40000. The partial body must not be
        // reported as a reply; which error number comes is left open, only that it is not zero.
        service->setScenario(u"/cut"_qs, {.bodySize = 100000, .chunk = 10000, .cutAfter = 40000});
        RecordingHttpSocket socket;
        socket.Send(u"GET"_qs, service->url(u"/cut"_qs), 60);
        QVERIFY(httpWaitForEnd(socket));
        QCOMPARE(socket.statuses, QList<int>());
        QCOMPARE(socket.errors.size(), 1);
        QVERIFY(socket.errors.constFirst() != 0);
    }

    // A body that ends only where its connection closes may have been cut
    // anywhere: no reply, whatever its status, told as a cut one is. A reply
    // that has no body needs no length.
    void aBodyOfUnknownLengthIsAFailure_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<twtest::WebScenario>("scenario");
        // 0 stands for a failure: no status is expected then, only the error for a connection
        // closed by the other side.
        QTest::addColumn<int>("status");
        QTest::newRow("\"10\" whole") << u"GET"_qs << twtest::WebScenario{.body = u"10"_qs, .closeDelimited = true}
                                      << 0;
        // The remaining "1" would look like a complete answer. Without a length nothing tells the
        // two apart, which is why even the whole "10" is refused.
        QTest::newRow("\"10\" cut after its \"1\"")
            << u"GET"_qs << twtest::WebScenario{.body = u"10"_qs, .closeDelimited = true, .cutAfter = 1} << 0;
        QTest::newRow("compressed") << u"GET"_qs
                                    << twtest::WebScenario{.body = u"10"_qs, .closeDelimited = true, .gzip = true} << 0;
        QTest::newRow("a 404 page") << u"GET"_qs
                                    << twtest::WebScenario{.status = 404, .body = u"not here"_qs, .closeDelimited = true}
                                    << 0;
        QTest::newRow("a redirect not followed")
            << u"GET"_qs
            << twtest::WebScenario{.status = 302, .headers = {{u"Location"_qs, u"https://localhost/"_qs}},
                                   .body = u"moved"_qs, .closeDelimited = true}
            << 0;
        // A reply to HEAD and a 204 have no body by definition, so nothing can have been cut and
        // the missing length does not matter.
        QTest::newRow("HEAD") << u"HEAD"_qs << twtest::WebScenario{.body = u"10"_qs, .closeDelimited = true} << 200;
        QTest::newRow("204") << u"GET"_qs << twtest::WebScenario{.status = 204, .closeDelimited = true} << 204;
    }
    void aBodyOfUnknownLengthIsAFailure()
    {
        QFETCH(QString, method);
        QFETCH(twtest::WebScenario, scenario);
        QFETCH(int, status);
        service->setScenario(u"/unframed"_qs, scenario);
        RecordingHttpSocket socket;
        socket.Send(method, service->url(u"/unframed"_qs), 60);
        QVERIFY(httpWaitForEnd(socket));
        QCOMPARE(socket.statuses, status ? QList<int>{status} : QList<int>());
        QCOMPARE(socket.errors, status ? QList<int>() : QList<int>{int(QNetworkReply::RemoteHostClosedError)});
        QCOMPARE(socket.LengthUnknown(), status == 0);
        // The next reply, framed, is one again.
        service->setScenario(u"/framed"_qs, {.body = u"10"_qs});
        socket.Send(u"GET"_qs, service->url(u"/framed"_qs), 60);
        // The first request added one event, whether error or reply, so two means that the second
        // has ended. It must leave no trace of the unknown length.
        QVERIFY(twtest::WaitUntil([&] { return socket.events() == 2 && !socket.IsBusy(); }, kHttpWaitMs));
        QCOMPARE(socket.contents.constLast(), u"10"_qs);
        QVERIFY(!socket.LengthUnknown());
    }

    // A synchronous send returns the body of a 2xx reply; the content goes
    // once, with its type and exact length.
    void aSynchronousSendReturnsASuccessfulReply_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QByteArray>("content");
        // Ten bytes with a line break and quotes: they must arrive unchanged, with a
        // Content-Length of 10.
        QTest::newRow("taken") << 200 << u"1"_qs << QByteArray("a=1\r\nb=\"2\"");
        QTest::newRow("created") << 201 << u"done"_qs << QByteArray("x");
        QTest::newRow("empty, no content") << 200 << QString() << QByteArray();
    }
    void aSynchronousSendReturnsASuccessfulReply()
    {
        QFETCH(int, status);
        QFETCH(QString, body);
        QFETCH(QByteArray, content);
        service->setScenario(u"/post"_qs, {.status = status, .body = body});
        const qsizetype before = service->requests().size();
        RecordingHttpSocket socket;
        if (!content.isEmpty())
            socket.SetRequestContent(content, u"text/plain; charset=x"_qs);
        QCOMPARE(socket.SendSync(u"POST"_qs, service->url(u"/post"_qs), 10), body);
        QVERIFY(!socket.IsBusy());
        // A successful synchronous send reports only through its return value and raises no event.
        QCOMPARE(socket.events(), 0);
        // A copy of the list, so the reference taken from it stays valid while later requests are
        // added to the service's own.
        const QList<twtest::WebRequest> requests = service->requests();
        QCOMPARE(requests.size(), before + 1);
        const twtest::WebRequest& sent = requests.constLast();
        QCOMPARE(sent.method, u"POST"_qs);
        QCOMPARE(sent.body, content);
        // Without content Qt sends no length at all.
        QCOMPARE(sent.header(u"Content-Length"_qs), content.isEmpty() ? QString() : QString::number(content.size()));
        QCOMPARE(sent.header(u"Content-Type"_qs), content.isEmpty() ? QString() : u"text/plain; charset=x"_qs);
        // The content went with that request only.
        QCOMPARE(socket.SendSync(u"POST"_qs, service->url(u"/post"_qs), 10), body);
        // The second send goes without SetRequestContent() and must therefore carry an empty body.
        QCOMPARE(service->requests().constLast().body, QByteArray());
    }

    // No answer: the error event, then the exception with Qt's number and
    // text. A reply of another status, a part of one when the time is up or
    // one cut before its length is no answer either.
    void aSynchronousSendWithoutReplyThrows_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<twtest::WebScenario>("scenario");
        QTest::addColumn<int>("error");
        const QString post = service->url(u"/post"_qs);
        QTest::newRow("refused") << u"https://127.0.0.1:%1/post"_qs.arg(twtest::WebService::refusingPort())
                                 << twtest::WebScenario{} << int(QNetworkReply::ConnectionRefusedError);
        // A marker instead of an address: the service with the unknown issuer exists only while
        // the test runs, so the test puts in the real address.
        QTest::newRow("unknown issuer") << u"untrusted"_qs << twtest::WebScenario{}
                                        << int(QNetworkReply::SslHandshakeFailedError);
        // Only the scheme changes; host, port and path stay those of the service.
        QTest::newRow("plain http") << QString(post).replace(u"https:"_qs, u"http:"_qs) << twtest::WebScenario{}
                                    << int(QNetworkReply::ProtocolUnknownError);
        QTest::newRow("an error page") << post
                                       << twtest::WebScenario{.status = 500, .body = u"<h1>Internal error</h1>"_qs}
                                       << int(QNetworkReply::InternalServerError);
        QTest::newRow("a redirect") << post
                                    << twtest::WebScenario{.status = 302, .headers = {{u"Location"_qs, post}},
                                                           .body = u"1"_qs}
                                    << int(QNetworkReply::ProtocolFailure);
        // The body goes out one byte at a time with 3 * 1000 * 2 = 6000 ms between, so after the
        // limit of 2 seconds only "1" has arrived. It must not be returned as the answer.
        QTest::newRow("a part when the time is up")
            << post << twtest::WebScenario{.body = u"10"_qs, .chunk = 1, .pauseMs = 3 * 1000 * kSyncLimitSeconds}
            << int(QNetworkReply::OperationCanceledError);
        QTest::newRow("cut before its length") << post << twtest::WebScenario{.body = u"10"_qs, .cutAfter = 1}
                                               << int(QNetworkReply::RemoteHostClosedError);
        QTest::newRow("\"10\" of unknown length, cut after its \"1\"")
            << post << twtest::WebScenario{.body = u"10"_qs, .closeDelimited = true, .cutAfter = 1}
            << int(QNetworkReply::RemoteHostClosedError);
        QTest::newRow("\"1\" of unknown length") << post << twtest::WebScenario{.body = u"1"_qs, .closeDelimited = true}
                                                 << int(QNetworkReply::RemoteHostClosedError);
        // One byte above the limit is enough. An asynchronous request would still report its
        // status here, but a synchronous one has no content to return and must throw.
        QTest::newRow("past the content limit")
            << post << twtest::WebScenario{.body = u"1"_qs, .bodySize = tw::HTTPSocket::kContentLimit + 1}
            << int(QNetworkReply::UnknownContentError);
    }
    void aSynchronousSendWithoutReplyThrows()
    {
        QFETCH(QString, url);
        QFETCH(twtest::WebScenario, scenario);
        QFETCH(int, error);
        // Built in every row but started only where it is needed. It is declared outside the if so
        // that it still runs while SendSync() connects.
        twtest::WebService untrusted(true);
        if (url == u"untrusted") {
            QVERIFY2(untrusted.start(), qPrintable(untrusted.errorString()));
            untrusted.setScenario(u"/post"_qs, {.body = u"1"_qs});
            url = untrusted.url(u"/post"_qs);
        }
        service->setScenario(u"/post"_qs, scenario);
        RecordingHttpSocket socket;
        socket.SetRequestContent("x", u"text/plain"_qs);
        try {
            socket.SendSync(u"POST"_qs, url, kSyncLimitSeconds);
            // QFAIL leaves the test, so this is reached only when SendSync() returned normally.
            QFAIL("no exception");
        } catch (const tw::NetworkException& e) {
            QCOMPARE(int(e.ErrorNumber), error);
            QVERIFY(!e.Message.isEmpty());
            // The text joins number and message: for OperationCanceledError, which is 5, it begins
            // with "Error #5 - ".
            QCOMPARE(e.Kind(), u"Error #%1 - %2"_qs.arg(error).arg(e.Message));
        }
        // The exception does not replace the event: the error is also recorded, exactly once and
        // with the same number, and the socket is idle again afterwards.
        QCOMPARE(socket.errors, QList<int>{error});
        QVERIFY(!socket.IsBusy());
    }

private:
    // Created in initTestCase() and released in cleanupTestCase(), so scenarios set by one test
    // stay in place until another replaces them.
    std::unique_ptr<twtest::WebService> service;
};

TW_TEST_GUILESS_MAIN(TestHttpSocket)
#include "tst_http_socket.moc"
