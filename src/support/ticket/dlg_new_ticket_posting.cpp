// Sending the ticket.

#include "support/ticket/dlg_new_ticket.h"

#include "support/forms/support_posting.h"
#include "support/ticket/support_system_description.h"
#include "support/ticket/support_ticket_token.h"
#include "support/web/support_address.h"
#include "support/web/support_post.h"

#include "app/product_name.h"
#include "common/message_dialog.h"
#include "common/system_info.h"
#include "common/texts/localized_texts.h"
#include "common/texts/placeholders.h"

#include "framework/core/exceptions.h"
#include "framework/core/services.h"
#include "framework/gui/qt_boundary.h"

#include <QPointer>

// Passed to Support_Post as a callback, so a boundary is made when the post asks for it.
QString Dlg_NewTicket::GetBoundary()
{
    return Support_NewBoundary();
}

// Takes the Windows version name from the registered SystemInfo service and lets
// Support_SystemDescription word it.
QString Dlg_NewTicket::GetSystemName()
{
    return Support_SystemDescription(System_GetWindowsVersionName(tw::Services::Get<SystemInfo>()));
}

// The token is passed in rather than read again, so the one that was checked is the one sent. A
// category must be selected, because its row supplies the tag; the Send rule requires that.
SupportFields Dlg_NewTicket::TicketFields(const QString& token)
{
    // Values as typed: the Send rule trims, the ticket does not.
    const tw::PopupMenu& category = *Popup_Severity();
    // "severity" carries the whole tag, such as "2;Setup troubles", and "product" is joined in the
    // same way: code, ";", name.
    return {
        {QStringLiteral("name"), ED_Name()->Text()},
        {QStringLiteral("email"), ED_Email()->Text()},
        {QStringLiteral("product"), kProductCode + u';' + Product_Name()},
        {QStringLiteral("version"), QStringLiteral("1.5.3")},
        {QStringLiteral("system"), GetSystemName()},
        {QStringLiteral("severity"), category.RowTag(category.ListIndex()).toString()},
        {QStringLiteral("subject"), ED_Subject()->Text()},
        {QStringLiteral("message"), ED_Message()->Text()},
        {QStringLiteral("priority"), QStringLiteral("Normal")},
        {QStringLiteral("submit"), QStringLiteral("submit")},
        {QStringLiteral("token"), token},
    };
}

// True refuses the close, whatever the reason for it, as long as the post is running and its
// handler still uses the form.
bool Dlg_NewTicket::Event_CancelClosing(bool)
{
    return posting_;
}

// Posts the ticket, then either thanks and closes or shows an error and leaves the form as it is.
// Both outcomes are decided by the reply alone.
void Dlg_NewTicket::PB_Submit_Pressed(tw::PushButton*)
{
    const QString token = Support_TicketToken();
    // Tested here as well as in the Send rule, so that a second call during a post, or one without
    // a valid token, ends before anything is sent.
    if (posting_ || !Support_TicketTokenIsValid(token))
        return;
    // Turns null if the form is destroyed while the post or the message box is running, and is
    // tested after each.
    const QPointer<Dlg_NewTicket> self(this);
    // Stays empty when the post throws. An empty reply is not "1", so a failed connection takes
    // the same path as a refused ticket without a flag of its own.
    QString reply;
    {
        // Ends with the block, before the message boxes and Close(): with posting_ still true,
        // Event_CancelClosing would refuse to close the form.
        const SupportPosting posting(*this, posting_, *PB_Cancel(), *PB_Submit(), [this] { EnableSubmitButton(); });
        try {
            reply = Support_Post(*TicketSubmit(), kSupportTicketPostPath, TicketFields(token),
                                 [this] { return GetBoundary(); });
        } catch (const tw::NetworkException&) {
            // Not sent: logged as any failure is, and told below.
            tw::ReportUnhandledException(std::current_exception());
        }
    }
    // Comes before any further use of a member or control, since the form may have gone during the
    // post.
    if (!self)
        return;
    // Only the exact text "1" means the ticket was taken; any other reply leads to the error
    // below.
    if (reply == u"1") {
        // Said as a review is thanked for: the form goes once it is read.
        Interface_ShowMessageDialog(AlertIcon::Note, GenericStrings::kThankYou(),
                                    tw::Fill(kTicketSent(), ED_Subject()->Text()), QString(),
                                    kStandardButtons::kOkBtn(), QString(), QString(), false, false, this, false);
        // Tested a second time because the message box ran modally in between.
        if (self)
            Close();
        return;
    }
    // Not sent or not taken: the form stays with everything typed, for another try.
    Interface_ShowMessageDialog(AlertIcon::Stop, GenericStrings::kError(), kError_UnableToSendTicket(), QString(),
                                kStandardButtons::kOkBtn(), QString(), QString(), false, false, this, true);
}
