#pragma once

#include "support/server_process.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMetaType>
#include <QPair>
#include <QString>
#include <QTemporaryDir>

namespace twtest {

// What one path of the stand-in web service answers.
struct WebScenario {
    int status = 200;
    QList<QPair<QString, QString>> headers{};
    QString body{};
    // When set: that many bytes of WebService::pattern() in place of body.
    qint64 bodySize = -1;
    // The body this many times over.
    int repeat = 1;
    // Bytes written at a time (0: all at once) and the pause between writes.
    int chunk = 0;
    int pauseMs = 0;
    // No Content-Length: the body goes in chunked encoding.
    bool noLength = false;
    // Neither a length nor chunks: the body ends where the connection is closed.
    bool closeDelimited = false;
    // The connection closed after this many bytes (the full length announced
    // unless the body is close-delimited).
    qint64 cutAfter = -1;
    // Before anything is answered.
    int delayMs = 0;
    // Sent gzip-compressed ("Content-Encoding: gzip", the compressed length).
    bool gzip = false;
};

// One request as the service saw it.
struct WebRequest {
    QString method;
    // Path and query, as sent.
    QString target;
    QList<QPair<QString, QString>> headers{};
    // A POST's body, byte for byte.
    QByteArray body{};
    // For a multipart form body: "ok" when its framing is exact, else what
    // is wrong; empty for any other body.
    QString verdict{};
    // The multipart body's fields, name and value, in their order.
    QList<QPair<QString, QString>> fields{};
    QString header(const QString& name) const;
    // The boundary its Content-Type names for a multipart form body; empty for any other.
    QString multipartBoundary() const;
};

// The stand-in of the maker's web service: tests/support/web_service.py run
// with /usr/bin/python3, HTTPS on 127.0.0.1 at a port it picks, with the
// server certificate of TestCa::trusted() (or untrusted()). Paths without a
// scenario answer 404. Stopped when destroyed.
//
//   twtest::WebService service;
//   QVERIFY2(service.start(), qPrintable(service.errorString()));
//   service.setScenario(u"/pads/getversion.php"_qs, {.body = u"1.6"_qs});
//   ... service.requests()
class WebService {
public:
    explicit WebService(bool untrustedCertificate = false);
    ~WebService();
    WebService(const WebService&) = delete;
    WebService& operator=(const WebService&) = delete;

    bool start(int timeoutMs = 10000);
    quint16 port() const { return port_; }
    // "https://127.0.0.1:<port>" followed by path.
    QString url(const QString& path) const;

    // Takes effect from the next request on. A path with its query
    // ("/a.php?id=1") answers that target only, before the path's own.
    bool setScenario(const QString& path, const WebScenario& scenario);
    // Every request so far, in order.
    QList<WebRequest> requests() const;
    // The server's own output, for failure messages.
    QString log() const;
    QString errorString() const;

    // The bytes a scenario's bodySize stands for.
    static QByteArray pattern(qint64 size);
    // A loopback port that nothing listens on (bound, then let go): a
    // connection there is refused.
    static quint16 refusingPort();

private:
    bool fail(const QString& why);

    bool untrusted_;
    QTemporaryDir dir_;
    ServerProcess process_;
    QHash<QString, WebScenario> scenarios_;
    quint16 port_ = 0;
    QString error_;
};

} // namespace twtest

// A column of a test's data table.
Q_DECLARE_METATYPE(twtest::WebScenario)
