/*
 * Runs one HTTPS request at a time over Qt's network manager and tells its end through virtual
 * events or, for a blocking caller, as a return value or an exception. Send hands over to request,
 * which also serves redirects; onReadyRead gathers the body and onFinished decides what the end
 * means. While sync_ is set, the end goes to the waiting loop instead of the final events. reply_
 * names the request that still counts: once it is cleared, the signals of an old reply are
 * ignored.
 */
#include "framework/net/http_socket.h"

#include "framework/core/exceptions.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

namespace tw {

namespace {

// Qt reports an HTTP error status as a network error too; those replies are
// complete answers, the others failures.
bool isAnsweredStatus(QNetworkReply::NetworkError error)
{
    // Qt numbers content errors 201 to 299 and server errors 401 to 499, so a 404
    // (ContentNotFound, 203) or a 500 (InternalServerError, 401) counts as an answer.
    // ProtocolInvalidOperationError stands for status 400. A refused connection (1) does not pass.
    const int code = int(error);
    return error == QNetworkReply::NoError || (code >= 201 && code <= 299) ||
           error == QNetworkReply::ProtocolInvalidOperationError || (code >= 401 && code <= 499);
}

bool isRedirect(int status)
{
    return status >= 300 && status <= 399;
}

// A reply that has no body whatever its headers say.
bool hasNoBody(const QByteArray& method, int status)
{
    return method == "HEAD" || (status >= 100 && status <= 199) || status == 204 || status == 304;
}

// Only a GET or HEAD is sent again elsewhere: a post goes where it was sent.
bool mayRedirect(const QByteArray& method)
{
    return method == "GET" || method == "HEAD";
}

} // namespace

struct HTTPSocket::SyncWait {
    QEventLoop loop;
    bool answered = false;
    QString body;
    int error = 0;
    QString errorText;
};

HTTPSocket::HTTPSocket(QObject* parent) : QObject(parent), manager_(new QNetworkAccessManager(this))
{
    // Fires from the event loop and not from inside Send, so a refused address is reported only
    // after Send has returned, as a network failure would be.
    refusal_.setSingleShot(true);
    refusal_.setInterval(0);
    connect(&refusal_, &QTimer::timeout, this, &HTTPSocket::refuse);
}

HTTPSocket::~HTTPSocket()
{
    Disconnect();
}

void HTTPSocket::Send(const QString& method, const QString& url, int timeoutSeconds)
{
    Disconnect();
    url_ = url;
    method_ = method.toLatin1();
    timeoutSeconds_ = timeoutSeconds;
    moves_.Restart();
    request(QUrl(url));
}

bool HTTPSocket::FollowsRedirectTo(const QUrl&) const
{
    return false;
}

void HTTPSocket::request(const QUrl& target)
{
    // A redirect comes through here too, so neither body, headers nor flags of the hop before mix
    // with the next reply.
    body_.clear();
    bodyTooLong_ = false;
    lengthUnknown_ = false;
    received_ = 0;
    responseHeaders_.clear();
    if (!target.isValid() || target.scheme() != u"https") {
        refusal_.start();
        return;
    }
    QNetworkRequest request(target);
    // Qt must not follow redirects by itself: each has to reach onFinished as a reply, where
    // followRedirect asks the subclass.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setTransferTimeout(timeoutSeconds_ * 1000);
    for (const auto& [name, value] : std::as_const(requestHeaders_))
        request.setRawHeader(name, value);
    QNetworkReply* reply = nullptr;
    if (contentType_.isEmpty()) {
        reply = manager_->sendCustomRequest(request, method_);
    } else {
        request.setHeader(QNetworkRequest::ContentTypeHeader, contentType_);
        reply = manager_->sendCustomRequest(request, method_, content_);
        content_.clear();
        contentType_.clear();
    }
    reply_ = reply;
    connect(reply, &QNetworkReply::readyRead, this, &HTTPSocket::onReadyRead);
    connect(reply, &QNetworkReply::finished, this, &HTTPSocket::onFinished);
}

void HTTPSocket::SetRequestContent(const QByteArray& content, const QString& mimeType)
{
    content_ = content;
    contentType_ = mimeType.toLatin1();
}

QString HTTPSocket::SendSync(const QString& method, const QString& url, int timeoutSeconds)
{
    SyncWait wait;
    sync_ = &wait;
    Send(method, url, timeoutSeconds);
    // The whole wait is bounded, not only each pause between bytes.
    QTimer deadline;
    deadline.setSingleShot(true);
    // Looks up reply_ when it fires, so it aborts whichever hop of a redirect is running then. The
    // abort makes the reply emit finished, and onFinished ends the loop through fail.
    connect(&deadline, &QTimer::timeout, this, [this] {
        if (QNetworkReply* reply = reply_.data())
            reply->abort();
    });
    deadline.start(timeoutSeconds * 1000);
    // A quit() before the loop runs would be lost, so the loop is entered only while an end is
    // still to come.
    if (IsBusy())
        wait.loop.exec(QEventLoop::ExcludeUserInputEvents);
    // Cleared before the event and the exception, so that a request started from there reports
    // through the events and not to this stack frame.
    sync_ = nullptr;
    if (!wait.answered) {
        Event_Error(wait.error);
        throw NetworkException(wait.errorText, wait.error);
    }
    return wait.body;
}

void HTTPSocket::SetRequestHeader(const QString& name, const QString& value)
{
    const QByteArray key = name.toLatin1();
    for (auto& header : requestHeaders_) {
        if (header.first.compare(key, Qt::CaseInsensitive) == 0) {
            header.second = value.toUtf8();
            return;
        }
    }
    requestHeaders_.append({key, value.toUtf8()});
}

QString HTTPSocket::ResponseHeader(const QString& name) const
{
    const QByteArray key = name.toLatin1();
    for (const auto& [headerName, value] : responseHeaders_) {
        if (headerName.compare(key, Qt::CaseInsensitive) == 0)
            return QString::fromUtf8(value);
    }
    return {};
}

void HTTPSocket::Disconnect()
{
    refusal_.stop();
    dropReply();
}

bool HTTPSocket::IsBusy() const
{
    return refusal_.isActive() || !reply_.isNull();
}

void HTTPSocket::Event_Error(int) {}

void HTTPSocket::Event_ContentReceived(const QString&, int, const QString&) {}

void HTTPSocket::Event_ReceivingProgressed(qint64, qint64, const QByteArray&) {}

void HTTPSocket::dropReply()
{
    if (QNetworkReply* reply = reply_.data()) {
        // The pointer is cleared and the signals are cut before abort(), which emits finished and
        // would otherwise report a dropped request. deleteLater is needed because this may run
        // inside one of the reply's own signals.
        reply_.clear();
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
}

bool HTTPSocket::followRedirect(const QNetworkReply& reply)
{
    if (!isRedirect(reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt()) || !mayRedirect(method_))
        return false;
    const QUrl target = moves_.TargetOf(QString::fromUtf8(reply.rawHeader("Location")));
    if (!moves_.Follow(target, [this](const QUrl& url) { return FollowsRedirectTo(url); }))
        return false;
    request(target);
    return true;
}

bool HTTPSocket::isWhole(const QNetworkReply& reply) const
{
    // Comes first because a HEAD reply may announce a length of 5000 and rightly bring 0 bytes.
    if (hasNoBody(method_, reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt()))
        return true;
    // received_ also counts the bytes that keep threw away, so a body over the limit can still be
    // whole.
    if (const QVariant length = reply.header(QNetworkRequest::ContentLengthHeader); length.isValid())
        return received_ == length.toLongLong();
    // A compressed body's length goes from the headers once Qt decodes it;
    // Qt has counted its bytes. An HTTP/2 stream has an end of its own, an
    // HTTP/1.1 body its last chunk. Any other body ends only where its
    // connection does, and may have been cut anywhere.
    return reply.attribute(QNetworkRequest::OriginalContentLengthAttribute).isValid() ||
           reply.attribute(QNetworkRequest::Http2WasUsedAttribute).toBool() ||
           reply.rawHeader("Transfer-Encoding").toLower().contains("chunked");
}

void HTTPSocket::finishSync(const QNetworkReply& reply, int status)
{
    if (!IsSuccess(status)) {
        const QNetworkReply::NetworkError error = reply.error();
        // A redirect not followed is no error to Qt, yet the caller needs a number other than 0.
        fail(error == QNetworkReply::NoError ? int(QNetworkReply::ProtocolFailure) : int(error),
             QStringLiteral("HTTP status %1").arg(status));
        return;
    }
    if (bodyTooLong_) {
        fail(int(QNetworkReply::UnknownContentError),
             QStringLiteral("The reply is longer than %1 bytes").arg(contentLimit_));
        return;
    }
    sync_->answered = true;
    sync_->body = QString::fromUtf8(body_);
    body_.clear();
    sync_->loop.quit();
}

void HTTPSocket::refuse()
{
    fail(int(QNetworkReply::ProtocolUnknownError), QStringLiteral("Only https addresses are requested"));
}

void HTTPSocket::fail(int error, const QString& text)
{
    if (sync_) {
        sync_->error = error;
        sync_->errorText = text;
        sync_->loop.quit();
        return;
    }
    Event_Error(error);
}

void HTTPSocket::keep(const QByteArray& chunk)
{
    if (bodyTooLong_)
        return;
    // A body exactly at the limit is kept; past it the whole is dropped, not shortened. With a
    // limit of 1000, 900 bytes held and a chunk of 200 leave nothing.
    if (body_.size() + chunk.size() > contentLimit_) {
        bodyTooLong_ = true;
        body_.clear();
        body_.squeeze();
        return;
    }
    body_.append(chunk);
}

void HTTPSocket::onReadyRead()
{
    QNetworkReply* reply = reply_.data();
    if (!reply)
        return;
    const QByteArray chunk = reply->readAll();
    if (chunk.isEmpty())
        return;
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    const qint64 total = length.isValid() ? length.toLongLong() : -1;
    if (total > contentLimit_)
        bodyTooLong_ = true;
    keep(chunk);
    const qint64 before = received_;
    received_ += chunk.size();
    // Comes last because the handler may drop the request or start another, which resets
    // received_. The chunks are passed on even when the body is too long to keep.
    if (IsSuccess(status.toInt()))
        Event_ReceivingProgressed(before, total, chunk);
}

void HTTPSocket::onFinished()
{
    QNetworkReply* reply = reply_.data();
    if (!reply)
        return;
    // The last bytes may come with the end.
    if (reply->bytesAvailable() > 0) {
        onReadyRead();
        // The progress event may have dropped this reply or started a new request; this end then
        // no longer concerns the socket.
        if (reply_.data() != reply)
            return;
    }
    // Cleared before anything is reported, so that IsBusy is false in the handlers and they may
    // send again. The reply object itself outlives this method, as deleteLater only schedules its
    // end.
    reply_.clear();
    reply->deleteLater();
    responseHeaders_ = reply->rawHeaderPairs();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const QNetworkReply::NetworkError error = reply->error();
    // A body cut short or stalled past the time-out comes with Qt's error:
    // what came of it is no reply.
    if (!status.isValid() || !isAnsweredStatus(error)) {
        fail(int(error), reply->errorString());
        return;
    }
    if (followRedirect(*reply))
        return;
    if (!isWhole(*reply)) {
        lengthUnknown_ = true;
        fail(kCutOff,
             QStringLiteral("The reply told neither its length nor its chunks: where it ended cannot be told from a cut"));
        return;
    }
    if (sync_) {
        finishSync(*reply, status.toInt());
        return;
    }
    const QString content = bodyTooLong_ ? QString() : QString::fromUtf8(body_);
    body_.clear();
    // url_ is the address given to Send, even after redirects. A 404 arrives here too, with its
    // status; only SendSync makes a failure of it.
    Event_ContentReceived(url_, status.toInt(), content);
}

} // namespace tw
