#pragma once

#include "framework/core/event.h"
#include "framework/core/ref.h"
#include "framework/gui/control.h"
#include "framework/gui/picture.h"

#include <QToolBar>
#include <QWidgetAction>

namespace tw {

class MenuItem;

// One item of a window toolbar.
class ToolbarItem : public QWidgetAction {
    Q_OBJECT
public:
    enum class Kind { PushButton, Separator, FlexibleSpace };

    ToolbarItem();

    QString Name() const { return objectName(); }
    void SetName(const QString& name) { setObjectName(name); }
    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);
    bool Enabled() const { return isEnabled(); }
    void SetEnabled(bool enabled) { setEnabled(enabled); }
    Kind ItemKind() const { return kind_; }
    void SetKind(Kind kind);
    // Empty means no tooltip at all (Qt would show the caption instead).
    QString Tooltip() const { return tooltip_; }
    void SetTooltip(const QString& tooltip);
    // Nil shows the caption alone.
    Ref<Picture> Icon() const { return icon_; }
    void SetIcon(Ref<Picture> icon);

protected:
    QWidget* createWidget(QWidget* parent) override;

private:
    QString caption_;
    QString tooltip_;
    Kind kind_ = Kind::PushButton;
    Ref<Picture> icon_;
};

// A window toolbar: items in order, fixed in place (not movable, floatable or
// hidden from a context menu); a press of an item raises Pressed with it.
class Toolbar : public QToolBar, public ControlBase {
    Q_OBJECT
public:
    Toolbar();

    // Takes ownership.
    void Append(ToolbarItem* item);
    int Count() const { return items_.size(); }
    ToolbarItem* Item(int index) const;

    struct EventsT {
        Event<void(Toolbar*)> Opening;
        Event<void(Toolbar*, ToolbarItem*)> Pressed;
        // A row of an item's drop-down menu was chosen; no item has one yet.
        Event<void(Toolbar*, ToolbarItem*, MenuItem*)> MenuItemSelected;
    } Events;

    void RaiseOpening() override { Events.Opening(this); }

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QList<ToolbarItem*> items_;
};

} // namespace tw
