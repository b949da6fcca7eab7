#pragma once

#include <QMargins>
#include <QRect>

class QWidget;

namespace tw {

class WindowBase;

// The rule for a window or alert that belongs to a window of the program:
// which window it belongs to, and where it opens over it.

// The owner of a window shown now: the given window when there is one, else
// the program's window the user works in (the active one), else its
// front-most shown window; never the window itself. nullptr when no window of
// the program is shown.
WindowBase* Window_Owner(WindowBase* given, const QWidget* self);

// The position that centres a frame of that size over the owner's frame
// (each half a real number, the sums truncated toward zero).
QPoint Placement_CenteredOver(const QRect& ownerFrame, const QSize& frame);
// That frame centred over the owner's, then moved wholly onto the available area.
QRect Placement_OverOwner(const QRect& ownerFrame, const QSize& frame, const QRect& available);
// The frame moved, keeping its size, as little as it takes to lie wholly in
// the area; a frame larger than the area keeps its left and top edges on it.
QRect Placement_OntoArea(const QRect& frame, const QRect& available);
// The available area of the screen (from the screen seam) that holds the
// rectangle's centre; the main screen's when none does.
QRect Placement_AvailableAreaAt(const QRect& rect);

// Makes window the transient of owner's window handle, so that the window
// manager keeps it above the owner and says it belongs to it. X11 hears of a
// transient only for a dialog, so the window must be one. Creates both handles.
void Window_TieToOwner(QWidget& window, const QWidget& owner);

// The frame margins of a window being shown: knownFrame when the window
// manager framed it before; one it has not framed yet is taken to get a frame
// like the owner's.
QMargins Window_ExpectedFrame(const WindowBase& owner, const QMargins& knownFrame);

// Places a window being shown (created, not yet on the screen) over its owner:
// its frame centred over the owner's when centre is true, else left where it
// is, and in either case moved wholly onto the owner's screen; its frame
// margins as Window_ExpectedFrame takes them. An owner shown a moment ago has
// neither frame nor place until the window manager has framed it: the window
// is placed again when the owner is first exposed, and again as the owner
// moves or is resized in the few seconds after.
void Window_PlaceOverOwner(QWidget& window, const WindowBase& owner, bool centre, const QMargins& knownFrame);

} // namespace tw
