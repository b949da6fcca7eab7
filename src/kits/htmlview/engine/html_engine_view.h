#pragma once

#include "framework/net/site_moves.h"
#include "kits/htmlview/html_web_view.h"

#include <QWebEngineView>

#include <optional>

namespace kits {

class HTMLViewerPage;

// The module's view: a page of the shared locked-down profile (see
// html_viewer_profile.h and html_viewer_page.h) that tells its owner's
// callbacks of its loads.
class HTMLEngineView final : public QWebEngineView, public HTMLWebView {
    Q_OBJECT
public:
    HTMLEngineView(QWidget* parent, Callbacks callbacks);
    ~HTMLEngineView() override;

    QWidget* Widget() override { return this; }
    void SetSite(const QString& host, int port) override;
    void Load(const QUrl& url) override;
    void SetContent(const QByteArray& utf8, const QUrl& baseUrl) override;
    void LoadFile(const QUrl& file) override;
    void ForgetFile(const QUrl& file) override;
    void Stop() override;
    QUrl RequestedUrl() const override;
    QUrl Url() const override;

    void Trigger(EditAction action) override;
    bool HasSelection() const override;
    bool CanCut() const override;
    bool CanPaste() const override;

private:
    void forgetSite();

    Callbacks callbacks_;
    HTMLViewerPage* page_;
    std::optional<tw::HttpsSite> site_;
};

} // namespace kits
