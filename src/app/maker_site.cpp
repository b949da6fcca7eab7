/*
 * Gives the address of the maker's site and builds or checks URLs against it. Both URL functions
 * ask tw::Services for the registered MakerSite, not Production(), so a substitute host and port
 * holds for building and checking alike.
 */
#include "app/maker_site.h"

#include "framework/core/services.h"

const QString kMakerSiteHost = QStringLiteral(TW_MAKER_SITE_HOST);

namespace {

class ProductionMakerSite final : public MakerSite {
public:
    QString Host() const override { return kMakerSiteHost; }
    int Port() const override { return -1; }
};

} // namespace

MakerSite& MakerSite::Production()
{
    static ProductionMakerSite site;
    return site;
}

QUrl MakerSite_Url(const QString& path, const QString& query)
{
    const MakerSite& site = tw::Services::Get<MakerSite>();
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(site.Host());
    url.setPort(site.Port());
    url.setPath(path);
    // Setting an empty but non-null query would leave a bare "?" at the end.
    if (!query.isEmpty())
        url.setQuery(query);
    return url;
}

bool MakerSite_Contains(const QUrl& url)
{
    return tw::Services::Get<MakerSite>().Site().Contains(url);
}
