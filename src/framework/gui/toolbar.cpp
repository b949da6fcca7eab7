/*
 * Builds a fixed toolbar from items that are Qt widget actions. Append() adds an item to the
 * toolbar, at which point Qt calls the item's createWidget() to learn what to show: a button of
 * Qt's own, a separator line or a stretching gap. A triggered action comes back through
 * actionTriggered and is raised as Pressed if it is one of items_. The toolbar also filters the
 * events of the shown widgets to hold back unwanted tooltips.
 */
#include "framework/gui/toolbar.h"

#include "framework/core/exceptions.h"
#include "framework/gui/qt_boundary.h"

#include <QEvent>
#include <QPainter>
#include <QStyleOption>

namespace tw {

namespace {

// QToolBar draws its own separator only for plain actions; a widget action
// that offers no widget would become a button, so ours draw the style's line.
class ToolbarSeparator final : public QWidget {
public:
    explicit ToolbarSeparator(QWidget* parent) : QWidget(parent) {}

    QSize sizeHint() const override
    {
        const int extent = style()->pixelMetric(QStyle::PM_ToolBarSeparatorExtent, nullptr, this);
        return {extent, extent};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        QStyleOption option;
        option.initFrom(this);
        // Tells the style that the toolbar runs across, so that the line is drawn upright.
        option.state |= QStyle::State_Horizontal;
        style()->drawPrimitive(QStyle::PE_IndicatorToolBarSeparator, &option, &painter, this);
    }
};

} // namespace

ToolbarItem::ToolbarItem() : QWidgetAction(nullptr) {}

void ToolbarItem::SetCaption(const QString& caption)
{
    caption_ = caption;
    QString shown = caption;
    // Qt takes a single ampersand as a shortcut mark: "Cut & Paste" is passed on as "Cut && Paste"
    // and shows one. caption_ keeps the text as given.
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
    // Set the kind before Append(): Qt asks for the widget when the item is added and doesn't ask
    // again when the kind changes.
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
    switch (kind_) {
    case Kind::PushButton:
        // Given no widget, QToolBar makes its usual tool button for the action.
        return nullptr;
    case Kind::Separator:
        return new ToolbarSeparator(parent);
    case Kind::FlexibleSpace: {
        auto* spacer = new QWidget(parent);
        spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        return spacer;
    }
    }
    return nullptr;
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
    // The widget exists only once addAction() has run, and tooltip events go to it and not to the
    // toolbar.
    if (QWidget* shown = widgetForAction(item))
        shown->installEventFilter(this);
}

bool Toolbar::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        for (ToolbarItem* item : items_) {
            // Returning true ends the event before the widget can show a tip.
            if (widgetForAction(item) == watched && item->Tooltip().isEmpty())
                return true;
        }
    }
    return QToolBar::eventFilter(watched, event);
}

ToolbarItem* Toolbar::Item(int index) const
{
    // With three items, 0 to 2 are valid and 3 throws.
    if (index < 0 || index >= items_.size())
        throw OutOfBoundsException(QStringLiteral("toolbar item %1").arg(index));
    return items_[index];
}

} // namespace tw
