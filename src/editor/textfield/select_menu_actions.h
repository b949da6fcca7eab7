#pragma once

namespace tw {
class WindowBase;
}

// The Edit menu's Select All and Select None, shared by the windows that bind
// them by item name; each acts on the window's focused control.

// Selects what the focused control can select as a whole (see
// Interface_SelectAll); nothing without a focused control. Always handled.
bool EditSelectAllMenu_Action(tw::WindowBase& window);

// A focused text field or text area (a tw::TextSelection among them): the caret to the end of the text, nothing
// selected. A focused list box: every row deselected. Anything else, a combo
// box among them, stays as it is. Never handled, so the command goes on.
bool EditSelectNoneMenu_Action(tw::WindowBase& window);
