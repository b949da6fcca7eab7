// The ticket form and its ten controls as designed.

#include "support/ticket/dlg_new_ticket.h"

#include "support/forms/support_white_field.h"

#include "common/texts/localized_texts.h"

#include "framework/gui/anchor_layout.h"

namespace {

// The wide controls are 492 across with a margin of 20 on each side: 20 + 492 + 20 = 532.
constexpr int kTicketWidth = 532;
// The buttons end at 565 + 20 = 585, which leaves the same margin of 20 below them.
constexpr int kTicketHeight = 605;
constexpr int kTicketMinimumWidth = 500;
constexpr int kTicketMinimumHeight = 600;
// Used for both directions, as an upper limit well beyond the designed size.
constexpr int kTicketLargest = 32000;
// Nothing follows the right or the bottom edge: added room stays empty.
constexpr unsigned kTicketLocks = tw::LockLeft | tw::LockTop;

// Styles and places a single-line field and returns the same pointer, so that it can be wrapped
// around RegisterControl. ED_Message is a TextArea and makes the same two calls itself.
tw::TextField* ticketField(tw::TextField* c, const QRect& design)
{
    Support_MakeWhiteField(*c);
    tw::Place(c, design, kTicketLocks);
    return c;
}

} // namespace

// The form can be resized from the minimum upwards, while the controls keep their designed places
// and sizes.
void Dlg_NewTicket::Layout()
{
    SetTitle(StandardMenus::kHelpSupportMenu());
    SetWidth(kTicketWidth);
    SetHeight(kTicketHeight);
    SetMinimumContentSize(kTicketMinimumWidth, kTicketMinimumHeight);
    SetMaximumContentSize(kTicketLargest, kTicketLargest);
    SetResizable(true);
    SetFullScreen(false);
}

// Registers the controls under the names that their accessors, made from the same names, look up.
// The texts that the Send rule tests all report their changes to a handler that evaluates it. The
// tab order is set last because it needs the registered controls.
void Dlg_NewTicket::_CreateControls0()
{
    {
        // Name and e-mail share one row: the first ends at 260, the second runs from 272 to 512,
        // the right edge of the wide controls.
        auto* c = ticketField(RegisterControl(QStringLiteral("ED_Name"), new tw::TextField), {20, 20, 240, 22});
        c->SetHint(kName());
        c->Events.TextChanged.Bind(this, &Dlg_NewTicket::ED_Name_TextChanged);
    }
    {
        auto* c = ticketField(RegisterControl(QStringLiteral("ED_Email"), new tw::TextField), {272, 20, 240, 22});
        c->SetHint(GenericStrings::kEmailAddress());
        c->Events.TextChanged.Bind(this, &Dlg_NewTicket::ED_Email_TextChanged);
    }
    {
        auto* c = ticketField(RegisterControl(QStringLiteral("ED_Subject"), new tw::TextField), {20, 86, 492, 22});
        c->SetHint(kSubject());
        c->Events.TextChanged.Bind(this, &Dlg_NewTicket::ED_Subject_TextChanged);
    }
    {
        // Only a line between the short entries and the message; it takes no part in the tab
        // order.
        auto* c = RegisterControl(QStringLiteral("Separator1"), new tw::Separator);
        tw::Place(c, {20, 124, 492, 4}, kTicketLocks);
    }
    {
        // Plain text only: what is typed is what is posted, no markup pasted in.
        auto* c = RegisterControl(QStringLiteral("ED_Message"), new tw::TextArea);
        Support_MakeWhiteField(*c);
        // Ends at 143 + 402 = 545, which leaves 20 above the button row at 565.
        tw::Place(c, {20, 143, 492, 402}, kTicketLocks);
        // Always shown, so the wrap width stays the same when the message grows past the visible
        // height.
        c->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        c->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        c->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        // Tab moves on to Send instead of entering a tab character into the message.
        c->SetTabMovesFocus(true);
        // The selection shows only while the area has the focus.
        QPalette p = c->palette();
        // Only the Inactive group is changed, so the selection looks as usual while the area is
        // active. The palette is a copy and takes effect through setPalette below.
        p.setColor(QPalette::Inactive, QPalette::Highlight, Qt::transparent);
        // Goes with the transparent highlight: selected text keeps the normal field color, where
        // the usual highlighted-text color might be hard to read on white.
        p.setColor(QPalette::Inactive, QPalette::HighlightedText, kSupportFieldText);
        c->setPalette(p);
        c->Events.TextChanged.Bind(this, &Dlg_NewTicket::ED_Message_TextChanged);
    }
    {
        auto* c = RegisterControl(QStringLiteral("PB_Submit"), new tw::PushButton);
        c->SetCaption(kStandardButtons::kSendBtn());
        tw::Place(c, {420, 565, 92, 20}, kTicketLocks);
        c->Default = true;
        // The required fields start empty, so Send starts disabled; EnableSubmitButton turns it on
        // once the rule is met.
        c->setEnabled(false);
        c->Events.Pressed.Bind(this, &Dlg_NewTicket::PB_Submit_Pressed);
    }
    {
        auto* c = RegisterControl(QStringLiteral("PB_Cancel"), new tw::PushButton);
        c->SetCaption(kStandardButtons::kCancelBtn());
        // Ends at 319 + 92 = 411, 9 left of Send. These are the designed places; Event_Opening
        // fits the row again.
        tw::Place(c, {319, 565, 92, 20}, kTicketLocks);
        c->Cancel = true;
        c->Events.Pressed.Bind(this, &Dlg_NewTicket::PB_Cancel_Pressed);
    }
    {
        // Not a visible control, so it has no place and no tab stop; its two events end in message
        // boxes.
        auto* c = RegisterControl(QStringLiteral("SMTP_Socket"), new cSMTPSocketMember(this));
        c->SetWindow(this);
        c->Events.MailSent.Bind(this, &Dlg_NewTicket::SMTP_Socket_MailSent);
        c->Events.ServerError.Bind(this, &Dlg_NewTicket::SMTP_Socket_ServerError);
    }
    {
        // The member PB_Submit_Pressed passes to Support_Post. It is registered with the form,
        // whereas the review form makes a local socket for each post.
        auto* c = RegisterControl(QStringLiteral("TicketSubmit"), new WindowHttpMember(this));
        c->SetWindow(this);
        c->Events.Error.Bind(this, &Dlg_NewTicket::TicketSubmit_Error);
    }
    {
        // Stands at y 54, between the name row and the subject. It has no rows yet:
        // Popup_Severity_Opening adds them and selects the first choice.
        auto* c = RegisterControl(QStringLiteral("Popup_Severity"), new tw::PopupMenu);
        tw::Place(c, {20, 54, 492, 20}, kTicketLocks);
        c->Events.SelectionChanged.Bind(this, &Dlg_NewTicket::Popup_Severity_SelectionChanged);
        c->Events.Opening.Bind(this, &Dlg_NewTicket::Popup_Severity_Opening);
    }
    // The pop-up is the last stop, though it stands below the e-mail field.
    SetTabOrder({ED_Name().get(), ED_Email().get(), ED_Subject().get(), ED_Message().get(), PB_Submit().get(),
                 PB_Cancel().get(), Popup_Severity().get()});
}
