#pragma once

#include "app/fresh_app.h"
#include "dialogs/dialog_fixture.h"
#include "startup/resources/built_resources.h"

#include "framework/core/services.h"
#include "framework/gui/push_button.h"
#include "support/message_box_picture.h"
#include "support/scripted_modal.h"
#include "support/stand_in_maker_site.h"
#include "support/support_window_helpers.h"
#include "support/test_exception_handler.h"
#include "support/web_service.h"

#include <QTest>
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

// The ways a post gets no answer, as the rows of a data table: "way" says
// where the test points the form ("refused", "untrusted", or the service as
// it is), "reply" what the service sends. Half a reply when the time is up,
// one cut before its length, or one of no length that a closed connection
// ends, is no answer either.
inline void Support_NoAnswerRows()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<twtest::WebScenario>("reply");
    const twtest::WebScenario taken{.body = QStringLiteral("1")};
    QTest::newRow("refused") << QStringLiteral("refused") << taken;
    QTest::newRow("unknown issuer") << QStringLiteral("untrusted") << taken;
    // Well past the 10 s limit, so a stalled test process cannot see the reply first.
    QTest::newRow("answered after 30 s")
        << QStringLiteral("late") << twtest::WebScenario{.body = QStringLiteral("1"), .delayMs = 30000};
    QTest::newRow("\"10\", its \"0\" after 30 s")
        << QStringLiteral("slow") << twtest::WebScenario{.body = QStringLiteral("10"), .chunk = 1, .pauseMs = 30000};
    QTest::newRow("\"10\" cut after its \"1\"")
        << QStringLiteral("cut") << twtest::WebScenario{.body = QStringLiteral("10"), .cutAfter = 1};
    QTest::newRow("\"10\" of unknown length, cut after its \"1\"")
        << QStringLiteral("cut")
        << twtest::WebScenario{.body = QStringLiteral("10"), .closeDelimited = true, .cutAfter = 1};
}

// Presses submit on a form whose post gets no answer and saves the picture
// of the box that says so, as name under support-shots/. True when the box
// came, as the only modal, and its picture was saved.
inline bool Support_PictureOfTheUnsentBox(SupportFormSeams& seams, tw::PushButton& submit, const QString& name)
{
    bool saved = false;
    seams.modal.OnMessageDialog(
        MessageBox_Pictured(Support_ShotsFolder() + u'/' + name + QStringLiteral(".png"), saved));
    submit.Push();
    tw::test::settle();
    return seams.modal.Consumed() && saved;
}
