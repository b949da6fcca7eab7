#pragma once

#include <QPointer>

#include <functional>

namespace tw {
class PushButton;
class WindowBase;
} // namespace tw

// One post at a time: while a form's synchronous post waits for its reply,
// both of its buttons are off and posting is true (the form's
// Event_CancelClosing answers it, so the form cannot close under the wait);
// afterwards cancel is on again and enableSubmit decides for submit, also
// when the post failed. Nothing is touched once the form is gone.
class SupportPosting {
public:
    SupportPosting(tw::WindowBase& form, bool& posting, tw::PushButton& cancel, tw::PushButton& submit,
                   std::function<void()> enableSubmit);
    ~SupportPosting();
    SupportPosting(const SupportPosting&) = delete;
    SupportPosting& operator=(const SupportPosting&) = delete;

private:
    QPointer<tw::WindowBase> form_;
    bool& posting_;
    QPointer<tw::PushButton> cancel_;
    std::function<void()> enableSubmit_;
};
