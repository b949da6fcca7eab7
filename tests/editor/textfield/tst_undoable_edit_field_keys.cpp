/*
 * Plays key presses into an edit field and checks which of them join into one undoable action and
 * which begin a new one. Neighbouring edits of one kind form a run, reported to the host when it
 * opens and extended afterwards in the same action object. The table test sends a script through
 * keysPlay, summarises the host's actions, then undoes them in reverse to get the first text back.
 * The remaining tests cover what a script cannot set up: field options, focus changes and a host
 * that takes a key.
 */
#include "undo_fixture.h"

#include "framework/gui/menu_router.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>

#include "support/test_main.h"

using namespace undotest;

namespace {

// Plays a script of key presses into the field. Tokens, space separated:
// "t:abc" types the characters; BS, DEL, LEFT, RET, ENTER, TAB; "^BS" and
// "^DEL" with Ctrl; "^k" a letter with Ctrl; SELALL the Edit menu's Select
// All; "ime:é" a composed character from the input method.
void keysPlay(UndoFixture& f, const QString& script)
{
    UndoableEditField* field = &f.field();
    // Tokens are split at spaces, so a script cannot type a space itself.
    for (const QString& token : script.split(u' ', Qt::SkipEmptyParts)) {
        if (token.startsWith(u"t:")) {
            QTest::keyClicks(field, token.mid(2));
        } else if (token == u"BS") {
            QTest::keyClick(field, Qt::Key_Backspace);
        } else if (token == u"DEL") {
            QTest::keyClick(field, Qt::Key_Delete);
        } else if (token == u"LEFT") {
            QTest::keyClick(field, Qt::Key_Left);
        } else if (token == u"RET") {
            QTest::keyClick(field, Qt::Key_Return);
        } else if (token == u"ENTER") {
            QTest::keyClick(field, Qt::Key_Enter, Qt::KeypadModifier);
        } else if (token == u"TAB") {
            QTest::keyClick(field, Qt::Key_Tab);
        } else if (token == u"^BS" || token == u"^DEL") {
            // The modifier is set in the fixture as well as in the event, and cleared again so
            // that later tokens are plain keys.
            f.input.modifiers = Qt::ControlModifier;
            QTest::keyClick(field, token == u"^BS" ? Qt::Key_Backspace : Qt::Key_Delete, Qt::ControlModifier);
            f.input.modifiers = Qt::NoModifier;
        } else if (token.startsWith(u'^')) {
            f.input.modifiers = Qt::ControlModifier;
            QTest::keyClick(field, token.at(1).toLatin1(), Qt::ControlModifier);
            f.input.modifiers = Qt::NoModifier;
        } else if (token == u"SELALL") {
            // A failed check in this helper leaves only the helper. The rest of the script is
            // skipped, but the calling test goes on to its own comparisons.
            QVERIFY(tw::Router().ChooseByName(u"EditSelectAllMenu"));
        } else if (token.startsWith(u"ime:")) {
            // Committed text arrives as an input method event with no key press, so it reaches the
            // field by another way than the keys above.
            QInputMethodEvent composed;
            composed.setCommitString(token.mid(4));
            QApplication::sendEvent(field, &composed);
        } else {
            QFAIL(qPrintable(QStringLiteral("unknown token ") + token));
        }
    }
}

// Each action as "label@pos:old>new".
QStringList keysSummary(const QList<UndoableActionPtr>& actions)
{
    QStringList out;
    for (const UndoableActionPtr& a : actions) {
        const auto change = asChange(a);
        // An action that is not a change is still listed, with position -1 and empty contents, so
        // that it cannot go unnoticed.
        out << QStringLiteral("%1@%2:%3>%4")
                   .arg(a->menuText)
                   .arg(change ? change->pos : -1)
                   .arg(change ? describe(change->oldContents) : QString(),
                        change ? describe(change->newContents) : QString());
    }
    return out;
}

} // namespace

class TestUndoableEditFieldKeys : public QObject {
    Q_OBJECT
private slots:
    void recordsKeys_data();
    void recordsKeys();
    void returnInOneLineFieldIsNeverSeen();
    void tabIsTypedOnlyWhereTabsAreAllowed();
    void lostFocusClosesTheRun();
    void hostTakesTheKey();
};

// Each row gives the starting text, the selection, the script, the expected actions and the final
// text. Expected positions refer to the text as it stood when the action began, except that
// backspacing moves them down.
void TestUndoableEditFieldKeys::recordsKeys_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<QString>("after");

    QTest::newRow("typing is one run") << "" << 0 << 0 << "t:abc" << QStringList{"Typing@0:nil>abc"} << "abc";
    // The selected word becomes the old contents of the typing run itself; there is no separate
    // deletion.
    QTest::newRow("typing over a selected word")
        << "The quick fox" << 4 << 5 << "t:x" << QStringList{"Typing@4:~quick>x"} << "The x fox";
    // LEFT moves the caret from 2 to 1, so "c" opens a second run at 1.
    QTest::newRow("an arrow key ends the run")
        << "" << 0 << 0 << "t:ab LEFT t:c" << QStringList{"Typing@0:nil>ab", "Typing@1:nil>c"} << "acb";
    // Each backspace moves the position down by one and puts its character in front: "d" at 3,
    // "cd" at 2, "bcd" at 1.
    QTest::newRow("backspaces are one run")
        << "abcd" << 4 << 0 << "BS BS BS" << QStringList{"Delete@1:~bcd>"} << "a";
    // Here the position stays at 0 and the deleted characters are added at the end.
    QTest::newRow("deletes are one run") << "abcd" << 0 << 0 << "DEL DEL DEL" << QStringList{"Delete@0:~abc>"} << "d";
    QTest::newRow("backspace at the start records nothing")
        << "abcd" << 0 << 0 << "BS DEL" << QStringList{"Delete@0:~a>"} << "bcd";
    // DEL takes "d" at 3 and leaves the caret there, then BS takes the "c" just before it. The two
    // touch, so they merge into "cd" at 2.
    QTest::newRow("delete then backspace touching is one run")
        << "abcdef" << 3 << 0 << "DEL BS" << QStringList{"Delete@2:~cd>"} << "abef";
    QTest::newRow("a backspaced selection")
        << "abcdef" << 1 << 3 << "BS" << QStringList{"Delete@1:~bcd>"} << "aef";
    // The caret left the run's end without a key: the next key starts anew.
    QTest::newRow("typing after select all is a new run")
        << "" << 0 << 0 << "t:ab SELALL t:c" << QStringList{"Typing@0:nil>ab", "Typing@0:~ab>c"} << "c";
    // After "c" is gone the second BS removes all of "abdef" from 0. That range is a selection and
    // does not continue the first deletion.
    QTest::newRow("a deletion away from the run is a new run")
        << "abcdef" << 3 << 0 << "BS SELALL BS" << QStringList{"Delete@2:~c>", "Delete@0:~abdef>"} << "";
    // Ctrl with a letter adds no action but does close the run, so "y" is recorded apart from "x".
    QTest::newRow("ctrl with a letter records nothing") << "ab" << 2 << 0 << "t:x ^k t:y"
                                                       << QStringList{"Typing@2:nil>x", "Typing@3:nil>y"} << "abxy";
    // Ctrl does not widen the deletion to a word, and the two presses still join: "o" at 6, then
    // "w" at 5.
    QTest::newRow("ctrl backspace deletes one character")
        << "one two" << 7 << 0 << "^BS ^BS" << QStringList{"Delete@5:~wo>"} << "one t";
    QTest::newRow("ctrl delete deletes one character")
        << "one two" << 0 << 0 << "^DEL" << QStringList{"Delete@0:~o>"} << "ne two";
    // The action records each line break as a carriage return, while the field's text gives it
    // back as a line feed.
    QTest::newRow("return and keypad enter are typed")
        << "ab" << 1 << 0 << "RET ENTER" << QStringList{"Typing@1:nil>\r\r"} << "a\n\nb";
    QTest::newRow("a composed character is typed")
        << "caf" << 3 << 0 << "ime:é t:s" << QStringList{"Typing@3:nil>és"} << "cafés";
    // The emoji takes two UTF-16 units, so the caret starts at 3. The first BS must remove both
    // units, or half a character would be left.
    QTest::newRow("a character outside the basic plane")
        << "a😀" << 3 << 0 << "BS BS" << QStringList{"Delete@0:~a😀>"} << "";
}

// Checks the final text, the actions, and then that undoing them restores the starting text.
void TestUndoableEditFieldKeys::recordsKeys()
{
    QFETCH(QString, text);
    QFETCH(int, start);
    QFETCH(int, length);
    QFETCH(QString, script);
    QFETCH(QStringList, actions);
    QFETCH(QString, after);

    UndoFixture f;
    f.field().SetText(text);
    f.select(start, length);
    keysPlay(f, script);
    QCOMPARE(f.field().Text(), after);
    QCOMPARE(keysSummary(f.host.actions), actions);
    // A run reports itself once, when it opens.
    QCOMPARE(f.host.labels.size(), actions.size());

    // Each action describes its edit exactly: undone in reverse they give the
    // text back.
    const QList<UndoableActionPtr> done = f.host.actions;
    // The loop walks a copy because each Undo reports a reverse action, which is added to the
    // host's own list.
    for (auto it = done.rbegin(); it != done.rend(); ++it)
        f.field().Undo(*it);
    QCOMPARE(f.field().Text(), text);
}

// In a one-line field Return is dropped before the host's key event: no key is seen, no action is
// made and the text stays. The caret sits between the letters, so an inserted break would split
// them.
void TestUndoableEditFieldKeys::returnInOneLineFieldIsNeverSeen()
{
    UndoFixture f;
    f.field().SetMultiLine(false);
    f.field().SetText(QStringLiteral("ab"));
    f.select(1, 0);
    QTest::keyClick(&f.field(), Qt::Key_Return);
    QCOMPARE(f.host.keysSeen, QStringList());
    QCOMPARE(f.host.actions.size(), 0);
    QCOMPARE(f.field().Text(), QStringLiteral("ab"));
}

void TestUndoableEditFieldKeys::tabIsTypedOnlyWhereTabsAreAllowed()
{
    UndoFixture f;
    f.field().SetAllowTabs(true);
    QTest::keyClicks(&f.field(), QStringLiteral("a"));
    QTest::keyClick(&f.field(), Qt::Key_Tab);
    QCOMPARE(keysSummary(f.host.actions), QStringList{"Typing@0:nil>a\t"});
    QCOMPARE(f.field().Text(), QStringLiteral("a\t"));

    // Changing the option does not close the run, so "b" still joins "a" and the tab.
    f.field().SetAllowTabs(false);
    QTest::keyClicks(&f.field(), QStringLiteral("b"));
    QTest::keyClick(&f.field(), Qt::Key_Tab);
    // Tab may have moved the focus to another control, so it is brought back before typing goes
    // on.
    f.field().setFocus();
    QTest::keyClicks(&f.field(), QStringLiteral("c"));
    // Without tabs the key closed the run and typed nothing.
    QCOMPARE(keysSummary(f.host.actions), QStringList({"Typing@0:nil>a\tb", "Typing@3:nil>c"}));
    QCOMPARE(f.field().Text(), QStringLiteral("a\tbc"));
}

// The caret is still at 2 when the focus returns, where "c" could have continued the run. Losing
// the focus is what splits the two actions.
void TestUndoableEditFieldKeys::lostFocusClosesTheRun()
{
    UndoFixture f;
    auto* other = f.host.RegisterControl(QStringLiteral("ED_Other"), new QLineEdit);
    other->setGeometry(10, 250, 100, 20);
    other->show();
    QTest::keyClicks(&f.field(), QStringLiteral("ab"));
    other->setFocus();
    // Focus changes can arrive later through the event loop, so the test waits for each one before
    // it goes on.
    QTRY_VERIFY(!f.field().hasFocus());
    f.field().setFocus();
    QTRY_VERIFY(f.field().hasFocus());
    QTest::keyClicks(&f.field(), QStringLiteral("c"));
    QCOMPARE(keysSummary(f.host.actions), QStringList({"Typing@0:nil>ab", "Typing@2:nil>c"}));
}

void TestUndoableEditFieldKeys::hostTakesTheKey()
{
    UndoFixture f;
    // The handler takes only "x" by returning true and lets the other keys through.
    f.field().FieldEvents.KeyDown.Bind([](UndoableEditField*, QString key) { return key == u"x"; });
    QTest::keyClicks(&f.field(), QStringLiteral("axb"));
    QCOMPARE(f.field().Text(), QStringLiteral("ab"));
    // A key taken by the host leaves the run open, so "a" and "b" end up in one action.
    QCOMPARE(keysSummary(f.host.actions), QStringList{"Typing@0:nil>ab"});
}

TW_TEST_MAIN(TestUndoableEditFieldKeys)
#include "tst_undoable_edit_field_keys.moc"
