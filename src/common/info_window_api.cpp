/*
 * Casts a caller to the information window interface and drops it once its window has closed.
 */
#include "common/info_window_api.h"

#include "framework/gui/window_base.h"

InfoWindowApi* InfoWindow_Open(QObject* caller)
{
    auto* info = dynamic_cast<InfoWindowApi*>(caller);
    const auto* window = qobject_cast<const tw::WindowBase*>(caller);
    return info && !(window && window->IsClosed()) ? info : nullptr;
}
