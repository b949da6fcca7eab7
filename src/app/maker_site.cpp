#include "app/maker_site.h"

#include "framework/core/services.h"

const QString kMakerSiteHost = QStringLiteral(TW_MAKER_SITE_HOST);

namespace {

constexpr int kHttpsPort = 443;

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
    if (!query.isEmpty())
        url.setQuery(query);
    return url;
}

bool MakerSite_Contains(const QUrl& url)
{
    const MakerSite& site = tw::Services::Get<MakerSite>();
    const int port = site.Port() < 0 ? kHttpsPort : site.Port();
    return url.isValid() && url.scheme().compare(u"https", Qt::CaseInsensitive) == 0 &&
           url.host().compare(site.Host(), Qt::CaseInsensitive) == 0 && url.port(kHttpsPort) == port;
}
