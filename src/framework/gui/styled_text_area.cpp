/*
 * Gives QTextEdit an interface of integer positions, field settings and events. Each font or text
 * colour setting is stored in a member and then applied by applyDefaultFormat, while the selection
 * setters build a format with one attribute and pass it to mergeSelection. Qt's text and cursor
 * signals become the area's own events, filtered by quietTextChanges_ and by the last reported
 * selection. Line numbers count wrapped lines, so they depend on the current layout and width.
 */
#include "framework/gui/styled_text_area.h"

#include "framework/gui/qt_boundary.h"

#include <QAbstractTextDocumentLayout>
#include <QScrollBar>
#include <QTextBlock>

#include <algorithm>

namespace tw {

StyledTextArea::StyledTextArea()
{
    setUndoRedoEnabled(false);
    setContextMenuPolicy(Qt::NoContextMenu);
    setTabChangesFocus(true);
    setAcceptRichText(true);
    // The selection shows only while the area has the focus.
    QPalette p = palette();
    p.setColor(QPalette::Inactive, QPalette::Highlight, Qt::transparent);
    // With the highlight transparent, selected text must take the normal text colour, or it could
    // vanish against the background.
    p.setColor(QPalette::Inactive, QPalette::HighlightedText, p.color(QPalette::Active, QPalette::Text));
    setPalette(p);
    applyDefaultFormat();
    connect(this, &QTextEdit::textChanged, this, [this] {
        // TextChanged is held back while quietTextChanges_ is not zero.
        if (quietTextChanges_ == 0)
            AtQtBoundary(this, [this] { Event_TextChanged(); });
    });
    // One change can emit both signals; they share a handler that compares with the last state, so
    // the program hears of it once.
    connect(this, &QTextEdit::cursorPositionChanged, this, [this] { raiseSelectionChangedIfMoved(); });
    connect(this, &QTextEdit::selectionChanged, this, [this] { raiseSelectionChangedIfMoved(); });
}

void StyledTextArea::raiseSelectionChangedIfMoved()
{
    const int start = SelectionStart();
    const int length = SelectionLength();
    if (start == lastSelectionStart_ && length == lastSelectionLength_)
        return;
    // Stored before the event is raised, so a handler that moves the selection is compared with
    // the current state and the same change is not raised again.
    lastSelectionStart_ = start;
    lastSelectionLength_ = length;
    AtQtBoundary(this, [this] { Events.SelectionChanged(this); });
}

// Qt's plain text turns no-break spaces into spaces and line separators into
// line feeds; the area's text keeps every character, as its styled text does.
QString StyledTextArea::Text() const
{
    QString text = document()->toRawText();
    // The raw text ends paragraphs with U+2029. Swapping one character for one keeps string
    // indices equal to document positions.
    text.replace(QChar::ParagraphSeparator, u'\n');
    return text;
}

void StyledTextArea::SetText(const QString& text)
{
    setPlainText(text);
    applyDefaultFormat();
}

// The text's length, without copying the text: the document counts one
// paragraph end more than the text has.
int StyledTextArea::TextLength() const
{
    return document()->characterCount() - 1;
}

int StyledTextArea::SelectionStart() const
{
    return textCursor().selectionStart();
}

void StyledTextArea::SetSelectionStart(int position)
{
    QTextCursor c = textCursor();
    // QTextCursor refuses a position outside the document, so it is clamped: in a text of 10
    // characters, 15 puts the caret at 10.
    c.setPosition(std::clamp(position, 0, TextLength()));
    setTextCursor(c);
}

int StyledTextArea::SelectionLength() const
{
    const QTextCursor c = textCursor();
    // Start and end are in text order whichever way the user selected, so the length is not
    // negative.
    return c.selectionEnd() - c.selectionStart();
}

void StyledTextArea::SetSelectionLength(int length)
{
    QTextCursor c = textCursor();
    const int start = c.selectionStart();
    // This moves the anchor to the start as well; the next move keeps it there and leaves the
    // caret at the selection's end. In a text of 10 characters, start 3 and length 20 select 3 to
    // 10, and a negative length selects nothing.
    c.setPosition(start);
    c.setPosition(std::clamp(start + std::max(length, 0), 0, TextLength()), QTextCursor::KeepAnchor);
    setTextCursor(c);
}

QString StyledTextArea::SelectedText() const
{
    return TextRange(SelectionStart(), SelectionLength());
}

QString StyledTextArea::TextRange(int start, int length) const
{
    if (length <= 0 || start < 0)
        return {};
    // A cursor of its own leaves the visible selection and caret alone.
    QTextCursor c(document());
    const int end = document()->characterCount() - 1;
    // Both ends are cut to the text: of 10 characters, start 8 and length 5 give the last two, and
    // a start past the end gives an empty string.
    c.setPosition(std::min(start, end));
    c.setPosition(std::min(start + length, end), QTextCursor::KeepAnchor);
    QString text = c.selectedText();
    text.replace(QChar::ParagraphSeparator, u'\n');
    return text;
}

QString StyledTextArea::NormalizedLineEnds(const QString& text)
{
    QString normal = text;
    // The pairs must go first; otherwise each "\r\n" would turn into two line ends.
    normal.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normal.replace(u'\r', u'\n');
    return normal;
}

void StyledTextArea::SetSelectedText(const QString& text)
{
    QTextCursor c = textCursor();
    // Inserting replaces whatever the cursor has selected. The cursor is a copy, so it is set back
    // to put the visible caret after the new text.
    c.insertText(text);
    setTextCursor(c);
}

void StyledTextArea::SetMultiLine(bool on)
{
    multiLine_ = on;
    // This switches only the wrapping at the widget's width; line ends already in the text stay.
    setLineWrapMode(on ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
}

void StyledTextArea::SetAllowTabs(bool on)
{
    allowTabs_ = on;
    // Qt's flag has the opposite sense: when set, Tab leaves the area instead of being typed.
    setTabChangesFocus(!on);
}

void StyledTextArea::SetAllowStyledText(bool on)
{
    allowStyledText_ = on;
    setAcceptRichText(on);
}

void StyledTextArea::SetFontName(const QString& name)
{
    fontName_ = name;
    applyDefaultFormat();
}

void StyledTextArea::SetFontSize(int size)
{
    fontSize_ = size;
    applyDefaultFormat();
}

void StyledTextArea::SetBold(bool on)
{
    bold_ = on;
    applyDefaultFormat();
}

void StyledTextArea::SetItalic(bool on)
{
    italic_ = on;
    applyDefaultFormat();
}

void StyledTextArea::SetUnderline(bool on)
{
    underline_ = on;
    applyDefaultFormat();
}

void StyledTextArea::SetTextColor(const QColor& color)
{
    textColor_ = color;
    QPalette p = palette();
    p.setColor(QPalette::Text, color);
    // Follows the text colour so that a selection without focus still looks unselected, as the
    // constructor arranged.
    p.setColor(QPalette::Inactive, QPalette::HighlightedText, color);
    setPalette(p);
    applyDefaultFormat();
}

QColor StyledTextArea::BackgroundColor() const
{
    return palette().color(QPalette::Base);
}

void StyledTextArea::SetBackgroundColor(const QColor& color)
{
    QPalette p = palette();
    p.setColor(QPalette::Base, color);
    setPalette(p);
}

bool StyledTextArea::HasBorder() const
{
    return frameShape() != QFrame::NoFrame;
}

void StyledTextArea::SetHasBorder(bool on)
{
    setFrameShape(on ? QFrame::StyledPanel : QFrame::NoFrame);
}

void StyledTextArea::SetHasVerticalScrollbar(bool on)
{
    setVerticalScrollBarPolicy(on ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

void StyledTextArea::SetHasHorizontalScrollbar(bool on)
{
    setHorizontalScrollBarPolicy(on ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

// The field's own settings are the document's default font and the format of
// text typed where no other style stands.
void StyledTextArea::applyDefaultFormat()
{
    // Starting from the widget's font lets an empty name or a size of 0 fall back to it.
    QFont font = this->font();
    if (!fontName_.isEmpty())
        font.setFamily(fontName_);
    if (fontSize_ > 0)
        font.setPixelSize(fontSize_);
    font.setBold(bold_);
    font.setItalic(italic_);
    font.setUnderline(underline_);
    document()->setDefaultFont(font);
    QTextCharFormat format;
    format.setFont(font);
    format.setForeground(textColor_);
    // Only an empty document takes the format at the caret; otherwise the caret keeps the style of
    // the text around it.
    if (document()->isEmpty()) {
        setCurrentCharFormat(format);
    }
}

namespace {

// Merging touches only the properties present in format, so making a selection bold keeps its
// colours and fonts. With nothing selected, the format applies to what is typed next at the caret.
void mergeSelection(QTextEdit& edit, const QTextCharFormat& format)
{
    QTextCursor c = edit.textCursor();
    if (c.hasSelection())
        c.mergeCharFormat(format);
    else
        edit.mergeCurrentCharFormat(format);
}

} // namespace

void StyledTextArea::SetSelectionBold(bool on)
{
    QTextCharFormat f;
    f.setFontWeight(on ? QFont::Bold : QFont::Normal);
    mergeSelection(*this, f);
}

void StyledTextArea::SetSelectionItalic(bool on)
{
    QTextCharFormat f;
    f.setFontItalic(on);
    mergeSelection(*this, f);
}

void StyledTextArea::SetSelectionUnderline(bool on)
{
    QTextCharFormat f;
    f.setFontUnderline(on);
    mergeSelection(*this, f);
}

void StyledTextArea::SetSelectionFontName(const QString& name)
{
    QTextCharFormat f;
    // For an empty name the area's present family is written into the text, so a later SetFontName
    // does not change these characters.
    f.setFontFamilies({name.isEmpty() ? document()->defaultFont().family() : name});
    mergeSelection(*this, f);
}

void StyledTextArea::SetSelectionFontSize(int size)
{
    QTextCharFormat f;
    QFont font;
    const QFont own = document()->defaultFont();
    // A QFont is sized in pixels or in points, and pixelSize() is -1 for one sized in points; the
    // area's own size is copied in the unit it has.
    if (size > 0)
        font.setPixelSize(size);
    else if (own.pixelSize() > 0)
        font.setPixelSize(own.pixelSize());
    else
        font.setPointSizeF(own.pointSizeF());
    // Takes over just the size set above; a full copy would also overwrite the selection's family,
    // weight and slant.
    f.setFont(font, QTextCharFormat::FontPropertiesSpecifiedOnly);
    mergeSelection(*this, f);
}

void StyledTextArea::SetSelectionTextColor(const QColor& color)
{
    QTextCharFormat f;
    f.setForeground(color);
    mergeSelection(*this, f);
}

int StyledTextArea::CharacterPosition(int x, int y) const
{
    // cursorForPosition expects viewport coordinates, and the viewport's origin can differ from
    // the control's because of the frame.
    const QPoint inViewport = viewport()->mapFrom(this, QPoint(x, y));
    return cursorForPosition(inViewport).position();
}

int StyledTextArea::ScrollPosition() const
{
    // A pixel down: the top edge of a line still hits the line above it.
    const QTextCursor top = cursorForPosition(QPoint(0, 1));
    const QTextBlock block = top.block();
    int line = block.firstLineNumber();
    if (const QTextLayout* layout = block.layout(); layout && layout->lineCount() > 0)
        line += layout->lineForTextPosition(top.positionInBlock()).lineNumber();
    return std::max(line, 0);
}

int StyledTextArea::LineOfPosition(int position) const
{
    const QTextBlock block = document()->findBlock(std::clamp(position, 0, document()->characterCount() - 1));
    if (!block.isValid())
        return 0;
    int line = block.firstLineNumber();
    // The layout counts from the block's own start: in a block at 20, position 27 is looked up as
    // 7.
    if (const QTextLayout* layout = block.layout(); layout && layout->lineCount() > 0)
        line += layout->lineForTextPosition(position - block.position()).lineNumber();
    return std::max(line, 0);
}

void StyledTextArea::SetScrollPosition(int line)
{
    const QTextBlock block = document()->findBlockByLineNumber(std::max(line, 0));
    if (!block.isValid())
        return;
    const QRectF box = document()->documentLayout()->blockBoundingRect(block);
    qreal top = box.top();
    if (const QTextLayout* layout = block.layout()) {
        const int inBlock = line - block.firstLineNumber();
        if (inBlock > 0 && inBlock < layout->lineCount())
            top += layout->lineAt(inBlock).y();
    }
    // The vertical bar of a QTextEdit counts pixels of the document and limits the value to its
    // range, so a line near the end may not reach the top.
    verticalScrollBar()->setValue(int(top));
}

} // namespace tw
