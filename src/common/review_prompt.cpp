/*
 * Decides from the launch count and the reviewed flag of the installed ReviewPromptSource whether
 * to open its form. The form is asked for only once the prompt is due.
 */
#include "common/review_prompt.h"

#include "common/window_placement.h"
#include "framework/core/services.h"

namespace {

class NoReviewForm final : public ReviewPromptSource {
public:
    qint64 LaunchCount() const override { return 0; }
    bool Reviewed() const override { return false; }
    tw::WindowBase* ReviewInstance() override { return nullptr; }
};

} // namespace

ReviewPromptSource& ReviewPromptSource::Production()
{
    static NoReviewForm none;
    return none;
}

bool Review_IsPromptDue(qint64 launchCount, bool reviewed)
{
    if (reviewed)
        return false;
    // Zero is due as well (0 % 25 == 0), so with NoReviewForm it is the null form that keeps the
    // prompt closed.
    return launchCount == 15 || launchCount % 25 == 0;
}

void Review_ShowPromptIfDue(tw::WindowBase* mainWindow)
{
    ReviewPromptSource& source = tw::Services::Get<ReviewPromptSource>();
    if (!Review_IsPromptDue(source.LaunchCount(), source.Reviewed()))
        return;
    if (tw::WindowBase* form = source.ReviewInstance())
        Interface_CenterWindowOver(form, mainWindow, true);
}
