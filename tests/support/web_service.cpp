/*
 * Runs a Python HTTPS server as a child process and trades with it through files in a temporary
 * folder: scenarios.json carries the answers over, requests.jsonl brings the requests back,
 * output.txt holds what the server printed. start() writes a first scenario, launches the process
 * and waits for the port that url() builds on. Later setScenario() calls rewrite the whole
 * scenario file from the table kept in memory, while requests() and log() read their files afresh
 * at each call. A failed start ends in fail(), which keeps the reason and stops the process.
 */
#include "support/web_service.h"

#include "support/test_ca.h"
#include "support/test_paths.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QTcpServer>

namespace twtest {

namespace {

QJsonObject scenarioJson(const WebScenario& s)
{
    QJsonObject headers;
    for (const auto& [name, value] : s.headers)
        headers.insert(name, value);
    QJsonObject o{{u"status"_qs, s.status}, {u"headers"_qs, headers}, {u"body"_qs, s.body},
                  {u"repeat"_qs, s.repeat}, {u"chunk"_qs, s.chunk}, {u"pauseMs"_qs, s.pauseMs},
                  {u"noLength"_qs, s.noLength}, {u"closeDelimited"_qs, s.closeDelimited},
                  {u"delayMs"_qs, s.delayMs}, {u"gzip"_qs, s.gzip}};
    // A negative value means not set and leaves the key out, while 0 is written as a real size.
    // The cast is there because QJsonObject holds numbers as doubles or integers, and a double is
    // exact up to 2^53.
    if (s.bodySize >= 0)
        o.insert(u"bodySize"_qs, double(s.bodySize));
    if (s.cutAfter >= 0)
        o.insert(u"cutAfter"_qs, double(s.cutAfter));
    return o;
}

} // namespace

QString WebRequest::header(const QString& name) const
{
    // Names compare without case, as HTTP has them. With duplicates the first one wins, and an
    // absent header gives the same empty string as an empty value.
    for (const auto& [key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

QString WebRequest::multipartBoundary() const
{
    // The match is exact in case and spacing, and all that follows it counts as the boundary:
    // "multipart/form-data; boundary=ab1" gives "ab1".
    const QString prefix = u"multipart/form-data; boundary="_qs;
    const QString type = header(u"Content-Type"_qs);
    return type.startsWith(prefix) ? type.mid(prefix.size()) : QString();
}

WebService::WebService(bool untrustedCertificate)
    : untrusted_(untrustedCertificate)
    , dir_(QDir::tempPath() + u"/tw-web-service-XXXXXX"_qs)
{
}

WebService::~WebService() = default;

bool WebService::fail(const QString& why)
{
    // The server's output is copied into the message here, and the result is false so that start()
    // can return the call itself.
    error_ = u"web service stand-in: "_qs + why;
    const QString output = log();
    if (!output.isEmpty())
        error_ += u"\n--- server output ---\n"_qs + output;
    process_.stop();
    return false;
}

bool WebService::start(int timeoutMs)
{
    if (!dir_.isValid())
        return fail(u"cannot make a temporary folder: "_qs + dir_.errorString());
    if (sourceDir().isEmpty())
        return fail(u"TW_SOURCE_DIR is not set; run the test through ctest"_qs);
    const TestCa& ca = untrusted_ ? TestCa::untrusted() : TestCa::trusted();
    if (!ca.isValid())
        return fail(ca.errorString());
    if (!setScenario(u"/"_qs, {.status = 200, .body = u"stand-in"_qs}))
        return fail(u"cannot write the scenario file"_qs);
    // Python's -I shuts out the environment's settings and the user's packages, -B writes no
    // bytecode into the source tree, and -u leaves the output unbuffered, so output.txt is current
    // when a failure is reported.
    const QStringList arguments{u"-I"_qs, u"-B"_qs, u"-u"_qs, sourceDir() + u"/tests/support/web_service.py"_qs,
                                u"--cert"_qs, ca.serverCertificatePath(), u"--key"_qs, ca.serverKeyPath(),
                                u"--scenarios"_qs, dir_.filePath(u"scenarios.json"_qs), u"--log"_qs,
                                dir_.filePath(u"requests.jsonl"_qs)};
    if (!process_.start(SystemPython, arguments, dir_.filePath(u"output.txt"_qs), dir_.path()))
        return fail(process_.errorString());
    QString why;
    port_ = process_.waitForListening(timeoutMs, &why);
    // Port 0 stands for a server that never came to listen; only then does fail() run.
    return port_ != 0 || fail(why);
}

QString WebService::url(const QString& path) const
{
    return u"https://127.0.0.1:"_qs + QString::number(port_) + path;
}

bool WebService::setScenario(const QString& path, const WebScenario& scenario)
{
    scenarios_.insert(path, scenario);
    QJsonObject all;
    for (auto it = scenarios_.cbegin(); it != scenarios_.cend(); ++it)
        all.insert(it.key(), scenarioJson(it.value()));
    // Written whole and renamed into place: the server never reads half a file.
    QSaveFile file(dir_.filePath(u"scenarios.json"_qs));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // The result of write() needs no check of its own: commit() returns false when an earlier
    // write failed, and the old file then stays.
    file.write(QJsonDocument(all).toJson());
    return file.commit();
}

QList<WebRequest> WebService::requests() const
{
    QList<WebRequest> result;
    const QString text = readTextFile(dir_.filePath(u"requests.jsonl"_qs));
    // One JSON object stands on each line. Skipping empty parts drops the piece after the last
    // line end, so it does not become a request.
    for (const QString& line : text.split(u'\n', Qt::SkipEmptyParts)) {
        const QJsonObject o = QJsonDocument::fromJson(line.toUtf8()).object();
        WebRequest request{o.value(u"method"_qs).toString(), o.value(u"target"_qs).toString(), {}};
        for (const QJsonValue& header : o.value(u"headers"_qs).toArray()) {
            const QJsonArray pair = header.toArray();
            request.headers.append({pair.at(0).toString(), pair.at(1).toString()});
        }
        request.body = QByteArray::fromBase64(o.value(u"body"_qs).toString().toLatin1());
        request.verdict = o.value(u"verdict"_qs).toString();
        for (const QJsonValue& field : o.value(u"fields"_qs).toArray()) {
            const QJsonArray pair = field.toArray();
            request.fields.append({pair.at(0).toString(), pair.at(1).toString()});
        }
        result.append(request);
    }
    return result;
}

QString WebService::log() const
{
    return readTextFile(dir_.filePath(u"output.txt"_qs));
}

QString WebService::errorString() const
{
    return error_;
}

QByteArray WebService::pattern(qint64 size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    // The values run from 0 to 250 and start again, out of step with blocks of 256: byte 250 is
    // 250, byte 251 is 0 and byte 256 is 5.
    for (qint64 i = 0; i < size; ++i)
        bytes[i] = char(i % 251);
    return bytes;
}

quint16 WebService::refusingPort()
{
    QTcpServer server;
    if (!server.listen(QHostAddress::LocalHost, 0))
        return 0;
    // Read before close(), after which the server reports port 0.
    const quint16 port = server.serverPort();
    server.close();
    return port;
}

} // namespace twtest
