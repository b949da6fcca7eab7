#include "framework/gui/launcher.h"

#include "framework/core/services.h"
#include "framework/gui/browser_starter.h"

#include <QDesktopServices>

namespace tw {

namespace {

bool webAddress(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == u"https" || scheme == u"http");
}

class DesktopLauncher final : public Launcher {
public:
    bool OpenUrl(const QUrl& url) override
    {
        if (!webAddress(url))
            return false;
        return QDesktopServices::openUrl(url);
    }
    // The desktop's own starter is run and watched where there is one: the
    // way Qt starts it tells only that it started.
    void OpenUrlOrTell(const QUrl& url, const std::function<void()>& notOpened) override
    {
        if (!webAddress(url)) {
            notOpened();
            return;
        }
        if (!BrowserStarter_Open(url, notOpened) && !QDesktopServices::openUrl(url))
            notOpened();
    }
    bool OpenFile(const QString& path) override { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); }
};

} // namespace

Launcher& Launcher::Production()
{
    static DesktopLauncher launcher;
    return launcher;
}

Launcher& Launch()
{
    return Services::Get<Launcher>();
}

} // namespace tw
