#pragma once

#include <QString>
#include <QUrl>

// The shared-hosting offer page of the web-hosting shop at base, in the
// language and currency of the build's language code.
QUrl Server_WebHostingOfferUrl(const QString& base, const QString& languageCode);

// The shop's base address, a setting of the build.
QString Server_WebHostingBase();
