#pragma once

#include <QString>

// The review state: application-wide values kept in the preferences file, read
// and written by the review form and the review prompt. They belong to no window
// and are not members of the application object.
extern qint64 Review_LaunchCount;
extern bool Review_IsReviewed;
extern QString Review_SavedTitle;
extern QString Review_SavedText;
