#pragma once

#include "kits/htmlview/html_web_view.h"

#include <QString>

class QWidget;

namespace kits {

// Before the web engine starts: run as root, where the engine's sandbox
// cannot start and would take the program with it, the sandbox is turned off
// and the error log says so. Otherwise nothing changes. Called before each
// view is made; twice does no more than once.
void HTMLViewer_PrepareEngine();

// Where the web engine module is, loaded with the first view: a seam
// (tw::Services), so a test can name a module that is not there.
class HTMLEngineModule {
public:
    virtual ~HTMLEngineModule() = default;
    // Beside the program as built and as installed (TW_HTMLVIEW_ENGINE_MODULE,
    // relative to the program's folder).
    virtual QString File() const;
    static HTMLEngineModule& Production();
};

// A new view of the module, a child of parent; nullptr when the module
// cannot be loaded, and error says why.
HTMLWebView* HTMLViewer_MakeWebView(QWidget* parent, HTMLWebView::Callbacks callbacks, QString& error);

} // namespace kits
