/*
 * Picks the icon anew at each paint, so a changed preference shows with the next repaint.
 */
#include "dialogs/program_icon.h"

#include "app/main.h"
#include "startup/resources/resource_accessors.h"

#include "framework/gui/graphics.h"

void Canvas1_Paint(tw::Graphics& g)
{
    const tw::Picture& own = App().Prefs_AppIcon;
    const tw::Picture& icon = own.IsNull() ? *Icon_App_Default() : own;
    g.DrawPicture(icon, 0, 0, g.Width(), g.Height());
}
