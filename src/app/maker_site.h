#pragma once

#include <QString>
#include <QUrl>

// The maker's web site. Its host is this one setting; the paths are fixed by
// the pages that use them. Every page is asked for over https.
inline const QString kMakerSiteHost = QStringLiteral("corvane.example");

inline QUrl MakerSite_Url(const QString& path, const QString& query = {})
{
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(kMakerSiteHost);
    url.setPath(path);
    if (!query.isEmpty())
        url.setQuery(query);
    return url;
}
