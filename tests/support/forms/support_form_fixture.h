#pragma once

#include "app/fresh_app.h"
#include "dialogs/dialog_fixture.h"
#include "startup/resources/built_resources.h"

#include "framework/core/services.h"
#include "support/scripted_modal.h"
#include "support/stand_in_maker_site.h"
#include "support/support_window_helpers.h"
#include "support/test_exception_handler.h"

#include <QWidget>

// What the support windows' tests share beyond support_window_helpers.h:
// their seams and the pictures under support-shots/.

// A fresh application with a support form's seams: the maker's site at a
// port of the loopback, fixed caption widths, scripted modals, counted beeps
// and the application's own handler of uncaught exceptions.
class SupportFormSeams {
public:
    explicit SupportFormSeams(int port) : site_(port) {}
    SupportFormSeams(const SupportFormSeams&) = delete;
    SupportFormSeams& operator=(const SupportFormSeams&) = delete;

    // Points the maker's site at another port.
    void moveSite(int port) { site_ = StandInMakerSite(port); }

    FreshApp fresh;
    tw::test::ScriptedModal modal;
    TableMeasurer measurer;
    SupportRecordingSound sound;

private:
    BuiltResources resources_;
    tw::ScopedService<tw::TextMeasurer> useMeasurer_{measurer};
    StandInMakerSite site_;
    tw::ScopedService<MakerSite> useSite_{site_};
    twtest::TestExceptionHandler handler_{
        [this](const tw::RuntimeException& e) { return fresh.app->Event_UnhandledException(e); }};
};

// The window's picture, saved under support-shots/ in the tests' build folder.
inline bool Support_SavePicture(QWidget& window, const QString& name)
{
    const QString dir = Support_ShotsFolder();
    return !dir.isEmpty() && window.grab().toImage().save(dir + u'/' + name + QStringLiteral(".png"));
}
