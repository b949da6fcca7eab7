#include "framework/gui/window_base.h"

#include "framework/gui/window_geometry.h"

#include <algorithm>
#include <limits>

namespace tw {

int WindowBase::TabIndex(const QWidget* control) const
{
    return tabIndexes_.value(control, -1);
}

void WindowBase::SetTabIndex(QWidget* control, int index)
{
    if (!control)
        throw NilObjectException(QStringLiteral("nil control for a tab index"));
    if (index < 0)
        tabIndexes_.remove(control);
    else
        tabIndexes_.insert(control, index);
}

QWidget* WindowBase::tabContainerOf(const QWidget* control) const
{
    for (QWidget* p = control->parentWidget(); p && p != content_; p = p->parentWidget()) {
        if (creationOrder_.contains(p))
            return p;
    }
    return content_;
}

void WindowBase::appendTabChain(QWidget* container, QList<QWidget*>& chain) const
{
    QList<QWidget*> members;
    for (QWidget* c : Controls()) {
        if (tabContainerOf(c) == container)
            members.append(c);
    }
    const auto key = [this](const QWidget* c) {
        const int index = TabIndex(c);
        return index < 0 ? std::numeric_limits<int>::max() : index;
    };
    std::stable_sort(members.begin(), members.end(),
                     [&key](const QWidget* a, const QWidget* b) { return key(a) < key(b); });
    for (QWidget* c : members) {
        chain.append(c);
        appendTabChain(c, chain);
    }
}

void WindowBase::ApplyTabIndexes()
{
    if (tabIndexes_.isEmpty())
        return;
    QList<QWidget*> chain;
    appendTabChain(content_, chain);
    QWidget* previous = nullptr;
    for (QWidget* c : chain) {
        if (!(c->focusPolicy() & Qt::TabFocus))
            continue;
        if (previous)
            setTabOrder(previous, c);
        previous = c;
    }
}

void WindowBase::SetTabOrder(const QList<QWidget*>& controls)
{
    for (qsizetype i = 1; i < controls.size(); ++i)
        setTabOrder(controls[i - 1], controls[i]);
    for (QWidget* c : controls) {
        if (c->focusPolicy() & Qt::TabFocus) {
            c->setFocus();
            return;
        }
    }
}

QWidget* WindowBase::Focus() const
{
    for (QWidget* w = focusWidget(); w && w != this; w = w->parentWidget()) {
        if (creationOrder_.contains(QPointer<QObject>(w)))
            return w;
    }
    return nullptr;
}

bool WindowBase::focusNextPrevChild(bool next)
{
    // As Qt's own walk of the focus chain, but past the controls that lie
    // wholly outside the visible content, which would hold the keyboard where
    // nothing shows it.
    QWidget* start = focusWidget() ? focusWidget() : this;
    // A focused control being hidden (its page left) or disabled (a list
    // while busy) hands the focus to no other: the lists' commands keep
    // acting on the list focused last.
    if (start != this && (!start->isVisible() || !start->isEnabled())) {
        start->clearFocus();
        return true;
    }
    for (QWidget* w = next ? start->nextInFocusChain() : start->previousInFocusChain(); w && w != start;
         w = next ? w->nextInFocusChain() : w->previousInFocusChain()) {
        if (w->window() == this && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy() && w->isEnabled()
            && ShownInWindow(w)) {
            w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return false;
}

} // namespace tw
