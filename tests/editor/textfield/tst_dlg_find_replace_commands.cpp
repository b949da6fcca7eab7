/*
 * Clicks Find, Replace and Replace All in a shown find window and checks what each one sends,
 * changes and leaves alone. Each test sets the editor's text and selection and fills the window
 * through ready() or by hand. It then clicks a button and reads the outcome from the recording
 * editor's calls, the beep count, the list of unhandled exceptions and the request record. That
 * record is shared by the fixture and the window, so a test can plant values in it beforehand and
 * see afterwards which ones a command overwrote. Find closes the window, while Replace and Replace
 * All leave it open.
 */
#include "editor/textfield/find_fixture.h"

#include <QtTest>

#include <algorithm>

#include "support/test_main.h"

namespace {

// Serves as a column type in the data tables below, so that one test body can run for several
// buttons.
enum class FindButton { Find, Replace, ReplaceAll };

// The reference is to a control of the window, so it must not be used once the window is gone. The
// Find button goes by the name PB_Next.
tw::PushButton& findButtonOf(const Dlg_FindReplace& w, FindButton button)
{
    switch (button) {
    case FindButton::Find: return *w.PB_Next();
    case FindButton::Replace: return *w.PB_Replace();
    case FindButton::ReplaceAll: return *w.PB_ReplaceAll();
    }
    // Reached only by a value outside the enumerators; a function that returns a reference has to
    // return something here too.
    return *w.PB_Next();
}

// The press and the release are delivered before this returns, so the checks can follow directly.
// The window has to be shown for the click to work as a user's would.
void findClick(const Dlg_FindReplace& w, FindButton button)
{
    QTest::mouseClick(&findButtonOf(w, button), Qt::LeftButton);
}

// Sets a box as a click on it does.
void findTick(tw::CheckBox& box, bool on)
{
    // A click toggles the box, so one that already has the wanted state must be left alone:
    // clicking a ticked box that is wanted ticked would clear it.
    if (box.Value() != on)
        QTest::mouseClick(&box, Qt::LeftButton);
}

// The word "two" stands at 4 and 12 and "one" at 0 and 8; the length of 15 is the stop position of
// each search that runs to the end of the text.
const QString kFindSample = QStringLiteral("one two one two");

} // namespace

// Needed before the enum can be a test data column. The macro specialises a template of Qt's, so
// it has to stand at global scope and not in the unnamed namespace above.
Q_DECLARE_METATYPE(FindButton)

class TstDlgFindReplaceCommands : public QObject {
    Q_OBJECT

private:
    // Made anew for each test function and each data row, so texts, beeps and recorded calls never
    // carry over from one case to the next.
    std::unique_ptr<FindFixture> fixture;

    // A shown window with the texts typed and the options clicked.
    Dlg_FindReplace& ready(const QString& find, const QString& replaceWith, bool wholeWord, bool matchCase,
                           bool wrapAround, bool selectedOnly)
    {
        Dlg_FindReplace& w = fixture->openShown();
        QTest::keyClicks(&*w.ED_Find(), find);
        QTest::keyClicks(&*w.ED_ReplaceWith(), replaceWith);
        findTick(*w.CK_WholeWord(), wholeWord);
        findTick(*w.CK_MatchCase(), matchCase);
        findTick(*w.CK_WrapAround(), wrapAround);
        findTick(*w.CK_SelectedTextOnly(), selectedOnly);
        return w;
    }
    bool logged(const QString& text) const
    {
        // The list is kept in a variable so that begin and end belong to the same list; two
        // separate calls would give iterators into two different temporaries.
        const QStringList lines = fixture->bar.fresh.errorLogLines();
        return std::any_of(lines.begin(), lines.end(), [&text](const QString& line) { return line.contains(text); });
    }

private slots:
    void init() { fixture = std::make_unique<FindFixture>(); }
    // Runs after a failed test as well, and the fixture then deletes any find window still open
    // before it deletes the editor and the main window.
    void cleanup() { fixture.reset(); }

    // Three rules give the expected range. Selected only takes the selection, from its start to
    // start plus length; otherwise Wrap around takes the whole text, 0 to 15; otherwise the search
    // runs from the selection's start or the caret to 15. Whole Word and Match Case vary between
    // the rows but have no part in the range.
    void findSendsANewSearchAndCloses_data()
    {
        QTest::addColumn<int>("selectionStart");
        QTest::addColumn<int>("selectionLength");
        QTest::addColumn<bool>("wrapAround");
        QTest::addColumn<bool>("selectedOnly");
        QTest::addColumn<bool>("wholeWord");
        QTest::addColumn<bool>("matchCase");
        QTest::addColumn<qint64>("start");
        QTest::addColumn<qint64>("stop");
        // The sample is 15 characters long.
        QTest::newRow("wrap: from the top, caret past an occurrence") << 8 << 0 << true << false << true << false
                                                                       << qint64(0) << qint64(15);
        QTest::newRow("wrap: from the top, a selection") << 4 << 3 << true << false << false << true << qint64(0)
                                                         << qint64(15);
        // With the caret at 8 the occurrence at 4 lies before the range, and the one at 12 inside
        // it.
        QTest::newRow("no wrap: from the caret") << 8 << 0 << false << false << true << true << qint64(8)
                                                 << qint64(15);
        QTest::newRow("no wrap: from the selection's start") << 4 << 3 << false << false << false << false
                                                             << qint64(4) << qint64(15);
        // The selection is "two one", 7 characters from 4, so the stop is 4 + 7 = 11, one past the
        // last selected character.
        QTest::newRow("selected only") << 4 << 7 << false << true << true << false << qint64(4) << qint64(11);
        QTest::newRow("selected only beats wrap") << 4 << 7 << true << true << false << true << qint64(4)
                                                  << qint64(11);
        // An empty selection gives the empty range 6 to 6 and does not fall back to the whole
        // text; the request is still sent.
        QTest::newRow("selected only, nothing selected") << 6 << 0 << true << true << true << true << qint64(6)
                                                         << qint64(6);
    }
    void findSendsANewSearchAndCloses()
    {
        QFETCH(int, selectionStart);
        QFETCH(int, selectionLength);
        QFETCH(bool, wrapAround);
        QFETCH(bool, selectedOnly);
        QFETCH(bool, wholeWord);
        QFETCH(bool, matchCase);
        QFETCH(qint64, start);
        QFETCH(qint64, stop);
        fixture->editor->setText(kFindSample, selectionStart, selectionLength);
        // What an earlier Replace All left in the record.
        fixture->request->mReplaceAllString = u"old"_qs;
        fixture->request->mReplaceAll = true;
        // No row selects 9 characters, so finding 9 in the call below proves that Find leaves this
        // field as it was.
        fixture->request->mSelectionLength = 9;
        // The QPointer becomes null when the window is deleted, so the test can ask whether it is
        // gone without touching freed memory.
        QPointer<Dlg_FindReplace> w = &ready(u"two"_qs, u"2"_qs, wholeWord, matchCase, wrapAround, selectedOnly);
        findClick(*w, FindButton::Find);

        // A failed comparison leaves the test function, so the first call is read only when there
        // is one.
        QCOMPARE(fixture->editor->calls.size(), 1);
        const FindCall& call = fixture->editor->calls[0];
        QCOMPARE(call.textToSearch, u"two"_qs);
        // The replacement field holds "2" at this point, yet Find sends no replacement and clears
        // the old one.
        QVERIFY(call.replaceAllString.isEmpty());
        QVERIFY(!call.replaceAll);
        QCOMPARE(call.wholeWord, wholeWord);
        QCOMPARE(call.caseSensitive, matchCase);
        QCOMPARE(call.selectedTextOnly, selectedOnly);
        QCOMPARE(call.startPosition, start);
        QCOMPARE(call.stopPosition, stop);
        QCOMPARE(call.selectionLength, qint64(9));
        QVERIFY(!call.previous);
        QCOMPARE(fixture->beeps.count, 0);
        // Closing hides the window at once but deletes it later, so it can still be asked here.
        // The pointer becomes null only after settle() has let the pending deletion run.
        QVERIFY(w->isHidden());
        tw::test::settle();
        QVERIFY(!w);
        QVERIFY(!fixture->owner->visible);
        QVERIFY(fixture->unhandled.isEmpty());
    }

    void findEndsTheNewSearch()
    {
        fixture->editor->setText(kFindSample, 0, 0);
        Dlg_FindReplace& w = ready(u"one"_qs, QString(), true, false, true, false);
        // Kept by its owner after closing, so it can be read afterwards.
        w.DestroyOnClose = false;
        // A freshly opened window starts with a new search pending; without this check the test
        // would also pass if the flag had been off from the start.
        QVERIFY(w.NewSearch);
        findClick(w, FindButton::Find);
        QVERIFY(!w.NewSearch);
        QVERIFY(w.isHidden());
    }

    void findWithoutATextBeepsAndCloses()
    {
        // Values that no command here would produce, so any write to the record shows up in the
        // comparisons below.
        fixture->request->mTextToSearch = u"kept"_qs;
        fixture->request->mStartPosition = 3;
        QPointer<Dlg_FindReplace> w = &fixture->openShown();
        w->ED_Find()->clear();
        findClick(*w, FindButton::Find);
        // The missing text costs one beep and no request, but the window closes all the same,
        // unlike with Replace All.
        QCOMPARE(fixture->beeps.count, 1);
        QVERIFY(fixture->editor->calls.isEmpty());
        QCOMPARE(fixture->request->mTextToSearch, u"kept"_qs);
        QCOMPARE(fixture->request->mStartPosition, qint64(3));
        tw::test::settle();
        QVERIFY(!w);
    }

    // Replace acts when the selection and the find text are equal apart from case. Match Case does
    // not make it stricter, and Whole Word, on in each row, does not stop a match inside a word.
    // In the other rows the text stays as it is and one beep sounds.
    void replaceReplacesTheSelectionWhenItIsTheFindText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("selectionStart");
        QTest::addColumn<int>("selectionLength");
        QTest::addColumn<QString>("find");
        QTest::addColumn<bool>("matchCase");
        QTest::addColumn<QString>("result");
        QTest::addColumn<int>("beeps");
        QTest::newRow("the same text") << u"Hello world"_qs << 0 << 5 << u"Hello"_qs << false << u"Bye world"_qs << 0;
        QTest::newRow("another case, Match Case on") << u"HELLO world"_qs << 0 << 5 << u"hello"_qs << true
                                                     << u"Bye world"_qs << 0;
        // Characters 1 to 3 of "Hello" are "ell"; with "Bye" in their place "H" and "o" remain
        // around it, giving "HByeo".
        QTest::newRow("inside a word, Whole Word on") << u"Hello world"_qs << 1 << 3 << u"ell"_qs << false
                                                      << u"HByeo world"_qs << 0;
        // Six characters take in the space after "Hello", so the selection only contains the find
        // text and does not equal it.
        QTest::newRow("a longer selection") << u"Hello world"_qs << 0 << 6 << u"Hello"_qs << false
                                            << u"Hello world"_qs << 1;
        QTest::newRow("a shorter selection") << u"Hello world"_qs << 0 << 4 << u"Hello"_qs << false
                                             << u"Hello world"_qs << 1;
        QTest::newRow("nothing selected") << u"Hello world"_qs << 0 << 0 << u"Hello"_qs << false
                                          << u"Hello world"_qs << 1;
        // An empty selection and an empty find text are equal, yet this counts as nothing to
        // replace; otherwise "Bye" would be inserted at the caret.
        QTest::newRow("no find text") << u"Hello world"_qs << 0 << 0 << QString() << false << u"Hello world"_qs
                                      << 1;
    }
    void replaceReplacesTheSelectionWhenItIsTheFindText()
    {
        QFETCH(QString, text);
        QFETCH(int, selectionStart);
        QFETCH(int, selectionLength);
        QFETCH(QString, find);
        QFETCH(bool, matchCase);
        QFETCH(QString, result);
        QFETCH(int, beeps);
        fixture->editor->setText(text, selectionStart, selectionLength);
        fixture->request->mTextToSearch = u"kept"_qs;
        Dlg_FindReplace& w = ready(find, u"Bye"_qs, true, matchCase, true, false);
        // Opening leaves this flag on, so it is turned off first to make a Replace that starts a
        // new search visible.
        w.NewSearch = false;
        findClick(w, FindButton::Replace);
        QCOMPARE(fixture->editor->area()->Text(), result);
        QCOMPARE(fixture->beeps.count, beeps);
        // Nothing is looked for, nothing in the record or the search changes, and the window stays.
        QVERIFY(fixture->editor->calls.isEmpty());
        QCOMPARE(fixture->request->mTextToSearch, u"kept"_qs);
        QVERIFY(!w.NewSearch);
        QVERIFY(w.isVisible());
    }

    // Without Selected only the range is the whole text, 0 to 15, and the length of 9 already in
    // the record is passed on untouched. With it, the selection of 4 from 3 gives 3 to 7, and its
    // length replaces the 9.
    void replaceAllSendsTheReplacementAndStays_data()
    {
        QTest::addColumn<int>("selectionStart");
        QTest::addColumn<int>("selectionLength");
        QTest::addColumn<bool>("selectedOnly");
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<qint64>("start");
        QTest::addColumn<qint64>("stop");
        QTest::addColumn<qint64>("selectionLengthSent");
        // The record held a selection length of 9 before.
        QTest::newRow("the whole text") << 3 << 4 << false << u"2"_qs << qint64(0) << qint64(15) << qint64(9);
        QTest::newRow("the selection") << 3 << 4 << true << u"2"_qs << qint64(3) << qint64(7) << qint64(4);
        // The length sent is 0 and not 9: an empty selection is written to the record like any
        // other.
        QTest::newRow("selected only, nothing selected") << 5 << 0 << true << u"2"_qs << qint64(5) << qint64(5)
                                                         << qint64(0);
        QTest::newRow("an empty replacement") << 3 << 4 << false << QString() << qint64(0) << qint64(15)
                                              << qint64(9);
        QTest::newRow("an empty replacement in the selection") << 3 << 4 << true << QString() << qint64(3)
                                                               << qint64(7) << qint64(4);
    }
    void replaceAllSendsTheReplacementAndStays()
    {
        QFETCH(int, selectionStart);
        QFETCH(int, selectionLength);
        QFETCH(bool, selectedOnly);
        QFETCH(QString, replacement);
        QFETCH(qint64, start);
        QFETCH(qint64, stop);
        QFETCH(qint64, selectionLengthSent);
        fixture->editor->setText(kFindSample, selectionStart, selectionLength);
        fixture->request->mSelectionLength = 9;
        // Wrap around is off, which makes Find start at the selection. A start of 0 in the rows
        // for the whole text therefore shows that Replace All pays no heed to that box.
        Dlg_FindReplace& w = ready(u"two"_qs, replacement, false, true, false, selectedOnly);
        w.NewSearch = false;
        findClick(w, FindButton::ReplaceAll);

        QCOMPARE(fixture->editor->calls.size(), 1);
        const FindCall& call = fixture->editor->calls[0];
        QCOMPARE(call.textToSearch, u"two"_qs);
        QCOMPARE(call.replaceAllString, replacement);
        // A replace-all, also when the replacement is empty: every occurrence goes.
        QVERIFY(call.replaceAll);
        QVERIFY(!call.wholeWord);
        QVERIFY(call.caseSensitive);
        QCOMPARE(call.selectedTextOnly, selectedOnly);
        QCOMPARE(call.startPosition, start);
        QCOMPARE(call.stopPosition, stop);
        QCOMPARE(call.selectionLength, selectionLengthSent);
        QVERIFY(!call.previous);
        QCOMPARE(fixture->beeps.count, 0);
        QVERIFY(!w.NewSearch);
        QVERIFY(w.isVisible());
        // The record keeps the request until the next find.
        QCOMPARE(fixture->request->mReplaceAllString, replacement);
        QVERIFY(fixture->request->mReplaceAll);
        // The window is still open, so the same record serves a second command. This click closes
        // the window, and the checks after it read only the record, which the fixture holds too.
        findClick(w, FindButton::Find);
        QVERIFY(!fixture->request->mReplaceAll);
        QVERIFY(fixture->request->mReplaceAllString.isEmpty());
    }

    void replaceAllWithoutATextBeepsAndStays()
    {
        fixture->request->mTextToSearch = u"kept"_qs;
        Dlg_FindReplace& w = fixture->openShown();
        // Only the replacement is typed. The find field stays empty although the record holds a
        // text, and that older text is not used in its place.
        QTest::keyClicks(&*w.ED_ReplaceWith(), u"x"_qs);
        findClick(w, FindButton::ReplaceAll);
        QCOMPARE(fixture->beeps.count, 1);
        QVERIFY(fixture->editor->calls.isEmpty());
        QCOMPARE(fixture->request->mTextToSearch, u"kept"_qs);
        QVERIFY(!fixture->request->mReplaceAll);
        QVERIFY(w.isVisible());
    }

    void aClosedEditorsFieldIsANilObject_data()
    {
        QTest::addColumn<FindButton>("button");
        QTest::newRow("Find") << FindButton::Find;
        QTest::newRow("Replace") << FindButton::Replace;
        QTest::newRow("Replace All") << FindButton::ReplaceAll;
    }
    void aClosedEditorsFieldIsANilObject()
    {
        QFETCH(FindButton, button);
        fixture->editor->setText(kFindSample, 4, 3);
        QPointer<Dlg_FindReplace> w = &ready(u"two"_qs, u"2"_qs, true, false, true, false);
        // The field goes away after the window has opened, as when the editor is closed under it.
        // The record's reference turns null with it, which the next line makes sure of before the
        // click.
        delete fixture->editor->area().get();
        QVERIFY(!fixture->request->mTextArea);
        findClick(*w, button);
        // Comparing the whole list also proves that a single click raises the exception just once.
        QCOMPARE(fixture->unhandled, QStringList{u"Nil Object Exception"_qs});
        QVERIFY(logged(u"Nil Object Exception"_qs));
        QVERIFY(fixture->editor->calls.isEmpty());
        // The command stopped where the field was missing; the window still works.
        QVERIFY(w);
        // Closing still works after the exception and still clears the main window's flag that a
        // find window is open.
        QVERIFY(w->Close());
        QVERIFY(!fixture->owner->visible);
    }

    // Find and Replace All each meet two cases: no window at all, and a window that does not
    // implement FindTarget. Both end in the same exception.
    void withoutAnEditorToSearchTheRequestIsNotSent_data()
    {
        QTest::addColumn<FindButton>("button");
        QTest::addColumn<bool>("anotherWindow");
        QTest::newRow("Find, no editor") << FindButton::Find << false;
        QTest::newRow("Find, a window that is no editor") << FindButton::Find << true;
        QTest::newRow("Replace All, no editor") << FindButton::ReplaceAll << false;
        QTest::newRow("Replace All, a window that is no editor") << FindButton::ReplaceAll << true;
    }
    void withoutAnEditorToSearchTheRequestIsNotSent()
    {
        QFETCH(FindButton, button);
        QFETCH(bool, anotherWindow);
        fixture->editor->setText(kFindSample, 0, 0);
        QPointer<Dlg_FindReplace> w = &ready(u"two"_qs, u"2"_qs, true, false, true, false);
        // Has to come after ready(), because opening the window sets this property to the
        // fixture's editor and would undo the change.
        fixture->app().FindParentWindow = anotherWindow ? static_cast<tw::WindowBase*>(fixture->owner.data()) : nullptr;
        findClick(*w, button);
        QCOMPARE(fixture->unhandled, QStringList{u"Nil Object Exception"_qs});
        QVERIFY(logged(u"Nil Object Exception"_qs));
        QVERIFY(fixture->editor->calls.isEmpty());
        QVERIFY(w);
    }

    void theEditorTakingOverGetsTheNextRequest()
    {
        fixture->editor->setText(kFindSample, 0, 0);
        Dlg_FindReplace& w = ready(u"one"_qs, u"1"_qs, true, false, true, false);
        FindEditorWindow other;
        other.setText(u"one"_qs, 0, 0);
        // Both assignments are needed: the record's text area supplies the text and the range,
        // while the application's property decides which window receives the request. They are
        // looked up at the click, so a window that is already open follows the change.
        fixture->request->mTextArea = other.area();
        fixture->app().FindParentWindow = &other;
        findClick(w, FindButton::ReplaceAll);
        QVERIFY(fixture->editor->calls.isEmpty());
        QCOMPARE(other.calls.size(), 1);
        // The stop is the length of "one" in the second editor; the first editor's text would have
        // given 15.
        QCOMPARE(other.calls[0].stopPosition, qint64(3));
    }
};

TW_TEST_MAIN(TstDlgFindReplaceCommands)

#include "tst_dlg_find_replace_commands.moc"
