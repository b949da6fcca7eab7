/*
 * Carries out the choice of the quit, window and recent items. What an item acts on is in its Tag:
 * a slot number for a window entry, a location record for a recent one.
 */
#include "app/menu_item_kinds.h"

#include "app/main.h"
#include "common/texts/localized_texts.h"
#include "common/window_placement.h"

#include "framework/gui/application.h"

namespace {

// The leading decimal digits, as a number; none reads as 0.
qsizetype leadingNumber(const QString& text)
{
    qsizetype value = 0;
    for (QChar c : text) {
        if (!c.isDigit())
            break;
        value = value * 10 + c.digitValue();
    }
    return value;
}

} // namespace

bool QuitMenuItem::Event_MenuItemSelected()
{
    tw::Application::Quit();
    return true;
}

bool cWindowMenuItem::Event_MenuItemSelected()
{
    Main& app = App();
    // Main writes the slot as plain decimal text, so tag "12" gives index 12; an empty tag gives
    // 0.
    const qsizetype index = leadingNumber(Tag.toString().trimmed());
    if (index >= app.WindowPtr.size())
        throw tw::OutOfBoundsException(QStringLiteral("window slot %1").arg(index));
    Interface_BringWindowToFront(app.WindowPtr[index].get());
    return false;
}

bool cRecentMenuItem::Event_MenuItemSelected()
{
    // The clear command and the locations share this class and are told apart by the text alone,
    // ignoring case.
    if (Text().compare(GenericMenus::kClearRecentMenu(), Qt::CaseInsensitive) != 0) {
        const QString location = Tag.toString();
        App().Document_Create(location);
        return false;
    }
    Main& app = App();
    app.RecentLocations_Clear();
    app.Prefs_Save();
    return false;
}
