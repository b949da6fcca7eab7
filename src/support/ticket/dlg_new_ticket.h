#pragma once

#include "support/ticket/smtp_socket_member.h"
#include "support/web/support_form_body.h"
#include "support/web/window_http_member.h"

#include "common/texts/text_constant.h"

#include "framework/core/ref.h"
#include "framework/gui/label.h"
#include "framework/gui/popup_menu.h"
#include "framework/gui/push_button.h"
#include "framework/gui/separator.h"
#include "framework/gui/text_area.h"
#include "framework/gui/text_field.h"
#include "framework/gui/window_base.h"

// The support-ticket form: a name, an e-mail address, a category, a subject
// and a message, sent as one ticket to the support service. Shown modally
// over the window that opens it; it keeps nothing of its own, so what is
// typed goes with it when it closes unsent. Without a valid ticket token in
// the build it says so and never sends.
class Dlg_NewTicket final : public tw::WindowBase {
    Q_OBJECT
public:
    Dlg_NewTicket();

    // The form's own texts, keyed "Dlg_NewTicket.<name>".
#define TW_TEXT(name, english) static constexpr tw::TextConstant name{u"Dlg_NewTicket." #name, u"" english};
#include "common/texts/modules/dlg_new_ticket.inc"
#undef TW_TEXT

#define X(name, type) \
    tw::Ref<type> name() const { return Control<type>(u"" #name); }
#include "support/ticket/dlg_new_ticket_controls.inc"
#undef X
    // The notice in the button row of a build without a valid token; nil in
    // one with a token.
    tw::Ref<tw::Label> ST_NoToken() const { return Control<tw::Label>(u"ST_NoToken"); }

    void ED_Name_TextChanged(tw::TextField* sender);
    void ED_Email_TextChanged(tw::TextField* sender);
    void ED_Subject_TextChanged(tw::TextField* sender);
    void ED_Message_TextChanged(tw::TextArea* sender);
    void PB_Submit_Pressed(tw::PushButton* sender);
    void PB_Cancel_Pressed(tw::PushButton* sender);
    void SMTP_Socket_MailSent(cSMTPSocketMember* sender);
    void SMTP_Socket_ServerError(cSMTPSocketMember* sender, int code, const QString& text, const QString& message);
    void TicketSubmit_Error(WindowHttpMember* sender, int code);
    void Popup_Severity_SelectionChanged(tw::PopupMenu* sender, int row);
    void Popup_Severity_Opening(tw::PopupMenu* sender);
    void Event_Opening() override;
    bool Event_CancelClosing(bool appQuitting) override;

    // The operating-system description sent with every ticket.
    QString GetSystemName();
    // A new multipart boundary for a post.
    QString GetBoundary();
    void EnableSubmitButton();

protected:
    void Layout() override;
    void CreateControls() override { _CreateControls0(); }

private:
    void _CreateControls0();
    // The eleven fields of the ticket, read from the controls now.
    SupportFields TicketFields(const QString& token);
    void showNoTokenNotice();

    bool posting_ = false;
};

// The open ticket form, or a new one, built and opened but not shown.
Dlg_NewTicket& Dlg_NewTicket_Instance();
