#pragma once

#include "support/knowledgebase/dlg_tickets.h"

#include "common/dialog_layout.h"
#include "dialogs/dialog_fixture.h"

#include "framework/core/services.h"
#include "framework/gui/launcher.h"
#include "framework/gui/screen_info.h"
#include "support/forms/support_form_fixture.h"
#include "support/recording_launcher.h"
#include "support/scripted_modal.h"
#include "support/test_ca.h"
#include "support/wait_until.h"
#include "support/web_engine_app.h"
#include "support/web_service.h"

#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QScreen>
#include <QSignalSpy>

// Generous: a busy machine may be slow, and each wait ends on its event.
inline constexpr int kKbWaitMs = 60000;

inline const QString kKbPath = QStringLiteral("/store/get_knowledge_base.php");
inline const QString kKbListTarget = QStringLiteral("/store/get_knowledge_base.php?sku=11");

inline QString Kb_ArticleTarget(const QString& query)
{
    return kKbPath + QStringLiteral("?id=") + query;
}

// An article reply: four fields before the page, Base64 of its UTF-8.
inline QString Kb_ArticleBody(const QString& html)
{
    return QStringLiteral("7\tx\t0\tTitle\t") + QString::fromLatin1(html.toUtf8().toBase64());
}

// Screens as a test sets them; one of 1600 x 1000 whose work area begins
// at 0, 0 unless told otherwise.
class KbScreens final : public tw::ScreenInfo {
public:
    QList<tw::ScreenArea> screens{{QRect(0, 0, 1600, 1000), QRect(0, 0, 1600, 1000)}};
    QList<tw::ScreenArea> Screens() const override { return screens; }

private:
    tw::ScopedService<tw::ScreenInfo> use_{*this};
};

// The open knowledge-base windows.
inline QList<Dlg_Tickets*> Kb_OpenWindows()
{
    return Support_OpenWindows<Dlg_Tickets>();
}

// The support windows' seams with a recording browser and fake screens.
class KnowledgeBaseFixture : public SupportFormSeams {
public:
    explicit KnowledgeBaseFixture(int port) : SupportFormSeams(port) {}
    ~KnowledgeBaseFixture()
    {
        for (Dlg_Tickets* w : Kb_OpenWindows())
            w->Close();
        tw::test::settle();
    }
    KnowledgeBaseFixture(const KnowledgeBaseFixture&) = delete;
    KnowledgeBaseFixture& operator=(const KnowledgeBaseFixture&) = delete;

    // The window as the Help button gets it, shown.
    Dlg_Tickets& open()
    {
        Dlg_Tickets& w = Dlg_Tickets_Instance();
        w.Show();
        return w;
    }
    // Opened and shown with its list in: rows of the list body.
    Dlg_Tickets& openWithList(twtest::WebService& service, const QString& list, qsizetype rows)
    {
        service.setScenario(kKbListTarget, {.body = list});
        Dlg_Tickets& w = open();
        twtest::WaitUntil([&] { return w.LB_KnowledgeBase()->RowCount() == rows && !w.Progress_Bar()->isVisible(); },
                          kKbWaitMs);
        // The view lays the new rows out.
        tw::test::settle();
        return w;
    }

    RecordingLauncher launcher;
    KbScreens screens;
};

// Waits until the viewer has a page loaded whose text holds words.
inline bool Kb_ShowsText(kits::HTMLViewer& view, const QString& words)
{
    return twtest::WaitUntil(
        [&] { return PageAnswer(*WebPageOf(view), QStringLiteral("document.body ? document.body.innerText : ''"))
                  .toString()
                  .contains(words); },
        kKbWaitMs);
}

// The requests of the stand-in since before, as their targets.
inline QStringList Kb_TargetsSince(const twtest::WebService& service, qsizetype before)
{
    QStringList targets;
    const QList<twtest::WebRequest> all = service.requests();
    for (qsizetype i = before; i < all.size(); ++i)
        targets << all[i].target;
    return targets;
}

// The window as it is seen: on a display taken from the screen, page and
// all; offscreen its own grab.
inline QPixmap Kb_Picture(Dlg_Tickets& window)
{
    return QGuiApplication::platformName() == u"xcb" ? window.screen()->grabWindow(window.winId()) : window.grab();
}

// The window's picture, saved under support-shots/ in the tests' build folder.
inline bool Kb_SavePicture(Dlg_Tickets& window, const QString& name)
{
    const QString dir = Support_ShotsFolder();
    return !dir.isEmpty() && Kb_Picture(window).save(dir + u'/' + name + QStringLiteral(".png"));
}
