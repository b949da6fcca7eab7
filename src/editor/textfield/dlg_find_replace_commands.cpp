// The find window's commands: each fills the request record from the
// window's texts and options and hands it to the editor window it serves.

#include "editor/textfield/dlg_find_replace.h"

#include "app/main.h"
#include "editor/textfield/find_target.h"
#include "framework/core/exceptions.h"
#include "framework/gui/sound_player.h"

void Dlg_FindReplace::ED_Find_TextChanged(tw::TextField*)
{
    searchChanged();
}

void Dlg_FindReplace::CK_SelectedTextOnly_ValueChanged(tw::CheckBox*)
{
    searchChanged();
}

void Dlg_FindReplace::CK_WrapAround_ValueChanged(tw::CheckBox*)
{
    searchChanged();
}

void Dlg_FindReplace::CK_MatchCase_ValueChanged(tw::CheckBox*)
{
    searchChanged();
}

void Dlg_FindReplace::CK_WholeWord_ValueChanged(tw::CheckBox*)
{
    searchChanged();
}

void Dlg_FindReplace::searchChanged()
{
    // Stays set until a Find has handed over its request; Replace and Replace All do not clear it.
    NewSearch = true;
}

cFindSettings& Dlg_FindReplace::request() const
{
    if (!FindSettings)
        throw tw::NilObjectException(QStringLiteral("find window without a request"));
    // A reference to the shared record itself, not a copy: what a command writes stays there for
    // the editor window's later finds.
    return *FindSettings;
}

FindTarget& Dlg_FindReplace::target()
{
    // Looked up at each press, because the window serves several editor windows in turn. No window
    // and one that is no FindTarget both give null here and reach the throw.
    auto* editor = dynamic_cast<FindTarget*>(App().FindParentWindow.get());
    if (!editor)
        throw tw::NilObjectException(QStringLiteral("no editor window to search"));
    return *editor;
}

void Dlg_FindReplace::PB_Next_Pressed(tw::PushButton*)
{
    const QString text = ED_Find()->Text();
    if (text.isEmpty()) {
        tw::Sound().Beep();
    } else {
        cFindSettings& settings = request();
        settings.mTextToSearch = text;
        // Either of these two would make the request a replace-all, and an earlier Replace All may
        // have left both set.
        settings.mReplaceAllString.clear();
        settings.mReplaceAll = false;
        settings.mWholeWord = CK_WholeWord()->Value();
        settings.mCaseSensitive = CK_MatchCase()->Value();
        settings.mSelectedTextOnly = CK_SelectedTextOnly()->Value();
        const tw::StyledTextArea& area = *settings.mTextArea;
        const qint64 start = area.SelectionStart();
        if (settings.mSelectedTextOnly) {
            // With 10 characters selected from position 5, an occurrence may begin from 5 to 15
            // and must also end by 15.
            settings.mStartPosition = start;
            settings.mStopPosition = start + area.SelectionLength();
        } else if (CK_WrapAround()->Value()) {
            // Wrapping starts at the top, whatever the caret.
            settings.mStartPosition = 0;
            settings.mStopPosition = area.TextLength();
        } else {
            // With the selection starting at 40 in a text of 100, the range is 40 to 100; an
            // occurrence that begins before 40 is not found.
            settings.mStartPosition = start;
            settings.mStopPosition = area.TextLength();
        }
        // False searches forward. If this call throws, NewSearch stays set and the window stays
        // open, since both steps come after it.
        target().Document_Find(settings, false);
        NewSearch = false;
    }
    // Every Find ends here; the editor's Find Next goes on from what it selected.
    Close();
}

void Dlg_FindReplace::PB_Replace_Pressed(tw::PushButton*)
{
    const QString text = ED_Find()->Text();
    // The case of the selection never matters here, whatever Match Case says.
    if (!text.isEmpty()) {
        tw::StyledTextArea& area = *request().mTextArea;
        // The whole selection must equal the search text: for "cat" a selected "Cat" is replaced,
        // but "cats" only beeps. The test for an empty text comes first, because with nothing
        // selected it would match and the replacement would be inserted at the caret.
        if (area.SelectedText().compare(text, Qt::CaseInsensitive) == 0) {
            // Acts on the field directly, leaving the request record unchanged, and does not look
            // for a further occurrence.
            area.SetSelectedText(ED_ReplaceWith()->Text());
            return;
        }
    }
    tw::Sound().Beep();
}

void Dlg_FindReplace::PB_ReplaceAll_Pressed(tw::PushButton*)
{
    const QString text = ED_Find()->Text();
    if (text.isEmpty()) {
        tw::Sound().Beep();
        return;
    }
    cFindSettings& settings = request();
    settings.mTextToSearch = text;
    settings.mReplaceAllString = ED_ReplaceWith()->Text();
    // An empty replacement too: every occurrence is removed.
    settings.mReplaceAll = true;
    settings.mWholeWord = CK_WholeWord()->Value();
    settings.mCaseSensitive = CK_MatchCase()->Value();
    settings.mSelectedTextOnly = CK_SelectedTextOnly()->Value();
    const tw::StyledTextArea& area = *settings.mTextArea;
    if (settings.mSelectedTextOnly) {
        const qint64 start = area.SelectionStart();
        const qint64 length = area.SelectionLength();
        // A selection of 8 characters from 20 gives start 20, stop 28 and length 8; the replacing
        // goes by the start and the length.
        settings.mStartPosition = start;
        settings.mStopPosition = start + length;
        settings.mSelectionLength = length;
    } else {
        settings.mStartPosition = 0;
        settings.mStopPosition = area.TextLength();
    }
    target().Document_Find(settings, false);
}
