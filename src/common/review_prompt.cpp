#include "common/review_prompt.h"

#include "common/window_placement.h"

namespace {

ReviewPromptSource& installedSource()
{
    static ReviewPromptSource source;
    return source;
}

} // namespace

void Review_SetPromptSource(ReviewPromptSource source)
{
    installedSource() = std::move(source);
}

bool Review_IsPromptDue(qint64 launchCount, bool reviewed)
{
    if (reviewed)
        return false;
    return launchCount == 15 || launchCount % 25 == 0;
}

void Review_ShowPromptIfDue(tw::WindowBase* mainWindow)
{
    const ReviewPromptSource& source = installedSource();
    if (!source.launchCount || !source.reviewed || !source.reviewInstance)
        return;
    if (!Review_IsPromptDue(source.launchCount(), source.reviewed()))
        return;
    Interface_CenterWindowOver(source.reviewInstance(), mainWindow, true);
}
