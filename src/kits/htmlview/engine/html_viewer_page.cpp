#include "kits/htmlview/engine/html_viewer_page.h"

#include "kits/htmlview/engine/html_viewer_profile.h"

#include <QWebEngineFileSystemAccessRequest>
#include <QWebEngineRegisterProtocolHandlerRequest>

namespace kits {

HTMLViewerPage::HTMLViewerPage(QObject* parent) : QWebEnginePage(&HTMLViewer_Profile(), parent)
{
    connect(this, &QWebEnginePage::featurePermissionRequested, this,
            [this](const QUrl& origin, QWebEnginePage::Feature feature) {
                setFeaturePermission(origin, feature, QWebEnginePage::PermissionDeniedByUser);
            });
    connect(this, &QWebEnginePage::registerProtocolHandlerRequested, this,
            [](QWebEngineRegisterProtocolHandlerRequest request) { request.reject(); });
    connect(this, &QWebEnginePage::fileSystemAccessRequested, this,
            [](QWebEngineFileSystemAccessRequest request) { request.reject(); });
}

bool HTMLViewerPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame)
{
    if (type == NavigationTypeLinkClicked) {
        if (url.scheme().compare(u"https", Qt::CaseInsensitive) == 0)
            emit linkClicked(url);
        return false;
    }
    if (type == NavigationTypeRedirect)
        return acceptRedirect(url, isMainFrame);
    // Only the load the program asked for, once; no reload or frame goes
    // anywhere else. A page set as content arrives as a typed load too,
    // which no page can start itself.
    if (!isMainFrame || type != NavigationTypeTyped)
        return false;
    moves_.Restart();
    refusedRedirect_ = false;
    if (expectContent_) {
        expectContent_ = false;
        return true;
    }
    if (expected_.isEmpty() || url != expected_)
        return false;
    expected_.clear();
    return true;
}

bool HTMLViewerPage::acceptRedirect(const QUrl& url, bool isMainFrame)
{
    // The engine has resolved a relative address against the page's own.
    if (isMainFrame && moves_.Follow(url, site_))
        return true;
    if (isMainFrame)
        refusedRedirect_ = true;
    return false;
}

QWebEnginePage* HTMLViewerPage::createWindow(WebWindowType)
{
    return nullptr;
}

} // namespace kits
