/*
 * Collects appended text in pending_ and moves it into the document in one insertion, either from
 * a zero-delay timer or when the area is shown. Until then Text() joins the document and pending_,
 * and SetText() discards both. Colours live in the widget's palette alone.
 */
#include "framework/gui/text_area.h"

#include "framework/gui/enabled_colors.h"

#include "framework/gui/qt_boundary.h"

#include <QScrollBar>
#include <QTextCursor>
#include <QTimer>

namespace tw {

TextArea::TextArea()
{
    connect(this, &QPlainTextEdit::textChanged, this,
            [this] { AtQtBoundary(this, [this] { Events.TextChanged(this); }); });
}

QColor TextArea::BackColor() const
{
    return palette().color(QPalette::Base);
}

void TextArea::SetBackColor(const QColor& color)
{
    QPalette p = palette();
    SetEnabledColor(p, QPalette::Base, color);
    setPalette(p);
}

QColor TextArea::TextColor() const
{
    return palette().color(QPalette::Text);
}

void TextArea::SetTextColor(const QColor& color)
{
    QPalette p = palette();
    SetEnabledColor(p, QPalette::Text, color);
    setPalette(p);
}

QString TextArea::Text() const
{
    return toPlainText() + pending_;
}

void TextArea::SetText(const QString& text)
{
    // Text gathered earlier would otherwise land behind the new text at the next flush.
    pending_.clear();
    setPlainText(text);
}

void TextArea::AppendText(QStringView text)
{
    pending_ += text;
    // Laying out lines costs far more than gathering them: what a hidden area
    // is given waits until it is shown.
    if (flushQueued_ || !isVisible())
        return;
    // Three appends in one pass of the event loop queue one timer; the flag holds until the flush.
    flushQueued_ = true;
    QTimer::singleShot(0, this, [this] { AtQtBoundary(this, [this] { FlushAppends(); }); });
}

void TextArea::showEvent(QShowEvent* event)
{
    QPlainTextEdit::showEvent(event);
    FlushAppends();
}

void TextArea::FlushAppends()
{
    // Reset before the empty check, so a flush that finds nothing still lets the next append queue
    // a timer.
    flushQueued_ = false;
    if (pending_.isEmpty())
        return;
    // insertText continues the last line, where appendPlainText would start a new paragraph.
    QTextCursor end(document());
    end.movePosition(QTextCursor::End);
    end.insertText(pending_);
    pending_.clear();
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

} // namespace tw
