#pragma once

#include "framework/core/event.h"
#include "framework/gui/control.h"
#include "framework/gui/mouse_press.h"
#include "framework/gui/picture.h"

#include <QWidget>

namespace tw {

class Graphics;

// A control that draws itself: its backdrop picture is painted at (0, 0), then
// the Paint event draws over it. Presses follow MousePress's rule. Right
// clicks reach MouseDown like any other (IsContextualClick tells them apart);
// the control never opens a context menu.
//
// A subclass handles the events by overriding the Event_ hooks; an owner binds
// them in Events (the hooks' defaults raise them).
class Canvas : public QWidget, public ControlBase {
    Q_OBJECT
public:
    explicit Canvas(QWidget* parent = nullptr);

    struct CanvasEvents {
        Event<void()> Opening;
        Event<void(Graphics&)> Paint;
        Event<bool(int x, int y)> MouseDown;
        Event<void(int x, int y)> MouseUp;
        // The mouse pointer came over the canvas.
        Event<void()> MouseEnter;
    };
    CanvasEvents Events;

    const Picture& Backdrop() const { return backdrop_; }
    void SetBackdrop(const Picture& picture);

    // True while a press made with the secondary button is being handled.
    bool IsContextualClick() const { return press_.IsContextual(); }

    bool Transparent() const { return transparent_; }
    void SetTransparent(bool transparent);
    bool AcceptFocus() const { return focusPolicy() != Qt::NoFocus; }
    void SetAcceptFocus(bool accept);

    void RaiseOpening() override { Event_Opening(); }

protected:
    virtual void Event_Opening() { Events.Opening(); }
    virtual void Event_Paint(Graphics& g) { Events.Paint(g); }
    virtual bool Event_MouseDown(int x, int y) { return Events.MouseDown(x, y); }
    virtual void Event_MouseUp(int x, int y) { Events.MouseUp(x, y); }
    virtual void Event_MouseEnter() { Events.MouseEnter(); }

    // Called from within Event_MouseDown: the press ends there, so the release
    // that may still come is not delivered (a modal pop-up swallowed it, or
    // the control has already finished the press itself).
    void EndPress() { press_.End(); }

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;

private:
    Picture backdrop_;
    bool transparent_ = false;
    MousePress press_;
};

} // namespace tw
