#pragma once

#include "framework/core/services.h"
#include "framework/gui/launcher.h"

#include <QStringList>

// A browser and file opener that take everything and write down what they
// were given instead of handing it to the system. Installed while it lives.
class RecordingLauncher final : public tw::Launcher {
public:
    bool OpenUrl(const QUrl& url) override
    {
        urls << url.toString();
        return true;
    }
    bool OpenFile(const QString& path) override
    {
        files << path;
        return true;
    }
    QStringList urls;
    QStringList files;

private:
    tw::ScopedService<tw::Launcher> use_{*this};
};
