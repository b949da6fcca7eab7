#pragma once

#include "framework/core/event.h"
#include "framework/gui/window_base.h"

#include <QObject>
#include <QPointer>
#include <QString>

// The ticket form's mail member. The platform has no mail client and nothing
// gives this one a message or starts it, so it holds only what the form sets
// on it (an index and a weak reference to its window) and its two events,
// which it raises only while its window lives.
class cSMTPSocketMember final : public QObject {
    Q_OBJECT
public:
    explicit cSMTPSocketMember(QObject* parent = nullptr);

    tw::WindowBase* Window() const { return window_; }
    void SetWindow(tw::WindowBase* window) { window_ = window; }
    qint64 Index() const { return index_; }
    void SetIndex(qint64 index) { index_ = index; }

    struct EventsT {
        tw::Event<void(cSMTPSocketMember*)> MailSent;
        // The server's error number and text, and the message it concerns.
        tw::Event<void(cSMTPSocketMember*, int code, const QString& text, const QString& message)> ServerError;
    } Events;

    // Where a mail client would report; each raises its event on the window.
    void Event_MailSent();
    void Event_ServerError(int code, const QString& text, const QString& message);

private:
    bool windowLives() const;

    QPointer<tw::WindowBase> window_;
    qint64 index_ = 0;
};
