#pragma once

#include "framework/core/event.h"
#include "framework/gui/window_base.h"
#include "framework/net/http_socket.h"

#include <QPointer>

// An HTTP client that a support window owns as a named member. It reaches
// its window through a weak reference: once the window is closed or gone, no
// event of it is raised any more. It follows a GET moved within the maker's
// site, and a body past its content limit ends the request as an error.
class WindowHttpMember final : public tw::HTTPSocket {
    Q_OBJECT
public:
    explicit WindowHttpMember(QObject* parent = nullptr);

    tw::WindowBase* Window() const { return window_; }
    void SetWindow(tw::WindowBase* window) { window_ = window; }
    qint64 Index() const { return index_; }
    void SetIndex(qint64 index) { index_ = index; }

    struct EventsT {
        // The reply came: its address, HTTP status and body.
        tw::Event<void(WindowHttpMember*, const QString& url, int status, const QString& body)> ContentReceived;
        // The request ended without a reply; code a QNetworkReply::NetworkError.
        tw::Event<void(WindowHttpMember*, int code)> Error;
    } Events;

protected:
    bool FollowsRedirectTo(const QUrl& target) const override;
    void Event_ContentReceived(const QString& url, int status, const QString& content) override;
    void Event_Error(int error) override;

private:
    bool windowLives() const;

    QPointer<tw::WindowBase> window_;
    qint64 index_ = 0;
};
