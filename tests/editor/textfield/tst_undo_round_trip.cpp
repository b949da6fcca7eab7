/*
 * Makes 300 random edits in a text field, undoes them all and checks that the first text is back,
 * then undoes the undoing and checks that the last text is back. roundApply makes one edit by key,
 * mouse, menu command, drop or direct call, and the host collects the actions the field reports.
 * Undo reports its own reverse action into the same list, which is why the list is copied and
 * emptied between the two passes. The seed fixes the whole sequence, so a failing row can be run
 * again.
 */
#include "undo_fixture.h"

#include "framework/gui/menu_router.h"

#include <QApplication>
#include <QClipboard>
#include <QEnterEvent>
#include <QRandomGenerator>

#include "support/test_main.h"

using namespace undotest;

namespace {

enum class RoundEdit {
    Type,
    Return,
    Backspace,
    Delete,
    CtrlBackspace,
    Arrow,
    Click,
    SelectAllMenu,
    SelectRange,
    Paste,
    Cut,
    Clear,
    MoveDrag,
    OutsideDrop,
    Bold,
    ReplaceAll,
    // Must stay last, as it is the bound for the random choice. Adding or reordering kinds changes
    // what a seed produces and what the numbers in a failure message mean.
    Count
};

const QString kRoundAlphabet = QStringLiteral("abcdefgh éü😀xyz");

QString roundSnippet(QRandomGenerator& random, int maxLength)
{
    QString snippet;
    // Gives 1 to maxLength characters. The string can be longer than that, since an emoji takes
    // two QChars.
    const int n = 1 + int(random.bounded(maxLength));
    for (int i = 0; i < n; ++i) {
        const int k = int(random.bounded(kRoundAlphabet.size()));
        // Never half a surrogate pair.
        if (kRoundAlphabet[k].isSurrogate())
            snippet += QStringLiteral("😀");
        else
            snippet += kRoundAlphabet[k];
    }
    return snippet;
}

// Keeps a position off the middle of a surrogate pair.
int roundWhole(const QString& text, int position)
{
    // In "a😀b" position 2 lies between the two halves and becomes 1. The start and the end of the
    // text cannot split a pair and are left alone.
    if (position > 0 && position < text.size() && text[position].isLowSurrogate())
        return position - 1;
    return position;
}

// Types the characters as key presses; QTest's own typing knows ASCII only.
void roundType(QWidget* widget, const QString& text)
{
    for (int i = 0; i < text.size(); ++i) {
        const int n = text[i].isHighSurrogate() ? 2 : 1;
        const QString typed = text.mid(i, n);
        // Both halves of a pair go out in one key event; this skips the second, and the loop's own
        // step moves on from there.
        i += n - 1;
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, typed);
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, typed);
        QApplication::sendEvent(widget, &release);
    }
}

// One edit of the given kind, as the user or the editor would make it.
void roundApply(UndoFixture& f, QRandomGenerator& random, RoundEdit edit)
{
    UndoableEditField& field = f.field();
    const QString text = field.Text();
    const int length = int(text.size());
    switch (edit) {
    case RoundEdit::Type:
        roundType(&field, roundSnippet(random, 4));
        break;
    case RoundEdit::Return:
        QTest::keyClick(&field, Qt::Key_Return);
        break;
    case RoundEdit::Backspace:
        QTest::keyClick(&field, Qt::Key_Backspace);
        break;
    case RoundEdit::Delete:
        QTest::keyClick(&field, Qt::Key_Delete);
        break;
    case RoundEdit::CtrlBackspace:
        // Control is set in the fixture's input state as well as on the key event, and cleared
        // again so that later edits do not run with it held.
        f.input.modifiers = Qt::ControlModifier;
        QTest::keyClick(&field, Qt::Key_Backspace, Qt::ControlModifier);
        f.input.modifiers = Qt::NoModifier;
        break;
    case RoundEdit::Arrow:
        QTest::keyClick(&field, random.bounded(2) ? Qt::Key_Left : Qt::Key_Right);
        break;
    case RoundEdit::Click:
        // Without a selection the click cannot land on selected text, which is how the drag below
        // begins.
        field.SetSelectionLength(0);
        f.clickAt(roundWhole(text, int(random.bounded(length + 1))));
        break;
    case RoundEdit::SelectAllMenu:
        QVERIFY(tw::Router().ChooseByName(u"EditSelectAllMenu"));
        break;
    case RoundEdit::SelectRange: {
        const int start = roundWhole(text, int(random.bounded(length + 1)));
        // With length 10 and start 7 the end falls in 7 to 10. Stepping back off a pair cannot
        // bring it below the start, because the start is already whole.
        const int end = roundWhole(text, start + int(random.bounded(length - start + 1)));
        f.select(start, end - start);
        break;
    }
    case RoundEdit::Paste:
        QApplication::clipboard()->setText(random.bounded(3) ? roundSnippet(random, 5) : QStringLiteral("one\r\ntwo"));
        tw::Router().ChooseByName(u"EditPaste");
        break;
    case RoundEdit::Cut:
        tw::Router().ChooseByName(u"EditCut");
        break;
    case RoundEdit::Clear:
        tw::Router().ChooseByName(u"EditClear");
        break;
    case RoundEdit::MoveDrag: {
        if (length < 4)
            break;
        const int start = roundWhole(text, int(random.bounded(length - 2)));
        const int end = roundWhole(text, start + 2);
        // If start + 2 fell inside a pair, the end was moved back and one character is left, with
        // no inner position to press at. In "a😀b" with start 0 the end becomes 1.
        if (end <= start + 1)
            break;
        f.select(start, end - start);
        f.pressAt(start + 1);
        // The target lies between the selection's end and the end of the text, so the text moves
        // to the right or stays where it is.
        const int target = end + int(random.bounded(length - end + 1));
        QMimeData data;
        data.setText(field.SelectedText());
        QVERIFY(field.Drop(data, f.pointAt(roundWhole(text, target)), Qt::MoveAction, &field));
        break;
    }
    case RoundEdit::OutsideDrop: {
        // The pointer enters with the button already down, as in a drag that began elsewhere; the
        // null source passed to Drop says the same.
        f.input.buttons = Qt::LeftButton;
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QApplication::sendEvent(&field, &enter);
        QMimeData data;
        data.setText(roundSnippet(random, 3));
        QVERIFY(field.Drop(data, f.pointAt(roundWhole(text, int(random.bounded(length + 1)))), Qt::CopyAction, nullptr));
        f.input.buttons = Qt::NoButton;
        // The timer's handler is called directly, so the edit is complete without waiting for the
        // event loop.
        UndoableEditField::dropTimer->Event_Action();
        break;
    }
    case RoundEdit::Bold:
        field.SelBold(random.bounded(2) == 1);
        break;
    case RoundEdit::ReplaceAll: {
        // As the editor's replace-all does it: each occurrence in its place.
        QList<tw::TextReplacement> replacements;
        // The positions refer to the text before any replacement: "banana" gives 1, 3 and 5,
        // although each replacement adds a character.
        for (qsizetype at = text.indexOf(u'a'); at >= 0; at = text.indexOf(u'a', at + 1))
            replacements.append({int(at), 1, QStringLiteral("AA")});
        field.FindAndReplaceAll(replacements);
        field.SetSelectionLength(0);
        break;
    }
    case RoundEdit::Count:
        break;
    }
}

} // namespace

class TestUndoRoundTrip : public QObject {
    Q_OBJECT
private slots:
    void everyEditUndoneGivesTheTextBack_data();
    void everyEditUndoneGivesTheTextBack();
};

void TestUndoRoundTrip::everyEditUndoneGivesTheTextBack_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<bool>("styled");
    // The suffix makes the seed unsigned, to match the column's type.
    QTest::newRow("plain, seed 1") << 1u << false;
    QTest::newRow("plain, seed 2") << 2u << false;
    QTest::newRow("styled, seed 3") << 3u << true;
}

void TestUndoRoundTrip::everyEditUndoneGivesTheTextBack()
{
    QFETCH(quint32, seed);
    QFETCH(bool, styled);
    UndoFixture f;
    f.field().SetAllowStyledText(styled);
    const QString original = QStringLiteral("The quick brown fox\njumps over the lazy dog.");
    f.field().SetText(original);
    QRandomGenerator random(seed);
    QStringList trail;
    for (int i = 0; i < 300; ++i) {
        const auto edit = RoundEdit(random.bounded(int(RoundEdit::Count)));
        roundApply(f, random, edit);
        // A failed check in roundApply returns from that function only, so the loop has to stop
        // here.
        if (QTest::currentTestFailed())
            return;
        trail << QString::number(int(edit));
    }
    const QString final = f.field().Text();
    // Arrows, clicks and selections change no text, so fewer actions than edits are expected; a
    // handful would make the comparison below meaningless.
    QVERIFY2(f.host.actions.size() > 50, "too few edits were recorded to prove anything");

    const QList<UndoableActionPtr> done = f.host.actions;
    f.host.actions.clear();
    // Newest first, because an action's positions fit the text as it was right after that edit.
    for (auto it = done.rbegin(); it != done.rend(); ++it)
        f.field().Undo(*it);
    QVERIFY2(f.field().Text() == original, qPrintable(QStringLiteral("edits ") + trail.join(u' ')));

    const QList<UndoableActionPtr> reverses = f.host.actions;
    QCOMPARE(reverses.size(), done.size());
    // The reverse of the first edit was recorded last, so going backwards makes the edits again in
    // their first order.
    for (auto it = reverses.rbegin(); it != reverses.rend(); ++it)
        f.field().Undo(*it);
    QCOMPARE(f.field().Text(), final);
}

TW_TEST_MAIN(TestUndoRoundTrip)
#include "tst_undo_round_trip.moc"
