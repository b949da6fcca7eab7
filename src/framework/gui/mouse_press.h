#pragma once

#include <functional>

class QMouseEvent;
class QWidget;

namespace tw {

// The press rule of the controls with a MouseDown event: the press is offered
// to MouseDown; when that takes it (true), the release goes to MouseUp
// wherever the pointer is then, and when it does not, the press goes on to
// the parent and no release follows.
class MousePress {
public:
    using Down = std::function<bool(int x, int y)>;
    using Up = std::function<void(int x, int y)>;

    // True while a press made with the secondary button is being handled.
    bool IsContextual() const { return contextual_; }
    // From within the MouseDown: the press ends there, and the release that
    // may still come is not delivered.
    void End() { ended_ = true; }

    // control is the widget that owns this; it may be destroyed by down.
    void Pressed(QWidget* control, QMouseEvent* event, const Down& down);
    void Released(QWidget* control, QMouseEvent* event, const Up& up);

private:
    bool contextual_ = false;
    bool taken_ = false;
    bool ended_ = false;
};

} // namespace tw
