#pragma once

class cFindSettings;

// Finds in the request's plain field, or replaces every occurrence in it.
// The search text is taken literally; occurrences are counted from the start
// of the text, left to right, none overlapping another.
//
// Find (no replacement asked for): forward, the first occurrence that begins
// between mStartPosition and mStopPosition; backward, the last one that
// begins before mCurrentPosition. It is selected and focused, becomes
// mCurrentPosition and is scrolled to with up to five lines above it; with
// none, the system beeps and nothing changes. Limited to the selection
// (mSelectedTextOnly), an occurrence must also end by mStopPosition.
//
// Replace all (mReplaceAll, or a replacement text): every occurrence in the
// text, or in the mSelectionLength characters from mStartPosition, is
// replaced; the field gets the new text as one undoable "Replace All"
// change, with nothing selected and its view kept. A field that is not an
// UndoableEditField is an IllegalCastException.
void Editor_DocumentFind(cFindSettings& settings, bool backward);
