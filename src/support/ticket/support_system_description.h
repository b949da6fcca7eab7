#pragma once

#include <QString>

// The operating-system description a support ticket carries, made from the
// system's own text: the first "Windows " becomes "win", the whole is lower
// case, then ";MS " and the text unchanged ("Windows 10" gives
// "win10;MS Windows 10").
QString Support_SystemDescription(const QString& osText);
