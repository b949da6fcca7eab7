#pragma once

namespace tw {
class PushButton;
class WindowBase;
} // namespace tw

// The bottom row of a support form fitted to its captions as the form opens:
// each button its caption's width in the system font + 20 and at least 100
// wide, cancel 20 from the form's right edge and submit 8 to its left. Tops
// and heights stay.
void Support_FitButtonRow(const tw::WindowBase& form, tw::PushButton& cancel, tw::PushButton& submit);
