#pragma once

#include <Qt>

namespace tw {

// The state of the keyboard and the mouse at this moment, and what counts as
// the contextual click, a seam so that tests can hold keys and buttons down
// (ScopedService<InputState>).
class InputState {
public:
    virtual ~InputState() = default;
    virtual Qt::KeyboardModifiers Modifiers() const = 0;
    virtual Qt::MouseButtons MouseButtons() const = 0;
    // True when a press of that button asks for a contextual menu.
    virtual bool IsContextualClick(Qt::MouseButton button) const = 0;

    static InputState& Production();
};

InputState& Input();

// True while any mouse button is held down.
bool Input_MouseDown();

} // namespace tw
