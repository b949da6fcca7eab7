#pragma once

#include <QString>
#include <QStringList>

// The name of a duplicated server: the source name with the copy suffix (or
// its counter raised) until no name in names has it, letter case ignored.
// suffix is the blank and the word "Copy" as the language writes them.
QString Server_CopyName(const QString& source, const QStringList& names, const QString& suffix);
