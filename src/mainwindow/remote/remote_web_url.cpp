/*
 * Builds an item's web address by putting the server's base in place of the home folder, appending
 * the name and percent-encoding what follows the base. A separate scheme test lets callers sort
 * out addresses not meant for the browser.
 */
#include "mainwindow/remote/remote_web_url.h"

#include <QStringList>
#include <QUrl>

namespace {

void remoteWebUrlReplaceFirst(QString& text, const QString& what, const QString& with)
{
    // An empty text would be found at index 0, and the replacement would be inserted in front.
    if (what.isEmpty())
        return;
    const qsizetype at = text.indexOf(what, 0, Qt::CaseInsensitive);
    if (at >= 0)
        text.replace(at, what.size(), with);
}

QString remoteWebUrlEncodedPath(const QString& path)
{
    // Encoding the whole path at once would turn its slashes into %2F.
    QStringList segments = path.split(u'/');
    for (QString& segment : segments)
        segment = QString::fromLatin1(QUrl::toPercentEncoding(segment));
    return segments.join(u'/');
}

} // namespace

QString Remote_WebUrl(const RemoteWebUrlParts& parts)
{
    const QString& base = parts.base;
    const QString trimmedBase = base.endsWith(u'/') ? base.chopped(1) : base;
    QString url = parts.location;
    remoteWebUrlReplaceFirst(url, parts.home, trimmedBase);
    url += (url.endsWith(u'/') ? QString() : QStringLiteral("/")) + parts.name;
    if (!parts.removed.isEmpty())
        remoteWebUrlReplaceFirst(url, parts.home + u'/' + parts.removed + u'/', parts.home);
    if (!url.startsWith(base, Qt::CaseInsensitive)) {
        if (base.endsWith(u'/') && url.startsWith(u'/'))
            url = trimmedBase + url;
        else
            url = base + url;
    }
    // The address now begins with the base (without its final "/"): what
    // follows is the item's path, which goes in encoded and after one "/".
    QString path = url.mid(trimmedBase.size());
    // With an empty base there is nothing to separate, so a relative path stays relative.
    if (!path.startsWith(u'/') && !trimmedBase.isEmpty())
        path.prepend(u'/');
    return url.left(trimmedBase.size()) + remoteWebUrlEncodedPath(path);
}

bool Remote_IsWebUrl(const QString& url)
{
    const QString scheme = QUrl(url).scheme().toLower();
    return scheme == u"http" || scheme == u"https";
}
