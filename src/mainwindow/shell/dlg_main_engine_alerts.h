#pragma once

#include <QString>

namespace tw {
class WindowBase;
}

// The icons of the engine handlers' alerts.
enum class EngineAlertIcon { Caution = 1, Stop = 2 };

// An engine handler's alert: a beep, the icon, the title "Error", the
// message and explanation as plain text, one button "OK". parent may be nil.
void EngineEvents_Alert(tw::WindowBase* parent, EngineAlertIcon icon, const QString& message,
                        const QString& explanation = QString());
