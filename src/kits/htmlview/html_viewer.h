#pragma once

#include "framework/core/event.h"
#include "framework/gui/control.h"
#include "framework/gui/menu_handlers.h"

#include <QString>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include <memory>

class QLabel;
class QTemporaryFile;

namespace kits {

class HTMLWebView;

// The embedded HTML view: shows pages of one site, given by its owner, over
// https, in the web engine's view (html_web_view.h) that the engine module
// makes, loaded with the first view: the program itself does not link the
// engine. The site may move a page within itself. While it has the focus the
// Edit menu's Cut, Copy, Paste and Select All act on the page; Clear is
// answered as not handled, the page having no clear action. When the module
// cannot be loaded, the error log says why, every load fails and a notice is
// shown as plain text.
class HTMLViewer final : public QWidget, public tw::ControlBase, public tw::MenuTarget {
    Q_OBJECT
public:
    HTMLViewer();
    ~HTMLViewer() override;

    // The site the view may load from: host and port (-1: https's own).
    void SetSite(const QString& host, int port);

    // The longest a load of an address may take; 0, as at first: no limit.
    // A load past it is stopped and fails.
    void SetLoadTimeLimit(int seconds);
    void LoadURL(const QString& url);
    // Shows html (UTF-8) as a page whose relative addresses and origin are
    // baseUrl's. A page too long for setHtml's data: address (2 MB) is written
    // to a new file in the "Temporary Files" folder and loaded from there,
    // under a <base> of baseUrl: that file, while it is shown, is the one
    // local file the views may read. The folder's failures pass on.
    void LoadPage(const QString& html, const QUrl& baseUrl);
    // A short page of the program's own that says text, under the site's address.
    void ShowNotice(const QString& text);
    // The file the page shown came from; empty for a page of setHtml or a URL.
    QString PageFile() const;
    // The address last loaded or being loaded.
    QString URL() const;

    struct EventsT {
        tw::Event<void(HTMLViewer*)> Opening;
        // A document has loaded completely; not raised for a failed load.
        tw::Event<void(HTMLViewer*, const QString& url)> DocumentComplete;
        // A load failed: no connection, an error status, a move off the site.
        // Not raised for a load that a newer one replaced.
        tw::Event<void(HTMLViewer*, const QString& url)> LoadFailed;
        // The user clicked a link to this https address; the page stays, and
        // the owner opens it where it will.
        tw::Event<void(HTMLViewer*, const QUrl& url)> LinkClicked;
    } Events;

    void RaiseOpening() override { Events.Opening(this); }
    void EnableMenuItems() override;

private:
    void bindEditCommands();
    void dropPageFile();
    // Without the engine: the load fails, as a load that found no server.
    void failWithoutEngine(const QUrl& url);

    HTMLWebView* web_ = nullptr;
    // What the view shows without the engine.
    QLabel* notice_ = nullptr;
    QUrl requested_;
    QTimer loadLimit_;
    QString host_;
    int port_ = -1;
    bool hasSite_ = false;
    std::unique_ptr<QTemporaryFile> pageFile_;
};

} // namespace kits
