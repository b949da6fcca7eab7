#pragma once

#include <QUrl>

#include <functional>

namespace tw {

// Hands URLs to the system browser and local files to their default application.
class Launcher {
public:
    virtual ~Launcher() = default;
    // Opens a web address; only http and https are handed on. False when refused or failed.
    virtual bool OpenUrl(const QUrl& url) = 0;
    // Opens a web address as OpenUrl does; notOpened runs when no browser
    // took it, at once or, when the desktop's browser starter tells its
    // failure only as it ends, then.
    virtual void OpenUrlOrTell(const QUrl& url, const std::function<void()>& notOpened)
    {
        if (!OpenUrl(url))
            notOpened();
    }
    // Opens a local file with its default application. False when it failed.
    virtual bool OpenFile(const QString& path) = 0;

    static Launcher& Production();
};

Launcher& Launch();

} // namespace tw
