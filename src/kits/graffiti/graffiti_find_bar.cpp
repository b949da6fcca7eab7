/*
 * Finds and replaces text in a Scintilla editor from a two-row bar laid over the editor's top. The
 * fields and options are read afresh for each action, matches are ranges of byte positions in
 * Scintilla's buffer, and select shows one. The editor's selection is the only memory of where a
 * search stands: FindNext and FindPrevious start from it and Replace acts on it. Keys typed in the
 * fields or the text pass through eventFilter first, and reserveTop_ asks for the room at the top
 * and gives it back.
 */
#include "kits/graffiti/graffiti_find_bar.h"

#include "framework/gui/sound_player.h"
#include "kits/graffiti/graffiti_syntax_editor.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace kits {

GraffitiFindBar::GraffitiFindBar(GraffitiSyntaxEditor& editor, std::function<void(int height)> reserveTop)
    : QFrame(&editor),
      editor_(editor),
      reserveTop_(std::move(reserveTop)),
      field_(new QLineEdit(this)),
      replaceField_(new QLineEdit(this)),
      previous_(new QPushButton(tr("Previous"), this)),
      next_(new QPushButton(tr("Next"), this)),
      replace_(new QPushButton(tr("Replace"), this)),
      replaceAll_(new QPushButton(tr("Replace All"), this)),
      matchCase_(new QCheckBox(tr("Match case"), this)),
      wholeWord_(new QCheckBox(tr("Whole word"), this))
{
    setObjectName(QStringLiteral("GraffitiFindBar"));
    // The application's font, not the editor's text font.
    setFont(QApplication::font());
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    field_->setObjectName(QStringLiteral("FindBarField"));
    field_->setPlaceholderText(tr("Find"));
    replaceField_->setObjectName(QStringLiteral("FindBarReplaceField"));
    replaceField_->setPlaceholderText(tr("Replace with"));
    for (QLineEdit* f : {field_, replaceField_}) {
        f->setClearButtonEnabled(true);
        f->installEventFilter(this);
    }
    previous_->setObjectName(QStringLiteral("FindBarPrevious"));
    next_->setObjectName(QStringLiteral("FindBarNext"));
    replace_->setObjectName(QStringLiteral("FindBarReplace"));
    replaceAll_->setObjectName(QStringLiteral("FindBarReplaceAll"));
    matchCase_->setObjectName(QStringLiteral("FindBarMatchCase"));
    wholeWord_->setObjectName(QStringLiteral("FindBarWholeWord"));
    // The fields keep the focus: Return belongs to them, not to a default
    // button, and a click on an option leaves the typing where it was.
    for (QPushButton* button : {previous_, next_, replace_, replaceAll_}) {
        button->setAutoDefault(false);
        button->setFocusPolicy(Qt::NoFocus);
    }
    for (QCheckBox* option : {matchCase_, wholeWord_})
        option->setFocusPolicy(Qt::NoFocus);
    // A click on a button or an option would hand the focus up to the
    // editor; the bar takes it instead, for the field last typed in.
    setFocusPolicy(Qt::ClickFocus);
    setFocusProxy(field_);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setVerticalSpacing(4);
    grid->addWidget(field_, 0, 0);
    grid->addWidget(previous_, 0, 1);
    grid->addWidget(next_, 0, 2);
    grid->addWidget(matchCase_, 0, 3);
    grid->addWidget(replaceField_, 1, 0);
    grid->addWidget(replace_, 1, 1);
    grid->addWidget(replaceAll_, 1, 2);
    grid->addWidget(wholeWord_, 1, 3);
    grid->setColumnStretch(0, 1);
    connect(previous_, &QPushButton::clicked, this, [this] { FindPrevious(); });
    connect(next_, &QPushButton::clicked, this, [this] { FindNext(); });
    connect(replace_, &QPushButton::clicked, this, [this] { Replace(); });
    connect(replaceAll_, &QPushButton::clicked, this, [this] { ReplaceAll(); });
    editor.installEventFilter(this);
    // A child not hidden explicitly would appear together with the editor.
    hide();
}

void GraffitiFindBar::Present()
{
    // The fit sets the height that the next line reserves, so it has to come first.
    FitToEditor();
    reserveTop_(height());
    show();
    raise();
    field_->setFocus(Qt::ShortcutFocusReason);
    field_->selectAll();
}

void GraffitiFindBar::Dismiss()
{
    hide();
    reserveTop_(0);
    editor_.setFocus(Qt::OtherFocusReason);
}

void GraffitiFindBar::FitToEditor()
{
    const QRect area = editor_.contentsRect();
    setGeometry(area.left(), area.top(), area.width(), sizeHint().height());
}

GraffitiSearch GraffitiFindBar::Search() const
{
    return {field_->text(), matchCase_->isChecked(), wholeWord_->isChecked()};
}

QLineEdit* GraffitiFindBar::FocusedField() const
{
    for (QLineEdit* f : {field_, replaceField_}) {
        if (f->hasFocus())
            return f;
    }
    return nullptr;
}

GraffitiRange GraffitiFindBar::selection() const
{
    return {editor_.SendScintilla(QsciScintillaBase::SCI_GETSELECTIONSTART),
            editor_.SendScintilla(QsciScintillaBase::SCI_GETSELECTIONEND)};
}

// From the position on, then from the start: the text is read in place, as
// far as the next occurrence.
std::optional<GraffitiRange> GraffitiFindBar::nextFrom(long position) const
{
    const QByteArrayView text = editorBytes();
    const std::optional<GraffitiRange> found = GraffitiOccurrenceFrom(text, Search(), position);
    // The second search wraps round. With occurrences at 10 to 13 and 40 to 43 and a position of
    // 43, nothing follows, so 10 to 13 is returned. A sole occurrence is found again.
    return found ? found : GraffitiOccurrenceFrom(text, Search(), 0);
}

bool GraffitiFindBar::FindNext()
{
    return selectFound(nextFrom(selection().end));
}

bool GraffitiFindBar::FindPrevious()
{
    // Lists the occurrences of the whole text first, where FindNext reads only as far as it needs.
    // Starting from the selection's start, not its end, keeps the selected occurrence from being
    // found again.
    return selectFound(GraffitiNextOccurrence(occurrences(), selection().start, false));
}

// Scintilla's own buffer, which stays in place until the text changes.
QByteArrayView GraffitiFindBar::editorBytes() const
{
    // The length is in bytes, as the positions are. An edit may move the buffer, so the view must
    // be fetched again after one; Replace does so through nextFrom.
    return {static_cast<const char*>(editor_.SendScintillaPtrResult(QsciScintillaBase::SCI_GETCHARACTERPOINTER)),
            editor_.SendScintilla(QsciScintillaBase::SCI_GETLENGTH)};
}

QList<GraffitiRange> GraffitiFindBar::occurrences() const
{
    return GraffitiOccurrences(editor_.Text(), Search());
}

bool GraffitiFindBar::selectFound(const std::optional<GraffitiRange>& found)
{
    if (!found) {
        // The selection stays as it was when nothing is found.
        tw::Sound().Beep();
        return false;
    }
    select(*found);
    return true;
}

// Shown, folded lines opened, with the caret at its end.
void GraffitiFindBar::select(GraffitiRange range)
{
    // An occurrence may reach over several lines and a fold may hide some of them, so each line it
    // touches is opened before it is selected.
    const long first = editor_.SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, range.start);
    const long last = editor_.SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, range.end);
    for (long line = first; line <= last; ++line)
        editor_.SendScintilla(QsciScintillaBase::SCI_ENSUREVISIBLEENFORCEPOLICY, line);
    editor_.SendScintilla(QsciScintillaBase::SCI_SETSEL, static_cast<unsigned long>(range.start), range.end);
}

void GraffitiFindBar::replaceRange(GraffitiRange range, const QByteArray& replacement)
{
    // Scintilla's target is separate from the selection, so nothing has to be selected for a
    // replacement. The length is passed along, and an empty replacement simply deletes the range.
    editor_.SendScintilla(QsciScintillaBase::SCI_SETTARGETRANGE, static_cast<unsigned long>(range.start), range.end);
    editor_.SendScintilla(QsciScintillaBase::SCI_REPLACETARGET, static_cast<unsigned long>(replacement.size()),
                          replacement.constData());
}

bool GraffitiFindBar::Replace()
{
    const GraffitiRange selected = selection();
    // Only a selection that is exactly an occurrence is replaced. A bare caret at 5 (5 to 5) is
    // not the match 5 to 8, so the first press finds and the second replaces.
    if (GraffitiOccurrenceFrom(editorBytes(), Search(), selected.start) != selected)
        return FindNext();
    const QByteArray replacement = replaceField_->text().toUtf8();
    // Replacing a target is a deletion and an insertion to the undo history; the group makes them
    // one step.
    editor_.SendScintilla(QsciScintillaBase::SCI_BEGINUNDOACTION);
    replaceRange(selected, replacement);
    editor_.SendScintilla(QsciScintillaBase::SCI_ENDUNDOACTION);
    // The search goes on behind the new text, not inside it: 5 to 8 replaced by 5 bytes gives 10.
    // With no further occurrence the caret is put there without a beep, since the replacement
    // itself was made.
    const long end = selected.start + long(replacement.size());
    if (const std::optional<GraffitiRange> next = nextFrom(end))
        select(*next);
    else
        editor_.SendScintilla(QsciScintillaBase::SCI_SETEMPTYSELECTION, static_cast<unsigned long>(end));
    return true;
}

// The text from the first occurrence to the end of the last is replaced in
// one change: Scintilla's work for each change grows with its place in the
// text, so a change per occurrence takes minutes in a large file. The text
// between them is read where Scintilla keeps it.
int GraffitiFindBar::ReplaceAll()
{
    const QList<GraffitiRange> found = occurrences();
    if (found.isEmpty()) {
        tw::Sound().Beep();
        return 0;
    }
    const QByteArray replacement = replaceField_->text().toUtf8();
    const GraffitiRange span{found.first().start, found.last().end};
    const QByteArrayView text = editorBytes();
    QByteArray after;
    after.reserve(span.end - span.start + found.size() * replacement.size());
    long at = span.start;
    for (const GraffitiRange& range : found) {
        // Needs the ranges in order and not overlapping. In "a-cat-cat-b" with "ox" for "cat" they
        // are 2 to 5 and 6 to 9: the loop appends "", "ox", "-" and "ox", and "ox-ox" takes the
        // place of the 7 bytes from 2 to 9.
        after += text.sliced(at, range.start - at);
        after += replacement;
        at = range.end;
    }
    // The new text must be complete by now: text is a view of the buffer that this change
    // rewrites, and must not be read afterwards.
    editor_.ChangeUnwrapped([&] {
        editor_.SendScintilla(QsciScintillaBase::SCI_BEGINUNDOACTION);
        replaceRange(span, after);
        editor_.SendScintilla(QsciScintillaBase::SCI_ENDUNDOACTION);
    });
    return int(found.size());
}

// With two fields, forward and backward lead to the same one, so the direction is ignored.
// Returning true keeps Tab from leaving the bar.
bool GraffitiFindBar::focusNextPrevChild(bool)
{
    (field_->hasFocus() ? replaceField_ : field_)->setFocus(Qt::TabFocusReason);
    return true;
}

bool GraffitiFindBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &editor_ && event->type() == QEvent::Resize)
        FitToEditor();
    if (event->type() == QEvent::FocusIn && (watched == field_ || watched == replaceField_))
        setFocusProxy(static_cast<QWidget*>(watched));
    if (event->type() != QEvent::KeyPress)
        return QFrame::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // Shift is let through because Shift+Return searches backwards, and the keypad flag because
    // the keypad's Enter carries it. Ctrl+Return is not plain and goes on to the field.
    const bool plain = (key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) == Qt::NoModifier;
    if (key->key() == Qt::Key_Escape && plain && isVisible()) {
        // In the text, Escape first closes the completion list.
        if (watched == &editor_ && editor_.isListActive())
            return QFrame::eventFilter(watched, event);
        Dismiss();
        return true;
    }
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (!enter || !plain || watched == &editor_)
        return QFrame::eventFilter(watched, event);
    // Shift makes no difference in the replacement field. Returning true below keeps the key from
    // the line edit.
    if (watched == replaceField_)
        Replace();
    else if (key->modifiers() & Qt::ShiftModifier)
        FindPrevious();
    else
        FindNext();
    return true;
}

} // namespace kits
