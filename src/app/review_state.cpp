/*
 * Gives the review values their starting state, before anything else assigns them.
 */
#include "app/review_state.h"

qint64 Review_LaunchCount = 0;
bool Review_IsReviewed = false;
QString Review_SavedTitle;
QString Review_SavedText;
