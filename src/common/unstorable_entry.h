#pragma once

#include <QString>
#include <QStringView>

namespace tw {
class WindowBase;
}

// The settings files keep an entry in one field of one line: a TAB ends the
// field and a CR or LF the line, so an entry that holds one cannot be stored
// as it stands, and taking it out would store another entry.
bool Entry_CanBeStored(QStringView entry);

// Tells over window, in one caution, that entry cannot be stored, and why.
void Entry_TellCannotBeStored(tw::WindowBase* window, const QString& entry, const QString& explanation);
