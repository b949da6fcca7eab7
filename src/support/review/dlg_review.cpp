// The review form's opening, its rating summary, counter and anonymous switch.

#include "support/review/dlg_review.h"

#include "support/forms/support_button_row.h"
#include "support/review/review_counter.h"
#include "support/review/review_summary.h"
#include "support/web/support_address.h"

#include "app/review_state.h"
#include "dialogs/dialog_instance.h"
#include "dialogs/program_icon.h"

#include "framework/net/http_socket.h"

namespace {

// The counter's box as designed; it grows to hold its one line.
const QSize kCounterMinimumSize(32, 32);

} // namespace

Dlg_Review::Dlg_Review()
{
    Super_Constructor();
}

Dlg_Review& Dlg_Review_Instance()
{
    return Dialog_OpenOrNew<Dlg_Review>();
}

void Dlg_Review::Event_Opening()
{
    Support_FitButtonRow(*this, *PB_Cancel(), *PB_Submit());

    ED_Title()->SetText(Review_SavedTitle);
    ED_Review()->SetText(Review_SavedText);
    // Written at once, also for an empty stored text.
    ED_Review_TextChanged(ED_Review().get());

    GetRatingData()->Send(QStringLiteral("GET"), Support_Address(kSupportRatingSummaryPath, Support_ProductQuery()),
                          kSupportFetchTimeoutSeconds);
}

void Dlg_Review::GetRatingData_ContentReceived(WindowHttpMember*, const QString&, int status, const QString& body)
{
    // An error page holds no rating: the labels stay hidden, as when offline.
    if (!tw::HTTPSocket::IsSuccess(status))
        return;
    const ReviewSummaryTexts texts = Review_SummaryTexts(Review_ReadSummary(body));
    ST_Rating()->SetText(texts.rating);
    ST_RatingCount()->SetText(texts.count);
    ST_Rating()->setVisible(true);
    ST_RatingCount()->setVisible(true);
}

void Dlg_Review::ED_Review_TextChanged(tw::TextArea* sender)
{
    kits::GraffitiHTMLLabel& counter = *GL_CharCount();
    counter.SetText(Review_CounterMarkup(sender->Text()));
    counter.resize(counter.sizeHint().expandedTo(kCounterMinimumSize));
}

void Dlg_Review::CK_Anonymous_ValueChanged(tw::CheckBox* sender)
{
    const bool anonymous = sender->Value();
    ED_Name()->setEnabled(!anonymous);
    ED_Email()->setEnabled(!anonymous);
    if (!anonymous)
        ED_Name()->setFocus(Qt::OtherFocusReason);
}

void Dlg_Review::EnableSubmitButton()
{
    PB_Submit()->setEnabled(Status_FinalRating > 0);
}

void Dlg_Review::Canvas1_Paint(tw::Graphics& g)
{
    ::Canvas1_Paint(g);
}
