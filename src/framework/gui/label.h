#pragma once

#include "framework/core/event.h"
#include "framework/gui/control.h"

#include <QColor>
#include <QLabel>

namespace tw {

// A label that always shows its text as plain text: names and replies from a
// server are never read as markup. A multiline label wraps at blanks and, for
// a word longer than the line (a long file name), inside the word; what does
// not fit its height is cut off.
class Label : public QLabel, public ControlBase {
    Q_OBJECT
public:
    enum class TextAlign { Default, Left, Center, Right };

    explicit Label(const QString& text = {});

    QString Text() const { return text(); }
    void SetText(const QString& text) { setText(text); }
    TextAlign Alignment() const { return align_; }
    void SetAlignment(TextAlign align);
    QColor TextColor() const;
    void SetTextColor(const QColor& color);
    bool Multiline() const { return multiline_; }
    void SetMultiline(bool on);

    struct EventsT {
        Event<void(Label*)> Opening;
    } Events;

    void RaiseOpening() override { Events.Opening(this); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TextAlign align_ = TextAlign::Default;
    bool multiline_ = false;
};

} // namespace tw
