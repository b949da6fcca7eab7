#pragma once

#include "framework/core/event.h"
#include "framework/gui/control.h"
#include "framework/gui/menu_handlers.h"
#include "framework/gui/styled_text.h"
#include "framework/gui/text_replacement.h"

#include <QTextEdit>

class QMimeData;

namespace tw {

// A multi-line text area whose text may carry styles. Positions and lengths
// are QString indices. Every edit goes through a path the program sees: Qt's
// own undo stack, context menu and clipboard keys are off (the menu router
// carries Cut, Copy and Paste), Backspace and Delete with any modifier remove
// one character or the selection, text from the input method arrives as a
// typed key, and a drop leaves the dropped text selected with one
// TextChanged.
class StyledTextArea : public QTextEdit, public ControlBase, public MenuTarget {
    Q_OBJECT
public:
    StyledTextArea();

    QString Text() const;
    void SetText(const QString& text);
    // Text().size(), without copying the text.
    int TextLength() const;

    // The selection's start (the caret when nothing is selected). Setting it
    // puts the caret there with nothing selected; setting the length then
    // selects that many characters from the start.
    int SelectionStart() const;
    void SetSelectionStart(int position);
    int SelectionLength() const;
    void SetSelectionLength(int length);
    QString SelectedText() const;
    // The at most length characters from start, read without the whole text.
    QString TextRange(int start, int length) const;
    // Text as the area holds it: every line end a "\n".
    static QString NormalizedLineEnds(const QString& text);
    // Replaces the selection; the caret stands after the new text, nothing
    // selected.
    void SetSelectedText(const QString& text);
    // Replaces each stretch, given from the first to the last and apart, by
    // its text, in one edit with one TextChanged; none changes nothing. The
    // rest of the text keeps its styles, the caret moves with the text and
    // the lines shown stay shown. At once only the stretches' lines are laid
    // out, or, where that is less, the text up to the first of them and the
    // lines shown, the rest in steps as for a new text.
    void ReplaceStretches(const QList<TextReplacement>& replacements);

    bool MultiLine() const { return multiLine_; }
    void SetMultiLine(bool on);
    bool AllowTabs() const { return allowTabs_; }
    void SetAllowTabs(bool on);
    bool AllowStyledText() const { return allowStyledText_; }
    void SetAllowStyledText(bool on);

    // The whole content with its styles.
    tw::StyledText StyledText() const;
    void SetStyledText(const tw::StyledText& value);

    // The field's own text settings, the style of text without one of its own.
    QString FontName() const { return fontName_; }
    void SetFontName(const QString& name);
    // Logical pixels; 0 is the application's size.
    int FontSize() const { return fontSize_; }
    void SetFontSize(int size);
    bool Bold() const { return bold_; }
    void SetBold(bool on);
    bool Italic() const { return italic_; }
    void SetItalic(bool on);
    bool Underline() const { return underline_; }
    void SetUnderline(bool on);
    QColor TextColor() const { return textColor_; }
    void SetTextColor(const QColor& color);
    QColor BackgroundColor() const;
    void SetBackgroundColor(const QColor& color);
    bool HasBorder() const;
    void SetHasBorder(bool on);
    void SetHasVerticalScrollbar(bool on);
    void SetHasHorizontalScrollbar(bool on);

    // The style of the selection, one attribute at a time; an empty font name
    // or a size of 0 is the area's own.
    void SetSelectionBold(bool on);
    void SetSelectionItalic(bool on);
    void SetSelectionUnderline(bool on);
    void SetSelectionFontName(const QString& name);
    void SetSelectionFontSize(int size);
    void SetSelectionTextColor(const QColor& color);

    // The index of the character at a point of the control.
    int CharacterPosition(int x, int y) const;
    // The first visible line, counted from 0.
    int ScrollPosition() const;
    // The line, counted as ScrollPosition counts, that holds the character.
    int LineOfPosition(int position) const;
    void SetScrollPosition(int line);

    // A drop of data at a point of the control: inserts its text there (the
    // plain text unless styled text is allowed), taking the selection away
    // first when it is a move out of this area, selects what went in and
    // raises TextChanged once. False when the data holds no text.
    bool Drop(const QMimeData& data, QPoint at, Qt::DropAction action, QObject* source);

    struct EventsT {
        Event<void(StyledTextArea*)> Opening;
        // Before the key acts; true drops it.
        Event<bool(StyledTextArea*, QString key)> KeyDown;
        // True: the area never sees the press.
        Event<bool(StyledTextArea*, int x, int y)> MouseDown;
        // Also as a drag enters and leaves.
        Event<void(StyledTextArea*)> MouseEnter;
        Event<void(StyledTextArea*)> MouseExit;
        Event<void(StyledTextArea*)> FocusReceived;
        Event<void(StyledTextArea*)> FocusLost;
        Event<void(StyledTextArea*)> TextChanged;
        Event<void(StyledTextArea*)> SelectionChanged;
    } Events;

    void RaiseOpening() override { Events.Opening(this); }

protected:
    // The area's events; each default raises the event of Events. Subclasses
    // take them over.
    virtual bool Event_KeyDown(const QString& key) { return Events.KeyDown(this, key); }
    virtual bool Event_MouseDown(int x, int y) { return Events.MouseDown(this, x, y); }
    virtual void Event_MouseEnter() { Events.MouseEnter(this); }
    virtual void Event_MouseExit() { Events.MouseExit(this); }
    virtual void Event_FocusLost() { Events.FocusLost(this); }
    virtual void Event_TextChanged() { Events.TextChanged(this); }

    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
    QMimeData* createMimeDataFromSelection() const override;

private:
    void applyDefaultFormat();
    void raiseSelectionChangedIfMoved();
    void startDrag();
    bool performKey(QKeyEvent* event);

    bool multiLine_ = true;
    bool allowTabs_ = false;
    bool allowStyledText_ = true;
    QString fontName_;
    int fontSize_ = 0;
    bool bold_ = false;
    bool italic_ = false;
    bool underline_ = false;
    QColor textColor_ = Qt::black;
    int quietTextChanges_ = 0;
    int lastSelectionStart_ = 0;
    int lastSelectionLength_ = 0;
    // A press inside the selection may become a drag of it.
    bool mayDragSelection_ = false;
    QPoint pressAt_;
};

} // namespace tw
