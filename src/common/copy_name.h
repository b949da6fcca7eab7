#pragma once

#include <QString>
#include <QStringList>

// The name of a copy of an item as a list shows it: "report.txt" gives
// "report Copy.txt", then "report Copy 1.txt" and on while a listed name
// (letter case ignored) holds it; a name already ending in the marker and a
// number starts counting from that number. counter carries over from one
// item of a command to the next; it starts at 0 once per command. The
// marker is " - Copy" for "RU" and " Copy" for any other language code.
QString Files_CopyName(const QString& name, const QString& languageCode, const QStringList& listedNames,
                       qint64& counter);
