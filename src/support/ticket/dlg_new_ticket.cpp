// The ticket form's opening, its categories, the Send rule and the mail
// member's boxes.

#include "support/ticket/dlg_new_ticket.h"

#include "support/forms/support_button_row.h"
#include "support/ticket/support_ticket_token.h"

#include "common/dialog_layout.h"
#include "dialogs/dialog_instance.h"

#include "framework/gui/anchor_layout.h"
#include "framework/gui/modal_driver.h"
#include "framework/gui/text_measurer.h"

#include <algorithm>
#include <cmath>

namespace {

struct TicketCategory {
    const char16_t* shown;
    // The category's code and name for the service.
    const char16_t* tag;
};

// The order is the order of the rows in the pop-up. The service's code is taken from the tag and
// not from the position: "Miscellaneous" is row 6 but has code 8.
constexpr TicketCategory kTicketCategories[] = {
    {u"Incorrect Functionnality (Bug Report)", u"1;Bug Report"},
    {u"Troubles with setup", u"2;Setup troubles"},
    {u"Feature Request", u"3;Feature Request"},
    {u"Feedback", u"4;Feedback"},
    {u"Crash", u"5;Crash"},
    {u"Cosmetic", u"6;Cosmetic"},
    {u"Miscellaneous", u"8;Miscellaneous"},
};
// Rows count from 0, so this selects "Troubles with setup".
constexpr int kFirstCategoryShown = 1;

constexpr int kNoticeLeft = 20;
constexpr int kNoticeGap = 8;

// Spaces and line breaks alone do not count as text, so a field holding only those keeps Send
// disabled.
bool holdsText(const QString& text)
{
    return !text.trimmed().isEmpty();
}

} // namespace

// Called in this constructor's body, where virtual calls reach this class's Layout and
// CreateControls. From within the base class's own constructor they would not.
Dlg_NewTicket::Dlg_NewTicket()
{
    Super_Constructor();
}

Dlg_NewTicket& Dlg_NewTicket_Instance()
{
    return Dialog_OpenOrNew<Dlg_NewTicket>();
}

// The button row is fitted first, because the notice takes its width, top and height from where
// Send ends up.
void Dlg_NewTicket::Event_Opening()
{
    Support_FitButtonRow(*this, *PB_Cancel(), *PB_Submit());
    if (!Support_TicketTokenIsValid(Support_TicketToken()))
        showNoTokenNotice();
}

// The label is registered only here, which is why ST_NoToken() finds nothing in a build with a
// valid token.
void Dlg_NewTicket::showNoTokenNotice()
{
    // Whole in the room left of Send, in the small font: one line beside the
    // buttons where it fits, else as many lines as it takes from their top.
    const tw::PushButton& submit = *PB_Submit();
    const QString text = kNoToken();
    auto* notice = RegisterControl(QStringLiteral("ST_NoToken"), new tw::Label(text));
    const QFont font = Interface_FontOf(QStringLiteral("SmallSystem"), 0, false);
    notice->setFont(font);
    // The room from the left margin to the gap before Send. With Send at x 300 this would be 300 -
    // 8 - 20 = 272.
    const int width = submit.x() - kNoticeGap - kNoticeLeft;
    // Measured with the same font the label has been given; with another one the choice between
    // one line and several could be wrong.
    const bool oneLine = tw::Measure().Width(text, font) <= width;
    notice->SetMultiline(!oneLine);
    // Never lower than the button beside it. The measured height is rounded up, 38.2 to 39,
    // because cutting off the fraction could clip the last line.
    const int height =
        oneLine ? submit.height() : std::max(submit.height(), int(std::ceil(tw::Measure().Height(text, font, width))));
    tw::Place(notice, {kNoticeLeft, submit.y(), width, height}, tw::LockLeft | tw::LockTop);
}

// Fills the pop-up when its opening event comes, not in _CreateControls0. Rows are added without
// clearing, so this relies on an empty menu.
void Dlg_NewTicket::Popup_Severity_Opening(tw::PopupMenu* sender)
{
    for (const TicketCategory& category : kTicketCategories) {
        sender->AddRow(QString::fromUtf16(category.shown));
        // A tag can only be set on an existing row, so it goes to the one just added, at
        // RowCount() - 1. TicketFields reads it back as the "severity" field.
        sender->SetRowTag(sender->RowCount() - 1, QString::fromUtf16(category.tag));
    }
    // Comes after the loop because the row must exist to be selected.
    sender->SetListIndex(kFirstCategoryShown);
}

// This and the four text handlers below work alike: each evaluates the whole Send rule again, so
// none needs to know what the others hold.
void Dlg_NewTicket::Popup_Severity_SelectionChanged(tw::PopupMenu*, int)
{
    EnableSubmitButton();
}

void Dlg_NewTicket::ED_Name_TextChanged(tw::TextField*)
{
    EnableSubmitButton();
}

void Dlg_NewTicket::ED_Email_TextChanged(tw::TextField*)
{
    EnableSubmitButton();
}

void Dlg_NewTicket::ED_Subject_TextChanged(tw::TextField*)
{
    EnableSubmitButton();
}

void Dlg_NewTicket::ED_Message_TextChanged(tw::TextArea*)
{
    EnableSubmitButton();
}

// Computes the state afresh from the controls, so it may be called at any time and in any order.
// It is also handed to SupportPosting, which is why posting_ is part of the rule.
void Dlg_NewTicket::EnableSubmitButton()
{
    // No valid token: nothing could be sent, so Send never invites a try.
    const bool enabled = !posting_ && Support_TicketTokenIsValid(Support_TicketToken()) &&
                         Popup_Severity()->ListIndex() > -1 && holdsText(ED_Name()->Text()) &&
                         holdsText(ED_Email()->Text()) && holdsText(ED_Subject()->Text()) &&
                         holdsText(ED_Message()->Text());
    PB_Submit()->setEnabled(enabled);
}

void Dlg_NewTicket::PB_Cancel_Pressed(tw::PushButton* sender)
{
    Interface_CloseOwnerWindow(this, sender);
}

void Dlg_NewTicket::SMTP_Socket_MailSent(cSMTPSocketMember*)
{
    tw::Modal().MsgBox(QStringLiteral("Message sent"), tw::msgbox::OK, QString(), this);
}

// Shows only the text; the code and the second message are ignored.
void Dlg_NewTicket::SMTP_Socket_ServerError(cSMTPSocketMember*, int, const QString& text, const QString&)
{
    tw::Modal().MsgBox(text, tw::msgbox::OK, QString(), this);
}

// Does nothing, since PB_Submit_Pressed catches the network exception of a failed post and tells
// the user itself.
void Dlg_NewTicket::TicketSubmit_Error(WindowHttpMember*, int) {}
