#pragma once

#include "framework/gui/menu_item.h"

// The kinds of item the shared menu bar holds besides plain ones.

// A command of the application itself (About, Check for Updates).
class ApplicationMenuItem final : public tw::MenuItem {
    Q_OBJECT
public:
    using tw::MenuItem::MenuItem;
};

// The quit item: its choice asks every window and ends the run.
class QuitMenuItem final : public tw::MenuItem {
    Q_OBJECT
public:
    using tw::MenuItem::MenuItem;
    bool Event_MenuItemSelected() override;
};

// An entry of the Window menu: brings the window of its slot (the tag) to the front.
class cWindowMenuItem final : public tw::MenuItem {
    Q_OBJECT
public:
    using tw::MenuItem::MenuItem;
    bool Event_MenuItemSelected() override;
};

// An entry of Open Recent: opens a main window on its location record (the
// tag), or, for "Clear Menu", empties the list.
class cRecentMenuItem final : public tw::MenuItem {
    Q_OBJECT
public:
    using tw::MenuItem::MenuItem;
    bool Event_MenuItemSelected() override;
};
