#pragma once

#include "framework/core/services.h"
#include "framework/gui/launcher.h"
#include "support/scripted_modal.h"

#include <QStringList>

// No web browser can be started: each link handed over is kept and brings
// its alert, which is expected and answered with OK. Installed while it lives.
class NoBrowserLauncher final : public tw::Launcher {
public:
    explicit NoBrowserLauncher(tw::test::ScriptedModal& modal) : modal_(modal) {}
    bool OpenUrl(const QUrl& url) override
    {
        urls << url.toString();
        modal_.AnswerMessageDialog(1);
        return false;
    }
    bool OpenFile(const QString&) override { return false; }
    QStringList urls;

private:
    tw::test::ScriptedModal& modal_;
    tw::ScopedService<tw::Launcher> use_{*this};
};
