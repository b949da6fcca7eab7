#pragma once

namespace tw {

// A control that holds a text of its own outside Qt's text widgets (a code
// editor): Select All and Select None treat it as a text area.
class TextSelection {
public:
    virtual ~TextSelection() = default;
    // The whole text selected.
    virtual void SelectAllText() = 0;
    // The caret at the end of the text, nothing selected.
    virtual void SelectNoText() = 0;
};

} // namespace tw
