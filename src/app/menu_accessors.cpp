/*
 * Looks each item up by name, on every call, in the bar that App().MenuBar holds at that moment,
 * so a bar put in its place later is followed without further work.
 */
#include "app/menu_accessors.h"

#include "app/main.h"

#include "framework/gui/menu_bar_model.h"

namespace {

template <class T>
T& itemOfApplicationBar(QStringView name)
{
    const tw::Ref<tw::MenuBarModel> bar = App().MenuBar;
    return bar->Item<T>(name);
}

} // namespace

// One token gives both the function's name and the string looked up, so it must match the row's
// name in the menu tables letter for letter.
#define TW_MENU_ACCESSOR(name, Kind) \
    Kind& name() { return itemOfApplicationBar<Kind>(u"" #name); }

TW_MENU_ACCESSOR(FileNew, tw::MenuItem)
TW_MENU_ACCESSOR(FileMenuRecentLocations, tw::MenuItem)
TW_MENU_ACCESSOR(RecentLocationNoneMenu, tw::MenuItem)
TW_MENU_ACCESSOR(RecentLocationsSeparator, tw::MenuItem)
TW_MENU_ACCESSOR(RecentLocationsClearMenu, cRecentMenuItem)
TW_MENU_ACCESSOR(EditPreferences, tw::MenuItem)
TW_MENU_ACCESSOR(ItemEditMenu, tw::MenuItem)
TW_MENU_ACCESSOR(TransferAbortMenu, tw::MenuItem)
TW_MENU_ACCESSOR(WindowMenu, tw::MenuItem)
TW_MENU_ACCESSOR(WindowMenuUntitled, cWindowMenuItem)
TW_MENU_ACCESSOR(HelpAppMenu, tw::MenuItem)
TW_MENU_ACCESSOR(HelpHomePageMenu, tw::MenuItem)
TW_MENU_ACCESSOR(AppleAboutMenu, ApplicationMenuItem)

#undef TW_MENU_ACCESSOR
