#pragma once

#include "framework/core/event.h"
#include "framework/gui/control.h"

#include <QColor>
#include <QPlainTextEdit>

namespace tw {

// A multi-line plain-text area. Appended texts are gathered and put in at
// the next pass of the event loop, in the order given, so that a burst of
// small appends costs one layout; a hidden area keeps them until it is shown.
// Text() includes what is still gathered.
class TextArea : public QPlainTextEdit, public ControlBase {
    Q_OBJECT
public:
    TextArea();

    QString Text() const;
    void SetText(const QString& text);
    QColor BackColor() const;
    void SetBackColor(const QColor& color);
    QColor TextColor() const;
    void SetTextColor(const QColor& color);
    // Tab and Shift+Tab move the focus on instead of typing a tab.
    bool TabMovesFocus() const { return tabChangesFocus(); }
    void SetTabMovesFocus(bool on) { setTabChangesFocus(on); }
    // Appends text at the end and keeps the end in view.
    void AppendText(QStringView text);
    // Puts in at once what is still gathered.
    void FlushAppends();

    struct EventsT {
        Event<void(TextArea*)> Opening;
        // The text changed, typed or set by the program.
        Event<void(TextArea*)> TextChanged;
    } Events;

    void RaiseOpening() override { Events.Opening(this); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QString pending_;
    bool flushQueued_ = false;
};

} // namespace tw
