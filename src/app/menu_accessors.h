#pragma once

#include "app/menu_item_kinds.h"

// The items of the application's menu bar that the application object and
// the windows reach by name, each as its kind. Every accessor fails with
// NilObjectException while there is no application object or it has no bar,
// and with IllegalCastException when the item is of another kind.
tw::MenuItem& FileNew();
tw::MenuItem& FileMenuRecentLocations();
tw::MenuItem& RecentLocationNoneMenu();
tw::MenuItem& RecentLocationsSeparator();
cRecentMenuItem& RecentLocationsClearMenu();
tw::MenuItem& EditPreferences();
tw::MenuItem& ItemEditMenu();
tw::MenuItem& TransferAbortMenu();
tw::MenuItem& WindowMenu();
cWindowMenuItem& WindowMenuUntitled();
tw::MenuItem& HelpAppMenu();
tw::MenuItem& HelpHomePageMenu();
ApplicationMenuItem& AppleAboutMenu();
