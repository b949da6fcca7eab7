#pragma once

#include "kits/htmlview/html_web_view.h"

#include <QString>

class QWidget;

namespace kits {

// Before the web engine starts: run as root, where the engine's sandbox
// cannot start and would take the program with it, the sandbox is turned off
// and the error log says so. Otherwise nothing changes. Called before the
// first view is made; twice does no more than once.
void HTMLViewer_PrepareEngine();

// The file of the web engine module, loaded with the first view: beside the
// program as built and as installed (TW_HTMLVIEW_ENGINE_MODULE, relative to
// the program's folder), unless a test names another; empty names that one.
QString HTMLViewer_EngineModule();
void HTMLViewer_SetEngineModule(const QString& file);

// A new view of the module, a child of parent; nullptr when the module
// cannot be loaded, and error says why.
HTMLWebView* HTMLViewer_MakeWebView(QWidget* parent, HTMLWebView::Callbacks callbacks, QString& error);

} // namespace kits
