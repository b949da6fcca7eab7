#include "kits/htmlview/html_viewer.h"

#include "kits/htmlview/html_viewer_page.h"
#include "kits/htmlview/html_viewer_profile.h"

#include "framework/core/exceptions.h"
#include "framework/core/host.h"
#include "framework/gui/menu_router.h"
#include "framework/gui/qt_boundary.h"

#include <QRegularExpression>
#include <QTemporaryFile>
#include <QWebEngineLoadingInfo>
#include <QWebEngineSettings>

#include <algorithm>

namespace kits {

namespace {

// The longest address the engine loads; setHtml's page becomes one.
constexpr qsizetype kLongestAddress = 2 * 1024 * 1024;
constexpr auto kHtmlContentAddress = "data:text/html;charset=UTF-8,";

bool fitsContentAddress(const QByteArray& utf8)
{
    return qsizetype(qstrlen(kHtmlContentAddress)) + utf8.toPercentEncoding().size() <= kLongestAddress;
}

// The page with its base address, after a leading doctype so the page keeps
// its mode.
QByteArray withBase(const QByteArray& utf8, const QUrl& baseUrl)
{
    const QByteArray base = "<meta charset=\"utf-8\"><base href=\""
                            + baseUrl.toString(QUrl::FullyEncoded).toHtmlEscaped().toUtf8() + "\">";
    static const QRegularExpression doctype(QStringLiteral("^\\s*<!doctype[^>]*>"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = doctype.match(QString::fromLatin1(utf8.left(256)));
    const qsizetype at = match.hasMatch() ? match.capturedEnd() : 0;
    return utf8.left(at) + base + utf8.mid(at);
}

} // namespace

HTMLViewer::HTMLViewer() : page_(new HTMLViewerPage(this))
{
    setPage(page_);
    connect(page_, &QWebEnginePage::loadFinished, this, [this](bool ok) {
        if (ok)
            tw::AtQtBoundary(this, [&] { Events.DocumentComplete(this, page_->url().toString()); });
    });
    loadLimit_.setSingleShot(true);
    connect(&loadLimit_, &QTimer::timeout, this, [this] {
        page_->triggerAction(QWebEnginePage::Stop);
        tw::AtQtBoundary(this, [&] { Events.LoadFailed(this, page_->requestedUrl().toString()); });
    });
    connect(page_, &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo& info) {
        if (info.status() != QWebEngineLoadingInfo::LoadStartedStatus)
            loadLimit_.stop();
        // A stopped load is one a newer load replaced, or one whose move the
        // page refused: only the latter failed.
        const bool failed = info.status() == QWebEngineLoadingInfo::LoadFailedStatus ||
                            (info.status() == QWebEngineLoadingInfo::LoadStoppedStatus && page_->TakeRefusedRedirect());
        if (failed)
            tw::AtQtBoundary(this, [&] { Events.LoadFailed(this, page_->requestedUrl().toString()); });
    });
    connect(page_, &HTMLViewerPage::linkClicked, this,
            [this](const QUrl& url) { tw::AtQtBoundary(this, [&] { Events.LinkClicked(this, url); }); });
    bindEditCommands();
}

HTMLViewer::~HTMLViewer()
{
    forgetSite();
    dropPageFile();
}

void HTMLViewer::SetSite(const QString& host, int port)
{
    forgetSite();
    host_ = host;
    port_ = port;
    hasSite_ = true;
    HTMLViewer_AllowSite(host_, port_);
    page_->SetSite(host_, port_);
}

void HTMLViewer::forgetSite()
{
    if (hasSite_)
        HTMLViewer_ForgetSite(host_, port_);
    hasSite_ = false;
}

void HTMLViewer::SetLoadTimeLimit(int seconds)
{
    loadLimit_.setInterval(std::max(0, seconds) * 1000);
}

void HTMLViewer::LoadURL(const QString& url)
{
    dropPageFile();
    const QUrl address(url);
    page_->ExpectLoad(address);
    page_->load(address);
    if (loadLimit_.interval() > 0)
        loadLimit_.start();
}

void HTMLViewer::LoadPage(const QString& html, const QUrl& baseUrl)
{
    const QByteArray utf8 = html.toUtf8();
    if (fitsContentAddress(utf8)) {
        dropPageFile();
        page_->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
        page_->ExpectContent();
        page_->setContent(utf8, QStringLiteral("text/html;charset=UTF-8"), baseUrl);
        return;
    }
    const tw::FolderItem folder = tw::host().Folder_Temporary();
    if (!folder)
        throw tw::NilObjectException(QStringLiteral("no temporary folder for a long page"));
    auto file = std::make_unique<QTemporaryFile>(folder.NativePath() + QStringLiteral("/page-XXXXXX.html"));
    const QByteArray page = withBase(utf8, baseUrl);
    if (!file->open() || file->write(page) != page.size() || !file->flush())
        throw tw::IOException(QStringLiteral("cannot write a long page: ") + file->errorString());
    file->close();
    dropPageFile();
    pageFile_ = std::move(file);
    const QUrl address = QUrl::fromLocalFile(pageFile_->fileName());
    HTMLViewer_AllowFile(address);
    // The file's own pictures and those of the site under its <base>; the
    // profile still lets only data: and the site through.
    page_->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, true);
    page_->ExpectLoad(address);
    page_->load(address);
}

void HTMLViewer::ShowNotice(const QString& text)
{
    QUrl base;
    if (hasSite_) {
        base.setScheme(QStringLiteral("https"));
        base.setHost(host_);
        base.setPort(port_);
        base.setPath(QStringLiteral("/"));
    }
    LoadPage(QStringLiteral("<!DOCTYPE html><html><body><p>") + text.toHtmlEscaped() +
                 QStringLiteral("</p></body></html>"),
             base);
}

QString HTMLViewer::PageFile() const
{
    return pageFile_ ? pageFile_->fileName() : QString();
}

void HTMLViewer::dropPageFile()
{
    if (!pageFile_)
        return;
    HTMLViewer_ForgetFile(QUrl::fromLocalFile(pageFile_->fileName()));
    pageFile_.reset();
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
