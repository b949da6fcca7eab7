#pragma once

#include "common/message_dialog.h"

#include <QString>
#include <QStringList>

namespace tw {
class WindowBase;
}

// An engine handler's alert: a beep, the icon, the title that goes with it
// ("Error" for a stop, "Caution" for a caution), the message and explanation
// as plain text, one button "OK". parent may be nil.
void EngineEvents_Alert(tw::WindowBase* parent, AlertIcon icon, const QString& message,
                        const QString& explanation = QString());

// What an alert shows of a list, so that it fits a small screen however long
// the list: so many items at most, each on one line of so many characters.
inline constexpr qsizetype kEngineAlertShownItems = 10;
inline constexpr qsizetype kEngineAlertItemLength = 120;

// The explanation of an alert that lists items: the first ones, one a line,
// a longer one cut with "…", and after them how many more there are.
QString EngineEvents_ListedItems(const QStringList& items);
