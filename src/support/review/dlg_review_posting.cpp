// Leaving the review form: "Not yet", and posting the review.

#include "support/review/dlg_review.h"

#include "support/forms/support_posting.h"
#include "support/review/review_summary.h"
#include "support/web/support_address.h"
#include "support/web/support_post.h"

#include "app/main.h"
#include "app/product_name.h"
#include "app/review_state.h"
#include "common/message_dialog.h"
#include "common/texts/localized_texts.h"

#include "framework/core/exceptions.h"
#include "framework/gui/qt_boundary.h"
#include "framework/net/http_socket.h"

#include <QPointer>

// Handed to Support_Post as a callback, so the boundary is made when the post asks for one.
QString Dlg_Review::GetBoundary()
{
    return Support_NewBoundary();
}

// Reads the controls at the moment of the call. The list has the same nine entries in both modes:
// an anonymous review still carries "name" and "email", but empty, and "public" is "0" instead of
// "1".
SupportFields Dlg_Review::ReviewFields() const
{
    // Anonymous means no name and no address leave the machine; the fields
    // keep what was typed.
    const bool anonymous = CK_Anonymous()->Value();
    return {
        {QStringLiteral("sku"), kProductCode},
        {QStringLiteral("score"), QString::number(Status_FinalRating)},
        {QStringLiteral("title"), ED_Title()->Text()},
        {QStringLiteral("review"), ED_Review()->Text()},
        {QStringLiteral("language"), Version::kLanguageCode()},
        {QStringLiteral("name"), anonymous ? QString() : ED_Name()->Text()},
        {QStringLiteral("email"), anonymous ? QString() : ED_Email()->Text()},
        {QStringLiteral("source"), Product_Name()},
        {QStringLiteral("public"), anonymous ? QStringLiteral("0") : QStringLiteral("1")},
    };
}

// Returning true refuses the close. While a post is running the form must stay, because
// PB_Submit_Pressed is still using its members and controls.
bool Dlg_Review::Event_CancelClosing(bool)
{
    return posting_;
}

// "Not yet" keeps the title and the review text as a draft; nothing is posted.
void Dlg_Review::PB_Cancel_Pressed(tw::PushButton*)
{
    storeAndClose();
}

// Posts the review and waits for the reply. A reply of "1" leads to the thanks and closes the
// form; anything else leads to an alert and leaves it open.
void Dlg_Review::PB_Submit_Pressed(tw::PushButton*)
{
    // Becomes null if the form is destroyed during the post or the message box. It is tested after
    // each of them, before any member is touched again.
    const QPointer<Dlg_Review> self(this);
    QString reply;
    bool answered = true;
    {
        // Lives only for this block, so the posting state has ended before any message box is
        // shown and before Close() is called. Were posting_ still true then, Event_CancelClosing
        // would refuse the close.
        const SupportPosting posting(*this, posting_, *PB_Cancel(), *PB_Submit(), [this] { EnableSubmitButton(); });
        tw::HTTPSocket socket;
        try {
            reply = Support_Post(socket, kSupportReviewPostPath, ReviewFields(), [this] { return GetBoundary(); });
        } catch (const tw::NetworkException&) {
            // Must be called inside the handler: std::current_exception() is null once the catch
            // block has been left.
            tw::ReportUnhandledException(std::current_exception());
            answered = false;
        }
    }
    if (!self)
        return;
    // The reply must be exactly "1". An empty reply, or "1" followed by a line break, counts as
    // not taken.
    if (!answered || reply != u"1") {
        // Not sent or not taken: said so, and the form stays with everything
        // typed (stars, name, address) for another try.
        unableToPostAlert();
        return;
    }
    Review_IsReviewed = true;
    Interface_ShowMessageDialog(AlertIcon::Note, GenericStrings::kThankYou(),
                                Review_StarText(Status_FinalRating) + QStringLiteral(" - ") + ED_Title()->Text(),
                                ED_Review()->Text(), kStandardButtons::kOkBtn(), QString(), QString(), false, false,
                                this, false);
    // The box was modal over this form, which may be gone by the time it returns.
    if (self)
        storeAndClose();
}

// Used both for a failed connection and for a refused review, so the user sees the same text for
// either.
void Dlg_Review::unableToPostAlert()
{
    Interface_ShowMessageDialog(AlertIcon::Stop, GenericStrings::kError(),
                                GenericErrors::kError_UnableToPostReview(), QString(), kStandardButtons::kOkBtn(),
                                QString(), QString(), false, false, this, true);
}

// The common way out for "Not yet" and for a posted review. The two texts are copied before
// Prefs_Save runs, and a failed save is logged and does not stop the close. Stars, name and
// address are not stored here.
void Dlg_Review::storeAndClose()
{
    Review_SavedTitle = ED_Title()->Text();
    Review_SavedText = ED_Review()->Text();
    // A modal form without a close box must close even when the file cannot be written.
    try {
        App().Prefs_Save();
    } catch (const tw::IOException& e) {
        App().Log_Exception(QStringLiteral("[Dlg_Review] Prefs_Save (method)"), e.Kind());
    }
    Close();
}
