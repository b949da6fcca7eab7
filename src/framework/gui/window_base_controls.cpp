/*
 * Keeps a window's controls under their names, singly or as indexed sets, and finds them again.
 * Both add methods end in keepControl, which files the control for look-up and also appends it to
 * creationOrder_, the list that Controls and AllControls walk. The stored pointers turn null when
 * a control is destroyed, so a look-up may return null and the lists skip it.
 */
#include "framework/gui/window_base.h"

#include "framework/gui/page_panel.h"

namespace tw {

void WindowBase::addControl(const QString& name, std::optional<int> index, QWidget* control, QWidget* container)
{
    if (!control)
        throw NilObjectException(QStringLiteral("nil control ") + name);
    control->setParent(container ? container : content_);
    keepControl(name, index, control);
}

void WindowBase::addObject(const QString& name, std::optional<int> index, QObject* control, QWidget* container)
{
    if (!control)
        throw NilObjectException(QStringLiteral("nil control ") + name);
    if (container)
        throw IllegalCastException(QStringLiteral("a control that is no widget has no container: ") + name);
    keepControl(name, index, control);
}

OutOfBoundsException WindowBase::noSuchMember(QStringView name, int index)
{
    return OutOfBoundsException(QStringLiteral("control set %1 has no index %2").arg(name).arg(index));
}

void WindowBase::keepControl(const QString& name, std::optional<int> index, QObject* control)
{
    control->setObjectName(name);
    // Tests whether an index was given, not its value, so index 0 still goes into a set.
    if (index)
        controlSets_[name].insert(*index, control);
    else
        controls_.insert(name, control);
    creationOrder_.append(control);
}

QWidget* WindowBase::containerOnPage(QWidget* container, int page) const
{
    // Only a PagePanel has pages: for another container, null included, the page number is
    // ignored.
    if (auto* panel = qobject_cast<PagePanel*>(container))
        return panel->Page(page);
    return container;
}

QObject* WindowBase::controlNamed(QStringView name) const
{
    // A key over the name's own characters: a look-up copies nothing.
    return controls_.value(QString::fromRawData(name.data(), name.size())).data();
}

QObject* WindowBase::controlNamed(QStringView name, int index) const
{
    const auto set = controlSets_.constFind(QString::fromRawData(name.data(), name.size()));
    if (set == controlSets_.cend())
        return nullptr;
    const auto member = set->constFind(index);
    // An unknown name gives null, but a known name with a missing index throws: with members 0 and
    // 2, asking for 1 ends here.
    if (member == set->cend())
        throw noSuchMember(name, index);
    return member->data();
}

QList<QWidget*> WindowBase::Controls() const
{
    QList<QWidget*> list;
    for (const QPointer<QObject>& c : creationOrder_) {
        if (c && c->isWidgetType())
            list.append(static_cast<QWidget*>(c.data()));
    }
    return list;
}

QList<QObject*> WindowBase::AllControls() const
{
    QList<QObject*> list;
    for (const QPointer<QObject>& c : creationOrder_) {
        if (c)
            list.append(c);
    }
    return list;
}

} // namespace tw
