/*
 * Hands the outcome of an HTTP request to the owning window, raising each event inside that
 * window's Qt boundary. A body over the limit is turned into an error before any content event is
 * raised.
 */
#include "support/web/window_http_member.h"

#include "app/maker_site.h"

#include "framework/gui/qt_boundary.h"
#include "framework/gui/window_base.h"

#include <QNetworkReply>

WindowHttpMember::WindowHttpMember(QObject* parent) : tw::HTTPSocket(parent) {}

bool WindowHttpMember::windowLives() const
{
    return window_ && !window_->IsClosed();
}

bool WindowHttpMember::FollowsRedirectTo(const QUrl& target) const
{
    return MakerSite_Contains(target);
}

void WindowHttpMember::Event_ContentReceived(const QString& url, int status, const QString& content)
{
    // An empty content is no stand-in for a body that was too long.
    if (ContentTooLong()) {
        // Event_Error tests the window itself, so an overlong body for a closed window ends
        // without an event.
        Event_Error(int(QNetworkReply::UnknownContentError));
        return;
    }
    if (!windowLives())
        return;
    tw::AtQtBoundary(window_, [&] { Events.ContentReceived(this, url, status, content); });
}

void WindowHttpMember::Event_Error(int error)
{
    if (!windowLives())
        return;
    tw::AtQtBoundary(window_, [&] { Events.Error(this, error); });
}
