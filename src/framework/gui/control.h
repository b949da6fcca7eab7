#pragma once

namespace tw {

// What the window asks of each of its controls while it is built: the
// control's Opening event, raised in creation order before the window's own.
class ControlBase {
public:
    virtual ~ControlBase() = default;
    virtual void RaiseOpening() {}
};

} // namespace tw
