/*
 * Lists the screens by asking QGuiApplication on each call, so nothing goes stale when a screen
 * comes or goes. Callers go through Screens(), which takes the implementation from Services.
 */
#include "framework/gui/screen_info.h"

#include "framework/core/services.h"

#include <QGuiApplication>
#include <QScreen>

namespace tw {

namespace {

class QtScreenInfo final : public ScreenInfo {
public:
    QList<ScreenArea> Screens() const override
    {
        QList<ScreenArea> areas;
        QScreen* primary = QGuiApplication::primaryScreen();
        // Qt answers null when there is no primary screen; the list can then be empty, so callers
        // cannot count on a first entry.
        if (primary)
            areas.append({primary->geometry(), primary->availableGeometry()});
        for (QScreen* s : QGuiApplication::screens()) {
            // The primary screen is already in front and would appear twice.
            if (s != primary)
                areas.append({s->geometry(), s->availableGeometry()});
        }
        return areas;
    }
};

} // namespace

ScreenInfo& ScreenInfo::Production()
{
    static QtScreenInfo info;
    return info;
}

ScreenInfo& Screens()
{
    return Services::Get<ScreenInfo>();
}

} // namespace tw
