#pragma once

#include "framework/gui/menu_bar_model.h"

// The menu bar of every editor window: File, Edit (with its Find submenu) and
// Help, each built by one method from its fixed table of items.
class Menu_Edit final : public tw::MenuBarModel {
    Q_OBJECT
public:
    Menu_Edit();

    void Untitled0();
    void Untitled1();
    void Untitled2();
};

// The one bar all editor windows share, built on first use. A build that
// fails is not kept: the error passes on and the next call builds afresh.
Menu_Edit& Menu_Edit_SharedInstance();
