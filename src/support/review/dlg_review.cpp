// The review form's opening, its rating summary, counter and anonymous switch.

#include "support/review/dlg_review.h"

#include "support/review/review_counter.h"
#include "support/review/review_summary.h"
#include "support/web/support_address.h"

#include "app/review_state.h"
#include "common/dialog_layout.h"
#include "dialogs/dialog_instance.h"
#include "dialogs/program_icon.h"

#include <algorithm>

namespace {

constexpr int kButtonPadding = 20;
constexpr int kButtonMinimumWidth = 100;
constexpr int kRightMargin = 20;
constexpr int kButtonGap = 8;
// The counter's box as designed; it grows to hold its one line.
const QSize kCounterMinimumSize(32, 32);

int buttonWidth(const tw::PushButton& button)
{
    return std::max(Interface_GetStringWidth(button.Caption(), QStringLiteral("System"), 0, false) + kButtonPadding,
                    kButtonMinimumWidth);
}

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
    tw::PushButton& cancel = *PB_Cancel();
    tw::PushButton& submit = *PB_Submit();
    cancel.resize(buttonWidth(cancel), cancel.height());
    cancel.move(Width() - cancel.width() - kRightMargin, cancel.y());
    submit.resize(buttonWidth(submit), submit.height());
    submit.move(cancel.x() - submit.width() - kButtonGap, submit.y());

    ED_Title()->SetText(Review_SavedTitle);
    ED_Review()->SetText(Review_SavedText);
    // Written at once, also for an empty stored text.
    ED_Review_TextChanged(ED_Review().get());

    GetRatingData()->Send(QStringLiteral("GET"), Support_Address(kSupportRatingSummaryPath, Support_ProductQuery()),
                          kSupportFetchTimeoutSeconds);
}

void Dlg_Review::GetRatingData_ContentReceived(WindowHttpMember*, const QString&, int, const QString& body)
{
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
