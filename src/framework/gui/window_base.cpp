#include "framework/gui/window_base.h"

#include "framework/gui/anchor_layout.h"
#include "framework/gui/application.h"
#include "framework/gui/control.h"
#include "framework/gui/menu_bar_model.h"
#include "framework/gui/menu_router.h"
#include "framework/gui/modal_driver.h"
#include "framework/gui/page_panel.h"
#include "framework/gui/push_button.h"
#include "framework/gui/qt_boundary.h"
#include "framework/gui/shortcut_router.h"
#include "framework/gui/window_geometry.h"
#include "framework/gui/window_owner.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QMargins>
#include <QMenuBar>
#include <QRegularExpression>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <limits>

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
    if (index)
        controlSets_[name].insert(*index, control);
    else
        controls_.insert(name, control);
    creationOrder_.append(control);
}

QWidget* WindowBase::containerOnPage(QWidget* container, int page) const
{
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

QSize WindowBase::MinimumContentSize() const
{
    return content_->minimumSize();
}

void WindowBase::SetMinimumContentSize(int width, int height)
{
    // The frame's layout adds the bars to the content's minimum and makes
    // that the window's.
    content_->setMinimumSize(width, height);
    frame_->activate();
}

QSize WindowBase::MaximumContentSize() const
{
    return content_->maximumSize();
}

void WindowBase::SetMaximumContentSize(int width, int height)
{
    content_->setMaximumSize(width, height);
    frame_->activate();
    UpdateContentGeometry();
    const QSize chrome = size() - content_->size();
    setMaximumSize(width + chrome.width(), height + chrome.height());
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

void WindowBase::UpdateContentGeometry() const
{
    // Laid out at once, as the frame's layout would on its next pass: the menu
    // bar across the top, the toolbar and the content below it.
    QRect area = rect();
    QWidget* bar = frame_->menuBar();
    if (bar && !bar->isHidden() && !bar->isWindow()) {
        int height = bar->heightForWidth(area.width());
        if (height < 0)
            height = bar->sizeHint().height();
        bar->setGeometry(area.left(), area.top(), area.width(), height);
        area.setTop(area.top() + height);
    }
    frame_->setGeometry(area);
    if (auto* anchors = qobject_cast<AnchorLayout*>(content_->layout()))
        anchors->setGeometry(content_->rect());
}

QPoint WindowBase::contentOffset() const
{
    UpdateContentGeometry();
    return content_->mapTo(this, QPoint(0, 0));
}

int WindowBase::Left() const
{
    return geometry().left() + contentOffset().x();
}

int WindowBase::Top() const
{
    return geometry().top() + contentOffset().y();
}

int WindowBase::Width() const
{
    UpdateContentGeometry();
    return content_->width();
}

int WindowBase::Height() const
{
    UpdateContentGeometry();
    return content_->height();
}

void WindowBase::SetLeft(int left)
{
    pendingBounds_.reset();
    QRect g = geometry();
    g.moveLeft(left - contentOffset().x());
    setGeometry(g);
}

void WindowBase::SetTop(int top)
{
    pendingBounds_.reset();
    QRect g = geometry();
    g.moveTop(top - contentOffset().y());
    setGeometry(g);
}

void WindowBase::SetWidth(int width)
{
    pendingBounds_.reset();
    const QSize size(width + (this->width() - Width()), height());
    if (resizable_)
        resize(size);
    else
        setFixedSize(size);
}

void WindowBase::SetHeight(int height)
{
    pendingBounds_.reset();
    const QSize size(width(), height + (this->height() - Height()));
    if (resizable_)
        resize(size);
    else
        setFixedSize(size);
}

void WindowBase::SetResizable(bool on)
{
    resizable_ = on;
    if (on) {
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    } else {
        setFixedSize(size());
    }
}

QMargins WindowBase::frameMargins() const
{
    // Read afresh from the window system while shown, or while being shown:
    // the widget keeps the margins it read last, which may be those of a frame
    // still being built (a frame smaller than the content), never read again
    // until the next move. A hidden window keeps the frame it had.
    if (isVisible() || frameMargins_.isNull()) {
        if (const QWindow* handle = windowHandle()) {
            const QMargins m = handle->frameMargins();
            if (m.left() >= 0 && m.top() >= 0 && m.right() >= 0 && m.bottom() >= 0)
                frameMargins_ = m;
        }
    }
    return frameMargins_;
}

QRect WindowBase::Bounds() const
{
    return geometry().marginsAdded(frameMargins());
}

void WindowBase::SetBounds(const QRect& frame)
{
    pendingBounds_ = frame;
    applyPendingBounds(FrameState::Unknown);
}

void WindowBase::applyPendingBounds(FrameState state)
{
    if (!pendingBounds_)
        return;
    // A maximized or full-screen window has the system's geometry, not ours.
    if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)) {
        pendingBounds_.reset();
        return;
    }
    const QRect frame = *pendingBounds_;
    if (!testAttribute(Qt::WA_WState_Created)) {
        // Before the window exists a move places its frame, wherever the
        // window manager's frame will be, as long as showing it changes its
        // size no more: Qt would then place the content there instead. The
        // bars' heights, and so the smallest size, are final once polished.
        ensurePolished();
        frame_->activate();
        resize(frame.size());
        move(frame.topLeft());
        return;
    }
    // The window manager frames a window only once it is shown: until then its
    // margins count as none and the frame is applied again when they come. A
    // move would place the content where the frame belongs.
    const QMargins margins = frameMargins();
    if (state == FrameState::Unknown && margins.isNull()) {
        resize(frame.size());
        return;
    }
    pendingBounds_.reset();
    setGeometry(frame.marginsRemoved(margins));
}

void WindowBase::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous())
        placeOverOwner();
    // The window manager has framed the window by the time it is exposed,
    // which it may do without moving the content.
    if (QWindow* handle = windowHandle())
        handle->installEventFilter(this);
    applyPendingBounds(FrameState::Unknown);
}

bool WindowBase::event(QEvent* event)
{
    // Qt makes the handle anew when a child first needs another kind of
    // surface (a web page's view): the new one is its owner's transient too,
    // tied before it is shown, when the window manager reads the tie.
    if (event->type() == QEvent::WinIdChange && owner_ && internalWinId() && windowHandle() &&
        owner_->windowHandle())
        windowHandle()->setTransientParent(owner_->windowHandle());
    return QWidget::event(event);
}

bool WindowBase::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == windowHandle() && event->type() == QEvent::Expose)
        applyPendingBounds(FrameState::Unknown);
    return QWidget::eventFilter(watched, event);
}

void WindowBase::SetFullScreen(bool on)
{
    setWindowState(on ? (windowState() | Qt::WindowFullScreen) : (windowState() & ~Qt::WindowFullScreen));
}

void WindowBase::Show()
{
    adoptOwner(nullptr, BelongsToOwner);
    show();
    raise();
    activateWindow();
}

void WindowBase::CentreOver(WindowBase* owner)
{
    if (!owner || owner == this)
        return;
    owner_ = owner;
    centreOverOwner_ = true;
}

void WindowBase::adoptOwner(WindowBase* given, bool owned)
{
    // A shown window keeps the owner it has: its handle cannot change kind.
    if (isVisible() || closed_)
        return;
    WindowBase* wanted = given ? given : centreOverOwner_ ? owner_.data() : nullptr;
    if (!wanted && !owned)
        return;
    owner_ = Window_Owner(wanted, this);
    if (!owner_) {
        if (windowHandle())
            windowHandle()->setTransientParent(nullptr);
        return;
    }
    if (windowType() != Qt::Dialog) {
        setWindowFlags((windowFlags() & ~Qt::WindowType_Mask) | Qt::Dialog);
        applyTitleBarBoxes();
    }
    Window_TieToOwner(*this, *owner_);
}

void WindowBase::placeOverOwner()
{
    const bool centre = centreOverOwner_;
    centreOverOwner_ = false;
    if (!owner_)
        return;
    // A frame still waiting for the window manager's is placed as a frame;
    // one the program gave stays unless centring was asked for.
    if (pendingBounds_) {
        const QRect ownerFrame = owner_->Bounds();
        const QRect available = Placement_AvailableAreaAt(ownerFrame);
        // A frame too small for the smallest content grows to hold it, its top
        // left kept: the frame it grows to is the one placed.
        const QSize least = frame_->totalMinimumSize().expandedTo(minimumSize()).grownBy(
            Window_ExpectedFrame(*owner_, frameMargins()));
        const QRect frame(pendingBounds_->topLeft(), pendingBounds_->size().expandedTo(least));
        pendingBounds_ = centre ? Placement_OverOwner(ownerFrame, frame.size(), available)
                                : Placement_OntoArea(frame, available);
        return;
    }
    Window_PlaceOverOwner(*this, *owner_, centre || !testAttribute(Qt::WA_Moved), frameMargins());
}

void WindowBase::ShowModal()
{
    adoptOwner(nullptr, true);
    runModal(Modality::Application);
}

void WindowBase::ShowModal(WindowBase* parent)
{
    ShowModal(parent, Modality::Application);
}

void WindowBase::ShowModal(WindowBase* parent, Modality modality)
{
    const bool overParent = parent && parent != this && !inModal_ && !closed_;
    if (!inModal_)
        adoptOwner(overParent ? parent : nullptr, true);
    // A window-modal window without a parent would block nothing.
    runModal(overParent ? modality : Modality::Application);
}

void WindowBase::runModal(Modality modality)
{
    if (inModal_ || closed_)
        return;
    WindowDispatch hold(this);
    inModal_ = true;
    struct Reset {
        WindowBase* w;
        ~Reset() { w->inModal_ = false; }
    } reset{this};
    Modal().RunModal(*this, modality);
}

void WindowBase::SetTitle(const QString& title)
{
    title_ = title;
    // A title bar has one line and shows a line end as a box: those at the
    // title's ends go, each run of them within becomes a blank.
    static const QString lineEnd = QStringLiteral("[\\r\\n\\x{2028}\\x{2029}]+");
    static const QRegularExpression atTheEnds(QStringLiteral("\\A%1|%1\\z").arg(lineEnd));
    static const QRegularExpression within(lineEnd);
    QString shown = title;
    shown.remove(atTheEnds).replace(within, QStringLiteral(" "));
    // Qt shows a lone "[*]" as the changed mark, and "[*][*]" as "[*]".
    shown.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
    setWindowTitle(shown + QStringLiteral("[*]"));
}

bool WindowBase::Close()
{
    return tryClose(false);
}

bool WindowBase::CloseForQuit()
{
    return tryClose(true);
}

bool WindowBase::tryClose(bool appQuitting)
{
    if (closed_)
        return true;
    WindowDispatch hold(this);
    if (Event_CancelClosing(appQuitting))
        return false;
    closed_ = true;
    hide();
    Router().WindowGone(this);
    emit ModalEnded();
    Event_Closing();
    closeOwnedWindows(appQuitting);
    if (DestroyOnClose)
        destroyPending_ = true;
    else
        closed_ = false;
    if (!appQuitting)
        Application::QuitIfLastWindowClosed();
    return true;
}

void WindowBase::closeOwnedWindows(bool appQuitting)
{
    // A window opened over this one (a knowledge base, an About window) has no
    // place once it is gone; one in its own modal loop ends with that loop.
    for (QWidget* top : QApplication::topLevelWidgets()) {
        auto* owned = qobject_cast<WindowBase*>(top);
        if (owned && owned != this && owned->owner_ == this && !owned->closed_ && !owned->inModal_)
            owned->tryClose(appQuitting);
    }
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

void WindowBase::SetHasCloseBox(bool on)
{
    closeBox_ = on;
    applyTitleBarBoxes();
}

void WindowBase::SetHasMinimizeBox(bool on)
{
    minimizeBox_ = on;
    applyTitleBarBoxes();
}

void WindowBase::SetHasMaximizeBox(bool on)
{
    maximizeBox_ = on;
    applyTitleBarBoxes();
}

void WindowBase::applyTitleBarBoxes()
{
    // The system's own set of boxes unless one of them is left out; a
    // dialog's own set lacks some, so it always names its boxes.
    const bool all = closeBox_ && minimizeBox_ && maximizeBox_;
    Qt::WindowFlags flags = windowFlags();
    flags.setFlag(Qt::CustomizeWindowHint, !all || windowType() == Qt::Dialog);
    flags.setFlag(Qt::WindowTitleHint, true);
    flags.setFlag(Qt::WindowCloseButtonHint, closeBox_);
    flags.setFlag(Qt::WindowMinimizeButtonHint, minimizeBox_);
    flags.setFlag(Qt::WindowMaximizeButtonHint, maximizeBox_);
    setWindowFlags(flags);
}

QWidget* WindowBase::Focus() const
{
    for (QWidget* w = focusWidget(); w && w != this; w = w->parentWidget()) {
        if (creationOrder_.contains(QPointer<QObject>(w)))
            return w;
    }
    return nullptr;
}

void WindowBase::RequestClose()
{
    if (closeBox_)
        tryClose(false);
    else
        pressButton(false);
}

void WindowBase::closeEvent(QCloseEvent* event)
{
    // Qt's own closing is replaced by ours: the event never closes by itself.
    event->ignore();
    AtQtBoundary(this, [this] { RequestClose(); });
}

void WindowBase::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    applyPendingBounds(FrameState::Unknown);
    AtQtBoundary(this, [this] { Event_Moved(); });
}

void WindowBase::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    applyPendingBounds(FrameState::Unknown);
    AtQtBoundary(this, [this] {
        UpdateContentGeometry();
        Event_Resizing();
        Event_Resized();
    });
}

void WindowBase::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (!event->spontaneous())
        emit ModalEnded();
}

bool WindowBase::pressButton(bool defaultButton)
{
    for (QWidget* c : Controls()) {
        auto* button = qobject_cast<PushButton*>(c);
        if (!button || !button->isVisible() || !button->isEnabled())
            continue;
        if (defaultButton ? button->Default : button->Cancel) {
            button->Push();
            return true;
        }
    }
    return false;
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

void WindowBase::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    bool handled = false;
    if (plain && (key == Qt::Key_Return || key == Qt::Key_Enter))
        handled = AtQtBoundary(this, [this] { return pressButton(true); });
    else if (plain && key == Qt::Key_Escape)
        handled = AtQtBoundary(this, [this] { return pressButton(false); });
    if (!handled)
        QWidget::keyPressEvent(event);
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
