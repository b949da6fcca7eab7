#pragma once

#include "framework/core/event.h"
#include "framework/gui/control.h"
#include "framework/gui/mouse_press.h"

#include <QColor>
#include <QLabel>

#include <optional>

class QTextLayout;

namespace tw {

// A label that always shows its text as plain text: names and replies from a
// server are never read as markup. A multiline label wraps at blanks and, for
// a word longer than the line (a long file name), inside the word; what does
// not fit its height is cut off. Presses follow MousePress's rule.
class Label : public QLabel, public ControlBase {
    Q_OBJECT
public:
    enum class TextAlign { Default, Left, Center, Right };
    // The mouse pointer's shape over the label.
    enum class Pointer { Arrow, PointingHand };

    explicit Label(const QString& text = {});

    QString Text() const { return text(); }
    void SetText(const QString& text) { setText(text); }
    TextAlign Alignment() const { return align_; }
    void SetAlignment(TextAlign align);
    // The colour the text is painted in: the one set, or in a dark
    // appearance one of its role readable on the window (tw::TextColorOn),
    // followed through palette changes.
    QColor TextColor() const;
    void SetTextColor(const QColor& color);
    bool Multiline() const { return multiline_; }
    void SetMultiline(bool on);
    bool Bold() const { return font().bold(); }
    void SetBold(bool on);
    bool Underline() const { return font().underline(); }
    void SetUnderline(bool on);
    Pointer PointerShape() const { return pointer_; }
    void SetPointerShape(Pointer shape);

    struct EventsT {
        Event<void(Label*)> Opening;
        // True takes the press: its release goes to MouseUp.
        Event<bool(Label*, int x, int y)> MouseDown;
        Event<void(Label*, int x, int y)> MouseUp;
        Event<void(Label*)> MouseEnter;
        Event<void(Label*)> MouseExit;
    } Events;

    void RaiseOpening() override { Events.Opening(this); }

    // A multiline label: the height that shows every line of its text at
    // that width, in its font.
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void applyTextColor();
    QString shownLines() const;
    // Lays out every line of the shown text at that width, one below the
    // other; returns the height they take.
    qreal layOutLines(QTextLayout& layout, int width) const;

    std::optional<QColor> designColor_;
    TextAlign align_ = TextAlign::Default;
    bool multiline_ = false;
    Pointer pointer_ = Pointer::Arrow;
    MousePress press_;
};

} // namespace tw
