#include "framework/gui/launcher.h"

#include "framework/core/services.h"

#include <QDesktopServices>

namespace tw {

namespace {

class DesktopLauncher final : public Launcher {
public:
    bool OpenUrl(const QUrl& url) override
    {
        const QString scheme = url.scheme().toLower();
        if (!url.isValid() || (scheme != u"https" && scheme != u"http"))
            return false;
        return QDesktopServices::openUrl(url);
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
