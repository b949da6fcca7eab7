#include "editor/editor_find.h"

#include "common/literal_occurrences.h"
#include "common/literal_search.h"
#include "editor/textfield/c_find_settings.h"
#include "editor/textfield/undoable_edit_field.h"
#include "framework/core/exceptions.h"
#include "framework/gui/sound_player.h"

#include <QRegularExpression>

#include <algorithm>
#include <optional>

namespace {

struct EditorFindMatch {
    qsizetype position = 0;
    qsizetype length = 0;
};

// A new expression for every request: the options may differ each time.
QRegularExpression editorFindPattern(const cFindSettings& settings)
{
    return LiteralSearch_Pattern(settings.mTextToSearch, settings.mCaseSensitive, settings.mWholeWord);
}

// Calls found(match) for each occurrence from the start, left to right, until
// it answers false.
template <class Found>
void editorFindEach(const QRegularExpression& pattern, const QString& text, Found&& found)
{
    QRegularExpressionMatchIterator it = pattern.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        // An empty search text is refused before this; an empty match would
        // only repeat.
        if (match.capturedLength() == 0)
            return;
        if (!found(EditorFindMatch{match.capturedStart(), match.capturedLength()}))
            return;
    }
}

void editorFindSelect(cFindSettings& settings, tw::StyledTextArea& area, const EditorFindMatch& match)
{
    area.setFocus(Qt::OtherFocusReason);
    area.SetSelectionStart(int(match.position));
    area.SetSelectionLength(int(match.length));
    settings.mCurrentPosition = match.position;
    area.SetScrollPosition(std::max(area.LineOfPosition(int(match.position)) - 5, 0));
}

// The field's text read a piece at a time, in its characters.
LiteralSearchText editorFindText(const tw::StyledTextArea& area)
{
    LiteralSearchText text;
    text.length = area.TextLength();
    text.read = [&area](qsizetype start, qsizetype count) {
        QString piece = area.TextRange(int(start), int(count));
        const qsizetype end = start + piece.size();
        return LiteralSearchText::Piece{std::move(piece), start, end};
    };
    text.positionOf = [](const LiteralSearchText::Piece& piece, qsizetype index) { return piece.start + index; };
    text.indexOf = [](const LiteralSearchText::Piece& piece, qsizetype position) { return position - piece.start; };
    // A surrogate pair is one character.
    text.characterStart = [&area](qsizetype position) {
        if (position == 0)
            return position;
        const QString pair = area.TextRange(int(position) - 1, 2);
        return pair.size() == 2 && pair.at(0).isHighSurrogate() && pair.at(1).isLowSurrogate() ? position - 1
                                                                                              : position;
    };
    return text;
}

// The first occurrence that begins from mStartPosition to mStopPosition,
// read from mStartPosition on; limited to the selection, it also ends by
// mStopPosition.
std::optional<EditorFindMatch> editorFindForward(const cFindSettings& settings)
{
    const tw::StyledTextArea& area = *settings.mTextArea;
    const QRegularExpression pattern = editorFindPattern(settings);
    const qsizetype searchLength = settings.mTextToSearch.size();
    const LiteralSearchText text = editorFindText(area);
    std::optional<LiteralOccurrence> next =
        LiteralSearch_OccurrenceFrom(pattern, searchLength, text, std::max<qint64>(settings.mStartPosition, 0));
    while (next && next->start <= settings.mStopPosition) {
        if (!settings.mSelectedTextOnly || next->end <= settings.mStopPosition)
            return EditorFindMatch{next->start, next->end - next->start};
        next = LiteralSearch_MatchFrom(pattern, searchLength, text, next->end);
    }
    return std::nullopt;
}

// The last occurrence that begins before mCurrentPosition, of those before
// the one a forward search would find.
std::optional<EditorFindMatch> editorFindBackward(const cFindSettings& settings)
{
    const QString text = settings.mTextArea->Text();
    std::optional<EditorFindMatch> candidate;
    editorFindEach(editorFindPattern(settings), text, [&](const EditorFindMatch& match) {
        // Limited to the selection, an occurrence must lie wholly inside it.
        if (settings.mSelectedTextOnly && match.position + match.length > settings.mStopPosition)
            return true;
        if (settings.mStartPosition <= match.position && match.position <= settings.mStopPosition)
            return false;
        if (match.position < settings.mCurrentPosition)
            candidate = match;
        return true;
    });
    return candidate;
}

void editorFind(cFindSettings& settings, bool backward)
{
    const std::optional<EditorFindMatch> chosen =
        backward ? editorFindBackward(settings) : editorFindForward(settings);
    if (chosen)
        editorFindSelect(settings, *settings.mTextArea, *chosen);
    else
        tw::Sound().Beep();
}

void editorReplaceAll(const cFindSettings& settings)
{
    auto* field = dynamic_cast<UndoableEditField*>(&*settings.mTextArea);
    if (!field)
        throw tw::IllegalCastException(QStringLiteral("replace all needs an undoable field"));
    const QString text = field->Text();
    qsizetype start = 0;
    qsizetype length = text.size();
    if (settings.mSelectedTextOnly) {
        start = std::clamp<qsizetype>(settings.mStartPosition, 0, text.size());
        length = std::clamp<qsizetype>(settings.mSelectionLength, 0, text.size() - start);
    }
    // Only the occurrences change, each in its place.
    const QString region = text.mid(start, length);
    QList<tw::TextReplacement> replacements;
    editorFindEach(editorFindPattern(settings), region, [&](const EditorFindMatch& match) {
        replacements.append({int(start + match.position), int(match.length), settings.mReplaceAllString});
        return true;
    });
    // Nothing stays selected; that may scroll to the caret, so the view is
    // put back.
    const int firstLine = field->ScrollPosition();
    field->FindAndReplaceAll(replacements);
    field->SetSelectionLength(0);
    field->SetScrollPosition(firstLine);
}

} // namespace

void Editor_DocumentFind(cFindSettings& settings, bool backward)
{
    if (settings.mReplaceAll || !settings.mReplaceAllString.isEmpty())
        editorReplaceAll(settings);
    else
        editorFind(settings, backward);
}
