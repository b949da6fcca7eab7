/*
 * Keeps a text as a list of styled runs and works out text and positions from them on demand.
 * Methods that take a run index go through checkIndex, which throws before the list is touched,
 * while AlignmentOfParagraph answers Default for an index out of range.
 */
#include "framework/gui/styled_text.h"

#include "framework/core/exceptions.h"

namespace tw {

namespace {

void checkIndex(qsizetype index, qsizetype count)
{
    if (index < 0 || index >= count)
        throw OutOfBoundsException(QStringLiteral("style run %1 of %2").arg(index).arg(count));
}

} // namespace

QString StyledText::Text() const
{
    QString text;
    for (const tw::StyleRun& run : runs_)
        text += run.Text;
    return text;
}

void StyledText::SetText(const QString& text)
{
    tw::StyleRun run = runs_.isEmpty() ? tw::StyleRun() : runs_.front();
    run.Text = text;
    runs_ = {run};
    Alignments.clear();
}

const tw::StyleRun& StyledText::StyleRun(int index) const
{
    checkIndex(index, runs_.size());
    return runs_[index];
}

tw::StyleRunRange StyledText::StyleRunRange(int index) const
{
    checkIndex(index, runs_.size());
    // Sums the lengths of the runs before it: for "ab", "cde", "f", index 1 gives 2 to 5.
    qint64 start = 0;
    for (int i = 0; i < index; ++i)
        start += runs_[i].Text.size();
    return {start, start + runs_[index].Text.size()};
}

void StyledText::AppendStyleRun(const tw::StyleRun& run)
{
    runs_.append(run);
}

void StyledText::InsertStyleRun(const tw::StyleRun& run, int index)
{
    // One more than the count is allowed, so an index equal to the count appends.
    checkIndex(index, runs_.size() + 1);
    runs_.insert(index, run);
}

void StyledText::RemoveStyleRun(int index)
{
    checkIndex(index, runs_.size());
    runs_.removeAt(index);
}

ParagraphAlignment StyledText::AlignmentOfParagraph(int paragraph) const
{
    return paragraph >= 0 && paragraph < Alignments.size() ? Alignments[paragraph] : ParagraphAlignment::Default;
}

void StyledText::SetRTFData(const QByteArray& rtf)
{
    *this = FromRTF(rtf);
}

} // namespace tw
