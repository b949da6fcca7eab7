#include "framework/gui/window_base.h"

#include "framework/gui/control.h"
#include "framework/gui/menu_bar_model.h"
#include "framework/gui/menu_router.h"
#include "framework/gui/qt_boundary.h"
#include "framework/gui/shortcut_router.h"

#include <QEvent>
#include <QMenuBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace tw {

WindowBase::WindowBase() : QWidget(nullptr, Qt::Window)
{
    frame_ = new QVBoxLayout(this);
    frame_->setContentsMargins(0, 0, 0, 0);
    frame_->setSpacing(0);
    content_ = new QWidget(this);
    content_->setObjectName(QStringLiteral("content"));
    frame_->addWidget(content_, 1);
    // Right clicks are the controls' MouseDown, not Qt's context menu event.
    setContextMenuPolicy(Qt::PreventContextMenu);
}

WindowBase::~WindowBase()
{
    Router().WindowGone(this);
}

void WindowBase::Super_Constructor()
{
    Layout();
    CreateControls();
    ApplyTabIndexes();
    AddMenuHandlers();
    for (const QPointer<QObject>& c : QList(creationOrder_)) {
        if (auto* control = dynamic_cast<ControlBase*>(c.data()))
            control->RaiseOpening();
    }
    Event_Opening();
    // A window that names no keys of its own still takes the application's,
    // Close and Quit among them.
    if (!shortcuts_ && Router().WindowKeys())
        UseShortcutsOf(*Router().WindowKeys());
}

bool WindowBase::Event_CancelClosing(bool)
{
    return false;
}

void WindowBase::leave()
{
    if (--depth_ == 0 && destroyPending_) {
        destroyPending_ = false;
        deleteLater();
    }
}

void WindowBase::SetMenuBar(MenuBarModel& model)
{
    delete bar_;
    delete shortcuts_;
    bar_ = model.CreateBar(this);
    frame_->setMenuBar(bar_);
    shortcuts_ = new ShortcutRouter(this, &model, true);
}

void WindowBase::UseShortcutsOf(MenuBarModel& model)
{
    delete shortcuts_;
    shortcuts_ = new ShortcutRouter(this, &model, false);
}

void WindowBase::SetToolbar(QToolBar* toolbar)
{
    const QSize content(Width(), Height());
    delete toolbar_;
    toolbar_ = toolbar;
    toolbar->setParent(this);
    frame_->insertWidget(0, toolbar);
    SetWidth(content.width());
    SetHeight(content.height());
}

void WindowBase::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::ActivationChange)
        return;
    // A window manager frames a window before it activates it: whatever
    // margins it has then are all it gets.
    if (isActiveWindow())
        applyPendingBounds(FrameState::Settled);
    AtQtBoundary(this, [this] {
        if (isActiveWindow()) {
            Router().WindowActivated(this);
            Event_Activated();
        } else {
            Event_Deactivated();
        }
    });
}

WindowDispatch::WindowDispatch(QObject* context) : window_(nullptr)
{
    for (QObject* o = context; o; o = o->parent()) {
        if (auto* w = qobject_cast<WindowBase*>(o)) {
            window_ = w;
            break;
        }
    }
    if (window_)
        window_->enter();
}

WindowDispatch::~WindowDispatch()
{
    if (window_)
        window_->leave();
}

} // namespace tw
