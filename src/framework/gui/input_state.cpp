/*
 * Reads keys and buttons from QGuiApplication behind an interface that Input fetches from Services
 * at each call, so callers should not keep the reference across a swap of the service.
 */
#include "framework/gui/input_state.h"

#include "framework/core/services.h"

#include <QGuiApplication>

namespace tw {

namespace {

class QtInputState final : public InputState {
public:
    // Qt updates this state as it handles events.
    Qt::KeyboardModifiers Modifiers() const override { return QGuiApplication::keyboardModifiers(); }
    Qt::MouseButtons MouseButtons() const override { return QGuiApplication::mouseButtons(); }
    bool IsContextualClick(Qt::MouseButton button) const override { return button == Qt::RightButton; }
};

} // namespace

InputState& InputState::Production()
{
    static QtInputState state;
    return state;
}

InputState& Input()
{
    return Services::Get<InputState>();
}

bool Input_MouseDown()
{
    return Input().MouseButtons() != Qt::NoButton;
}

} // namespace tw
