/*
 * A widget that shows web pages through an engine made at run time, and still answers its owner
 * when that engine is missing. Loads start from an address, from HTML text or from a notice, and
 * their outcome comes back as events, each passed through tw::AtQtBoundary. HTML too long for the
 * engine's address limit goes through a temporary file, which lives until the next load or the end
 * of the widget. Without the engine a label shows the notices, and the events are sent from the
 * event loop.
 */
#include "kits/htmlview/html_viewer.h"

#include "kits/htmlview/html_viewer_engine.h"

#include "framework/core/exceptions.h"
#include "framework/core/host.h"
#include "framework/gui/menu_router.h"
#include "framework/gui/qt_boundary.h"

#include <QLabel>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <QVBoxLayout>

#include <algorithm>

namespace kits {

namespace {

// The longest address the engine loads; setHtml's page becomes one.
constexpr qsizetype kLongestAddress = 2 * 1024 * 1024;
constexpr auto kHtmlContentAddress = "data:text/html;charset=UTF-8,";

// Measured after encoding, which can triple a byte: 800,000 letters fit, but as many spaces become
// 2,400,000 bytes of %20 and pass the limit of 2,097,152.
bool fitsContentAddress(const QByteArray& utf8)
{
    return qsizetype(qstrlen(kHtmlContentAddress)) + utf8.toPercentEncoding().size() <= kLongestAddress;
}

// The page with its base address, after a leading doctype so the page keeps
// its mode.
QByteArray withBase(const QByteArray& utf8, const QUrl& baseUrl)
{
    // Without a base, relative links would resolve against the temporary folder. The address is
    // encoded and then escaped, so that no quote in it can end the attribute.
    const QByteArray base = "<meta charset=\"utf-8\"><base href=\""
                            + baseUrl.toString(QUrl::FullyEncoded).toHtmlEscaped().toUtf8() + "\">";
    static const QRegularExpression doctype(QStringLiteral("^\\s*<!doctype[^>]*>"),
                                            QRegularExpression::CaseInsensitiveOption);
    // Latin-1 makes one character of each byte, so the match's end is also a byte offset:
    // "<!DOCTYPE html><html>" gives 15. Only the first 256 bytes are searched; with no doctype
    // there, the base goes to the very front.
    const QRegularExpressionMatch match = doctype.match(QString::fromLatin1(utf8.left(256)));
    const qsizetype at = match.hasMatch() ? match.capturedEnd() : 0;
    return utf8.left(at) + base + utf8.mid(at);
}

} // namespace

HTMLViewer::HTMLViewer()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    QString error;
    web_ = HTMLViewer_MakeWebView(
        this,
        {.LoadEnded =
             [this](bool failed) {
                 // Any end stops the clock, a good one too; success itself is told by
                 // DocumentComplete.
                 loadLimit_.stop();
                 if (failed)
                     tw::AtQtBoundary(this, [&] { Events.LoadFailed(this, web_->RequestedUrl().toString()); });
             },
         .DocumentComplete =
             [this] { tw::AtQtBoundary(this, [&] { Events.DocumentComplete(this, web_->Url().toString()); }); },
         .LinkClicked =
             [this](const QUrl& url) { tw::AtQtBoundary(this, [&] { Events.LinkClicked(this, url); }); }},
        error);
    if (web_) {
        layout->addWidget(web_->Widget());
        setFocusProxy(web_->Widget());
    } else {
        tw::Log_Exception(QStringLiteral("[HTMLViewer] Constructor (method)"),
                          QStringLiteral("The web engine could not be loaded: ") + error);
        // Made only when there is no engine, so code may use the label only after finding web_
        // null.
        notice_ = new QLabel(this);
        // Markup in a notice shows as typed, as it does in the engine, where the text is escaped.
        notice_->setTextFormat(Qt::PlainText);
        notice_->setWordWrap(true);
        notice_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        notice_->setMargin(8);
        notice_->setBackgroundRole(QPalette::Base);
        notice_->setAutoFillBackground(true);
        layout->addWidget(notice_);
    }
    loadLimit_.setSingleShot(true);
    // The clock is started only after a load was given to the engine, so web_ is set here. A load
    // stopped this way does not count as failed in itself, so the failure is told from here.
    connect(&loadLimit_, &QTimer::timeout, this, [this] {
        web_->Stop();
        tw::AtQtBoundary(this, [&] { Events.LoadFailed(this, web_->RequestedUrl().toString()); });
    });
    bindEditCommands();
}

HTMLViewer::~HTMLViewer()
{
    // While web_ still exists, since giving the file back goes through it.
    dropPageFile();
    // Before the members its callbacks reach.
    delete web_;
}

void HTMLViewer::SetSite(const QString& host, int port)
{
    // Kept even without an engine, because ShowNotice builds its base address from them.
    host_ = host;
    port_ = port;
    hasSite_ = true;
    if (web_)
        web_->SetSite(host_, port_);
}

void HTMLViewer::SetLoadTimeLimit(int seconds)
{
    // A negative number becomes 0, which LoadURL takes as no limit; 30 becomes 30,000
    // milliseconds.
    loadLimit_.setInterval(std::max(0, seconds) * 1000);
}

void HTMLViewer::LoadURL(const QString& url)
{
    dropPageFile();
    const QUrl address(url);
    if (!web_) {
        failWithoutEngine(address);
        return;
    }
    web_->Load(address);
    // An interval of 0 would fire at once, so it is not started. Starting a running timer begins
    // its time anew.
    if (loadLimit_.interval() > 0)
        loadLimit_.start();
}

void HTMLViewer::LoadPage(const QString& html, const QUrl& baseUrl)
{
    if (!web_) {
        dropPageFile();
        failWithoutEngine(baseUrl);
        return;
    }
    const QByteArray utf8 = html.toUtf8();
    if (fitsContentAddress(utf8)) {
        dropPageFile();
        web_->SetContent(utf8, baseUrl);
        return;
    }
    const tw::FolderItem folder = tw::host().Folder_Temporary();
    if (!folder)
        throw tw::NilObjectException(QStringLiteral("no temporary folder for a long page"));
    // Owned from the start, so the file is removed if a step below throws. Qt replaces the XXXXXX
    // with a unique part.
    auto file = std::make_unique<QTemporaryFile>(folder.NativePath() + QStringLiteral("/page-XXXXXX.html"));
    const QByteArray page = withBase(utf8, baseUrl);
    // A short write is caught by the count, and the flush brings out an error that buffering would
    // hide.
    if (!file->open() || file->write(page) != page.size() || !file->flush())
        throw tw::IOException(QStringLiteral("cannot write a long page: ") + file->errorString());
    file->close();
    // Only now that the new file is complete: a failure above leaves the page on show with its own
    // file.
    dropPageFile();
    pageFile_ = std::move(file);
    web_->LoadFile(QUrl::fromLocalFile(pageFile_->fileName()));
}

void HTMLViewer::failWithoutEngine(const QUrl& url)
{
    // URL() answers from this when there is no engine to ask.
    requested_ = url;
    // Later, as the engine tells a failure: the owner's answer may load again.
    QTimer::singleShot(0, this, [this, url] {
        tw::AtQtBoundary(this, [&] { Events.LoadFailed(this, url.toString()); });
    });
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
    // The event comes after this call returns, so an owner sees the same order as with an engine.
    // The timer is tied to this widget and dies with it.
    if (!web_) {
        requested_ = base;
        notice_->setText(text);
        QTimer::singleShot(0, this, [this, base] {
            tw::AtQtBoundary(this, [&] { Events.DocumentComplete(this, base.toString()); });
        });
        return;
    }
    // Escaped, so "a < b" reads as text and not as the start of a tag.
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
    // A page file is kept only when an engine exists, so web_ needs no check. The name is needed
    // here, so the file is released afterwards.
    web_->ForgetFile(QUrl::fromLocalFile(pageFile_->fileName()));
    pageFile_.reset();
}

QString HTMLViewer::URL() const
{
    return (web_ ? web_->RequestedUrl() : requested_).toString();
}

void HTMLViewer::bindEditCommands()
{
    // Makes one handler for each action. The action is copied into it, since the parameter is gone
    // when the menu calls. It returns true even when no engine is there to act.
    const auto act = [this](HTMLWebView::EditAction action) {
        return [this, action] {
            if (web_)
                web_->Trigger(action);
            return true;
        };
    };
    MenuHandlers.Add(QStringLiteral("EditCut"), act(HTMLWebView::EditAction::Cut));
    MenuHandlers.Add(QStringLiteral("EditCopy"), act(HTMLWebView::EditAction::Copy));
    MenuHandlers.Add(QStringLiteral("EditPaste"), act(HTMLWebView::EditAction::Paste));
    MenuHandlers.Add(QStringLiteral("EditSelectAll"), act(HTMLWebView::EditAction::SelectAll));
    // Bound so that no handler behind the view clears anything for it.
    MenuHandlers.Add(QStringLiteral("EditClear"), [] { return false; });
}

void HTMLViewer::EnableMenuItems()
{
    // Without an engine this view enables none of the items.
    if (!web_)
        return;
    tw::MenuRouter& router = tw::Router();
    if (web_->HasSelection())
        router.EnableItem(u"EditCopy");
    // Needs no selection or editable field, unlike the other three.
    router.EnableItem(u"EditSelectAll");
    if (web_->CanCut())
        router.EnableItem(u"EditCut");
    if (web_->CanPaste())
        router.EnableItem(u"EditPaste");
}

} // namespace kits
