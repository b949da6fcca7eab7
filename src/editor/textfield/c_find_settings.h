#pragma once

#include "framework/core/ref.h"
#include "framework/gui/styled_text_area.h"

#include <QSharedPointer>
#include <QString>

// One find or replace request, shared by an editor window and the find window
// that serves it. Positions count characters from 0.
class cFindSettings {
public:
    cFindSettings(tw::Ref<tw::StyledTextArea> textArea, QString textToSearch, bool wholeWord, bool caseSensitive,
                  bool selectedTextOnly, qint64 startPosition, qint64 stopPosition, qint64 selectionLength,
                  QString replaceAllString);

    // Turns nil when the editor's field is gone.
    tw::Ref<tw::StyledTextArea> mTextArea;
    QString mTextToSearch;
    bool mWholeWord = false;
    bool mCaseSensitive = false;
    // The first and the last position at which an occurrence may begin.
    qint64 mStartPosition = 0;
    qint64 mStopPosition = 0;
    bool mSelectedTextOnly = false;
    // Where the occurrence the last find selected begins.
    qint64 mCurrentPosition = 0;
    QString mReplaceAllString;
    qint64 mSelectionLength = 0;
    // True for a replace-all, which an empty replacement cannot tell: it then
    // removes every occurrence. Set by Replace All, cleared by every find.
    bool mReplaceAll = false;
};

using FindSettingsPtr = QSharedPointer<cFindSettings>;
