/*
 * Checks that undoing an action puts back the text, the style and the selection, and that the
 * field reports a reverse action which can be undone in turn. Some tests build an action by hand
 * and set the field to the text that the edit would have left. Others let the field make the
 * action through bold, replace all or a styled text, and then look at what it recorded. The
 * reverse lands at the end of the host's list, which is where the tests pick it up to redo the
 * edit.
 */
#include "undo_fixture.h"

#include "support/test_main.h"

using namespace undotest;

namespace {

// Builds a styled value from pairs of text and bold flag, one run for each pair in the order
// given.
StyledTextPtr undoStyled(std::initializer_list<std::pair<QString, bool>> runs)
{
    auto value = StyledTextPtr::create();
    for (const auto& [text, bold] : runs) {
        tw::StyleRun run(text);
        run.Bold = bold;
        value->AppendStyleRun(run);
    }
    return value;
}

// The characters of the field with "*" around bold ones.
QString undoBoldMarks(UndoableEditField& field)
{
    QString out;
    // The styled text is held in a local so that the runs stay alive while the loop walks them.
    // Two bold runs side by side would show as "*a**b*", so a split run is visible too.
    const tw::StyledText styled = field.StyledText();
    for (const tw::StyleRun& run : styled.Runs())
        out += run.Bold ? QStringLiteral("*%1*").arg(run.Text) : run.Text;
    return out;
}

// An action whose class name Undo does not handle, used to show that it is ignored.
class UndoUnknownAction final : public UndoableAction {
public:
    using UndoableAction::UndoableAction;
    QString ClassName() const override { return QStringLiteral("UndoUnknownAction"); }
};

} // namespace

// Every test makes its own fixture, so the front and back of the host's action list refer to that
// test's edits alone.
class TestUndoableEditFieldUndo : public QObject {
    Q_OBJECT
private slots:
    void undoTypingAndItsReverse();
    void undoStyledDeletion();
    void undoMixedContents_data();
    void undoMixedContents();
    void undoMove();
    void undoIgnoresOtherClasses();
    void undoEndsTheOpenRun();
    void boldSelectionAndItsUndo();
    void findAndReplaceAllIsOneAction();
    void setTextAndStyleReplacesEverything();
    void undoStyleActionKeepsTheSelection();
};

// Undoing the typing of "abc" at 0 removes it, and the reverse action swaps the contents: old
// "abc", new nil. Undoing the reverse puts the text back and selects it.
void TestUndoableEditFieldUndo::undoTypingAndItsReverse()
{
    UndoFixture f;
    f.field().SetText(QStringLiteral("abc"));
    // The arguments are the sending field, the position, the old contents and the new contents.
    // The nil old contents mean that nothing was replaced.
    auto typing = QSharedPointer<ChangeAction>::create(&f.field(), 0, tw::Variant(), tw::Variant(QStringLiteral("abc")));
    f.field().Undo(typing);
    QCOMPARE(f.field().Text(), QString());
    QCOMPARE(f.field().SelectionStart(), 0);
    QCOMPARE(f.field().SelectionLength(), 0);
    QCOMPARE(f.host.actions.size(), 1);
    const auto reverse = asChange(f.host.actions.front());
    QVERIFY(reverse);
    QCOMPARE(reverse->menuText, QString());
    QCOMPARE(reverse->pos, 0);
    QCOMPARE(describe(reverse->oldContents), QStringLiteral("abc"));
    QCOMPARE(describe(reverse->newContents), QStringLiteral("nil"));
    QVERIFY(reverse->sender == &f.field());

    f.field().Undo(reverse);
    QCOMPARE(f.field().Text(), QStringLiteral("abc"));
    QCOMPARE(f.field().SelectedText(), QStringLiteral("abc"));
}

// Undoing a deletion at 1 puts three characters after the "a" and selects them. Styled text is
// allowed first, because the check needs the bold run to survive.
void TestUndoableEditFieldUndo::undoStyledDeletion()
{
    UndoFixture f;
    f.field().SetAllowStyledText(true);
    f.field().SetText(QStringLiteral("a"));
    auto deletion = QSharedPointer<ChangeAction>::create(&f.field(), 1, tw::Variant(undoStyled({{"b", false}, {"cd", true}})),
                                                         tw::Variant(QString()));
    f.field().Undo(deletion);
    QCOMPARE(f.field().Text(), QStringLiteral("abcd"));
    QCOMPARE(f.field().SelectedText(), QStringLiteral("bcd"));
    QCOMPARE(undoBoldMarks(f.field()), QStringLiteral("ab*cd*"));
}

void TestUndoableEditFieldUndo::undoMixedContents_data()
{
    QTest::addColumn<bool>("oldStyled");
    QTest::newRow("styled old, plain new") << true;
    QTest::newRow("plain old, styled new") << false;
}

// The amount to take out comes from the new contents and the text to put in from the old,
// whichever of the two is styled. The lengths differ, three against two, so using the wrong one
// would damage the "0" or the "9".
void TestUndoableEditFieldUndo::undoMixedContents()
{
    QFETCH(bool, oldStyled);
    UndoFixture f;
    f.field().SetText(QStringLiteral("0abc9"));
    const tw::Variant styledXY(undoStyled({{"X", false}, {"Y", false}}));
    const tw::Variant plainAbc(QStringLiteral("abc"));
    // An edit that put "abc" where "XY" stood, or the other way round.
    auto action = oldStyled ? QSharedPointer<ChangeAction>::create(&f.field(), 1, styledXY, plainAbc)
                            : QSharedPointer<ChangeAction>::create(&f.field(), 1, plainAbc, styledXY);
    // Undo expects the field to hold the text as it was after the edit, so this row starts from
    // "0XY9".
    if (!oldStyled)
        f.field().SetText(QStringLiteral("0XY9"));
    f.field().Undo(action);
    QCOMPARE(f.field().Text(), oldStyled ? QStringLiteral("0XY9") : QStringLiteral("0abc9"));
    // The last action is the reverse of the undo just made, so undoing it redoes the edit.
    f.field().Undo(f.host.actions.back());
    QCOMPARE(f.field().Text(), oldStyled ? QStringLiteral("0abc9") : QStringLiteral("0XY9"));
}

void TestUndoableEditFieldUndo::undoMove()
{
    UndoFixture f;
    f.field().SetText(QStringLiteral("01234567890"));
    // The action says that three characters went from 2 to 6. Undo takes "678" from 6 and puts it
    // at 2, giving "01", "678", "2345" and "90".
    auto move = QSharedPointer<MoveAction>::create(&f.field(), 2, 6, 3);
    f.field().Undo(move);
    QCOMPARE(f.field().Text(), QStringLiteral("01678234590"));
    QCOMPARE(f.field().SelectionStart(), 2);
    QCOMPARE(f.field().SelectedText(), QStringLiteral("678"));
    const auto reverse = f.host.actions.back().dynamicCast<MoveAction>();
    QVERIFY(reverse);
    // The reverse has the two positions swapped and the same length, so undoing it carries the
    // characters back to 6.
    QCOMPARE(reverse->oldPos, 6);
    QCOMPARE(reverse->newPos, 2);
    QCOMPARE(reverse->length, 3);
    QVERIFY(reverse->oldParent.IsNil());
    QCOMPARE(reverse->menuText, QString());
    f.field().Undo(reverse);
    QCOMPARE(f.field().Text(), QStringLiteral("01234567890"));
}

// Neither the base class nor an unknown class changes the text, and no reverse action is reported
// for them.
void TestUndoableEditFieldUndo::undoIgnoresOtherClasses()
{
    UndoFixture f;
    f.field().SetText(QStringLiteral("abc"));
    f.field().Undo(QSharedPointer<UndoableAction>::create(&f.field()));
    f.field().Undo(QSharedPointer<UndoUnknownAction>::create(&f.field()));
    QCOMPARE(f.field().Text(), QStringLiteral("abc"));
    QCOMPARE(f.host.actions.size(), 0);
}

void TestUndoableEditFieldUndo::undoEndsTheOpenRun()
{
    UndoFixture f;
    QTest::keyClicks(&f.field(), QStringLiteral("ab"));
    // A move of no characters leaves the text alone, yet it still reports an action with an empty
    // label and closes the typing run.
    f.field().Undo(QSharedPointer<MoveAction>::create(&f.field(), 0, 0, 0));
    // The caret goes back to the end of "ab", where the run would have continued. Only the undo
    // can then be the reason why "c" starts a new one.
    f.field().SetSelectionStart(2);
    QTest::keyClicks(&f.field(), QStringLiteral("c"));
    QCOMPARE(f.host.labels, QStringList({"Typing", "", "Typing"}));
    QCOMPARE(describe(asChange(f.host.actions.back())->newContents), QStringLiteral("c"));
}

void TestUndoableEditFieldUndo::boldSelectionAndItsUndo()
{
    UndoFixture f;
    f.field().SetAllowStyledText(true);
    f.field().SetText(QStringLiteral("abcdef"));
    f.select(1, 3);
    f.field().SelBold(true);
    QCOMPARE(undoBoldMarks(f.field()), QStringLiteral("a*bcd*ef"));
    QCOMPARE(f.host.labels, QStringList{"Style"});
    // A style change is recorded as a change that holds the selected text twice, as it was before
    // and after, both styled.
    const auto style = asChange(f.host.actions.back());
    QCOMPARE(style->pos, 1);
    QVERIFY(style->oldContents.IsStyled() && style->newContents.IsStyled());
    QVERIFY(!style->oldContents.StyledValue()->StyleRun(0).Bold);
    QVERIFY(style->newContents.StyledValue()->StyleRun(0).Bold);
    QCOMPARE(style->newContents.StringValue(), QStringLiteral("bcd"));
    f.field().Undo(style);
    QCOMPARE(undoBoldMarks(f.field()), QStringLiteral("abcdef"));
    QCOMPARE(f.field().Text(), QStringLiteral("abcdef"));

    // Nothing selected: both contents hold nothing.
    f.select(2, 0);
    // With only a caret the command still reports an action, so the last one in the list belongs
    // to this call and not to the undo above.
    f.field().SelItalic(true);
    QVERIFY(asChange(f.host.actions.back())->oldContents.IsNil());
    QVERIFY(asChange(f.host.actions.back())->newContents.IsNil());
}

void TestUndoableEditFieldUndo::findAndReplaceAllIsOneAction()
{
    UndoFixture f;
    f.field().SetText(QStringLiteral("one two one"));
    f.select(4, 3);
    // Setting the text may already have counted as changes, so the test compares against the count
    // at this point.
    const int changesBefore = f.host.textChanges;
    // Both offsets refer to the text before any replacement. The second "one" is at 8 there,
    // although the first replacement shortens the text by two and moves it to 6.
    f.field().FindAndReplaceAll({{0, 3, QStringLiteral("1")}, {8, 3, QStringLiteral("1")}});
    QCOMPARE(f.field().Text(), QStringLiteral("1 two 1"));
    // The selection moved with the text.
    QCOMPARE(f.field().SelectionStart(), 2);
    // "two" began at 4 and now begins at 2, while its length stays 3.
    QCOMPARE(f.field().SelectionLength(), 3);
    QCOMPARE(f.host.labels, QStringList{"Replace All"});
    QCOMPARE(f.host.textChanges, changesBefore + 1);
    f.field().Undo(f.host.actions.front());
    QCOMPARE(f.field().Text(), QStringLiteral("one two one"));
    // Two replacements were made, but a single undo restores both and adds a single reverse
    // action.
    QCOMPARE(f.host.actions.size(), 2);
    f.field().Undo(f.host.actions.back());
    QCOMPARE(f.field().Text(), QStringLiteral("1 two 1"));
}

void TestUndoableEditFieldUndo::setTextAndStyleReplacesEverything()
{
    UndoFixture f;
    f.field().SetAllowStyledText(true);
    f.field().SetText(QStringLiteral("old"));
    // The text comes from the RTF, and the plain argument is not used when RTF is given. The space
    // after "\b" ends the control word and is not text, so one space remains between the words.
    f.field().SetTextAndStyle(QStringLiteral("ignored"), QStringLiteral("{\\rtf1\\ansi plain {\\b bold}}"));
    QCOMPARE(f.field().Text(), QStringLiteral("plain bold"));
    QCOMPARE(undoBoldMarks(f.field()), QStringLiteral("plain *bold*"));
    QCOMPARE(f.host.labels, QStringList{"Style"});
    // The change covers the whole field, from "old" to all of the new text.
    const auto change = asChange(f.host.actions.back());
    QCOMPARE(change->oldContents.StringValue(), QStringLiteral("old"));
    QCOMPARE(change->newContents.StringValue(), QStringLiteral("plain bold"));
}

// Undoing a style action replaces the whole text with its RTF and leaves the selection at the same
// offsets, 1 and 2, even though other characters now stand there.
void TestUndoableEditFieldUndo::undoStyleActionKeepsTheSelection()
{
    UndoFixture f;
    f.field().SetAllowStyledText(true);
    f.field().SetText(QStringLiteral("abcdef"));
    f.select(1, 2);
    auto style = QSharedPointer<StyleAction>::create(&f.field(), tw::Variant(QStringLiteral("{\\rtf1 {\\b xyz}uvw}")));
    f.field().Undo(style);
    QCOMPARE(f.field().Text(), QStringLiteral("xyzuvw"));
    QCOMPARE(f.field().SelectionStart(), 1);
    QCOMPARE(f.field().SelectionLength(), 2);
    // The reverse of a style action keeps the label "Style", unlike the reverse of a change or a
    // move, whose label is empty.
    QCOMPARE(f.host.labels, QStringList{"Style"});
}

TW_TEST_MAIN(TestUndoableEditFieldUndo)
#include "tst_undoable_edit_field_undo.moc"
