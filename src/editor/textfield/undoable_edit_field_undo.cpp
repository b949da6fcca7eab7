/*
 * Takes recorded actions back and records the edits that are made in one go: style changes and
 * Replace All. Undo puts the old contents in place and then fires the opposite action with an
 * empty menu text, so handing that action to Undo again redoes the edit. The style setters share
 * recordStyle, which takes the selection before and after the change. Everything is announced
 * through FireModifiedEvent, which also ends a typing or deletion run.
 */
#include "editor/textfield/undoable_edit_field.h"

#include "common/texts/localized_texts.h"
#include "editor/textfield/exception_trail.h"

void UndoableEditField::Undo(const UndoableActionPtr& action)
{
    try {
        if (const auto change = action.dynamicCast<ChangeAction>()) {
            // The new contents are selected by their length and overwritten. For "cat" changed to
            // "horse" at 3, that selects 5 characters from 3, puts "cat" there and selects 3
            // characters from 3.
            SetSelectionStart(int(change->pos));
            SetSelectionLength(int(change->newContents.Length()));
            // Either side may be styled or plain: typing records a styled old side and a plain new
            // one, and the opposite action swaps them.
            if (change->oldContents.IsStyled())
                SetSelStyledText(change->oldContents.StyledValue());
            else
                SetSelectedText(change->oldContents.StringValue());
            SetSelectionStart(int(change->pos));
            SetSelectionLength(int(change->oldContents.Length()));
            FireModifiedEvent(QSharedPointer<ChangeAction>::create(this, change->pos, change->newContents,
                                                                   change->oldContents),
                              QString());
        } else if (const auto move = action.dynamicCast<MoveAction>()) {
            SetSelectionStart(int(move->newPos));
            SetSelectionLength(int(move->length));
            // The stretch must be taken out before it goes back, since oldPos counts in the text
            // without it. If "ef" of "abcdef" was moved to the front, "efabcd" first becomes
            // "abcd", and 4 is then the right place.
            const StyledTextPtr taken = SelStyledText();
            SetSelectedText(QString());
            SetSelectionStart(int(move->oldPos));
            SetSelStyledText(taken);
            SetSelectionStart(int(move->oldPos));
            SetSelectionLength(int(move->length));
            // Old and new position change places, which makes this the move in the other
            // direction.
            FireModifiedEvent(QSharedPointer<MoveAction>::create(this, move->newPos, move->oldPos, move->length),
                              QString());
        } else if (const auto replacing = action.dynamicCast<ReplacementsAction>()) {
            // Each stretch as it now stands, given back what it replaced.
            QList<tw::TextReplacement> back;
            back.reserve(replacing->replacements.size());
            QStringList taken;
            taken.reserve(replacing->replacements.size());
            // Starts count in the text before the replacement, so each is moved by the growth of
            // those ahead of it; this needs the stretches in ascending order. With "cat" replaced
            // by "horse" at 0 and 10, the first goes back at 0, shift becomes 2 and the second
            // goes back at 12, both over 5 characters.
            int shift = 0;
            for (qsizetype i = 0; i < replacing->replacements.size(); ++i) {
                const tw::TextReplacement& r = replacing->replacements.at(i);
                back.append({r.start + shift, int(r.text.size()), replacing->replaced.at(i)});
                taken << r.text;
                shift += int(r.text.size()) - r.length;
            }
            ReplaceStretches(back);
            // The lists are moved away here, so ReplaceStretches has to use back first.
            FireModifiedEvent(QSharedPointer<ReplacementsAction>::create(this, std::move(back), std::move(taken)),
                              QString());
        } else if (const auto style = action.dynamicCast<StyleAction>()) {
            // SetTextAndStyle replaces the whole contents, so the selection is noted before and
            // set again after it.
            const int start = SelectionStart();
            const int length = SelectionLength();
            SetTextAndStyle(style->text, style->style.StringValue());
            SetSelectionStart(start);
            SetSelectionLength(length);
        }
    } catch (tw::RuntimeException& e) {
        ExceptionTrail_Add(e, u"UndoableEditField.Undo");
    }
}

void UndoableEditField::SetTextAndStyle(const QString& text, const QString& style)
{
    // The contents come from the RTF in style alone.
    Q_UNUSED(text);
    try {
        const auto before = StyledTextPtr::create(StyledText());
        SetStyledText(tw::StyledText::FromRTF(style.toUtf8()));
        FireModifiedEvent(QSharedPointer<ChangeAction>::create(this, SelectionStart(), tw::Variant(before),
                                                               tw::Variant(StyledTextPtr::create(StyledText()))),
                          QStringLiteral("Style"));
    } catch (tw::RuntimeException& e) {
        ExceptionTrail_Add(e, u"UndoableEditField.SetTextAndStyle");
    }
}

// Both sides are read from the selection, so apply must leave the same stretch selected. If it
// throws, nothing is recorded and the exception reaches the calling setter. Being a template
// defined here, it can be used only by callers in this source file.
template <class Apply>
void UndoableEditField::recordStyle(Apply&& apply)
{
    const StyledTextPtr before = SelStyledText();
    apply();
    FireModifiedEvent(QSharedPointer<ChangeAction>::create(this, SelectionStart(), tw::Variant(before),
                                                           tw::Variant(SelStyledText())),
                      QStringLiteral("Style"));
}

void UndoableEditField::SelBold(bool on)
{
    try {
        // Capturing by reference is enough, as recordStyle runs the lambda before it returns.
        recordStyle([&] { SetSelectionBold(on); });
    } catch (tw::RuntimeException& e) {
        ExceptionTrail_Add(e, u"UndoableEditField.SelBold");
    }
}

void UndoableEditField::SelItalic(bool on)
{
    try {
        recordStyle([&] { SetSelectionItalic(on); });
    } catch (tw::RuntimeException& e) {
        ExceptionTrail_Add(e, u"UndoableEditField.SelItalic");
    }
}

void UndoableEditField::SelUnderline(bool on)
{
    try {
        recordStyle([&] { SetSelectionUnderline(on); });
    } catch (tw::RuntimeException& e) {
        ExceptionTrail_Add(e, u"UndoableEditField.SelUnderline");
    }
}

void UndoableEditField::SelTextColor(const QColor& color)
{
    try {
        recordStyle([&] { SetSelectionTextColor(color); });
    } catch (tw::RuntimeException& e) {
        ExceptionTrail_Add(e, u"UndoableEditField.SelectedTextColor");
    }
}

void UndoableEditField::SelTextFont(const QString& name)
{
    try {
        recordStyle([&] { SetSelectionFontName(name); });
    } catch (tw::RuntimeException& e) {
        ExceptionTrail_Add(e, u"UndoableEditField.SelectedTextFont");
    }
}

void UndoableEditField::SelTextSize(qint64 size)
{
    try {
        recordStyle([&] { SetSelectionFontSize(int(size)); });
    } catch (tw::RuntimeException& e) {
        ExceptionTrail_Add(e, u"UndoableEditField.SelectedTextSize");
    }
}

void UndoableEditField::FindAndReplaceAll(const QList<tw::TextReplacement>& replacements)
{
    try {
        // The text is read once, not a stretch at a time.
        const QString text = Text();
        // The replaced pieces are cut out before ReplaceStretches runs, because the starts count
        // in the old text. They stay in step with replacements by index, which Undo relies on.
        QStringList replaced;
        replaced.reserve(replacements.size());
        for (const tw::TextReplacement& r : replacements)
            replaced << text.mid(r.start, r.length);
        ReplaceStretches(replacements);
        // Finding nothing, a Replace All is still an edit the host sees.
        if (replacements.isEmpty())
            Event_TextChanged();
        FireModifiedEvent(QSharedPointer<ReplacementsAction>::create(this, replacements, std::move(replaced)),
                          kStandardButtons::kReplaceAllBtn());
    } catch (tw::RuntimeException& e) {
        ExceptionTrail_Add(e, u"UndoableEditField.FindAndReplaceAll");
    }
}

QString UndoableEditField::ClassName() const
{
    return QStringLiteral("UndoableEditField");
}
