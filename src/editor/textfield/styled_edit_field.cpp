/*
 * Converts between the area's text and styled values made of runs, each run being text with one
 * style. Reading cuts the area's runs down to the asked stretch, and writing inserts run by run
 * through the selection. Where styled text is not allowed, reading gives a single run in the
 * area's default style and writing inserts text alone.
 */
#include "editor/textfield/styled_edit_field.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>

StyledEditField::StyledEditField()
{
    MenuHandlers.Add(QStringLiteral("EditCut"), [this] { return EditCut_Action(); });
    MenuHandlers.Add(QStringLiteral("EditCopy"), [this] { return EditCopy_Action(); });
}

namespace {

void putOnClipboard(const QString& text, const QByteArray* rtf)
{
    // The clipboard takes ownership of the data object, so it is not deleted here.
    auto* data = new QMimeData;
    data->setText(text);
    if (rtf)
        data->setData(QString::fromLatin1(StyledEditField::kStyledMimeType), *rtf);
    QApplication::clipboard()->setMimeData(data);
}

} // namespace

bool StyledEditField::EditCut_Action()
{
    const QByteArray rtf = StyledText().RTFData();
    putOnClipboard(Text(), &rtf);
    return false;
}

bool StyledEditField::EditCopy_Action()
{
    if (AllowStyledText()) {
        const QByteArray rtf = StyledText().RTFData();
        putOnClipboard(Text(), &rtf);
    } else {
        putOnClipboard(Text(), nullptr);
    }
    return false;
}

StyledTextPtr StyledEditField::SelStyledText()
{
    // SelectionStart counts from 0 and StyledTextAtPos from 1.
    return StyledTextAtPos(SelectionStart() + 1, SelectionLength());
}

void StyledEditField::SetSelStyledText(const StyledTextPtr& value)
{
    if (!value)
        return;
    // The first run replaces the selection and the later ones go in at the caret. A value without
    // runs leaves the selection as it is.
    for (const tw::StyleRun& run : value->Runs()) {
        SetSelectedText(run.Text);
        const int length = int(run.Text.size());
        if (AllowStyledText()) {
            // Steps back over the inserted run to style it. With the caret at 4, "abc" moves it to
            // 7; the selection becomes 4 with length 3, and afterwards the caret returns to 7 for
            // the next run.
            SetSelectionStart(SelectionStart() - length);
            SetSelectionLength(length);
            SetSelectionBold(run.Bold);
            SetSelectionItalic(run.Italic);
            SetSelectionUnderline(run.Underline);
            SetSelectionFontName(run.Font);
            // The area takes whole sizes, so 12.5 becomes 13.
            SetSelectionFontSize(qRound(run.Size));
            SetSelectionTextColor(run.TextColor);
        }
        SetSelectionStart(SelectionStart() + SelectionLength());
        SetSelectionLength(0);
    }
}

tw::StyleRun StyledEditField::CopyStyleRun(const tw::StyleRun* run)
{
    if (!run)
        return DefaultStyleRun();
    tw::StyleRun copy;
    copy.Text = run->Text;
    copy.Bold = run->Bold;
    copy.Italic = run->Italic;
    copy.Underline = run->Underline;
    copy.Font = run->Font;
    copy.Size = run->Size;
    copy.TextColor = run->TextColor;
    return copy;
}

StyledTextPtr StyledEditField::StyledTextAtPos(qint64 pos, qint64 length)
{
    if (length <= 0)
        return {};
    auto result = StyledTextPtr::create();
    // The stretch is read once; each run takes its share of it.
    const QString stretch = TextRange(int(pos - 1), int(length));
    if (AllowStyledText()) {
        const tw::StyledText whole = StyledText();
        qint64 start = 0;
        for (const tw::StyleRun& run : whole.Runs()) {
            // The run covers positions s up to, but not including, e, counted from 1 like pos.
            const qint64 s = start + 1;
            const qint64 e = start + run.Text.size() + 1;
            start += run.Text.size();
            if (!(s < pos + length && pos < e))
                continue;
            tw::StyleRun share = CopyStyleRun(&run);
            // For runs "Hello" and " world" with pos 4 and length 4, the stretch is "lo w". The
            // first run (1 to 6) takes left(2), "lo"; the second (6 to 12) takes mid(2, 6), which
            // ends with the stretch and gives " w".
            share.Text = s <= pos ? stretch.left(e - pos) : stretch.mid(s - pos, e - s);
            result->AppendStyleRun(share);
        }
        return result;
    }
    // Drops a run the new value may start with, so that the default one stands alone.
    if (result->StyleRunCount() > 0)
        result->RemoveStyleRun(0);
    result->AppendStyleRun(DefaultStyleRun());
    result->SetText(stretch);
    return result;
}

tw::StyleRun StyledEditField::DefaultStyleRun()
{
    tw::StyleRun run;
    run.Bold = Bold();
    run.Italic = Italic();
    run.Underline = Underline();
    run.Font = FontName();
    run.Size = float(FontSize());
    run.TextColor = TextColor();
    return run;
}
