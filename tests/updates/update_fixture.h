#pragma once

#include "app/fresh_app.h"
#include "app/maker_site.h"
#include "app/window_registry.h"
#include "updates/c_version_checker.h"
#include "updates/program_quit.h"
#include "updates/update_progress.h"

#include "framework/core/services.h"
#include "framework/gui/launcher.h"
#include "framework/gui/window_base.h"
#include "support/recording_launcher.h"
#include "support/scripted_modal.h"
#include "support/stand_in_maker_site.h"
#include "support/test_ca.h"
#include "support/wait_until.h"
#include "support/web_service.h"

#include <QApplication>
#include <QPointer>
#include <QStringList>

// Generous: a busy machine may be slow, and each wait ends on its event.
inline constexpr int kUpdateWaitMs = 30000;

// Counts the quits instead of quitting.
class RecordingQuit final : public ProgramQuit {
public:
    bool Quit() override
    {
        ++quits;
        return true;
    }
    int quits = 0;

private:
    tw::ScopedService<ProgramQuit> use_{*this};
};

// A plain window standing for the version-history window.
class StandInHistoryWindow final : public tw::WindowBase {
public:
    StandInHistoryWindow() { Super_Constructor(); }
};

// The open windows of class W, in the application's order.
template <class W>
QList<W*> OpenWindowsOf()
{
    QList<W*> open;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (auto* w = qobject_cast<W*>(top); w && !w->IsClosed())
            open << w;
    }
    return open;
}

// Closes every window still open, and lets them go.
inline void CloseOpenWindows()
{
    for (tw::WindowBase* w : OpenWindowsOf<tw::WindowBase>())
        w->Close();
    tw::test::settle();
}

// One application object, the stand-in service and the seams pointed at it.
class UpdateFixture {
public:
    explicit UpdateFixture(twtest::WebService& service) : site_(service.port()), use_(site_) {}
    ~UpdateFixture()
    {
        Windows().Dlg_VersionHistory = {};
        if (Dlg_Progress* progress = UpdateProgress_Open())
            progress->Close();
        tw::test::settle();
    }
    UpdateFixture(const UpdateFixture&) = delete;
    UpdateFixture& operator=(const UpdateFixture&) = delete;

    // Runs a check to its end: true when the checker is gone within the limit.
    bool check(bool manual)
    {
        QPointer<cVersionChecker> checker = new cVersionChecker;
        checker->Check(QStringLiteral("11"), QStringLiteral("Tarnwell"), manual);
        return twtest::WaitUntil([&] { return checker.isNull(); }, kUpdateWaitMs);
    }

    FreshApp app;
    tw::test::ScriptedModal modal;
    RecordingLauncher launcher;
    RecordingQuit quit;

private:
    StandInMakerSite site_;
    tw::ScopedService<MakerSite> use_;
};
