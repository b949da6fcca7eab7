#pragma once

#include "framework/core/event.h"
#include "framework/gui/list_box.h"

// The list of the main window's file lists: a list box that takes part in Edit >
// Copy by asking its owner, who decides what a copy of its rows means.
class cListBox final : public tw::ListBox {
    Q_OBJECT

public:
    // Binds EditCopy_Action as this list's handler of the menu item "EditCopy".
    explicit cListBox(QWidget* parent = nullptr);

    // Raised when Copy is chosen while this list has the focus; true when the owner copied.
    tw::Event<bool(cListBox*)> MenuHandler_Copy;

    // The list's handler of the menu item "EditCopy": false (not handled) without a
    // handler, so the command goes on to the window and the application.
    bool EditCopy_Action();

    // While the list has the focus, Copy is enabled when an owner will copy.
    void EnableMenuItems() override;
};
