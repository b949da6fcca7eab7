#pragma once

#include "app/menu.h"
#include "framework/gui/menu_item.h"

#include <QList>

// Takes every added Window and Open Recent entry out of the shared bar, which
// outlives each test.
inline void ClearSharedBar()
{
    Menu& bar = Menu_SharedInstance();
    for (const char16_t* holder : {u"WindowMenu", u"FileMenuRecentLocations"}) {
        tw::MenuItem* menu = bar.Find(holder);
        for (tw::MenuItem* child : QList<tw::MenuItem*>(menu->Children())) {
            if (child->Name() == u"WindowMenuItem" || child->Name() == u"RecentMenuItem")
                menu->Remove(child);
        }
    }
}
