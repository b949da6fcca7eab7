#pragma once

#include "support/ticket/dlg_new_ticket.h"
#include "support/ticket/support_ticket_token.h"

#include "support/forms/support_form_fixture.h"

#include "common/system_info.h"

#include "framework/core/services.h"
#include "support/test_ca.h"
#include "support/web_service.h"

#include <QPointer>
#include <QTest>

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

// The ticket form's tests' application and seams: those of every support
// form, the dummy token and a fake operating system.
class TicketFixture : public SupportFormSeams {
public:
    explicit TicketFixture(int port = 0) : SupportFormSeams(port) {}
    ~TicketFixture()
    {
        for (Dlg_NewTicket* form : Support_OpenWindows<Dlg_NewTicket>())
            form->Close();
        tw::test::settle();
    }

    // The form as the knowledge-base window gets it, shown.
    Dlg_NewTicket& open()
    {
        Dlg_NewTicket& form = Dlg_NewTicket_Instance();
        form.Show();
        return form;
    }

    FixedTicketToken token{kDummyToken};
    SystemInfo system = Ticket_FakeSystem(kFakeSystemText);

private:
    tw::ScopedService<SystemInfo> useSystem_{system};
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
