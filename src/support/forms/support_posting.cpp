/*
 * Switches a form's buttons off on construction and releases them on destruction, so an early
 * return or a caught exception ends the wait too.
 */
#include "support/forms/support_posting.h"

#include "framework/gui/push_button.h"
#include "framework/gui/window_base.h"

SupportPosting::SupportPosting(tw::WindowBase& form, bool& posting, tw::PushButton& cancel, tw::PushButton& submit,
                               std::function<void()> enableSubmit)
    : form_(&form), posting_(posting), cancel_(&cancel), enableSubmit_(std::move(enableSubmit))
{
    posting_ = true;
    cancel.setEnabled(false);
    submit.setEnabled(false);
}

SupportPosting::~SupportPosting()
{
    // The flag may live in the form, so it is not written once the form is gone.
    if (!form_)
        return;
    posting_ = false;
    if (cancel_)
        cancel_->setEnabled(true);
    enableSubmit_();
}
