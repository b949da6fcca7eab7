/*
 * Tells which commands every window knows and carries out FileClose through the window's
 * RequestClose.
 */
#include "framework/gui/window_commands.h"

#include "framework/gui/window_base.h"

namespace tw {

namespace {

constexpr QStringView kClose = u"FileClose";
constexpr QStringView kQuit = u"FileQuit";

} // namespace

bool WindowCommand_InEveryWindow(QStringView itemName)
{
    return itemName == kClose || itemName == kQuit;
}

bool WindowCommand_Run(WindowBase& window, QStringView itemName)
{
    // FileQuit gets false here too, although the test above accepts it.
    if (itemName != kClose)
        return false;
    window.RequestClose();
    return true;
}

} // namespace tw
