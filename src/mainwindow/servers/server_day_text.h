#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

// The last-connection text of a server row: "Today", "Yesterday", "Two Days
// ago" or "Three Days ago" for those calendar days before today, else the
// system's short date; then ", " and the system's short time.
QString Server_LastConnectionText(const QDateTime& lastConnection, const QDate& today);
