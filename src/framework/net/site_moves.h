#pragma once

#include <QString>
#include <QUrl>

// Inline only: the web engine's module shares this rule without linking the
// framework.

namespace tw {

// https on one host and one port: the site that a request or a page may be
// moved within.
struct HttpsSite {
    static constexpr int kHttpsPort = 443;

    QString host;
    // -1: https's own.
    int port = -1;

    int EffectivePort() const { return port < 0 ? kHttpsPort : port; }

    // An https address on the site: its host in any letter case and its
    // port. A site without a host holds nothing.
    bool Contains(const QUrl& url) const
    {
        return !host.isEmpty() && url.isValid() && url.scheme().compare(u"https", Qt::CaseInsensitive) == 0 &&
               url.host().compare(host, Qt::CaseInsensitive) == 0 && url.port(kHttpsPort) == EffectivePort();
    }

    friend bool operator==(const HttpsSite& a, const HttpsSite& b)
    {
        return a.host.compare(b.host, Qt::CaseInsensitive) == 0 && a.EffectivePort() == b.EffectivePort();
    }
};

// Which moves of one load are followed: each to an address on the site, at
// most a few of them (more is a loop, not a move). A move's address is read
// as the rule's Source says.
class SiteMoves {
public:
    static constexpr int kMaxMoves = 5;

    enum class Source {
        // An absolute https address in the "Location" header; a relative one
        // names no site.
        Location,
        // The "Location" header's absolute address or, where it has none,
        // the link of the redirect page; an http address is asked for over
        // https.
        LocationOrPageLink,
    };

    explicit SiteMoves(int maxMoves = kMaxMoves, Source source = Source::Location)
        : maxMoves_(maxMoves), source_(source)
    {
    }


    // A new load: none of its moves made yet.
    void Restart() { made_ = 0; }

    // The address a redirect names, read as the rule reads it: an empty URL
    // when it names none.
    QUrl TargetOf(const QString& location, const QString& pageLink = {}) const
    {
        if (source_ == Source::Location)
            return absolute(location, false);
        QUrl target = absolute(location, true);
        if (target.isEmpty())
            target = absolute(pageLink, true);
        if (target.scheme() == u"http")
            target.setScheme(QStringLiteral("https"));
        return target;
    }

    // Whether the load moves on to target: where allowed(target) says it
    // may go, while moves are left. A move followed is counted.
    template <typename Allowed>
    bool Follow(const QUrl& target, const Allowed& allowed)
    {
        if (target.isEmpty() || made_ >= maxMoves_ || !allowed(target))
            return false;
        ++made_;
        return true;
    }
    bool Follow(const QUrl& target, const HttpsSite& site)
    {
        return Follow(target, [&site](const QUrl& url) { return site.Contains(url); });
    }

private:
    // An absolute address, strictly formed, of https (or of http too).
    static QUrl absolute(const QString& text, bool httpToo)
    {
        const QUrl url(text.trimmed(), QUrl::StrictMode);
        if (!url.isValid() || url.isRelative() || (url.scheme() != u"https" && !(httpToo && url.scheme() == u"http")))
            return {};
        return url;
    }

    int maxMoves_;
    Source source_;
    int made_ = 0;
};

} // namespace tw
