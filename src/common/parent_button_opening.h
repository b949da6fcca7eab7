#pragma once

namespace tw {
class PushButton;
}

// Fits a button to its caption: the caption's width in the button's font,
// plus 40; the left edge stays. The move dialog's Parent Directory button and
// the preferences window's factory-settings button open with it.
void PB_Parent_Opening(tw::PushButton* button);
