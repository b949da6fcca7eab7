#pragma once

#include <QMouseEvent>
#include <QWidget>

namespace twtest {

// A parent that counts the presses its child control does not take.
class PressCounter final : public QWidget {
public:
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        ++presses;
        event->accept();
    }
};

} // namespace twtest
