#include "framework/gui/styled_text_area.h"

#include <QMimeData>
#include <QScopeGuard>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>

#include <algorithm>

namespace tw {

namespace {

// Qt answers Left for a block without an alignment of its own.
ParagraphAlignment alignmentOf(const QTextBlockFormat& format)
{
    if (!format.hasProperty(QTextFormat::BlockAlignment))
        return ParagraphAlignment::Default;
    const Qt::Alignment a = format.alignment();
    if (a & Qt::AlignHCenter)
        return ParagraphAlignment::Center;
    if (a & Qt::AlignRight)
        return ParagraphAlignment::Right;
    if (a & Qt::AlignLeft)
        return ParagraphAlignment::Left;
    return ParagraphAlignment::Default;
}

Qt::Alignment qtAlignment(ParagraphAlignment a)
{
    switch (a) {
    case ParagraphAlignment::Center: return Qt::AlignHCenter;
    case ParagraphAlignment::Right: return Qt::AlignRight;
    case ParagraphAlignment::Left: return Qt::AlignLeft;
    case ParagraphAlignment::Default: break;
    }
    return Qt::AlignLeft;
}

} // namespace

tw::StyledText StyledTextArea::StyledText() const
{
    tw::StyledText value;
    QList<tw::StyleRun> runs;
    auto add = [&](tw::StyleRun run) {
        if (!runs.isEmpty()) {
            tw::StyleRun& last = runs.back();
            // The probe lets go of the run's text before it grows: sharing it
            // then would copy the whole run for every fragment added.
            const bool sameStyle = [&] {
                tw::StyleRun probe = run;
                probe.Text = last.Text;
                return probe == last;
            }();
            if (sameStyle) {
                last.Text += run.Text;
                return;
            }
        }
        runs.append(std::move(run));
    };
    auto runOf = [&](const QString& text, const QTextCharFormat& f) {
        tw::StyleRun run(text);
        const QFont font = f.font();
        run.Bold = font.bold();
        run.Italic = font.italic();
        run.Underline = font.underline();
        run.Font = font.family();
        // A font given in points, as the application's is, reads in pixels
        // too, so that setting the value back shows the same size.
        if (font.pixelSize() > 0)
            run.Size = float(font.pixelSize());
        else if (font.pointSizeF() > 0)
            run.Size = float(qRound(font.pointSizeF() * logicalDpiY() / 72.0));
        run.TextColor = f.hasProperty(QTextFormat::ForegroundBrush) ? f.foreground().color() : textColor_;
        return run;
    };
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        value.Alignments.append(alignmentOf(block.blockFormat()));
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.isValid())
                add(runOf(fragment.text(), fragment.charFormat()));
        }
        // The break before a block is a character of its own, whose format is
        // that block's character format.
        if (const QTextBlock next = block.next(); next.isValid())
            add(runOf(QStringLiteral("\n"), next.charFormat()));
    }
    for (const tw::StyleRun& run : runs)
        value.AppendStyleRun(run);
    return value;
}

void StyledTextArea::SetStyledText(const tw::StyledText& value)
{
    // One TextChanged for the new content, none for the emptied area on the
    // way.
    {
        ++quietTextChanges_;
        const auto loud = qScopeGuard([this] { --quietTextChanges_; });
        clear();
        applyDefaultFormat();
        QTextCursor c(document());
        c.beginEditBlock();
        for (const tw::StyleRun& run : value.Runs()) {
            QTextCharFormat f;
            QFont font = document()->defaultFont();
            if (!run.Font.isEmpty())
                font.setFamily(run.Font);
            // Sizes beyond any screen's are cut, so the number stays one.
            if (run.Size >= 0.5f)
                font.setPixelSize(qRound(std::min(run.Size, 10000.0f)));
            font.setBold(run.Bold);
            font.setItalic(run.Italic);
            font.setUnderline(run.Underline);
            f.setFont(font);
            f.setForeground(run.TextColor);
            c.insertText(run.Text, f);
        }
        int paragraph = 0;
        for (QTextBlock block = document()->begin(); block.isValid(); block = block.next(), ++paragraph) {
            const ParagraphAlignment a = value.AlignmentOfParagraph(paragraph);
            if (a == ParagraphAlignment::Default)
                continue;
            QTextCursor bc(block);
            QTextBlockFormat bf = block.blockFormat();
            bf.setAlignment(qtAlignment(a));
            bc.setBlockFormat(bf);
        }
        c.endEditBlock();
        setTextCursor(QTextCursor(document()));
    }
    Event_TextChanged();
}

void StyledTextArea::ReplaceStretches(const QList<TextReplacement>& replacements)
{
    if (replacements.isEmpty())
        return;
    const int firstLine = ScrollPosition();
    // At the end of the edit Qt lays out at once all from the first stretch
    // to the last, shown or not. Laid out again from the top, lazily, as a
    // new text is, the text costs at once only as far as the first stretch
    // or the lines shown. The smaller of the two is done.
    const int first = replacements.front().start;
    const int last = replacements.back().start + replacements.back().length;
    const int shownEnd = cursorForPosition(QPoint(0, viewport()->height())).position();
    const bool fromTheTop = std::max(first, shownEnd) < last - first;
    QTextCursor c(document());
    c.beginEditBlock();
    // From the last back: the stretches before keep their positions.
    for (auto it = replacements.crbegin(); it != replacements.crend(); ++it) {
        c.setPosition(it->start);
        c.setPosition(it->start + it->length, QTextCursor::KeepAnchor);
        c.insertText(it->text);
    }
    // A page size set anew has it all laid out again.
    if (fromTheTop)
        document()->setPageSize(document()->pageSize());
    c.endEditBlock();
    SetScrollPosition(firstLine);
}

bool StyledTextArea::canInsertFromMimeData(const QMimeData* source) const
{
    return source && source->hasText();
}

void StyledTextArea::insertFromMimeData(const QMimeData* source)
{
    if (!source || !source->hasText())
        return;
    if (allowStyledText_ && source->hasHtml()) {
        QTextCursor c = textCursor();
        c.insertFragment(QTextDocumentFragment::fromHtml(source->html(), document()));
        setTextCursor(c);
        return;
    }
    // A plain area takes the characters only, in its own style.
    QTextCursor c = textCursor();
    c.insertText(NormalizedLineEnds(source->text()));
    setTextCursor(c);
}

QMimeData* StyledTextArea::createMimeDataFromSelection() const
{
    auto* data = new QMimeData;
    data->setText(SelectedText());
    if (allowStyledText_) {
        const QTextDocumentFragment fragment = textCursor().selection();
        data->setHtml(fragment.toHtml());
    }
    return data;
}

} // namespace tw
