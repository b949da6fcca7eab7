#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <functional>

class QWidget;

namespace kits {

// The web engine's side of an HTML view: a widget the engine module makes
// (see html_viewer_engine.h), which only the module links the engine for.
// Its loads are locked down to the view's site as html_viewer.h tells.
class HTMLWebView {
public:
    enum class EditAction { Cut, Copy, Paste, SelectAll };

    // What the engine tells of its loads, called on the GUI thread.
    struct Callbacks {
        // A load ended, failed or not: a stopped load failed only when its
        // move was refused.
        std::function<void(bool failed)> LoadEnded;
        // A document loaded completely.
        std::function<void()> DocumentComplete;
        std::function<void(const QUrl& url)> LinkClicked;
    };

    virtual ~HTMLWebView() = default;

    virtual QWidget* Widget() = 0;
    // The site its loads may reach and move within: host and port (-1: https's own).
    virtual void SetSite(const QString& host, int port) = 0;
    virtual void Load(const QUrl& url) = 0;
    // A page set as content: setHtml's data: address, no local file reached.
    virtual void SetContent(const QByteArray& utf8, const QUrl& baseUrl) = 0;
    // A page of a local file, which the view alone may then read, with the
    // site's pictures under its <base>.
    virtual void LoadFile(const QUrl& file) = 0;
    // The file given to LoadFile is no longer to be read.
    virtual void ForgetFile(const QUrl& file) = 0;
    virtual void Stop() = 0;
    virtual QUrl RequestedUrl() const = 0;
    virtual QUrl Url() const = 0;

    virtual void Trigger(EditAction action) = 0;
    virtual bool HasSelection() const = 0;
    virtual bool CanCut() const = 0;
    virtual bool CanPaste() const = 0;
};

// The module's one entry: a new view, a child of parent, telling callbacks.
using HTMLWebView_Make = HTMLWebView* (*)(QWidget* parent, HTMLWebView::Callbacks callbacks);
constexpr const char* kHTMLWebView_MakeSymbol = "tw_html_web_view_make";

} // namespace kits
