#pragma once

#include <QUrl>
#include <QWebEnginePage>

namespace kits {

// A page of an HTML view: it goes only where the program sends it. A link
// the user clicks opens in the system's browser (https only) and the page
// stays; it opens no windows, and every permission it asks for is denied.
class HTMLViewerPage final : public QWebEnginePage {
    Q_OBJECT
public:
    explicit HTMLViewerPage(QObject* parent);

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

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
    QWebEnginePage* createWindow(WebWindowType type) override;

private:
    QUrl expected_;
    bool expectContent_ = false;
};

} // namespace kits
