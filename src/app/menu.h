#pragma once

#include "framework/gui/menu_bar_model.h"

// The menu bar of the application and of every main window: File, Edit,
// Server, Directory, Item, Transfer, Window and Help, each built by one method
// from its fixed table of items.
class Menu final : public tw::MenuBarModel {
    Q_OBJECT
public:
    Menu();

    void Untitled0();
    void Untitled1();
    void Untitled2();
    void Untitled3();
    void Untitled4();
    void Untitled5();
    void Untitled6();
    void Untitled7();
};

// The one shared bar, built on first use. A build that fails is not kept: the
// error passes on and the next call builds afresh.
Menu& Menu_SharedInstance();
