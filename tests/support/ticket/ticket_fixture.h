#pragma once

#include "support/ticket/dlg_new_ticket.h"
#include "support/ticket/support_ticket_token.h"

#include "support/forms/support_form_fixture.h"

#include "app/fresh_app.h"
#include "common/system_info.h"
#include "dialogs/dialog_fixture.h"
#include "startup/resources/built_resources.h"

#include "framework/core/services.h"
#include "support/scripted_modal.h"
#include "support/stand_in_maker_site.h"
#include "support/test_ca.h"
#include "support/test_exception_handler.h"
#include "support/wait_until.h"
#include "support/web_service.h"

#include <QPointer>
#include <QTest>

// Generous: a busy machine may be slow, and each wait ends on its event.
inline constexpr int kTicketWaitMs = 30000;

inline const QString kTicketPath = QStringLiteral("/site/support/helpdesk.php");
// 26 characters of every kind a token may hold.
inline const QString kDummyToken = QStringLiteral("Dummy!Token*0123456789abcd");
inline const QString kFakeSystemText = QStringLiteral("Debian GNU/Linux 12 (bookworm)");

// The token a test gives the form in place of the build's.
class FixedTicketToken final : public SupportTicketToken {
public:
    explicit FixedTicketToken(QString value) : value(std::move(value)) {}
    QString Value() const override { return value; }
    QString value;

private:
    tw::ScopedService<SupportTicketToken> use_{*this};
};

// An operating system that answers its version query with text.
inline SystemInfo Ticket_FakeSystem(const QString& text)
{
    return {[] { return true; }, [text] { return text; }};
}

// A fresh application with the ticket form's seams: the maker's site at a
// port of the loopback, the dummy token, a fake operating system, fixed
// caption widths, scripted modals, counted beeps and the application's own
// handler of uncaught exceptions.
class TicketFixture {
public:
    explicit TicketFixture(int port = 0) : site_(port) {}
    ~TicketFixture()
    {
        for (Dlg_NewTicket* form : Support_OpenForms<Dlg_NewTicket>())
            form->Close();
        tw::test::settle();
    }
    TicketFixture(const TicketFixture&) = delete;
    TicketFixture& operator=(const TicketFixture&) = delete;

    // The form as the knowledge-base window gets it, shown.
    Dlg_NewTicket& open()
    {
        Dlg_NewTicket& form = Dlg_NewTicket_Instance();
        form.Show();
        return form;
    }
    // Points the maker's site at another port.
    void moveSite(int port) { site_ = StandInMakerSite(port); }

    FreshApp fresh;
    tw::test::ScriptedModal modal;
    TableMeasurer measurer;
    RecordingSound sound;
    FixedTicketToken token{kDummyToken};
    SystemInfo system = Ticket_FakeSystem(kFakeSystemText);

private:
    BuiltResources resources_;
    tw::ScopedService<tw::TextMeasurer> useMeasurer_{measurer};
    tw::ScopedService<SystemInfo> useSystem_{system};
    StandInMakerSite site_;
    tw::ScopedService<MakerSite> useSite_{site_};
    twtest::TestExceptionHandler handler_{
        [this](const tw::RuntimeException& e) { return fresh.app->Event_UnhandledException(e); }};
};

// Fills the four fields as a user types them and chooses the category row.
inline void Ticket_FillIn(Dlg_NewTicket& form, const QString& name, const QString& email, const QString& subject,
                          const QString& message, int category)
{
    QTest::keyClicks(form.ED_Name().get(), name);
    QTest::keyClicks(form.ED_Email().get(), email);
    QTest::keyClicks(form.ED_Subject().get(), subject);
    form.ED_Message()->SetText(message);
    form.Popup_Severity()->SetListIndex(category);
}
