#pragma once

#include <QString>

// The program's name as the application menus and the update check show it.
inline QString Product_Name()
{
    return QStringLiteral("Tarnwell");
}

// The code that names the program to the maker's site: the update check, the
// version history and the licence agreement send it.
inline const QString kProductCode = QStringLiteral("11");
