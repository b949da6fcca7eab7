#pragma once

#include <QApplication>
#include <QWidget>

// The open window of class W, or a new one. A window being shown modally is
// never handed out again: a prompt raised while another of its class waits
// (two connections' conflicts) is a window of its own, and each caller reads
// its own answer.
template <class W>
W& Dialog_OpenOrNew()
{
    for (QWidget* top : QApplication::topLevelWidgets()) {
        auto* w = qobject_cast<W*>(top);
        if (w && !w->IsClosed() && !w->IsInModal())
            return *w;
    }
    return *new W;
}
