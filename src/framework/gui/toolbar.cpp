#include "framework/gui/toolbar.h"

#include "framework/core/exceptions.h"
#include "framework/gui/qt_boundary.h"

#include <QEvent>

namespace tw {

ToolbarItem::ToolbarItem() : QWidgetAction(nullptr) {}

void ToolbarItem::SetCaption(const QString& caption)
{
    caption_ = caption;
    QString shown = caption;
    shown.replace(u'&', QStringLiteral("&&"));
    setText(shown);
    setIconText(shown);
}

void ToolbarItem::SetTooltip(const QString& tooltip)
{
    tooltip_ = tooltip;
    setToolTip(tooltip);
}

void ToolbarItem::SetKind(Kind kind)
{
    kind_ = kind;
    setSeparator(kind == Kind::Separator);
}

void ToolbarItem::SetIcon(Ref<Picture> icon)
{
    icon_ = icon;
    setIcon(icon ? icon->ToIcon() : QIcon());
}

QWidget* ToolbarItem::createWidget(QWidget* parent)
{
    if (kind_ != Kind::FlexibleSpace)
        return nullptr;
    auto* spacer = new QWidget(parent);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    return spacer;
}

Toolbar::Toolbar()
{
    setMovable(false);
    setFloatable(false);
    setContextMenuPolicy(Qt::PreventContextMenu);
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setIconSize(QSize(32, 32));
    connect(this, &QToolBar::actionTriggered, this, [this](QAction* action) {
        AtQtBoundary(this, [this, action] {
            if (auto* item = qobject_cast<ToolbarItem*>(action); item && items_.contains(item))
                Events.Pressed(this, item);
        });
    });
}

void Toolbar::Append(ToolbarItem* item)
{
    if (!item)
        throw NilObjectException(QStringLiteral("nil toolbar item"));
    item->setParent(this);
    items_.append(item);
    addAction(item);
    if (QWidget* shown = widgetForAction(item))
        shown->installEventFilter(this);
}

bool Toolbar::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        for (ToolbarItem* item : items_) {
            if (widgetForAction(item) == watched && item->Tooltip().isEmpty())
                return true;
        }
    }
    return QToolBar::eventFilter(watched, event);
}

ToolbarItem* Toolbar::Item(int index) const
{
    if (index < 0 || index >= items_.size())
        throw OutOfBoundsException(QStringLiteral("toolbar item %1").arg(index));
    return items_[index];
}

} // namespace tw
