#pragma once

#include <QPageLayout>
#include <QString>

// The page setup as one line of the preferences file:
// "size=A4;orientation=portrait;units=mm;margins=l,t,r,b". A text that cannot
// be read, the empty one included, gives the default layout.
QString PageSetup_ToText(const QPageLayout& layout);
QPageLayout PageSetup_FromText(const QString& text);
