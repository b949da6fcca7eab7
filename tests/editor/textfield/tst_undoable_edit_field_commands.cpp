/*
 * Sends menu commands, drags and drops to an edit field and checks both the text and the undoable
 * actions that reach the host. Each test builds its own UndoFixture, so text and collected actions
 * start afresh, while the clipboard belongs to the whole application and is filled before a paste.
 * Commands go through the menu router by name; drops call the field directly with mime data and a
 * point. The collected actions are then turned into short strings, so one comparison covers their
 * order, label, position and contents.
 */
#include "undo_fixture.h"

#include "framework/gui/menu_router.h"

#include <QApplication>
#include <QClipboard>

#include "support/test_main.h"

using namespace undotest;

namespace {

// Changes come out as "label@pos:old>new" and moves as "label move old>new xlength". An action of
// another kind adds no entry, so it shows up only as a string missing from the list.
QStringList commandsSummary(const QList<UndoableActionPtr>& actions)
{
    QStringList out;
    for (const UndoableActionPtr& a : actions) {
        if (const auto change = asChange(a)) {
            // Both contents go in through one arg call, so a "%4" inside the old text could not be
            // mistaken for the place of the new text.
            out << QStringLiteral("%1@%2:%3>%4")
                       .arg(a->menuText)
                       .arg(change->pos)
                       .arg(describe(change->oldContents), describe(change->newContents));
        } else if (const auto move = a.dynamicCast<MoveAction>()) {
            out << QStringLiteral("%1 move %2>%3 x%4").arg(a->menuText).arg(move->oldPos).arg(move->newPos).arg(move->length);
        }
    }
    return out;
}

// A null text leaves the clipboard with no text format at all, which differs from an empty text.
// The html is left out when it is empty as well as when it is null.
void commandsSetClipboard(const QString& text, const QString& html = {})
{
    auto* data = new QMimeData;
    if (!text.isNull())
        data->setText(text);
    if (!html.isEmpty())
        data->setHtml(html);
    // The clipboard takes ownership of the data, so it is not deleted here.
    QApplication::clipboard()->setMimeData(data);
}

} // namespace

// QtTest runs the private slots as tests and feeds editCommands one row at a time from the slot
// with the same name and "_data".
class TestUndoableEditFieldCommands : public QObject {
    Q_OBJECT
private slots:
    void editCommands_data();
    void editCommands();
    void pasteWithoutTextLeavesTheRunOpen();
    void commandKeyThenPaste();
    void hostTakesThePress();
    void dragInsideTheField();
    void dragFromAnotherField();
    void dropSelectsWhatWentInWithOneChange();
    void plainFieldTakesPlainText();
};

// Start and length select part of "abcdefg", and "XY" is on the clipboard. In the first row 2 and
// 3 select "cde", so the paste leaves "ab", "XY" and "fg".
void TestUndoableEditFieldCommands::editCommands_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<QString>("after");

    QTest::newRow("paste over a selection") << "EditPaste" << 2 << 3 << QStringList{"Paste@2:~cde>XY"} << "abXYfg";
    // With no selection the old contents are nil, not an empty string.
    QTest::newRow("paste at the caret") << "EditPaste" << 7 << 0 << QStringList{"Paste@7:nil>XY"} << "abcdefgXY";
    QTest::newRow("cut") << "EditCut" << 1 << 2 << QStringList{"Delete@1:~bc>"} << "adefg";
    QTest::newRow("clear") << "EditClear" << 0 << 7 << QStringList{"Clear@0:~abcdefg>"} << "";
    // A cut with nothing selected still reports an action. It goes from nil to empty text, so
    // undoing it has to leave the field as it was.
    QTest::newRow("cut of nothing") << "EditCut" << 3 << 0 << QStringList{"Delete@3:nil>"} << "abcdefg";
}

void TestUndoableEditFieldCommands::editCommands()
{
    QFETCH(QString, command);
    QFETCH(int, start);
    QFETCH(int, length);
    QFETCH(QStringList, actions);
    QFETCH(QString, after);

    UndoFixture f;
    commandsSetClipboard(QStringLiteral("XY"));
    f.field().SetText(QStringLiteral("abcdefg"));
    // The selection comes after SetText because its offsets refer to the new text.
    f.select(start, length);
    tw::Router().ChooseByName(command);
    QCOMPARE(f.field().Text(), after);
    QCOMPARE(commandsSummary(f.host.actions), actions);
    for (auto it = f.host.actions.rbegin(); it != f.host.actions.rend(); ++it)
        f.field().Undo(*it);
    QCOMPARE(f.field().Text(), QStringLiteral("abcdefg"));
}

// A paste that finds no text reports no action and does not close the typing run. The "b"
// therefore joins the "a" in one action.
void TestUndoableEditFieldCommands::pasteWithoutTextLeavesTheRunOpen()
{
    UndoFixture f;
    commandsSetClipboard(QString());
    QTest::keyClicks(&f.field(), QStringLiteral("a"));
    tw::Router().ChooseByName(u"EditPaste");
    QTest::keyClicks(&f.field(), QStringLiteral("b"));
    // The host holds shared pointers, so an action it received at the first key shows the text
    // typed later in the same run.
    QCOMPARE(commandsSummary(f.host.actions), QStringList{"Typing@0:nil>ab"});
}

void TestUndoableEditFieldCommands::commandKeyThenPaste()
{
    UndoFixture f;
    commandsSetClipboard(QStringLiteral("P"));
    QTest::keyClicks(&f.field(), QStringLiteral("a"));
    // The fixture keeps its own modifier state besides the one carried by the key event. Both say
    // Ctrl for this key, and the state is reset before plain typing goes on.
    f.input.modifiers = Qt::ControlModifier;
    QTest::keyClick(&f.field(), Qt::Key_V, Qt::ControlModifier);
    f.input.modifiers = Qt::NoModifier;
    // The key itself pasted nothing: the menu router carries Paste.
    QCOMPARE(f.field().Text(), QStringLiteral("a"));
    tw::Router().ChooseByName(u"EditPaste");
    QTest::keyClicks(&f.field(), QStringLiteral("b"));
    // The paste stands between two runs: "a" at 0, "P" at 1, then a new run at 2, although the
    // caret never left the end of the text.
    QCOMPARE(commandsSummary(f.host.actions), QStringList({"Typing@0:nil>a", "Paste@1:nil>P", "Typing@2:nil>b"}));
    QCOMPARE(f.field().Text(), QStringLiteral("aPb"));
}

void TestUndoableEditFieldCommands::hostTakesThePress()
{
    UndoFixture f;
    // Returning true tells the field that the host has dealt with the press.
    f.field().FieldEvents.MouseDown.Bind([](UndoableEditField*, qint64, qint64) { return true; });
    QTest::keyClicks(&f.field(), QStringLiteral("ab"));
    // Had this click moved the caret to 0, the next key would have given "cab".
    f.clickAt(0);
    QTest::keyClicks(&f.field(), QStringLiteral("c"));
    // The press never reached the area: the caret stayed and the run went on.
    QCOMPARE(f.field().Text(), QStringLiteral("abc"));
    QCOMPARE(commandsSummary(f.host.actions), QStringList{"Typing@0:nil>abc"});
}

void TestUndoableEditFieldCommands::dragInsideTheField()
{
    UndoFixture f;
    f.field().SetText(QStringLiteral("01abc56789"));
    f.select(2, 3);
    // Offset 3 lies inside the selected range 2 to 5, so the press can begin a drag of "abc"
    // instead of placing the caret.
    f.pressAt(3);
    QMimeData data;
    data.setText(f.field().SelectedText());
    // The drop point is offset 8 in the text before the move. Taking out the three characters
    // ahead of it turns 8 into 5, which is the new position in the action below.
    QVERIFY(f.field().Drop(data, f.pointAt(8), Qt::MoveAction, &f.field()));
    QCOMPARE(f.field().Text(), QStringLiteral("01567abc89"));
    QCOMPARE(f.field().SelectedText(), QStringLiteral("abc"));
    QCOMPARE(commandsSummary(f.host.actions), QStringList{"Drag move 2>5 x3"});
    f.field().Undo(f.host.actions.front());
    QCOMPARE(f.field().Text(), QStringLiteral("01abc56789"));
    QCOMPARE(f.field().SelectedText(), QStringLiteral("abc"));
    // The undo reports its own reverse move with an empty label, hence the leading space, and with
    // the positions swapped.
    QCOMPARE(commandsSummary(f.host.actions.mid(1)), QStringList{" move 5>2 x3"});
}

void TestUndoableEditFieldCommands::dragFromAnotherField()
{
    UndoFixture f;
    auto* source = f.host.RegisterControl(QStringLiteral("ED_Source"), new UndoableEditField);
    source->setGeometry(10, 200, 200, 60);
    source->show();
    QList<UndoableActionPtr> sourceActions;
    source->FieldEvents.Modified.Bind([&](UndoableEditField*, UndoableActionPtr a) { sourceActions << a; });
    f.field().SetText(QStringLiteral("abc"));
    source->SetText(QStringLiteral("xyz"));
    source->SetSelectionStart(0);
    source->SetSelectionLength(2);
    // The press is aimed a few pixels left of the source's caret so that it lands on the selected
    // "xy". The drop below relies on the drag action this sets, which all fields share.
    QTest::mousePress(source->viewport(), Qt::LeftButton, {}, source->cursorRect().center() - QPoint(4, 0));
    QVERIFY(UndoableEditField::dragAction);

    QMimeData data;
    data.setText(QStringLiteral("xy"));
    QVERIFY(f.field().Drop(data, f.pointAt(1), Qt::CopyAction, source));
    QCOMPARE(f.field().Text(), QStringLiteral("axybc"));
    // A drop from another field is recorded as a change, not a move, and its old contents are
    // empty text, not nil.
    QCOMPARE(commandsSummary(f.host.actions), QStringList{"Drag@1:>~xy"});
    QVERIFY(!UndoableEditField::dragAction);
    // The receiving field alone reports the copy; the source has no change to undo.
    QCOMPARE(sourceActions.size(), 0);
}

void TestUndoableEditFieldCommands::dropSelectsWhatWentInWithOneChange()
{
    UndoFixture f;
    f.field().SetText(QStringLiteral("one\ntwo"));
    // Setting up the text may count as a change, so the counter starts again from zero before the
    // drop.
    f.host.textChanges = 0;
    QMimeData data;
    data.setText(QStringLiteral("A\r\nB"));
    QVERIFY(f.field().Drop(data, f.pointAt(4), Qt::CopyAction, nullptr));
    QCOMPARE(f.field().Text(), QStringLiteral("one\nA\nBtwo"));
    QCOMPARE(f.field().SelectionStart(), 4);
    // The CR LF pair went in as one line break, so the selection covers three characters, not
    // four.
    QCOMPARE(f.field().SelectedText(), QStringLiteral("A\nB"));
    QCOMPARE(f.host.textChanges, 1);

    QMimeData empty;
    empty.setData(QStringLiteral("application/octet-stream"), "x");
    // Data without text is refused: Drop returns false and the change count stays at one.
    QVERIFY(!f.field().Drop(empty, f.pointAt(0), Qt::CopyAction, nullptr));
    QCOMPARE(f.host.textChanges, 1);
}

void TestUndoableEditFieldCommands::plainFieldTakesPlainText()
{
    UndoFixture f;
    commandsSetClipboard(QStringLiteral("bold"), QStringLiteral("<b>bold</b>"));
    tw::Router().ChooseByName(u"EditPaste");
    QCOMPARE(f.field().Text(), QStringLiteral("bold"));
    // Styled text is switched on only to look at what was stored. The paste itself ran while it
    // was off.
    f.field().SetAllowStyledText(true);
    const tw::StyledText plain = f.field().StyledText();
    QCOMPARE(plain.StyleRunCount(), 1);
    QVERIFY(!plain.StyleRun(0).Bold);

    QMimeData dropped;
    dropped.setText(QStringLiteral("B"));
    dropped.setHtml(QStringLiteral("<b>B</b>"));
    f.field().SetAllowStyledText(false);
    QVERIFY(f.field().Drop(dropped, f.pointAt(0), Qt::CopyAction, nullptr));
    f.field().SetAllowStyledText(true);
    // The drop went in at offset 0, so the first run is the one that holds the "B".
    QVERIFY(!f.field().StyledText().StyleRun(0).Bold);
    QCOMPARE(f.field().Text(), QStringLiteral("Bbold"));
}

TW_TEST_MAIN(TestUndoableEditFieldCommands)
#include "tst_undoable_edit_field_commands.moc"
