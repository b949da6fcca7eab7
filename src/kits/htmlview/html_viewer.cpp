#include "kits/htmlview/html_viewer.h"

#include "kits/htmlview/html_viewer_page.h"
#include "kits/htmlview/html_viewer_profile.h"

#include "framework/gui/menu_router.h"

namespace kits {

HTMLViewer::HTMLViewer() : page_(new HTMLViewerPage(this))
{
    setPage(page_);
    connect(page_, &QWebEnginePage::loadFinished, this, [this](bool ok) {
        if (ok)
            Events.DocumentComplete(this, page_->url().toString());
    });
    bindEditCommands();
}

HTMLViewer::~HTMLViewer()
{
    forgetSite();
}

void HTMLViewer::SetSite(const QString& host, int port)
{
    forgetSite();
    host_ = host;
    port_ = port;
    hasSite_ = true;
    HTMLViewer_AllowSite(host_, port_);
}

void HTMLViewer::forgetSite()
{
    if (hasSite_)
        HTMLViewer_ForgetSite(host_, port_);
    hasSite_ = false;
}

void HTMLViewer::LoadURL(const QString& url)
{
    const QUrl address(url);
    page_->ExpectLoad(address);
    page_->load(address);
}

QString HTMLViewer::URL() const
{
    return page_->requestedUrl().toString();
}

void HTMLViewer::bindEditCommands()
{
    const auto act = [this](QWebEnginePage::WebAction action) {
        return [this, action] {
            page_->triggerAction(action);
            return true;
        };
    };
    MenuHandlers.Add(QStringLiteral("EditCut"), act(QWebEnginePage::Cut));
    MenuHandlers.Add(QStringLiteral("EditCopy"), act(QWebEnginePage::Copy));
    MenuHandlers.Add(QStringLiteral("EditPaste"), act(QWebEnginePage::Paste));
    MenuHandlers.Add(QStringLiteral("EditSelectAll"), act(QWebEnginePage::SelectAll));
    // Bound so that no handler behind the view clears anything for it.
    MenuHandlers.Add(QStringLiteral("EditClear"), [] { return false; });
}

void HTMLViewer::EnableMenuItems()
{
    tw::MenuRouter& router = tw::Router();
    if (page_->hasSelection())
        router.EnableItem(u"EditCopy");
    router.EnableItem(u"EditSelectAll");
    if (page_->action(QWebEnginePage::Cut)->isEnabled())
        router.EnableItem(u"EditCut");
    if (page_->action(QWebEnginePage::Paste)->isEnabled())
        router.EnableItem(u"EditPaste");
}

} // namespace kits
