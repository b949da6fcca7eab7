#pragma once

class Dlg_FindReplace;

// What a find window needs of its main window: the flag that it is open and
// the window kept as the main window's find window.
class FindWindowOwner {
public:
    virtual ~FindWindowOwner() = default;
    virtual bool FindWindowVisible() const = 0;
    virtual void SetFindWindowVisible(bool visible) = 0;
    virtual Dlg_FindReplace* FindWindow() const = 0;
    virtual void SetFindWindow(Dlg_FindReplace* window) = 0;
};
