/*
 * Fills a find request from its arguments. mCurrentPosition and mReplaceAll have no argument and
 * start as 0 and false, so a new record asks for a replacement only if its replacement text is not
 * empty.
 */
#include "editor/textfield/c_find_settings.h"

cFindSettings::cFindSettings(tw::Ref<tw::StyledTextArea> textArea, QString textToSearch, bool wholeWord,
                             bool caseSensitive, bool selectedTextOnly, qint64 startPosition, qint64 stopPosition,
                             qint64 selectionLength, QString replaceAllString)
    : mTextArea(textArea)
    , mTextToSearch(std::move(textToSearch))
    , mWholeWord(wholeWord)
    , mCaseSensitive(caseSensitive)
    , mStartPosition(startPosition)
    , mStopPosition(stopPosition)
    , mSelectedTextOnly(selectedTextOnly)
    , mReplaceAllString(std::move(replaceAllString))
    , mSelectionLength(selectionLength)
{
}
