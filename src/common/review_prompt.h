#pragma once

#include <QtGlobal>

#include <functional>

namespace tw {
class WindowBase;
}

// What the review prompt reads from the layers above: the launch count and
// the reviewed flag (application settings) and the single review form. The
// composition root installs them; without a form the prompt opens nothing.
struct ReviewPromptSource {
    std::function<qint64()> launchCount;
    std::function<bool()> reviewed;
    std::function<tw::WindowBase*()> reviewInstance;
};
void Review_SetPromptSource(ReviewPromptSource source);

// Whether the review form is due at this launch count: at the 15th start and
// at every multiple of 25, unless a review was posted.
bool Review_IsPromptDue(qint64 launchCount, bool reviewed);

// Shows the review form centred over mainWindow, modally, when it is due.
void Review_ShowPromptIfDue(tw::WindowBase* mainWindow);
