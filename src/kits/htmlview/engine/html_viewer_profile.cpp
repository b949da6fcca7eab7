/*
 * Holds one shared web profile and the lists that decide what its pages may request. The
 * interceptor lets through data: addresses, addresses within an allowed site and allowed files,
 * and blocks the rest. The allow and forget functions change those lists at run time, so a change
 * counts from the next request on. The lists are shared by all views and have no lock of their
 * own.
 */
#include "kits/htmlview/engine/html_viewer_profile.h"

#include <QApplication>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInfo>
#include <QWebEngineUrlRequestInterceptor>

#include <algorithm>

namespace kits {

namespace {

// A site the live views may reach, with the number of views given it.
struct AllowedSite {
    tw::HttpsSite site;
    // Two views on one site make 2; the first to leave makes it 1, and the entry goes when it
    // reaches 0.
    int views = 0;
};

QList<AllowedSite>& allowedSites()
{
    static QList<AllowedSite> sites;
    return sites;
}

// The iterator is good only until the list is next appended to or erased from, so callers use it
// at once.
QList<AllowedSite>::iterator findAllowed(const tw::HttpsSite& site)
{
    QList<AllowedSite>& sites = allowedSites();
    return std::find_if(sites.begin(), sites.end(), [&](const AllowedSite& allowed) { return allowed.site == site; });
}

bool isAllowed(const QUrl& url)
{
    // With no site registered the list is empty and the answer is false for every address.
    const QList<AllowedSite>& sites = allowedSites();
    return std::any_of(sites.cbegin(), sites.cend(), [&](const AllowedSite& allowed) {
        return allowed.site.Contains(url);
    });
}

QSet<QString>& allowedFiles()
{
    static QSet<QString> files;
    return files;
}

QString fileKey(const QUrl& file)
{
    return file.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment).toString(QUrl::FullyEncoded);
}

class SiteInterceptor final : public QWebEngineUrlRequestInterceptor {
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

    void interceptRequest(QWebEngineUrlRequestInfo& info) override
    {
        const QUrl url = info.requestUrl();
        const QString scheme = url.scheme().toLower();
        // Such an address carries its own content, so it reaches neither network nor disk.
        if (scheme == u"data")
            return;
        if (isAllowed(url))
            return;
        // Only that exact file passes: a picture beside it in the same folder is blocked.
        if (scheme == u"file" && allowedFiles().contains(fileKey(url)))
            return;
        // Refusal is what remains when no rule applies, so a new kind of address needs its own
        // rule above.
        info.block(true);
    }
};

// Set on the profile, these are the defaults of its pages; a page can still override one for
// itself, as the view does with LocalContentCanAccessRemoteUrls for a local file.
constexpr QWebEngineSettings::WebAttribute kAttributesOff[] = {
    QWebEngineSettings::JavascriptEnabled,
    QWebEngineSettings::JavascriptCanOpenWindows,
    QWebEngineSettings::JavascriptCanAccessClipboard,
    QWebEngineSettings::JavascriptCanPaste,
    QWebEngineSettings::LocalContentCanAccessFileUrls,
    QWebEngineSettings::LocalContentCanAccessRemoteUrls,
    QWebEngineSettings::LocalStorageEnabled,
    QWebEngineSettings::PluginsEnabled,
    QWebEngineSettings::PdfViewerEnabled,
    QWebEngineSettings::FullScreenSupportEnabled,
    QWebEngineSettings::ScreenCaptureEnabled,
    QWebEngineSettings::WebGLEnabled,
    QWebEngineSettings::Accelerated2dCanvasEnabled,
    QWebEngineSettings::AllowRunningInsecureContent,
    QWebEngineSettings::AllowGeolocationOnInsecureOrigins,
    QWebEngineSettings::AllowWindowActivationFromJavaScript,
    QWebEngineSettings::DnsPrefetchEnabled,
    QWebEngineSettings::NavigateOnDropEnabled,
    QWebEngineSettings::HyperlinkAuditingEnabled,
    QWebEngineSettings::AutoLoadIconsForPage,
    // The engine's own page of a failed load needs the scripts that are off
    // to label its buttons; the owner shows a notice of its own instead.
    QWebEngineSettings::ErrorPageEnabled,
};

} // namespace

QWebEngineProfile& HTMLViewer_Profile()
{
    // Off the record, as a profile without a storage name is. A child of the
    // application: destroyed after the application has deleted its remaining
    // windows, and with them their pages.
    static QPointer<QWebEngineProfile> profile;
    // The pointer clears itself when the application deletes the profile, so a later call never
    // returns a dead one.
    if (!profile) {
        profile = new QWebEngineProfile(qApp);
        // The profile does not own its interceptor; as its child, the interceptor is deleted with
        // it.
        profile->setUrlRequestInterceptor(new SiteInterceptor(profile));
        QWebEngineSettings* settings = profile->settings();
        for (const QWebEngineSettings::WebAttribute attribute : kAttributesOff)
            settings->setAttribute(attribute, false);
    }
    return *profile;
}

void HTMLViewer_AllowSite(const tw::HttpsSite& site)
{
    // A known site is counted up instead of added again, so each site has one entry for the search
    // to find.
    if (const auto found = findAllowed(site); found != allowedSites().end())
        ++found->views;
    else
        allowedSites().append({site, 1});
}

void HTMLViewer_ForgetSite(const tw::HttpsSite& site)
{
    const auto found = findAllowed(site);
    // Forgetting a site that was not allowed changes nothing.
    if (found == allowedSites().end())
        return;
    if (--found->views <= 0)
        allowedSites().erase(found);
}

void HTMLViewer_AllowFile(const QUrl& file)
{
    // A set keeps no count, unlike the sites: one forget undoes any number of allowances for the
    // same file.
    allowedFiles().insert(fileKey(file));
}

void HTMLViewer_ForgetFile(const QUrl& file)
{
    allowedFiles().remove(fileKey(file));
}

} // namespace kits
