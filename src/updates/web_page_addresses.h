#pragma once

#include <QString>
#include <QUrl>

// The maker's pages the web-page windows show, on the maker's site.

// The version history of a product between two versions. The values are
// percent-encoded: the to-version may come from the update service, and an
// "&" or "#" in it must not change the query (a real version reads as it is).
QUrl VersionHistory_Url(const QString& sku, const QString& fromVersion, const QString& toVersion);

// The licence agreement of a product: the product code goes in unchanged.
QUrl LicenseAgreement_Url(const QString& sku);
