#pragma once

#include <QString>

// Paths and transfer types are compared as the server's replies give them,
// without regard to letter case.
inline bool FTP_SameText(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}
