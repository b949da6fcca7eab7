/*
 * Shows pages through Qt WebEngine and reports how their loads end to the callbacks given at
 * construction. Each load first tells the page what to expect, because the page refuses a
 * navigation it was not told of; a local file must also be allowed in the shared profile. The site
 * is registered with that profile and given back when it is replaced or the view goes. The
 * exported function at the end hands out the view as its plain interface.
 */
#include "kits/htmlview/engine/html_engine_view.h"

#include "kits/htmlview/engine/html_viewer_page.h"
#include "kits/htmlview/engine/html_viewer_profile.h"

#include <QWebEngineLoadingInfo>
#include <QWebEngineSettings>

namespace kits {

namespace {

QWebEnginePage::WebAction webActionOf(HTMLWebView::EditAction action)
{
    switch (action) {
    case HTMLWebView::EditAction::Cut:
        return QWebEnginePage::Cut;
    case HTMLWebView::EditAction::Copy:
        return QWebEnginePage::Copy;
    case HTMLWebView::EditAction::Paste:
        return QWebEnginePage::Paste;
    case HTMLWebView::EditAction::SelectAll:
        return QWebEnginePage::SelectAll;
    }
    // Reached only by a value outside the enumeration; the cases have no default, so a compiler
    // can warn of an action added without one.
    return QWebEnginePage::NoWebAction;
}

} // namespace

HTMLEngineView::HTMLEngineView(QWidget* parent, Callbacks callbacks)
    : QWebEngineView(parent), callbacks_(std::move(callbacks)), page_(new HTMLViewerPage(this))
{
    setPage(page_);
    connect(page_, &QWebEnginePage::loadFinished, this, [this](bool ok) {
        if (ok)
            callbacks_.DocumentComplete();
    });
    // A load that succeeded or was merely replaced ends with false, so the owner hears of every
    // end. The refused flag is read, and thereby cleared, only for a stopped load.
    connect(page_, &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo& info) {
        if (info.status() == QWebEngineLoadingInfo::LoadStartedStatus)
            return;
        // A stopped load is one a newer load replaced, or one whose move the
        // page refused: only the latter failed.
        callbacks_.LoadEnded(info.status() == QWebEngineLoadingInfo::LoadFailedStatus ||
                             (info.status() == QWebEngineLoadingInfo::LoadStoppedStatus &&
                              page_->TakeRefusedRedirect()));
    });
    connect(page_, &HTMLViewerPage::linkClicked, this, [this](const QUrl& url) { callbacks_.LinkClicked(url); });
}

HTMLEngineView::~HTMLEngineView()
{
    // The profile outlives the view and counts its sites, so an allowance not given back would
    // keep the site reachable for other views.
    forgetSite();
}

void HTMLEngineView::SetSite(const QString& host, int port)
{
    // The old site goes first, so a view holds at most one allowance, even when given the same
    // site twice.
    forgetSite();
    site_ = tw::HttpsSite{host, port};
    HTMLViewer_AllowSite(*site_);
    page_->SetSite(*site_);
}

void HTMLEngineView::forgetSite()
{
    if (site_)
        HTMLViewer_ForgetSite(*site_);
    // Emptied so that a second call cannot give the same allowance back twice.
    site_.reset();
}

void HTMLEngineView::Load(const QUrl& url)
{
    // Before load(), whose navigation request is compared with this address.
    page_->ExpectLoad(url);
    page_->load(url);
}

void HTMLEngineView::SetContent(const QByteArray& utf8, const QUrl& baseUrl)
{
    // LoadFile turns this on and the page keeps it, so content set afterwards must turn it off
    // again.
    page_->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    page_->ExpectContent();
    page_->setContent(utf8, QStringLiteral("text/html;charset=UTF-8"), baseUrl);
}

void HTMLEngineView::LoadFile(const QUrl& file)
{
    // Before the load, or the profile's interceptor would block the file's own request.
    HTMLViewer_AllowFile(file);
    // The file's own pictures and those of the site under its <base>; the
    // profile still lets only data: and the site through.
    page_->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, true);
    Load(file);
}

void HTMLEngineView::ForgetFile(const QUrl& file)
{
    HTMLViewer_ForgetFile(file);
}

void HTMLEngineView::Stop()
{
    page_->triggerAction(QWebEnginePage::Stop);
}

QUrl HTMLEngineView::RequestedUrl() const
{
    return page_->requestedUrl();
}

QUrl HTMLEngineView::Url() const
{
    return page_->url();
}

void HTMLEngineView::Trigger(EditAction action)
{
    page_->triggerAction(webActionOf(action));
}

bool HTMLEngineView::HasSelection() const
{
    return page_->hasSelection();
}

bool HTMLEngineView::CanCut() const
{
    return page_->action(QWebEnginePage::Cut)->isEnabled();
}

bool HTMLEngineView::CanPaste() const
{
    return page_->action(QWebEnginePage::Paste)->isEnabled();
}

} // namespace kits

// C linkage keeps the name unmangled, so it can be looked up in a loaded library. The view is a
// child of parent, which deletes it if nobody does so earlier.
extern "C" Q_DECL_EXPORT kits::HTMLWebView* tw_html_web_view_make(QWidget* parent, kits::HTMLWebView::Callbacks callbacks)
{
    return new kits::HTMLEngineView(parent, std::move(callbacks));
}
