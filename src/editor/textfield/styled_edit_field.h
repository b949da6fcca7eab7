#pragma once

#include "framework/gui/styled_text_area.h"

#include <QSharedPointer>

using StyledTextPtr = QSharedPointer<tw::StyledText>;

// A text area whose Cut and Copy put its whole text on the clipboard with
// its styled form as RTF, and which reads and replaces its selection as a
// styled text value. Positions of StyledTextAtPos count from 1.
class StyledEditField : public tw::StyledTextArea {
    Q_OBJECT
public:
    StyledEditField();

    // The menu handlers of EditCut and EditCopy; both leave the command to
    // the area's built-in handling.
    virtual bool EditCut_Action();
    virtual bool EditCopy_Action();

    // The selection as a styled text value; none when nothing is selected.
    virtual StyledTextPtr SelStyledText();
    // Replaces the selection by the value's runs; the caret stands after
    // them. None changes nothing.
    virtual void SetSelStyledText(const StyledTextPtr& value);
    virtual tw::StyleRun CopyStyleRun(const tw::StyleRun* run);
    // The length characters from pos as a styled text value; none for a
    // length of 0 or less.
    virtual StyledTextPtr StyledTextAtPos(qint64 pos, qint64 length);
    virtual tw::StyleRun DefaultStyleRun();

    // The clipboard type of the styled copy.
    static constexpr auto kStyledMimeType = "text/rtf";
};
