#pragma once

#include "framework/net/site_moves.h"

#include <QByteArray>
#include <QList>
#include <QNetworkReply>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QTimer>

class QNetworkAccessManager;
class QUrl;

namespace tw {

// An asynchronous HTTPS client, one request at a time. A subclass hears of
// the request through the three virtual events; error numbers are Qt's
// (QNetworkReply::NetworkError). A redirect of a GET to an absolute https
// address is followed only where the subclass allows its target
// (FollowsRedirectTo), at most kMaxRedirects times (SiteMoves); any other is
// reported as the reply it is. Certificates are checked
// by Qt: nothing is sent where one is refused. A body ends at its announced
// length or its last chunk: one cut short, stalled past the time-out, or
// ending only where its connection closes (which a cut looks like too) is a
// failure, never a reply.
class HTTPSocket : public QObject {
    Q_OBJECT
public:
    // The longest body handed over as text unless set otherwise: more is
    // not kept in memory.
    static constexpr qint64 kContentLimit = 1024 * 1024;
    // More redirects than this is a loop, not a move.
    static constexpr int kMaxRedirects = SiteMoves::kMaxMoves;

    // The error of a reply cut short where its connection ended, Qt's own
    // for a closed connection. A body that ends only there (LengthUnknown)
    // cannot be told from a cut one and fails with it too.
    static constexpr int kCutOff = int(QNetworkReply::RemoteHostClosedError);

    // A status that answers the request: 200 to 299.
    static bool IsSuccess(int status) { return status >= 200 && status <= 299; }

    explicit HTTPSocket(QObject* parent = nullptr);
    ~HTTPSocket() override;

    // Starts method to url; a request still running is dropped first. The
    // time-out is the longest wait for a byte. A URL that is not https is
    // refused unsent: Event_Error(ProtocolUnknownError) follows.
    void Send(const QString& method, const QString& url, int timeoutSeconds);
    // The body of the next request and its Content-Type; the request after
    // it goes without, unless content is set again.
    void SetRequestContent(const QByteArray& content, const QString& mimeType);
    // Sends as Send does and waits for the end in a local event loop that
    // takes no user input, at most timeoutSeconds in all. The body of a 2xx
    // reply, complete and within the content limit, is returned; any other
    // end (no reply, a part of one when the time was up, another status)
    // raises Event_Error, then throws NetworkException. Its number is Qt's
    // for the failure or the status, ProtocolFailure for a status Qt counts
    // as none (a redirect not followed), kCutOff for a body of unknown
    // length and UnknownContentError for a body past the limit.
    QString SendSync(const QString& method, const QString& url, int timeoutSeconds);
    // Sent with this request and every later one of the object; the same
    // name again replaces the value.
    void SetRequestHeader(const QString& name, const QString& value);
    // A header of the last reply ("" when it had none).
    QString ResponseHeader(const QString& name) const;
    // Drops the request; no event of it arrives afterwards.
    void Disconnect();
    // A request is outstanding: one of its events is still to come.
    bool IsBusy() const;
    // The longest body this socket hands over as text, kContentLimit at first.
    qint64 ContentLimit() const { return contentLimit_; }
    void SetContentLimit(qint64 bytes) { contentLimit_ = bytes; }
    // The last reply's body went past the content limit: its content was
    // handed over empty.
    bool ContentTooLong() const { return bodyTooLong_; }
    // The last reply told neither its length nor its chunks: it was reported
    // as an error, kCutOff, as a cut reply is.
    bool LengthUnknown() const { return lengthUnknown_; }

protected:
    // Whether a GET's redirect to this absolute address is followed; none is
    // unless a subclass says so.
    virtual bool FollowsRedirectTo(const QUrl& target) const;
    // The request failed, error a QNetworkReply::NetworkError.
    virtual void Event_Error(int error);
    // The reply is complete: its status and its body as UTF-8 text, empty
    // when the body was longer than the content limit.
    virtual void Event_ContentReceived(const QString& url, int status, const QString& content);
    // A chunk of a 2xx reply's body: the bytes received before it, the length
    // the reply announced (-1 when none) and the chunk.
    virtual void Event_ReceivingProgressed(qint64 receivedBefore, qint64 total, const QByteArray& chunk);

private:
    void request(const QUrl& target);
    bool followRedirect(const QNetworkReply& reply);
    void onReadyRead();
    void onFinished();
    bool isWhole(const QNetworkReply& reply) const;
    void finishSync(const QNetworkReply& reply, int status);
    void refuse();
    void keep(const QByteArray& chunk);
    void dropReply();
    void fail(int error, const QString& text);

    QNetworkAccessManager* manager_;
    QPointer<QNetworkReply> reply_;
    QTimer refusal_;
    QList<QPair<QByteArray, QByteArray>> requestHeaders_;
    QList<QPair<QByteArray, QByteArray>> responseHeaders_;
    QString url_;
    QByteArray method_;
    int timeoutSeconds_ = 0;
    SiteMoves moves_;
    QByteArray content_;
    QByteArray contentType_;
    // Set while SendSync waits: where the end goes instead of the events.
    struct SyncWait;
    SyncWait* sync_ = nullptr;
    QByteArray body_;
    bool bodyTooLong_ = false;
    bool lengthUnknown_ = false;
    qint64 contentLimit_ = kContentLimit;
    qint64 received_ = 0;
};

} // namespace tw
