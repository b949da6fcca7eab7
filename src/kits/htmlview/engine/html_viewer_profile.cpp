#include "kits/htmlview/engine/html_viewer_profile.h"

#include <QApplication>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInfo>
#include <QWebEngineUrlRequestInterceptor>

namespace kits {

namespace {

constexpr int kHttpsPort = 443;

QString siteKey(const QString& host, int port)
{
    return host.toLower() + u':' + QString::number(port < 0 ? kHttpsPort : port);
}

// The sites the live views may reach, each with the number of views given it.
QHash<QString, int>& allowedSites()
{
    static QHash<QString, int> sites;
    return sites;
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
        if (scheme == u"data")
            return;
        if (scheme == u"https" && allowedSites().contains(siteKey(url.host(), url.port(kHttpsPort))))
            return;
        if (scheme == u"file" && allowedFiles().contains(fileKey(url)))
            return;
        info.block(true);
    }
};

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
    if (!profile) {
        profile = new QWebEngineProfile(qApp);
        profile->setUrlRequestInterceptor(new SiteInterceptor(profile));
        QWebEngineSettings* settings = profile->settings();
        for (const QWebEngineSettings::WebAttribute attribute : kAttributesOff)
            settings->setAttribute(attribute, false);
    }
    return *profile;
}

bool HTMLViewer_IsAtSite(const QUrl& url, const QString& host, int port)
{
    return url.scheme().compare(u"https", Qt::CaseInsensitive) == 0 && !host.isEmpty() &&
           siteKey(url.host(), url.port(kHttpsPort)) == siteKey(host, port);
}

void HTMLViewer_AllowSite(const QString& host, int port)
{
    ++allowedSites()[siteKey(host, port)];
}

void HTMLViewer_ForgetSite(const QString& host, int port)
{
    const auto found = allowedSites().find(siteKey(host, port));
    if (found == allowedSites().end())
        return;
    if (--found.value() <= 0)
        allowedSites().erase(found);
}

void HTMLViewer_AllowFile(const QUrl& file)
{
    allowedFiles().insert(fileKey(file));
}

void HTMLViewer_ForgetFile(const QUrl& file)
{
    allowedFiles().remove(fileKey(file));
}

} // namespace kits
