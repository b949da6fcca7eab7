/*
 * Raises the mail member's two events inside the window's Qt boundary, and drops a report that
 * comes too late for it.
 */
#include "support/ticket/smtp_socket_member.h"

#include "framework/gui/qt_boundary.h"
#include "framework/gui/window_base.h"

cSMTPSocketMember::cSMTPSocketMember(QObject* parent) : QObject(parent) {}

bool cSMTPSocketMember::windowLives() const
{
    // The weak pointer turns null when the window is destroyed, so it is tested before IsClosed.
    return window_ && !window_->IsClosed();
}

void cSMTPSocketMember::Event_MailSent()
{
    if (!windowLives())
        return;
    tw::AtQtBoundary(window_, [&] { Events.MailSent(this); });
}

void cSMTPSocketMember::Event_ServerError(int code, const QString& text, const QString& message)
{
    if (!windowLives())
        return;
    tw::AtQtBoundary(window_, [&] { Events.ServerError(this, code, text, message); });
}
