/*
 * Tests two helpers of the undoable edit field: the timer that watches for text dropped from
 * outside and reports it as a "Drag" action, and the trail that gathers method names on an
 * exception as it passes through them. The drop tests set the mouse buttons in the fixture's
 * input, send enter and leave events themselves, and mostly call Event_Action() in place of
 * waiting for a tick. The order matters: the text is set before the enter event, because the watch
 * measures it then and compares after the release. The exception tests create TrailSeen before the
 * fixture, so it is listening for as long as the field exists.
 */
#include "undo_fixture.h"

#include "editor/textfield/exception_trail.h"
#include "framework/gui/menu_router.h"
#include "framework/gui/qt_boundary.h"

#include <QApplication>
#include <QClipboard>
#include <QEnterEvent>

#include "support/test_exception_handler.h"
#include "support/test_main.h"

using namespace undotest;

namespace {

// What reaches the unhandled-exception handler while it lives: the kind and
// the trail of each exception.
struct TrailSeen {
    QStringList kinds;
    QStringList trails;
    // Declared last, so the lists it fills are built before it and destroyed after it. The lambda
    // holds this, so the object must not be moved.
    twtest::TestExceptionHandler handler{[this](const tw::RuntimeException& e) {
        kinds << e.Kind();
        trails << e.LocationTrail;
        return true;
    }};
};

void trailEnter(UndoableEditField& field)
{
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    // sendEvent() delivers at once, so the field has already reacted when this returns.
    QApplication::sendEvent(&field, &enter);
}

void trailLeave(UndoableEditField& field)
{
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&field, &leave);
}

// A drop from outside: the watch starts as the drag comes in with the
// button held, the text goes in, the button is released.
void trailDropFromOutside(UndoFixture& f, const QString& text, int at)
{
    // The button has to be down before the enter event, as the watch starts only for a drag coming
    // in.
    f.input.buttons = Qt::LeftButton;
    trailEnter(f.field());
    QMimeData data;
    data.setText(text);
    QVERIFY(f.field().Drop(data, f.pointAt(at), Qt::CopyAction, nullptr));
}

} // namespace

class TestDropWatcherAndTrail : public QObject {
    Q_OBJECT
private slots:
    void trailGrowsByLines();
    void watcherWaitsForTheRelease();
    void watcherRecordsNothingWithoutChange_data();
    void watcherRecordsNothingWithoutChange();
    void watcherTicksOnItsOwn();
    void reEnteringMeasuresAgain();
    void watcherCountsCharacters();
    void watchingNoFieldFails();
    void exceptionInTheHostsKeyHandler();
    void exceptionWhileRecordingADeletion();
    void exceptionInModifiedDuringPaste();
};

// Adding a label appends a line and throws the same exception on, which is why each call sits in a
// try block of its own.
void TestDropWatcherAndTrail::trailGrowsByLines()
{
    tw::NilObjectException e;
    QCOMPARE(ExceptionTrail_Get(e), QString());
    // The first pass ends with "\nA.One\nA.One" and the second with "\nA.One\nB.Two": a repeated
    // label is added again, not merged.
    for (const char16_t* label : {u"A.One", u"B.Two"}) {
        try {
            try {
                throw tw::OutOfBoundsException();
            } catch (tw::RuntimeException& caught) {
                ExceptionTrail_Add(caught, u"A.One");
            }
        } catch (tw::RuntimeException& rethrown) {
            // Still the thrown kind although it was caught as the base type: nothing was cut off
            // on the way.
            QCOMPARE(rethrown.Kind(), QStringLiteral("Out of Bounds Exception"));
            try {
                ExceptionTrail_Add(rethrown, label);
            } catch (tw::RuntimeException& again) {
                // The same address shows that the exception object itself is thrown on, not a
                // copy, so the trail written on it stays with it.
                QCOMPARE(&again, &rethrown);
                QCOMPARE(ExceptionTrail_Get(again), QStringLiteral("\nA.One\n") + QString::fromUtf16(label));
            }
        }
    }
    ExceptionTrail_Set(e, QStringLiteral("\nold"));
    // Setting replaces the whole trail, where adding would have appended to it.
    ExceptionTrail_Set(e, QStringLiteral("\nnew"));
    QCOMPARE(ExceptionTrail_Get(e), QStringLiteral("\nnew"));
    // A new exception starts without a trail, whatever came before it.
    QCOMPARE(ExceptionTrail_Get(tw::NilObjectException()), QString());
}

void TestDropWatcherAndTrail::watcherWaitsForTheRelease()
{
    UndoFixture f;
    f.field().SetText(QStringLiteral("abc"));
    trailDropFromOutside(f, QStringLiteral("XY"), 1);
    // A static member, so the timer is reached through the class and not through the field.
    DropTextTimer* watcher = UndoableEditField::dropTimer;
    QVERIFY(watcher);
    QCOMPARE(watcher->RunMode(), DropTextTimer::Mode::Multiple);
    QCOMPARE(watcher->interval(), 100);
    QVERIFY(watcher->WatchedField() == &f.field());

    // A tick while the button is still held: the text is already in, but nothing may be recorded
    // and the watch must go on.
    watcher->Event_Action();
    QCOMPARE(watcher->RunMode(), DropTextTimer::Mode::Multiple);
    QCOMPARE(f.host.actions.size(), 0);

    f.input.buttons = Qt::NoButton;
    // The first tick with the button up records the drop and ends the watch.
    watcher->Event_Action();
    QCOMPARE(watcher->RunMode(), DropTextTimer::Mode::Off);
    QCOMPARE(f.host.labels, QStringList{"Drag"});
    const auto drop = asChange(f.host.actions.front());
    // "abc" became "aXYbc": two characters longer, so the new contents are the two characters from
    // position 1, and there are no old contents.
    QCOMPARE(drop->pos, 1);
    QCOMPARE(describe(drop->oldContents), QString());
    QCOMPARE(describe(drop->newContents), QStringLiteral("~XY"));
    // The watched field stays named after the watch.
    QVERIFY(watcher->WatchedField() == &f.field());
    // Undoing takes those two characters out again.
    f.field().Undo(drop);
    QCOMPARE(f.field().Text(), QStringLiteral("abc"));
}

void TestDropWatcherAndTrail::watcherRecordsNothingWithoutChange_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("released without a drop") << "none";
    // The watch goes by length: "abcd" becomes "XYcd", four characters before and after, so it
    // sees no drop.
    QTest::newRow("a drop of the same length") << "same length";
    QTest::newRow("left before the release") << "left";
}

void TestDropWatcherAndTrail::watcherRecordsNothingWithoutChange()
{
    QFETCH(QString, how);
    UndoFixture f;
    f.field().SetText(QStringLiteral("abcd"));
    f.input.buttons = Qt::LeftButton;
    trailEnter(f.field());
    DropTextTimer* watcher = UndoableEditField::dropTimer;
    QVERIFY(watcher);
    if (how == u"same length") {
        f.select(0, 2);
        f.field().SetSelectedText(QStringLiteral("XY"));
    } else if (how == u"left") {
        // Leaving the field ends the watch at once, so the drop below goes in without being
        // recorded.
        trailLeave(f.field());
        QCOMPARE(watcher->RunMode(), DropTextTimer::Mode::Off);
        QMimeData data;
        data.setText(QStringLiteral("Z"));
        QVERIFY(f.field().Drop(data, f.pointAt(0), Qt::CopyAction, nullptr));
    }
    f.input.buttons = Qt::NoButton;
    // The timer is already off in the "left" case and would deliver no tick, so none is made by
    // hand.
    if (how != u"left")
        watcher->Event_Action();
    QCOMPARE(watcher->RunMode(), DropTextTimer::Mode::Off);
    QCOMPARE(f.host.actions.size(), 0);
}

void TestDropWatcherAndTrail::watcherTicksOnItsOwn()
{
    UndoFixture f;
    trailDropFromOutside(f, QStringLiteral("dropped"), 0);
    // Released before events are processed again, so the first real tick already finds the button
    // up. The ten seconds below are only an upper limit; the interval is 100 milliseconds.
    f.input.buttons = Qt::NoButton;
    // The first tick after the release records the drop and stops the watch.
    QTRY_COMPARE_WITH_TIMEOUT(f.host.labels, QStringList{"Drag"}, 10000);
    QCOMPARE(UndoableEditField::dropTimer->RunMode(), DropTextTimer::Mode::Off);
}

void TestDropWatcherAndTrail::reEnteringMeasuresAgain()
{
    UndoFixture f;
    f.field().SetText(QStringLiteral("abc"));
    f.input.buttons = Qt::LeftButton;
    trailEnter(f.field());
    trailLeave(f.field());
    // Changed between two visits. The second enter must measure 6 anew; with the old 3 the tick
    // would take the three added characters for a drop.
    f.field().SetText(QStringLiteral("abcdef"));
    trailEnter(f.field());
    f.input.buttons = Qt::NoButton;
    UndoableEditField::dropTimer->Event_Action();
    QCOMPARE(f.host.actions.size(), 0);
}

void TestDropWatcherAndTrail::watcherCountsCharacters()
{
    UndoFixture f;
    f.field().SetText(QStringLiteral("ab"));
    // These two characters take four bytes in UTF-8, so a length of 2 shows that characters are
    // counted.
    trailDropFromOutside(f, QStringLiteral("éü"), 2);
    f.input.buttons = Qt::NoButton;
    UndoableEditField::dropTimer->Event_Action();
    QCOMPARE(f.host.actions.size(), 1);
    QCOMPARE(asChange(f.host.actions.front())->newContents.Length(), 2);
}

void TestDropWatcherAndTrail::watchingNoFieldFails()
{
    // A timer of its own, so the field's shared one is not involved.
    DropTextTimer watcher;
    QCOMPARE(watcher.RunMode(), DropTextTimer::Mode::Off);
    QCOMPARE(watcher.interval(), 100);
    try {
        watcher.StartWatching(nullptr);
        QFAIL("watching no field went through");
    } catch (tw::NilObjectException& e) {
        // The method adds its own name before the exception leaves it, and the timer stays off.
        QCOMPARE(ExceptionTrail_Get(e), QStringLiteral("\nDropTextTimer.StartWatching"));
    }
    QCOMPARE(watcher.RunMode(), DropTextTimer::Mode::Off);
}

void TestDropWatcherAndTrail::exceptionInTheHostsKeyHandler()
{
    TrailSeen seen;
    UndoFixture f;
    f.field().FieldEvents.KeyDown.Bind([](UndoableEditField*, QString) -> bool { throw tw::TypeMismatchException(); });
    QTest::keyClick(&f.field(), Qt::Key_A);
    QCOMPARE(seen.kinds, QStringList{"Type Mismatch Exception"});
    QCOMPARE(seen.trails, QStringList{"\nUndoableEditField.KeyDown"});
    // The handler failed before the key was acted on, so no letter was typed.
    QCOMPARE(f.field().Text(), QString());
}

void TestDropWatcherAndTrail::exceptionWhileRecordingADeletion()
{
    TrailSeen seen;
    UndoFixture f;
    f.field().SetText(QStringLiteral("abc"));
    // The caret goes to the end with nothing selected, so Backspace would delete the "c".
    f.select(3, 0);
    f.field().FieldEvents.Modified.Bind([](UndoableEditField*, UndoableActionPtr) { throw tw::NilObjectException(); });
    QTest::keyClick(&f.field(), Qt::Key_Backspace);
    // Names stand in the order the exception passed them, innermost first.
    QCOMPARE(seen.trails, QStringList{"\nUndoableEditField.Deleted\nUndoableEditField.KeyDown"});
    // The key never acted: the failure left the key handler.
    QCOMPARE(f.field().Text(), QStringLiteral("abc"));
}

void TestDropWatcherAndTrail::exceptionInModifiedDuringPaste()
{
    TrailSeen seen;
    UndoFixture f;
    QApplication::clipboard()->setText(QStringLiteral("P"));
    f.field().FieldEvents.Modified.Bind([](UndoableEditField*, UndoableActionPtr) { throw tw::OutOfBoundsException(); });
    // As a shortcut or menu item delivers it: through the Qt boundary.
    tw::AtQtBoundary(&f.host, [] { tw::Router().ChooseByName(u"EditPaste"); });
    QCOMPARE(seen.kinds, QStringList{"Out of Bounds Exception"});
    // Pasting reports its change through FireModifiedEvent, so that name comes first here, where
    // the deletion's trail starts with Deleted.
    QCOMPARE(seen.trails, QStringList{"\nUndoableEditField.FireModifiedEvent\nUndoableEditField.EditPaste"});
}

TW_TEST_MAIN(TestDropWatcherAndTrail)
#include "tst_drop_watcher_and_trail.moc"
