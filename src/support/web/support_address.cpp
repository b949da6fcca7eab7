/*
 * Builds the support service's addresses and the queries that go with them.
 */
#include "support/web/support_address.h"

#include "app/maker_site.h"
#include "app/product_name.h"

#include <QUrl>

QString Support_Address(QStringView path, const QString& query)
{
    return MakerSite_Url(path.toString(), query).toString(QUrl::FullyEncoded);
}

QString Support_ProductQuery()
{
    return QStringLiteral("sku=") + kProductCode;
}

QString Support_ArticleQuery(const QString& id)
{
    // An id "a&b" becomes "id=a%26b". Percent-encoded output is pure ASCII, so fromLatin1 loses
    // nothing.
    return QStringLiteral("id=") + QString::fromLatin1(QUrl::toPercentEncoding(id));
}
