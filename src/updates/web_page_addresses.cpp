/*
 * Writes the query for each of the maker's two pages and passes it with the page's path to
 * MakerSite_Url, which supplies the rest of the address.
 */
#include "updates/web_page_addresses.h"

#include "app/maker_site.h"

namespace {

QString queryValue(const QString& value)
{
    // Percent-encoding yields plain ASCII, so Latin-1 reads it without loss: "1.5&x" becomes
    // "1.5%26x".
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

} // namespace

QUrl VersionHistory_Url(const QString& sku, const QString& fromVersion, const QString& toVersion)
{
    return MakerSite_Url(QStringLiteral("/store/getnews.php"),
                         QStringLiteral("sku=") + queryValue(sku) + QStringLiteral("&fromversion=") +
                             queryValue(fromVersion) + QStringLiteral("&toversion=") + queryValue(toVersion) +
                             QStringLiteral("&output=html"));
}

QUrl LicenseAgreement_Url(const QString& sku)
{
    QString query = QStringLiteral("sku=[SKU]&output=html");
    // 5 is the length of "[SKU]". The marker stands in the literal above, so indexOf finds it
    // whatever the product code is.
    query.replace(query.indexOf(u"[SKU]"), 5, sku);
    return MakerSite_Url(QStringLiteral("/site/support/us/common/license_agreement.php"), query);
}
