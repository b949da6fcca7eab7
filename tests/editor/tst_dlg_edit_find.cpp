/*
 * Sends search and Replace All requests to a plain text field and checks what they leave behind.
 * Tables of cases fill a cFindSettings record, and EditorFindSubject passes it on, either straight
 * to Editor_DocumentFind() or through an editor window's Document_Find(). The tests then read the
 * field's text, selection and scroll position, the beeps, the record's mCurrentPosition and the
 * actions reported through Modified. Handing a reported action to Undo() reports a further one,
 * which serves as the Redo. Texts go in through setText(), which is expected to report no action.
 */
#include "editor_fixture.h"
#include "editor_metatypes.h"

#include "editor/editor_find.h"
#include "editor/textfield/c_find_settings.h"
#include "editor/textfield/undoable_edit_field.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QtTest>

#include "support/test_main.h"

namespace {

// One request as a caller fills it, and what the search must leave.
struct EditorFindCase {
    const char* name;
    QString text;
    QString search;
    // Accented letters belong to the word: caf is not a whole word of café, while café is one in
    // "un café."
    bool wholeWord = false;
    bool caseSensitive = false;
    // When set, a match also has to end by stop. In xaab with the range 1 to 3, ab runs from 2 to
    // 4: refused when limited, taken when not.
    bool selectedOnly = false;
    // A forward match begins at start or later and at stop or earlier, with stop included. In the
    // range 10 to 20, an occurrence at 20 is taken although it ends at 22, and one at 21 is
    // refused.
    qint64 start = 0;
    // -1: the text's length.
    qint64 stop = -1;
    // The record's position, 0 in a new one. Backward, a match must begin before both this and
    // start: with occurrences at 5, 30 and 40 and a position of 40, start 100 gives 30 and start
    // 10 gives 5, while position 0 leaves nothing. Forward, start decides.
    qint64 current = 0;
    bool backward = false;
    // -1: nothing found, a beep.
    qint64 selected = -1;
    // Counted like the positions in QString's UTF-16 units: the face takes two, so the ab after it
    // begins at 2.
    qint64 length = 0;
};

QList<EditorFindCase> editorFindCases()
{
    // Occurrences of "ab" at 5, 30, 40, 60 and 110.
    QString spaced(120, u'.');
    for (const int at : {5, 30, 40, 60, 110})
        spaced.replace(at, 2, u"ab"_qs);
    const QString twenty = QString(20, u'x') + u"ab"_qs;
    // Values follow the order of the struct's members. A row that ends before selected keeps its
    // -1 and so expects no match. Occurrences do not overlap and are counted from the start of a
    // run: in aaaa they are 0 and 2, so a search from 1 finds 2, while in aaa the one at 0 leaves
    // nothing from 1. In the long run, which begins at 1, they sit at odd positions, so 4998 leads
    // to 4999 and 5000 to nothing.
    return {
        {"a+b is literal", u"aab a+b"_qs, u"a+b"_qs, false, false, false, 0, -1, 0, false, 4, 3},
        {"a+b finds no aab", u"aab"_qs, u"a+b"_qs},
        {"whole word cat in the cat.", u"the cat."_qs, u"cat"_qs, true, false, false, 0, -1, 0, false, 4, 3},
        {"whole word cat not in concatenate", u"concatenate"_qs, u"cat"_qs, true},
        {"no whole word: cat in concatenate", u"concatenate"_qs, u"cat"_qs, false, false, false, 0, -1, 0, false, 3, 3},
        {"case ignored: Cat finds cAT", u"a cAT"_qs, u"Cat"_qs, false, false, false, 0, -1, 0, false, 2, 3},
        {"match case: Cat not in cAT", u"a cAT"_qs, u"Cat"_qs, false, true},
        {"é counts as one character", u"café cat"_qs, u"cat"_qs, false, false, false, 0, -1, 0, false, 5, 3},
        {"caf is no whole word of café", u"café"_qs, u"caf"_qs, true},
        {"whole word café", u"un café."_qs, u"café"_qs, true, false, false, 0, -1, 0, false, 3, 4},
        {"range 10 to 20 takes 20", twenty, u"ab"_qs, false, false, false, 10, 20, 0, false, 20, 2},
        {"range 10 to 20 refuses 21", u"x"_qs + twenty, u"ab"_qs, false, false, false, 10, 20},
        {"backward in a new record", u"ab ab"_qs, u"ab"_qs, false, false, false, 0, -1, 0, true},
        {"backward from 40, caret at 100", spaced, u"ab"_qs, false, false, false, 100, -1, 40, true, 30, 2},
        {"backward from 40, caret at 10", spaced, u"ab"_qs, false, false, false, 10, -1, 40, true, 5, 2},
        {"forward from 40, caret at 41", spaced, u"ab"_qs, false, false, false, 41, -1, 40, false, 60, 2},
        {"no overlap: aa in aaa from 1", u"aaa"_qs, u"aa"_qs, false, false, false, 1},
        {"no overlap: aa in aaaa from 1", u"aaaa"_qs, u"aa"_qs, false, false, false, 1, -1, 0, false, 2, 2},
        // The run began far before the caret: counted from its start, the
        // pair at the caret is no occurrence.
        {"no overlap: a long run of a", u"b"_qs + QString(5001, u'a'), u"aa"_qs, false, false, false, 5000},
        {"no overlap: a long run of a, even", u"b"_qs + QString(5001, u'a'), u"aa"_qs, false, false, false, 4998, -1,
         0, false, 4999, 2},
        {"far after the caret", QString(9000, u'x') + u"needle"_qs, u"needle"_qs, false, false, false, 0, -1, 0,
         false, 9000, 6},
        {"whole word cat not in cats, far on", QString(4092, u'x') + u" cats"_qs, u"cat"_qs, true},
        {"whole word cat, far on", QString(4092, u'x') + u" cat."_qs, u"cat"_qs, true, false, false, 0, -1, 0,
         false, 4093, 3},
        {"after a face", u"\U0001F600ab"_qs, u"ab"_qs, false, false, false, 2, -1, 0, false, 2, 2},
        {"no match", u"nothing here"_qs, u"zz"_qs},
        // Limited to the selection "ab" of "xab ab" (1 to 3).
        {"selected only: one just after", u"xab ab"_qs, u"ab"_qs, false, false, true, 3, 3},
        {"selected only: inside", u"xab ab"_qs, u"ab"_qs, false, false, true, 1, 3, 0, false, 1, 2},
        {"selected only: one running past", u"xaab"_qs, u"ab"_qs, false, false, true, 1, 3},
        {"not limited: it runs past the stop", u"xaab"_qs, u"ab"_qs, false, false, false, 1, 3, 0, false, 2, 2},
        {"selected only, backward: ends inside", u"ab xab"_qs, u"ab"_qs, false, false, true, 6, 6, 4, true, 0, 2},
        {"selected only, backward: past the stop", u"ab xab"_qs, u"ab"_qs, false, false, true, 1, 1, 4, true},
    };
}

// One replace-all request and the text it leaves.
struct EditorReplaceCase {
    const char* name;
    QString text;
    QString search;
    QString replacement;
    // False does not make the request a search: a replacement text that is not empty is enough to
    // replace every occurrence, as the row 1.2 shows.
    bool replaceAll = true;
    bool selectedOnly = false;
    qint64 start = 0;
    qint64 length = 0;
    QString result;
};

QList<EditorReplaceCase> editorReplaceCases()
{
    // Replaced text is not searched again, so aba with a by aa ends as aabaa. In aaaaa the pairs
    // at 0 and 2 go and the last a stays, giving bba. With the selection ab of xab, xa begins
    // outside it and stays, while a at 1 becomes Q.
    return {
        {"aa by b in aaaaa", u"aaaaa"_qs, u"aa"_qs, u"b"_qs, true, false, 0, 0, u"bba"_qs},
        {"a by aa in aba", u"aba"_qs, u"a"_qs, u"aa"_qs, true, false, 0, 0, u"aabaa"_qs},
        {"selection ab of xab, xa", u"xab"_qs, u"xa"_qs, u"Q"_qs, true, true, 1, 2, u"xab"_qs},
        {"selection ab of xab, a", u"xab"_qs, u"a"_qs, u"Q"_qs, true, true, 1, 2, u"xQb"_qs},
        {"no match", u"keep me"_qs, u"zz"_qs, u"Q"_qs, true, false, 0, 0, u"keep me"_qs},
        {"an empty replacement removes", u"a-b-c"_qs, u"-"_qs, QString(), true, false, 0, 0, u"abc"_qs},
        {"case ignored", u"Ab ab AB"_qs, u"ab"_qs, u"x"_qs, true, false, 0, 0, u"x x x"_qs},
        {"replacement text alone asks for it", u"1.2"_qs, u"."_qs, u","_qs, false, false, 0, 0, u"1,2"_qs},
    };
}

// A Replace All whose Undo and Redo must give back the exact texts.
struct EditorUndoCase {
    const char* name;
    QString text;
    QString search;
    QString replacement;
    bool selectedOnly = false;
    qint64 start = 0;
    qint64 length = 0;
    QString result;
};

QList<EditorUndoCase> editorUndoCases()
{
    // The first row loses three different spellings to one replacement, so Undo can restore them
    // only if each taken text was kept. The rows with line ends change the number of text blocks,
    // and others change the length, which shifts the later occurrences.
    return {
        {"each occurrence in its own case", u"Needle needle NEEDLE."_qs, u"needle"_qs, u"pin"_qs, false, 0, 0,
         u"pin pin pin."_qs},
        {"a longer replacement", u"a-b-c"_qs, u"-"_qs, u"--"_qs, false, 0, 0, u"a--b--c"_qs},
        {"an empty replacement", u"a-b-c"_qs, u"-"_qs, QString(), false, 0, 0, u"abc"_qs},
        {"lines made", u"one;two;three"_qs, u";"_qs, u"\n"_qs, false, 0, 0, u"one\ntwo\nthree"_qs},
        {"lines joined", u"one\ntwo\nthree\n"_qs, u"\n"_qs, u" "_qs, false, 0, 0, u"one two three "_qs},
        {"inside the selection", u"ab ab ab"_qs, u"ab"_qs, u"Q"_qs, true, 3, 2, u"ab Q ab"_qs},
        {"between faces", u"\U0001F600ab\U0001F600ab"_qs, u"ab"_qs, u"x"_qs, false, 0, 0,
         u"\U0001F600x\U0001F600x"_qs},
        {"no match", u"keep me"_qs, u"zz"_qs, u"Q"_qs, false, 0, 0, u"keep me"_qs},
    };
}

// The characters of the field with "*" around bold ones.
QString editorBoldMarks(const UndoableEditField& field)
{
    QString out;
    // Kept in a variable because a temporary inside the loop's range could be gone before the loop
    // ran. The marks go around whole runs: two neighbouring bold runs would read *a**b*, so the
    // expected strings also need one run per bold stretch.
    const tw::StyledText styled = field.StyledText();
    for (const tw::StyleRun& run : styled.Runs())
        out += run.Bold ? u"*%1*"_qs.arg(run.Text) : run.Text;
    return out;
}

// Whether the text's last line, before the empty one its line end opens,
// has been laid out.
bool editorLastLineLaidOut(const UndoableEditField& field)
{
    // The text must end with a line end, or previous() would step over the real last line. A text
    // of one block gives an invalid block without a layout, hence false. A valid block can have a
    // layout with no lines yet, so the line count decides.
    const QTextBlock last = field.document()->lastBlock().previous();
    return last.layout() && last.layout()->lineCount() > 0;
}

// The field searched: a bare one, shown, or the plain field of a real editor
// window opened through its main window.
class EditorFindSubject {
public:
    explicit EditorFindSubject(bool inEditor)
    {
        if (inEditor) {
            fixture = std::make_unique<EditorFixture>(0);
            editor = fixture->open(u"find.txt"_qs, "");
            if (editor)
                EditorFixture::front(*editor);
        } else {
            bare = std::make_unique<UndoableEditField>();
            bare->resize(400, 200);
            bare->show();
            if (!QTest::qWaitForWindowExposed(bare.get()))
                qWarning("the field was not shown");
        }
        // The handler captures this, so the subject has to stay where it was built. Its unique_ptr
        // members and its declared destructor rule out copying and moving.
        field().FieldEvents.Modified.Bind([this](UndoableEditField*, UndoableActionPtr action) {
            labels << action->menuText;
        });
    }
    ~EditorFindSubject()
    {
        if (fixture)
            QVERIFY2(fixture->modal.Consumed(), qPrintable(fixture->modal.Unexpected().join(u", ")));
    }

    UndoableEditField& field() const { return editor ? *editor->ED_Text() : *bare; }
    int beeps() const { return fixture ? fixture->beeps.count : ownBeeps.count; }
    // The record is passed by reference because a successful search writes the found position back
    // into it.
    void find(cFindSettings& settings, bool backward)
    {
        if (editor)
            editor->Document_Find(settings, backward);
        else
            Editor_DocumentFind(settings, backward);
    }
    // The text goes in first, since the selection counts in the new text.
    void setText(const QString& text, int start, int length) const
    {
        field().SetText(text);
        field().SetSelectionStart(start);
        field().SetSelectionLength(length);
    }

    // useBeeps refers to ownBeeps and so comes after it. Both stand before the fixture and the
    // bare field, which are therefore built while the player is installed and destroyed before it
    // goes.
    EditorBeeps ownBeeps;
    tw::ScopedService<tw::SoundPlayer> useBeeps{ownBeeps};
    std::unique_ptr<EditorFixture> fixture;
    Dlg_Edit* editor = nullptr;
    std::unique_ptr<UndoableEditField> bare;
    QStringList labels;
};

void editorFindSubjects()
{
    QTest::addColumn<bool>("inEditor");
    QTest::newRow("bare field") << false;
    QTest::newRow("editor window") << true;
}

} // namespace

// The search and replace-all of the plain field, as the find window and the
// editor's commands hand their requests to it.
class TstEditorFind : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { FileTypeSet_Init(); }

    void eachRequestFindsWhatItMay_data() { editorFindSubjects(); }
    void eachRequestFindsWhatItMay()
    {
        QFETCH(bool, inEditor);
        EditorFindSubject subject(inEditor);
        if (inEditor)
            QVERIFY(subject.editor);
        // The cases share one field, and QVERIFY2 leaves the test at the first failure, so the
        // case name in the message is what tells them apart.
        for (const EditorFindCase& c : editorFindCases()) {
            const char* name = c.name;
            subject.setText(c.text, 0, 0);
            // Somewhere else: a search without a match must leave it there.
            subject.field().SetSelectionStart(1);
            subject.field().SetSelectionLength(1);
            // The search goes by the start in the record, not by the field's own selection, which
            // stands at 1 with length 1. A null replacement with mReplaceAll left alone makes this
            // a search.
            cFindSettings settings(&subject.field(), c.search, c.wholeWord, c.caseSensitive, c.selectedOnly, c.start,
                                   c.stop < 0 ? c.text.size() : c.stop, 0, QString());
            settings.mCurrentPosition = c.current;
            // The count runs on through the cases, so the difference is what matters.
            const int beepsBefore = subject.beeps();
            subject.find(settings, c.backward);
            // A failed search gives exactly one beep and leaves selection and record alone, so the
            // same request can be repeated from the same place.
            if (c.selected < 0) {
                QVERIFY2(subject.beeps() == beepsBefore + 1, name);
                QVERIFY2(subject.field().SelectionStart() == 1 && subject.field().SelectionLength() == 1, name);
                QVERIFY2(settings.mCurrentPosition == c.current, name);
            } else {
                QVERIFY2(subject.beeps() == beepsBefore, name);
                QVERIFY2(subject.field().SelectionStart() == c.selected, name);
                QVERIFY2(subject.field().SelectionLength() == c.length, name);
                QVERIFY2(settings.mCurrentPosition == c.selected, name);
                QVERIFY2(subject.field().hasFocus(), name);
            }
            QVERIFY2(subject.field().Text() == c.text, name);
            QVERIFY2(subject.labels.isEmpty(), name);
        }
    }

    void replaceAllRewritesTheField_data() { editorFindSubjects(); }
    void replaceAllRewritesTheField()
    {
        QFETCH(bool, inEditor);
        EditorFindSubject subject(inEditor);
        if (inEditor)
            QVERIFY(subject.editor);
        for (const EditorReplaceCase& c : editorReplaceCases()) {
            const char* name = c.name;
            subject.setText(c.text, int(c.start), int(c.length));
            subject.labels.clear();
            // Cleared after setText(), so that the changed state seen at the end comes from the
            // replacement.
            if (subject.editor)
                subject.editor->SetContentsChanged(false);
            // A limited request stops at the selection's end: start 1 and length 2 in xab give 3.
            cFindSettings settings(&subject.field(), c.search, false, false, c.selectedOnly, c.start,
                                   c.selectedOnly ? c.start + c.length : c.text.size(), c.length, c.replacement);
            settings.mReplaceAll = c.replaceAll;
            // A marker value: Replace All must leave the record's position alone, unlike a search
            // that finds something.
            settings.mCurrentPosition = 7;
            const int beepsBefore = subject.beeps();
            subject.find(settings, false);
            QVERIFY2(subject.field().Text() == c.result, qPrintable(QString::fromLatin1(name) + u" gave "_qs + subject.field().Text()));
            QVERIFY2(subject.field().SelectionLength() == 0, name);
            // This holds for the row without a match too: a Replace All that changes nothing still
            // reports one action and does not beep.
            QVERIFY2(subject.labels == QStringList{u"Replace All"_qs}, name);
            QVERIFY2(subject.beeps() == beepsBefore, name);
            QVERIFY2(settings.mCurrentPosition == 7, name);
            if (subject.editor)
                QVERIFY2(subject.editor->ContentsChanged(), name);
        }
    }

    // Without Replace All and without a replacement text the request is a
    // search: it selects the first occurrence and deletes nothing.
    void anEmptyReplacementWithoutReplaceAllFinds()
    {
        EditorFindSubject subject(false);
        subject.setText(u"a-b-c"_qs, 0, 0);
        cFindSettings settings(&subject.field(), u"-"_qs, false, false, false, 0, 5, 0, QString());
        subject.find(settings, false);
        QCOMPARE(subject.field().Text(), u"a-b-c"_qs);
        QCOMPARE(subject.field().SelectionStart(), 1);
        QCOMPARE(subject.field().SelectionLength(), 1);
        QVERIFY(subject.labels.isEmpty());
    }

    // A found line shows with up to five lines above it; Replace All keeps
    // the lines shown.
    void theViewFollowsTheFoundLine_data() { editorFindSubjects(); }
    void theViewFollowsTheFoundLine()
    {
        QFETCH(bool, inEditor);
        EditorFindSubject subject(inEditor);
        if (inEditor)
            QVERIFY(subject.editor);
        QStringList lines;
        for (int n = 0; n < 300; ++n)
            lines << u"line %1"_qs.arg(n, 3, 10, QChar(u'0'));
        // A line has 8 characters and a line end, so line n begins at 9 * n.
        const QString text = lines.join(u'\n');
        subject.setText(text, 0, 0);
        const struct {
            const char* search;
            int firstLine;
        } rows[] = {{"line 150", 145}, {"line 002", 0}, {"line 005", 0}, {"line 006", 1}, {"line 120", 115}};
        for (const auto& row : rows) {
            cFindSettings settings(&subject.field(), QString::fromLatin1(row.search), false, false, false, 0,
                                   text.size(), 0, QString());
            subject.find(settings, false);
            QVERIFY2(subject.field().ScrollPosition() == row.firstLine,
                     qPrintable(u"%1: %2"_qs.arg(row.search).arg(subject.field().ScrollPosition())));
        }
        // Backward the same.
        cFindSettings back(&subject.field(), u"line 200"_qs, false, false, false, 290 * 9, text.size(), 0, QString());
        back.mCurrentPosition = 280 * 9;
        subject.find(back, true);
        QCOMPARE(subject.field().ScrollPosition(), 195);

        subject.field().SetScrollPosition(100);
        cFindSettings replace(&subject.field(), u"line"_qs, false, false, false, 0, text.size(), 0, u"row"_qs);
        subject.find(replace, false);
        QVERIFY(subject.field().Text().startsWith(u"row 000\nrow 001"_qs));
        QCOMPARE(subject.field().ScrollPosition(), 100);
    }

    // Replace All is one change: Undo gives the text back whole.
    void replaceAllIsOneUndoableChange()
    {
        EditorFindSubject subject(false);
        QList<UndoableActionPtr> actions;
        subject.field().FieldEvents.Modified.Bind(
            [&actions](UndoableEditField*, UndoableActionPtr action) { actions << action; });
        subject.setText(u"one two one"_qs, 0, 0);
        cFindSettings settings(&subject.field(), u"one"_qs, true, false, false, 0, 11, 0, u"1"_qs);
        subject.find(settings, false);
        QCOMPARE(subject.field().Text(), u"1 two 1"_qs);
        // Two occurrences were replaced, yet one action covers them both.
        QCOMPARE(actions.size(), 1);
        subject.field().Undo(actions.first());
        QCOMPARE(subject.field().Text(), u"one two one"_qs);
    }

    // Undo gives back every character the Replace All took, and Redo every
    // one it put in, whatever the options.
    void replaceAllUndoneAndRedone_data() { editorFindSubjects(); }
    void replaceAllUndoneAndRedone()
    {
        QFETCH(bool, inEditor);
        EditorFindSubject subject(inEditor);
        if (inEditor)
            QVERIFY(subject.editor);
        QList<UndoableActionPtr> actions;
        subject.field().FieldEvents.Modified.Bind(
            [&actions](UndoableEditField*, UndoableActionPtr action) { actions << action; });
        for (const EditorUndoCase& c : editorUndoCases()) {
            const QString name = QString::fromLatin1(c.name);
            subject.setText(c.text, int(c.start), int(c.length));
            actions.clear();
            cFindSettings settings(&subject.field(), c.search, false, false, c.selectedOnly, c.start,
                                   c.selectedOnly ? c.start + c.length : c.text.size(), c.length, c.replacement);
            settings.mReplaceAll = true;
            subject.find(settings, false);
            QVERIFY2(subject.field().Text() == c.result, qPrintable(name + u" gave "_qs + subject.field().Text()));
            QVERIFY2(actions.size() == 1, qPrintable(name));
            // Undo() reports an action of its own, the second in the list. Passing that one to
            // Undo() below brings the replacement back.
            subject.field().Undo(actions.at(0));
            QVERIFY2(subject.field().Text() == c.text, qPrintable(name + u" undone: "_qs + subject.field().Text()));
            QVERIFY2(actions.size() == 2, qPrintable(name));
            subject.field().Undo(actions.at(1));
            QVERIFY2(subject.field().Text() == c.result, qPrintable(name + u" redone: "_qs + subject.field().Text()));
        }
    }

    // In a field with styles, Replace All changes the occurrences only: the
    // text around them keeps its styles, through Undo and Redo too.
    void replaceAllKeepsTheStylesAround()
    {
        EditorFindSubject subject(false);
        QList<UndoableActionPtr> actions;
        subject.field().FieldEvents.Modified.Bind(
            [&actions](UndoableEditField*, UndoableActionPtr action) { actions << action; });
        subject.field().SetAllowStyledText(true);
        subject.setText(u"one bold one"_qs, 4, 4);
        subject.field().SetSelectionBold(true);
        QCOMPARE(editorBoldMarks(subject.field()), u"one *bold* one"_qs);
        // Drops whatever the bold change reported, so index 0 is the Replace All.
        actions.clear();
        cFindSettings settings(&subject.field(), u"one"_qs, false, false, false, 0, 12, 0, u"1"_qs);
        subject.find(settings, false);
        // The occurrences lie on both sides of the bold word, so writing the whole text anew as
        // plain text would lose its style and fail here.
        QCOMPARE(editorBoldMarks(subject.field()), u"1 *bold* 1"_qs);
        QCOMPARE(actions.size(), 1);
        subject.field().Undo(actions.at(0));
        QCOMPARE(editorBoldMarks(subject.field()), u"one *bold* one"_qs);
        subject.field().Undo(actions.at(1));
        QCOMPARE(editorBoldMarks(subject.field()), u"1 *bold* 1"_qs);
    }

    // A Replace All, and its Undo, lay out at once only the lines shown: in
    // a long text, the last line waits for the layout's later steps.
    void replaceAllLaysOutOnlyWhatIsShown_data()
    {
        QTest::addColumn<bool>("undone");
        QTest::newRow("Replace All") << false;
        QTest::newRow("its Undo") << true;
    }
    void replaceAllLaysOutOnlyWhatIsShown()
    {
        QFETCH(bool, undone);
        EditorFindSubject subject(false);
        QList<UndoableActionPtr> actions;
        subject.field().FieldEvents.Modified.Bind(
            [&actions](UndoableEditField*, UndoableActionPtr action) { actions << action; });
        QStringList lines;
        for (int n = 0; n < 5000; ++n)
            lines << u"line %1 with a needle in it"_qs.arg(n);
        // The closing line end supplies the empty last block that editorLastLineLaidOut() steps
        // back from.
        const QString text = lines.join(u'\n') + u'\n';
        subject.setText(text, 0, 0);
        QAbstractTextDocumentLayout& layout = *subject.field().document()->documentLayout();
        // All of it laid out, as once it has been shown.
        layout.documentSize();
        // Shows that the last line can count as laid out; without this, the opposite result at the
        // end would prove nothing.
        QVERIFY(editorLastLineLaidOut(subject.field()));
        cFindSettings settings(&subject.field(), u"needle"_qs, false, false, false, 0, text.size(), 0, u"pin"_qs);
        subject.find(settings, false);
        QVERIFY(subject.field().Text().endsWith(u"line 4999 with a pin in it\n"_qs));
        if (undone) {
            // Replace All left the layout unfinished. It is completed again so that the final
            // check measures the Undo alone.
            layout.documentSize();
            QVERIFY(editorLastLineLaidOut(subject.field()));
            QCOMPARE(actions.size(), 1);
            subject.field().Undo(actions.at(0));
            QCOMPARE(subject.field().Text(), text);
        }
        QVERIFY(!editorLastLineLaidOut(subject.field()));
        QCOMPARE(subject.field().ScrollPosition(), 0);
        QCOMPARE(subject.field().SelectionStart(), 0);
        QCOMPARE(subject.field().SelectionLength(), 0);
    }

    // A field that keeps no undo record cannot take a Replace All.
    void replaceAllNeedsAnUndoableField()
    {
        tw::StyledTextArea area;
        area.SetText(u"abc"_qs);
        cFindSettings settings(&area, u"b"_qs, false, false, false, 0, 3, 0, u"x"_qs);
        // The area is not an UndoableEditField, so the request throws, and it must do so before
        // touching the text. A record without a field throws a different exception, tested below.
        QVERIFY_THROWS_EXCEPTION(tw::IllegalCastException, Editor_DocumentFind(settings, false));
        QCOMPARE(area.Text(), u"abc"_qs);
        cFindSettings none(nullptr, u"b"_qs, false, false, false, 0, 3, 0, QString());
        QVERIFY_THROWS_EXCEPTION(tw::NilObjectException, Editor_DocumentFind(none, false));
    }
};

TW_TEST_MAIN(TstEditorFind)
#include "tst_dlg_edit_find.moc"
