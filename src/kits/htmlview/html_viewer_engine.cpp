#include "kits/htmlview/html_viewer_engine.h"

#include "framework/core/host.h"
#include "framework/core/loadable_module.h"
#include "framework/core/services.h"

#include <unistd.h>

namespace kits {

namespace {

bool sandboxIsOff()
{
    return qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX") ||
           qEnvironmentVariable("QTWEBENGINE_CHROMIUM_FLAGS").contains(u"--no-sandbox");
}

} // namespace

void HTMLViewer_PrepareEngine()
{
    // The engine refuses to start its sandbox as root, and the whole program
    // ends with it: as root the pages are shown without one, and the log says so.
    if (geteuid() != 0 || sandboxIsOff())
        return;
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    tw::Log_Exception(QStringLiteral("[HTMLViewer] PrepareEngine (method)"),
                      QStringLiteral("Running as root: web pages are shown without the web engine's sandbox"));
}

QString HTMLEngineModule::File() const
{
    return tw::Module_BesideProgram(QStringLiteral(TW_HTMLVIEW_ENGINE_MODULE));
}

HTMLEngineModule& HTMLEngineModule::Production()
{
    static HTMLEngineModule module;
    return module;
}

HTMLWebView* HTMLViewer_MakeWebView(QWidget* parent, HTMLWebView::Callbacks callbacks, QString& error)
{
    const auto make = tw::Module_Entry<HTMLWebView_Make>(tw::Services::Get<HTMLEngineModule>().File(),
                                                        kHTMLWebView_MakeSymbol, error);
    if (!make)
        return nullptr;
    HTMLViewer_PrepareEngine();
    return make(parent, std::move(callbacks));
}

} // namespace kits
