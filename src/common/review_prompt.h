#pragma once

#include <QtGlobal>

namespace tw {
class WindowBase;
}

// What the review prompt reads from the layers above: the launch count and
// the reviewed flag (application settings) and the single review form. The
// composition root installs the program's (Services); the stand-in has no form,
// so the prompt opens nothing.
class ReviewPromptSource {
public:
    virtual ~ReviewPromptSource() = default;
    virtual qint64 LaunchCount() const = 0;
    virtual bool Reviewed() const = 0;
    // The review form, made when first asked for; none when there is no form.
    virtual tw::WindowBase* ReviewInstance() = 0;

    static ReviewPromptSource& Production();
};

// Whether the review form is due at this launch count: at the 15th start and
// at every multiple of 25, unless a review was posted.
bool Review_IsPromptDue(qint64 launchCount, bool reviewed);

// Shows the review form centred over mainWindow, modally, when it is due.
void Review_ShowPromptIfDue(tw::WindowBase* mainWindow);
