#pragma once

#include "framework/net/site_moves.h"

#include <QUrl>
#include <QWebEnginePage>

#include <utility>

namespace kits {

// A page of an HTML view: it goes only where the program sends it, and
// where the site moves that page within itself over https (a few times at
// most). A link the user clicks (https only) is handed on, to be opened
// elsewhere, and the page stays; it opens no windows, and every permission it
// asks for is denied.
class HTMLViewerPage final : public QWebEnginePage {
    Q_OBJECT
public:
    explicit HTMLViewerPage(QObject* parent);

    // The site a load may be moved within.
    void SetSite(const tw::HttpsSite& site) { site_ = site; }
    // Whether a move was refused since the last call: the load it ended failed.
    bool TakeRefusedRedirect() { return std::exchange(refusedRedirect_, false); }

    // The next navigation to this address is the program's own.
    void ExpectLoad(const QUrl& url)
    {
        expected_ = url;
        expectContent_ = false;
    }
    // The next navigation is the page the program sets as content (setHtml).
    void ExpectContent()
    {
        expected_.clear();
        expectContent_ = true;
    }

signals:
    // The user clicked a link to this https address.
    void linkClicked(const QUrl& url);

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
    QWebEnginePage* createWindow(WebWindowType type) override;

private:
    bool acceptRedirect(const QUrl& url, bool isMainFrame);

    QUrl expected_;
    bool expectContent_ = false;
    tw::HttpsSite site_;
    tw::SiteMoves moves_;
    bool refusedRedirect_ = false;
};

} // namespace kits
