/*
 * Keeps controls at their locked edges by applying the change in the container's size to each
 * control's present geometry. Place sets a control's first rectangle and records its locks,
 * creating the container's layout on first use. Later setGeometry calls work out the change from
 * last_, move or stretch the controls, and pass the new size down through FollowContainer, which
 * calls back into nested layouts.
 */
#include "framework/gui/anchor_layout.h"

#include "framework/core/exceptions.h"
#include "framework/gui/page_panel.h"
#include "framework/gui/window_base.h"

#include <QWidget>

namespace tw {

// The container's size now is the baseline that the first resize is measured against.
AnchorLayout::AnchorLayout(QWidget* container) : QLayout(container), last_(container->size())
{
    setContentsMargins(0, 0, 0, 0);
    setSizeConstraint(QLayout::SetNoConstraint);
    // Controls are placed in the container's own coordinates, frame included
    // (a group box's or a list's frame would otherwise shift them).
    container->setAttribute(Qt::WA_LayoutOnEntireRect);
}

AnchorLayout::~AnchorLayout()
{
    // A QWidgetItem doesn't own its widget, so this frees the items and leaves the controls alive.
    for (const Entry& e : entries_)
        delete e.item;
}

void AnchorLayout::Add(QWidget* control, unsigned locks)
{
    // Adding a control again only replaces its locks; a second entry would apply each resize to it
    // twice.
    for (Entry& e : entries_) {
        if (e.item->widget() == control) {
            e.locks = locks;
            return;
        }
    }
    entries_.append({new QWidgetItem(control), locks});
}

unsigned AnchorLayout::LocksOf(const QWidget* control) const
{
    for (const Entry& e : entries_) {
        if (e.item->widget() == control)
            return e.locks;
    }
    return LockLeft | LockTop;
}

void AnchorLayout::addItem(QLayoutItem* item)
{
    entries_.append({item, LockLeft | LockTop});
}

QLayoutItem* AnchorLayout::itemAt(int index) const
{
    return index >= 0 && index < entries_.size() ? entries_[index].item : nullptr;
}

QLayoutItem* AnchorLayout::takeAt(int index)
{
    if (index < 0 || index >= entries_.size())
        return nullptr;
    return entries_.takeAt(index).item;
}

void AnchorLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    const int dw = rect.width() - last_.width();
    const int dh = rect.height() - last_.height();
    // Stored before any child is touched, so the same change is never applied twice.
    last_ = rect.size();
    if (dw == 0 && dh == 0)
        return;
    for (const Entry& e : entries_) {
        QWidget* w = e.item->widget();
        if (!w)
            continue;
        // If the container widens from 200 to 250, dw is 50: a control at left 10 and 80 wide
        // becomes 130 wide when locked left and right, or moves to left 60 when locked right only.
        QRect g = w->geometry();
        if ((e.locks & LockRight) && (e.locks & LockLeft))
            g.setWidth(g.width() + dw);
        else if (e.locks & LockRight)
            g.moveLeft(g.left() + dw);
        if ((e.locks & LockBottom) && (e.locks & LockTop))
            g.setHeight(g.height() + dh);
        else if (e.locks & LockBottom)
            g.moveTop(g.top() + dh);
        w->setGeometry(g);
        // A hidden widget gets its resize event only when shown; its own
        // controls follow now.
        FollowContainer(w);
    }
}

void FollowContainer(QWidget* container)
{
    if (auto* panel = qobject_cast<PagePanel*>(container))
        panel->FitPages();
    else if (auto* nested = qobject_cast<AnchorLayout*>(container->layout()))
        nested->setGeometry(container->rect());
}

void Place(QWidget* control, const QRect& designRect, unsigned locks)
{
    if (!control || !control->parentWidget())
        throw NilObjectException(QStringLiteral("control without a container"));
    QWidget* container = control->parentWidget();
    QRect inContainer = designRect;
    if (auto* window = qobject_cast<WindowBase*>(control->window())) {
        window->UpdateContentGeometry();
        QWidget* content = window->Content();
        // With a container at (20, 30) in the content, a design position of (50, 40) becomes (30,
        // 10); directly in the content it stays as given.
        if (container != content && content->isAncestorOf(container))
            inContainer.moveTopLeft(container->mapFrom(content, designRect.topLeft()));
    }
    auto* layout = qobject_cast<AnchorLayout*>(container->layout());
    if (!layout) {
        if (container->layout())
            throw IllegalCastException(QStringLiteral("container has another layout"));
        layout = new AnchorLayout(container);
    }
    control->setGeometry(inContainer);
    layout->Add(control, locks);
    FollowContainer(control);
}

} // namespace tw
