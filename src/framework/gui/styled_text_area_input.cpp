#include "framework/gui/styled_text_area.h"

#include "framework/gui/framework_key.h"
#include "framework/gui/qt_boundary.h"

#include <QApplication>
#include <QDrag>
#include <QKeyEvent>
#include <QMimeData>
#include <QPointer>
#include <QScopeGuard>

namespace tw {

namespace {

// One character as the user sees it: a surrogate pair counts once.
int characterLengthBefore(const QString& text, int position)
{
    if (position >= 2 && text[position - 1].isLowSurrogate() && text[position - 2].isHighSurrogate())
        return 2;
    return position > 0 ? 1 : 0;
}

int characterLengthAfter(const QString& text, int position)
{
    if (position + 1 < text.size() && text[position].isHighSurrogate() && text[position + 1].isLowSurrogate())
        return 2;
    return position < text.size() ? 1 : 0;
}

bool isEditingShortcut(QKeyEvent* event)
{
    for (const auto key : {QKeySequence::Cut, QKeySequence::Copy, QKeySequence::Paste, QKeySequence::Undo,
                           QKeySequence::Redo, QKeySequence::DeleteEndOfLine, QKeySequence::DeleteCompleteLine,
                           QKeySequence::DeleteStartOfWord, QKeySequence::DeleteEndOfWord}) {
        if (event->matches(key))
            return true;
    }
    return false;
}

// The key as the events name it; keypad Enter is Return here, and a typed key
// gives all it types (a character outside the BMP is two units).
QString keyText(QKeyEvent* event)
{
    const int qtKey = event->key() == Qt::Key_Enter ? Qt::Key_Return : event->key();
    const QChar code = FrameworkKey(qtKey, event->modifiers(), event->text());
    if (code.isNull())
        return {};
    if (!event->text().isEmpty() && code == event->text().front() && code.unicode() >= 32 && code.unicode() != 127)
        return event->text();
    return QString(code);
}

} // namespace

// Tab and Shift+Tab would move the focus before the area sees them; they go
// through KeyDown like any key, and move the focus from there. The editing
// commands are the window's shortcuts' (the area's own handlers serve them
// from the menu): Qt's text area would claim their keys first, and the area
// then drops the key.
bool StyledTextArea::event(QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride && isEditingShortcut(static_cast<QKeyEvent*>(event))) {
        event->ignore();
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
        if (tab && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            keyPressEvent(key);
            return true;
        }
    }
    return QTextEdit::event(event);
}

void StyledTextArea::keyPressEvent(QKeyEvent* event)
{
    AtQtBoundary(this, [&] {
        const QString key = keyText(event);
        if (!key.isEmpty() && Event_KeyDown(key)) {
            event->accept();
            return;
        }
        if (!performKey(event))
            QTextEdit::keyPressEvent(event);
    });
}

// The keys whose edit the area carries out itself, so that it is exactly the
// edit its KeyDown saw; true when the key is dealt with.
bool StyledTextArea::performKey(QKeyEvent* event)
{
    const bool command = event->modifiers().testFlag(Qt::ControlModifier);
    const int qtKey = event->key();
    if (qtKey == Qt::Key_Backspace || qtKey == Qt::Key_Delete) {
        if (isReadOnly())
            return true;
        QTextCursor c = textCursor();
        if (!c.hasSelection()) {
            const QString text = Text();
            const int at = c.position();
            const int n = qtKey == Qt::Key_Backspace ? characterLengthBefore(text, at) : characterLengthAfter(text, at);
            if (n == 0)
                return true;
            c.setPosition(qtKey == Qt::Key_Backspace ? at - n : at + n, QTextCursor::KeepAnchor);
        }
        c.removeSelectedText();
        setTextCursor(c);
        ensureCursorVisible();
        return true;
    }
    if (qtKey == Qt::Key_Return || qtKey == Qt::Key_Enter) {
        if (!multiLine_) {
            // Left to the window: its default button answers Return.
            event->ignore();
            return true;
        }
        if (!command && !isReadOnly()) {
            QTextCursor c = textCursor();
            c.insertText(QStringLiteral("\n"));
            setTextCursor(c);
            ensureCursorVisible();
        }
        return true;
    }
    if ((qtKey == Qt::Key_Tab || qtKey == Qt::Key_Backtab) && !command) {
        const bool back = qtKey == Qt::Key_Backtab || event->modifiers().testFlag(Qt::ShiftModifier);
        if (!allowTabs_ || back) {
            focusNextPrevChild(!back);
        } else if (!isReadOnly()) {
            QTextCursor c = textCursor();
            c.insertText(QStringLiteral("\t"));
            setTextCursor(c);
        }
        return true;
    }
    if (isEditingShortcut(event)) {
        event->accept();
        return true;
    }
    // A character typed with Ctrl down is a command, never text.
    if (command && !event->text().isEmpty() && event->text().front().isPrint()) {
        event->accept();
        return true;
    }
    return false;
}

void StyledTextArea::inputMethodEvent(QInputMethodEvent* event)
{
    AtQtBoundary(this, [&] {
        if (event->commitString().isEmpty() && event->replacementLength() == 0) {
            QTextEdit::inputMethodEvent(event);
            return;
        }
        // A composed character arrives as one typed key; the input method
        // may not take text away around the caret behind the area's back.
        const bool dropped = !event->commitString().isEmpty() && Event_KeyDown(event->commitString());
        QInputMethodEvent typed(event->preeditString(), event->attributes());
        if (!dropped)
            typed.setCommitString(event->commitString());
        QTextEdit::inputMethodEvent(&typed);
        event->accept();
    });
}

void StyledTextArea::mousePressEvent(QMouseEvent* event)
{
    AtQtBoundary(this, [&] {
        const QPoint inViewport = event->position().toPoint();
        const QPoint at = viewport()->mapTo(this, inViewport);
        if (Event_MouseDown(at.x(), at.y())) {
            event->accept();
            return;
        }
        const int p = cursorForPosition(inViewport).position();
        const int start = SelectionStart();
        mayDragSelection_ = event->button() == Qt::LeftButton && SelectionLength() > 0 && p > start
                            && p <= start + SelectionLength();
        pressAt_ = inViewport;
        if (mayDragSelection_) {
            event->accept();
            return;
        }
        QTextEdit::mousePressEvent(event);
    });
}

void StyledTextArea::mouseMoveEvent(QMouseEvent* event)
{
    AtQtBoundary(this, [&] {
        if (!mayDragSelection_) {
            QTextEdit::mouseMoveEvent(event);
            return;
        }
        if ((event->position().toPoint() - pressAt_).manhattanLength() >= QApplication::startDragDistance()) {
            mayDragSelection_ = false;
            startDrag();
        }
    });
}

void StyledTextArea::mouseReleaseEvent(QMouseEvent* event)
{
    AtQtBoundary(this, [&] {
        if (!mayDragSelection_) {
            QTextEdit::mouseReleaseEvent(event);
            return;
        }
        // A click inside the selection that never became a drag: the caret
        // goes where it was clicked.
        mayDragSelection_ = false;
        setTextCursor(cursorForPosition(event->position().toPoint()));
    });
}

// The area's own drag of its selection, so that a move inside it is carried
// out by its drop alone and the dropped text stays selected.
void StyledTextArea::startDrag()
{
    const int start = SelectionStart();
    const int length = SelectionLength();
    QPointer<StyledTextArea> self(this);
    auto* drag = new QDrag(this);
    drag->setMimeData(createMimeDataFromSelection());
    const Qt::DropAction action = drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
    if (!self)
        return;
    QObject* target = drag->target();
    if (action != Qt::MoveAction || target == this || target == viewport() || isReadOnly())
        return;
    QTextCursor c(document());
    c.setPosition(start);
    c.setPosition(start + length, QTextCursor::KeepAnchor);
    c.removeSelectedText();
}

bool StyledTextArea::Drop(const QMimeData& data, QPoint at, Qt::DropAction action, QObject* source)
{
    if (!data.hasText() || isReadOnly())
        return false;
    const bool moveWithin = action == Qt::MoveAction && (source == this || source == viewport());
    int insertAt = CharacterPosition(at.x(), at.y());
    {
        ++quietTextChanges_;
        const auto loud = qScopeGuard([this] { --quietTextChanges_; });
        QTextCursor c = textCursor();
        if (moveWithin && c.hasSelection()) {
            const int start = c.selectionStart();
            const int length = c.selectionEnd() - start;
            if (insertAt >= start && insertAt <= start + length)
                return true;
            c.removeSelectedText();
            if (insertAt > start)
                insertAt -= length;
        }
        c.setPosition(insertAt);
        setTextCursor(c);
        const int before = int(Text().size());
        insertFromMimeData(&data);
        const int inserted = int(Text().size()) - before;
        c = textCursor();
        c.setPosition(insertAt);
        c.setPosition(insertAt + std::max(inserted, 0), QTextCursor::KeepAnchor);
        setTextCursor(c);
    }
    Event_TextChanged();
    return true;
}

void StyledTextArea::enterEvent(QEnterEvent* event)
{
    QTextEdit::enterEvent(event);
    AtQtBoundary(this, [this] { Event_MouseEnter(); });
}

void StyledTextArea::leaveEvent(QEvent* event)
{
    QTextEdit::leaveEvent(event);
    AtQtBoundary(this, [this] { Event_MouseExit(); });
}

void StyledTextArea::focusInEvent(QFocusEvent* event)
{
    QTextEdit::focusInEvent(event);
    AtQtBoundary(this, [this] { Events.FocusReceived(this); });
}

void StyledTextArea::focusOutEvent(QFocusEvent* event)
{
    QTextEdit::focusOutEvent(event);
    AtQtBoundary(this, [this] { Event_FocusLost(); });
}

void StyledTextArea::dragEnterEvent(QDragEnterEvent* event)
{
    AtQtBoundary(this, [this] { Event_MouseEnter(); });
    QTextEdit::dragEnterEvent(event);
}

void StyledTextArea::dragLeaveEvent(QDragLeaveEvent* event)
{
    AtQtBoundary(this, [this] { Event_MouseExit(); });
    QTextEdit::dragLeaveEvent(event);
}

void StyledTextArea::dropEvent(QDropEvent* event)
{
    AtQtBoundary(this, [&] {
        const QPoint at = viewport()->mapTo(this, event->position().toPoint());
        QObject* source = event->source();
        if (!Drop(*event->mimeData(), at, event->dropAction(), source)) {
            event->ignore();
            return;
        }
        event->acceptProposedAction();
    });
}

} // namespace tw
