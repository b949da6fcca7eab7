#pragma once

#include "framework/net/site_moves.h"

#include <QString>
#include <QUrl>

// The maker's web site. Its host is this one setting of the build
// (TW_MAKER_SITE_HOST, "corvane.example" unless the build sets another, a
// name that never resolves); the paths are fixed by the pages that use them.
// Every page is asked for over https.
extern const QString kMakerSiteHost;

// Where the maker's site is reached: kMakerSiteHost on https's own port in
// the program; tests point it at a stand-in on the loopback.
class MakerSite {
public:
    // Seconds any request to the site may take before it is given up.
    static constexpr int kRequestTimeoutSeconds = 60;

    virtual ~MakerSite() = default;
    virtual QString Host() const = 0;
    // -1: the scheme's own port.
    virtual int Port() const = 0;
    // Seconds a page of the site may take to load before it is given up, as
    // every other request to the site is.
    virtual int PageTimeoutSeconds() const { return kRequestTimeoutSeconds; }

    tw::HttpsSite Site() const { return {Host(), Port()}; }

    static MakerSite& Production();
};

// The https address of path (and query) on the maker's site.
QUrl MakerSite_Url(const QString& path, const QString& query = {});

// An https address on the maker's site (tw::HttpsSite::Contains).
bool MakerSite_Contains(const QUrl& url);
