#pragma once

#include "framework/core/exceptions.h"
#include "framework/core/ref.h"
#include "framework/gui/menu_handlers.h"
#include "framework/gui/modal_driver.h"

#include <QHash>
#include <QList>
#include <QMargins>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>
#include <type_traits>

class QMenuBar;
class QToolBar;
class QVBoxLayout;

namespace tw {

class MenuBarModel;
class ShortcutRouter;

// The base of every window of the program. It turns Qt's window events into the
// framework's (Event_*), keeps geometry in content coordinates (the area below
// menu bar and toolbar), builds its controls in one fixed order
// (Super_Constructor) and keeps them by name. A closed window is destroyed once
// none of its handlers is on the stack any more.
class WindowBase : public QWidget, public MenuTarget {
    Q_OBJECT
public:
    WindowBase();
    ~WindowBase() override;

    // Call first in the constructor of each (final) window class: Layout,
    // CreateControls, AddMenuHandlers, each control's Opening in creation
    // order, then Event_Opening. The window stays hidden.
    void Super_Constructor();

    // The framework's window events; the defaults do nothing.
    virtual void Event_Opening() {}
    virtual void Event_Activated() {}
    virtual void Event_Deactivated() {}
    virtual void Event_Moved() {}
    virtual void Event_Resizing() {}
    virtual void Event_Resized() {}
    // Before the window closes; true keeps it open. appQuitting tells a close of
    // the whole application from one of this window alone.
    virtual bool Event_CancelClosing(bool appQuitting);
    virtual void Event_Closing() {}
    // The window's enabling rules, run before its menus open or a key fires.
    virtual void Event_MenuBarSelected() {}
    // Other windows refresh an owner's menus through this.
    virtual void Interface_EnableMenuItems() {}
    void EnableMenuItems() final { Event_MenuBarSelected(); }

    // Content geometry, in global logical pixels.
    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    void SetLeft(int left);
    void SetTop(int top);
    void SetWidth(int width);
    void SetHeight(int height);
    // The outer frame, title bar and borders included: the frame set is the
    // frame read back. Setting it applies the size even where the windowing
    // system refuses the position (Wayland).
    QRect Bounds() const;
    void SetBounds(const QRect& frame);
    void SetMinimumSize(int width, int height) { setMinimumSize(width, height); }
    // Limits of the content size; the frame's limits follow from them with the
    // bars' heights added.
    QSize MinimumContentSize() const;
    void SetMinimumContentSize(int width, int height);
    QSize MaximumContentSize() const;
    void SetMaximumContentSize(int width, int height);
    // A window that is not resizable keeps the content size set last, through
    // SetWidth and SetHeight too; the user cannot change it.
    bool Resizable() const { return resizable_; }
    void SetResizable(bool on);
    bool FullScreen() const { return isFullScreen(); }
    void SetFullScreen(bool on);
    // The widget that holds the controls.
    QWidget* Content() const { return content_; }
    // Lays out menu bar, toolbar and content for the window's size now, and
    // the controls anchored in the content with them (a hidden window's
    // layouts would wait until it is shown).
    void UpdateContentGeometry() const;

    // The title as set. It is shown on one line (without line ends at its
    // ends, a blank for those within), with the desktop's changed mark while
    // the window holds changes, and with any "[*]" in it as it stands.
    QString Title() const { return title_; }
    void SetTitle(const QString& title);
    // True while the window holds changes that are not saved.
    bool ContentsChanged() const { return isWindowModified(); }
    void SetContentsChanged(bool changed) { setWindowModified(changed); }
    // Shows, raises and activates the window. A window that belongs to an
    // owner (BelongsToOwner, or one given to CentreOver) opens over it.
    void Show();
    void Hide() { hide(); }
    // Windows of this kind belong to the window they are opened from (the
    // program's front window as they are shown) though they are not modal.
    // A window shown modally always belongs to one.
    bool BelongsToOwner = false;
    // At its next showing the window belongs to owner and its frame is
    // centred over the owner's, whether or not it was placed before.
    // nullptr leaves it as it is.
    void CentreOver(WindowBase* owner);
    // The window it belongs to while shown; nullptr for none.
    WindowBase* Owner() const { return owner_; }
    // Shows the window modally through the modal seam; returns when it is closed
    // or hidden. A window already shown modally returns at once. The window is
    // not destroyed before this returns, so its fields can be read afterwards.
    void ShowModal();
    // Shown modally, a window belongs to its owner: the parent given, else
    // the window the user works in (the front window). The owner becomes the
    // transient parent of the window's handle, for stacking, and never its
    // QObject parent, so closing the owner cannot destroy this window under
    // its handler. Its frame opens centred over the owner's unless the
    // program placed it, and wholly on the owner's screen. nullptr shows it
    // as ShowModal() does.
    void ShowModal(WindowBase* parent);
    // As ShowModal(parent), blocking what modality says: with
    // Modality::Window only the parent (and its own parents) wait while the
    // program's other windows stay usable. Without a parent it blocks every
    // window, as ShowModal() does.
    // Returns when the window is closed or hidden.
    void ShowModal(WindowBase* parent, Modality modality);
    bool IsInModal() const { return inModal_; }
    // Asks Event_CancelClosing(false); when it agrees, hides the window, runs
    // Event_Closing and destroys the window. Returns whether it closed.
    bool Close();
    // As Close, for the application quitting (Event_CancelClosing(true)).
    bool CloseForQuit();
    // The close request of the window's close box, the system or the Close
    // command: Close() with a close box, else the Cancel button's press.
    void RequestClose();
    bool IsClosed() const { return closed_; }
    // False for windows that survive their closing (kept by their owner).
    bool DestroyOnClose = true;
    // Without a close box the window has no close button, and a close request
    // of the system (a window manager's own close button, Alt+F4) or the
    // Close command presses its Cancel button, as Escape does; without one
    // only the program closes it.
    bool HasCloseBox() const { return closeBox_; }
    void SetHasCloseBox(bool on);
    bool HasMinimizeBox() const { return minimizeBox_; }
    void SetHasMinimizeBox(bool on);
    bool HasMaximizeBox() const { return maximizeBox_; }
    void SetHasMaximizeBox(bool on);
    // The registered control that holds the window's focus (the focused widget
    // or the control it belongs to, as the line edit of a combo box); nullptr
    // when none does.
    QWidget* Focus() const;

    // Controls by name. A widget goes into its container, which defaults to
    // the content widget; a control that is no widget (an event receiver) is
    // kept by name only, and its owner keeps it alive.
    template <class T>
    T* RegisterControl(const QString& name, T* control, QWidget* container = nullptr)
    {
        return registerControl(name, std::nullopt, control, container);
    }
    // As above, as the member of the control set of that name with that index
    // (0 or more); a set's members are found by name and index only.
    template <class T>
    T* RegisterControl(const QString& name, int index, T* control, QWidget* container = nullptr)
    {
        return registerControl(name, index, control, container);
    }
    // As above, on a page: where the container is a PagePanel the control goes
    // on its page (OutOfBoundsException for a page it lacks, and a widget
    // nothing owns yet is deleted); any other container lies on its page
    // already and holds the control itself.
    template <class T>
    T* RegisterControl(const QString& name, T* control, QWidget* container, int page)
    {
        QWidget* holder = nullptr;
        try {
            holder = containerOnPage(container, page);
        } catch (...) {
            if constexpr (std::is_base_of_v<QWidget, T>) {
                if (control && !control->parent())
                    delete control;
            }
            throw;
        }
        return RegisterControl(name, control, holder);
    }
    // The control of that name: nil when none, IllegalCastException for another class.
    template <class T>
    Ref<T> Control(QStringView name) const
    {
        return typedControl<T>(controlNamed(name), [name] { return name.toString(); });
    }
    // The member of the control set of that name with that index: nil when
    // there is no such set, OutOfBoundsException for an index it lacks,
    // IllegalCastException for another class.
    template <class T>
    Ref<T> Control(QStringView name, int index) const
    {
        return typedControl<T>(controlNamed(name, index),
                               [name, index] { return QStringLiteral("%1(%2)").arg(name).arg(index); });
    }
    // The registered widgets, in creation order.
    QList<QWidget*> Controls() const;
    // Every registered control, widgets or not, in creation order.
    QList<QObject*> AllControls() const;
    // The order in which Tab moves through the controls; the first of them
    // that takes the focus has it when the window is shown.
    void SetTabOrder(const QList<QWidget*>& controls);
    // A control's place in the Tab order of its container (the nearest
    // registered control it lies in, else the content); -1 for none. After
    // CreateControls the window chains each container's controls by index,
    // ties and unindexed ones in creation order, and a container's controls
    // at the container's place. Controls that never take the focus are left
    // out of the chain.
    int TabIndex(const QWidget* control) const;
    void SetTabIndex(QWidget* control, int index);
    // Builds the chain again from the tab indexes (after controls are added
    // later). Does not move the focus.
    void ApplyTabIndexes();

    // Shows a menu bar of the model; the window takes every key of the bar.
    void SetMenuBar(MenuBarModel& model);
    // Without a bar: the window takes the keys of the model's items whose names
    // it or its controls bind.
    void UseShortcutsOf(MenuBarModel& model);
    ShortcutRouter* Shortcuts() const { return shortcuts_; }
    QMenuBar* Bar() const { return bar_; }
    // Puts a toolbar above the content, which keeps its size: the window
    // grows by the bar.
    void SetToolbar(QToolBar* toolbar);

    // Handlers of this window now on the stack.
    int DispatchDepth() const { return depth_; }

signals:
    // The window was hidden or closed: a modal showing ends.
    void ModalEnded();

protected:
    virtual void Layout() {}
    virtual void CreateControls() {}
    virtual void AddMenuHandlers() {}

    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    friend class WindowDispatch;
    void enter() { ++depth_; }
    void leave();
    bool tryClose(bool appQuitting);
    void runModal(Modality modality);
    // Takes the owner it belongs to, before it is shown: given, else the one
    // from CentreOver, else (when owned) the front window.
    void adoptOwner(WindowBase* given, bool owned);
    // Closes the windows that belong to this one, as it closes.
    void closeOwnedWindows(bool appQuitting);
    void placeOverOwner();
    template <class T>
    T* registerControl(const QString& name, std::optional<int> index, T* control, QWidget* container)
    {
        if (index && *index < 0)
            throw noSuchMember(name, *index);
        if constexpr (std::is_base_of_v<QWidget, T>)
            addControl(name, index, static_cast<QWidget*>(control), container);
        else
            addObject(name, index, control, container);
        return control;
    }
    // Controls are looked up often, even per listed entry: what names one is
    // made only for the exception.
    template <class T, class Name>
    static Ref<T> typedControl(QObject* o, const Name& what)
    {
        if (!o)
            return nullptr;
        T* typed = dynamic_cast<T*>(o);
        if (!typed)
            throw IllegalCastException(QStringLiteral("control ") + what());
        return typed;
    }
    void addControl(const QString& name, std::optional<int> index, QWidget* control, QWidget* container);
    void addObject(const QString& name, std::optional<int> index, QObject* control, QWidget* container);
    static OutOfBoundsException noSuchMember(QStringView name, int index);
    void keepControl(const QString& name, std::optional<int> index, QObject* control);
    QObject* controlNamed(QStringView name) const;
    QObject* controlNamed(QStringView name, int index) const;
    QWidget* containerOnPage(QWidget* container, int page) const;
    QWidget* tabContainerOf(const QWidget* control) const;
    void appendTabChain(QWidget* container, QList<QWidget*>& chain) const;
    QPoint contentOffset() const;
    bool pressButton(bool defaultButton);
    void applyTitleBarBoxes();
    // Unknown: the window manager may still add a frame; Settled: the frame
    // the window has now is its frame.
    enum class FrameState { Unknown, Settled };
    void applyPendingBounds(FrameState state);
    QMargins frameMargins() const;

    QVBoxLayout* frame_ = nullptr;
    QWidget* content_ = nullptr;
    QMenuBar* bar_ = nullptr;
    QToolBar* toolbar_ = nullptr;
    ShortcutRouter* shortcuts_ = nullptr;
    QString title_;
    QHash<QString, QPointer<QObject>> controls_;
    QHash<QString, QHash<int, QPointer<QObject>>> controlSets_;
    QList<QPointer<QObject>> creationOrder_;
    QHash<const QWidget*, int> tabIndexes_;
    int depth_ = 0;
    bool closed_ = false;
    bool destroyPending_ = false;
    bool inModal_ = false;
    bool closeBox_ = true;
    bool minimizeBox_ = true;
    bool maximizeBox_ = true;
    bool resizable_ = true;
    // A frame asked for before the window manager framed the window; applied
    // again as the frame comes.
    std::optional<QRect> pendingBounds_;
    // The window manager's frame as last read while shown.
    mutable QMargins frameMargins_;
    QPointer<WindowBase> owner_;
    bool centreOverOwner_ = false;
};

} // namespace tw
