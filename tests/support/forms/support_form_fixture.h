#pragma once

#include "app/fresh_app.h"
#include "dialogs/dialog_fixture.h"
#include "startup/resources/built_resources.h"

#include "framework/core/services.h"
#include "framework/gui/sound_player.h"
#include "support/scripted_modal.h"
#include "support/stand_in_maker_site.h"
#include "support/test_exception_handler.h"

#include <QApplication>
#include <QDir>
#include <QList>
#include <QStringList>
#include <QWidget>

// What the support forms' tests share: their seams, counted beeps, the open
// forms of a class and the pictures under support-shots/ in the tests' build
// folder.

// Counts the beeps instead of sounding them.
class RecordingSound final : public tw::SoundPlayer {
public:
    void Beep() override { ++beeps; }
    void PlayFile(const QString& path) override { files << path; }
    int beeps = 0;
    QStringList files;

private:
    tw::ScopedService<tw::SoundPlayer> use_{*this};
};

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
    RecordingSound sound;

private:
    BuiltResources resources_;
    tw::ScopedService<tw::TextMeasurer> useMeasurer_{measurer};
    StandInMakerSite site_;
    tw::ScopedService<MakerSite> useSite_{site_};
    twtest::TestExceptionHandler handler_{
        [this](const tw::RuntimeException& e) { return fresh.app->Event_UnhandledException(e); }};
};

// The open (not closed) top-level windows of class W.
template <class W>
QList<W*> Support_OpenForms()
{
    QList<W*> open;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (auto* w = qobject_cast<W*>(top); w && !w->IsClosed())
            open << w;
    }
    return open;
}

// The window's picture, saved under support-shots/ in the tests' build folder.
inline bool Support_SavePicture(QWidget& window, const QString& name)
{
    const QString dir = qEnvironmentVariable("TW_BUILD_DIR") + QStringLiteral("/tests/support-shots");
    if (!QDir().mkpath(dir))
        return false;
    return window.grab().toImage().save(dir + u'/' + name + QStringLiteral(".png"));
}
