#pragma once

#include <QString>

// The program's name as the application menus and the update check show it.
inline QString Product_Name()
{
    return QStringLiteral("Tarnwell");
}
