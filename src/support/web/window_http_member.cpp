#include "support/web/window_http_member.h"

#include "framework/gui/qt_boundary.h"
#include "framework/gui/window_base.h"

WindowHttpMember::WindowHttpMember(QObject* parent) : tw::HTTPSocket(parent) {}

bool WindowHttpMember::windowLives() const
{
    return window_ && !window_->IsClosed();
}

void WindowHttpMember::Event_ContentReceived(const QString& url, int status, const QString& content)
{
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
