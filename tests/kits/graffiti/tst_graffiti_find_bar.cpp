/*
 * Checks the editor's search in three layers: the functions that list occurrences and choose the
 * next one, the find bar that selects and replaces them, and the font size kept across lexers. The
 * search functions work on a text and a list of ranges, without a widget. The bar tests drive a
 * real editor: they set its text, open the bar with ShowFind, fill the bar's fields and then read
 * the selection or the text back from the editor. Positions are byte offsets into UTF-8 and not
 * QString indexes, so the expected numbers differ from character counts wherever a text leaves
 * ASCII.
 */
#include "kits/graffiti/graffiti_find_bar.h"
#include "kits/graffiti/graffiti_syntax_editor.h"
#include "kits/graffiti/graffiti_text_search.h"

#include <Qsci/qscilexer.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QtTest>

#include "support/test_main.h"
#include "support/wait_until.h"

namespace {

// Builds the expected lists from pairs of start and end, the end being the position just past the
// occurrence.
QList<kits::GraffitiRange> ranges(std::initializer_list<std::pair<long, long>> pairs)
{
    QList<kits::GraffitiRange> list;
    for (const auto& [start, end] : pairs)
        list.append({start, end});
    return list;
}

} // namespace

// The syntax editor's own find bar, its search of the text, and the font
// size the editor keeps.
class TestGraffitiFindBar : public QObject {
    Q_OBJECT

private slots:
    // Occurrences in Scintilla's positions, the bytes of the text's UTF-8,
    // with letter case and word characters of every script.
    void occurrencesAreCountedInBytes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("search");
        QTest::addColumn<bool>("matchCase");
        QTest::addColumn<bool>("wholeWord");
        QTest::addColumn<QList<kits::GraffitiRange>>("found");
        // The dot is plain text and not a pattern: "abc" at 4 is passed over, and only 0 to 3 and
        // 8 to 11 are found.
        QTest::newRow("literal, case ignored") << u"a.c abc A.C"_qs << u"a.c"_qs << false << false
                                               << ranges({{0, 3}, {8, 11}});
        // The é takes two bytes, so "café" ends at 5, the blank is at 5 and "cat" starts at 6,
        // where a QString index would say 5.
        QTest::newRow("after an é") << u"café cat"_qs << u"cat"_qs << false << false << ranges({{6, 9}});
        // The face is two QChars but four bytes; with the blank after it, "cat" starts at 5.
        QTest::newRow("after a face") << u"\U0001F600 cat"_qs << u"cat"_qs << false << false << ranges({{5, 8}});
        QTest::newRow("É is é") << u"Café CAFÉ"_qs << u"café"_qs << false << false << ranges({{0, 5}, {6, 11}});
        QTest::newRow("matching case") << u"Café café"_qs << u"café"_qs << true << false << ranges({{6, 11}});
        // The first "café" runs on into an s and is no whole word. "cafés" takes six bytes and the
        // blank one, so the second starts at 7.
        QTest::newRow("whole word, é a letter") << u"cafés café"_qs << u"café"_qs << false << true
                                                << ranges({{7, 12}});
        // After a match the search goes on at its end, so 1 to 3 is not listed and the fifth a is
        // left over.
        QTest::newRow("none overlapping") << u"aaaaa"_qs << u"aa"_qs << false << false << ranges({{0, 2}, {2, 4}});
        QTest::newRow("across a line end") << u"ab\r\nab"_qs << u"b\r\na"_qs << false << false
                                           << ranges({{1, 5}});
        // An empty search gives an empty list; a match of no length at every position would be of
        // no use to the callers.
        QTest::newRow("nothing to find") << u"abc"_qs << QString() << false << false << ranges({});
    }
    void occurrencesAreCountedInBytes()
    {
        QFETCH(QString, text);
        QFETCH(QString, search);
        QFETCH(bool, matchCase);
        QFETCH(bool, wholeWord);
        QFETCH(QList<kits::GraffitiRange>, found);
        QCOMPARE(kits::GraffitiOccurrences(text, {search, matchCase, wholeWord}), found);
    }

    // From a position forward or backward, wrapping round once.
    void theNextOccurrenceWraps_data()
    {
        QTest::addColumn<long>("from");
        QTest::addColumn<bool>("forward");
        QTest::addColumn<long>("start");
        // All rows use the occurrences 0 to 3 and 8 to 11. Forward takes the first one that starts
        // at or after the position, so 0 gives 0 and 1 gives 8.
        QTest::newRow("forward, at one") << 0L << true << 0L;
        QTest::newRow("forward, inside one") << 1L << true << 8L;
        // No occurrence starts at 9 or later, so the first one in the text is taken.
        QTest::newRow("forward, past the last") << 9L << true << 0L;
        // Backward takes the last occurrence that ends at or before the position: 11 gives 8,
        // while 10 lies inside that one and gives 0.
        QTest::newRow("backward, at the last's end") << 11L << false << 8L;
        QTest::newRow("backward, inside the last") << 10L << false << 0L;
        // The first occurrence ends at 3, past position 2, so the search wraps to the last.
        QTest::newRow("backward, before the first's end") << 2L << false << 8L;
    }
    void theNextOccurrenceWraps()
    {
        QFETCH(long, from);
        QFETCH(bool, forward);
        QFETCH(long, start);
        const std::optional<kits::GraffitiRange> next =
            kits::GraffitiNextOccurrence(ranges({{0, 3}, {8, 11}}), from, forward);
        QVERIFY(next);
        QCOMPARE(next->start, start);
        // Wrapping cannot help when there are no occurrences: the result is empty.
        QVERIFY(!kits::GraffitiNextOccurrence({}, 0, true));
    }

    // Literal text, letter case ignored, wrapping at both ends.
    void theBarFindsLiterallyAndWraps_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<bool>("backward");
        // The selection starts expected from successive searches, with -1 for a search that must
        // fail.
        QTest::addColumn<QList<int>>("starts");
        QTest::newRow("a.c forward") << u"a.c"_qs << false << QList<int>{0, 8, 0};
        QTest::newRow("a.c backward") << u"a.c"_qs << true << QList<int>{8, 0, 8};
        // The only occurrence is found again after wrapping, and its brackets are taken as plain
        // characters.
        QTest::newRow("(x) forward") << u"(x)"_qs << false << QList<int>{12, 12};
        QTest::newRow("nothing") << u"zz"_qs << false << QList<int>{-1};
    }
    void theBarFindsLiterallyAndWraps()
    {
        QFETCH(QString, search);
        QFETCH(bool, backward);
        QFETCH(QList<int>, starts);
        kits::GraffitiSyntaxEditor editor;
        editor.resize(500, 300);
        editor.show();
        // The positions compared below are settled once the window is shown and laid out.
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        editor.SetText(u"a.c abc A.C (x) x"_qs);
        editor.ShowFind();
        kits::GraffitiFindBar& bar = editor.FindBar();
        QVERIFY(bar.isVisible());
        // The text area begins right under the bar. QRect::bottom() is the last row inside the
        // rectangle, hence the 1 added.
        QCOMPARE(editor.viewport()->y(), bar.geometry().bottom() + 1);
        bar.Field().setText(search);
        for (const int start : starts) {
            const bool found = backward ? bar.FindPrevious() : bar.FindNext();
            QCOMPARE(found, start >= 0);
            if (start >= 0) {
                QCOMPARE(int(editor.SendScintilla(QsciScintillaBase::SCI_GETSELECTIONSTART)), start);
                // The text is ASCII, so bytes and characters agree here and the two lengths can be
                // compared.
                QCOMPARE(editor.selectedText().size(), search.size());
            }
        }
        bar.Dismiss();
        QVERIFY(!bar.isVisible());
        // Dismissing the bar has to give its room back to the text.
        QCOMPARE(editor.viewport()->y(), editor.contentsRect().top());
        QCOMPARE(editor.Text(), u"a.c abc A.C (x) x"_qs);
    }

    // Next goes on from the caret, occurrences counted from the start of
    // the text and none overlapping another, in Scintilla's bytes, wrapping
    // round at the end.
    void nextGoesOnFromTheCaret_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("search");
        QTest::addColumn<bool>("wholeWord");
        QTest::addColumn<int>("caret");
        QTest::addColumn<int>("start");
        // One b, then 5001 times a at positions 1 to 5001. Counted from the start, "aa" is found
        // at 1, 3 and so on up to 4999, and the last a stays alone.
        const QString run = u"b"_qs + QString(5001, u'a');
        // A search begun at the caret would find "aa" at 5000, but no counted occurrence starts
        // there or later, so Next wraps to 1.
        QTest::newRow("in a run, odd") << run << u"aa"_qs << false << 5000 << 1;
        // Position 4998 lies inside the occurrence that starts at 4997, so the next counted one is
        // at 4999.
        QTest::newRow("in a run, even") << run << u"aa"_qs << false << 4998 << 4999;
        QTest::newRow("after é") << u"café café"_qs << u"café"_qs << false << 1 << 6;
        QTest::newRow("after a face") << u"\U0001F600 cat cat"_qs << u"cat"_qs << false << 6 << 9;
        // 3000 times é takes 6000 bytes, and the blank one more.
        QTest::newRow("far on, after é") << QString(3000, u'\u00e9') + u" cat"_qs << u"cat"_qs << false << 0 << 6001;
        // The blank is at 4092 and "cats" fills 4093 to 4096. It is no whole word, so Next goes on
        // to 4098.
        QTest::newRow("whole word, far on") << QString(4092, u'x') + u" cats cat"_qs << u"cat"_qs << true << 0
                                            << 4098;
        QTest::newRow("wrapping round") << u"cat dog"_qs << u"cat"_qs << false << 4 << 0;
    }
    void nextGoesOnFromTheCaret()
    {
        QFETCH(QString, text);
        QFETCH(QString, search);
        QFETCH(bool, wholeWord);
        QFETCH(int, caret);
        QFETCH(int, start);
        kits::GraffitiSyntaxEditor editor;
        editor.SetText(text);
        // The caret is placed before the search because Next starts from it. The cast picks the
        // SendScintilla overload that takes a number.
        editor.SendScintilla(QsciScintillaBase::SCI_GOTOPOS, static_cast<unsigned long>(caret));
        editor.ShowFind();
        kits::GraffitiFindBar& bar = editor.FindBar();
        bar.Field().setText(search);
        bar.WholeWord().setChecked(wholeWord);
        QVERIFY(bar.FindNext());
        QCOMPARE(int(editor.SendScintilla(QsciScintillaBase::SCI_GETSELECTIONSTART)), start);
        QCOMPARE(editor.selectedText(), search);
    }

    // Replace All changes the text once, whatever the number of occurrences
    // (a change each costs Scintilla time in proportion to its place in the
    // text), keeping what lies between them and undoing in one step.
    void replaceAllIsOneChangeOfTheText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<QString>("replaced");
        QTest::newRow("longer") << u"x cat, cat; é cat\ncat!"_qs << u"tiger"_qs << u"x tiger, tiger; é tiger\ntiger!"_qs;
        QTest::newRow("shorter, in other letters") << u"CAT cat Cat"_qs << u"ß"_qs << u"ß ß ß"_qs;
        // Two adjoining occurrences both go; with an empty replacement only the blank and the a
        // remain.
        QTest::newRow("nothing") << u"catcat a"_qs << QString() << u" a"_qs;
        const QString line = u"Café cat, \U0001F600 CAT "_qs + QString(300, u'x') + u'\n';
        // Two occurrences in each of 2,000 lines make 4,000. The copy of the line is needed
        // because QString::replace changes the string it is called on.
        QTest::newRow("long") << line.repeated(2'000) << u"cät"_qs
                              << QString(line).replace(u"cat"_qs, u"cät"_qs, Qt::CaseInsensitive).repeated(2'000);
    }
    void replaceAllIsOneChangeOfTheText()
    {
        QFETCH(QString, text);
        QFETCH(QString, replacement);
        QFETCH(QString, replaced);
        kits::GraffitiSyntaxEditor editor;
        editor.SetText(text);
        editor.ShowFind();
        kits::GraffitiFindBar& bar = editor.FindBar();
        bar.Field().setText(u"cat"_qs);
        bar.ReplaceField().setText(replacement);
        int changes = 0;
        // Connected after SetText, so filling the editor is not counted. The notification also
        // reports styling and other changes, so only the bits for inserted and deleted text are
        // looked at.
        connect(&editor, &QsciScintillaBase::SCN_MODIFIED, this, [&](int, int type, const char*, int, int, int, int,
                                                                         int, int, int) {
            if (type & (QsciScintillaBase::SC_MOD_INSERTTEXT | QsciScintillaBase::SC_MOD_DELETETEXT))
                ++changes;
        });
        // QString::count also counts overlapping matches, but "cat" cannot overlap itself, so the
        // numbers agree.
        QCOMPARE(bar.ReplaceAll(), int(text.count(u"cat"_qs, Qt::CaseInsensitive)));
        QCOMPARE(editor.Text(), replaced);
        // Scintilla replaces a range as a deletion and an insertion.
        QVERIFY2(changes <= 2, qPrintable(QString::number(changes)));
        // A single undo has to bring the whole text back, whatever the number of occurrences.
        editor.undo();
        QCOMPARE(editor.Text(), text);
    }

    // Replace All in a long wrapped text lays out what is shown first and
    // the rest after it, not every line at once.
    void replaceAllWrapsWhatIsShownFirst()
    {
        kits::GraffitiSyntaxEditor editor;
        editor.resize(500, 300);
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        // 80 times "word " and then "cat": far wider than the 500 pixel window, so each line wraps
        // into several.
        const QString line = QString(400, u'x').replace(u"xxxxx"_qs, u"word "_qs) + u"cat\n"_qs;
        editor.SetText(line.repeated(3'000));
        // Wrapping goes on while the event loop runs, so the test waits until the first line is
        // known to take more than one display line.
        QTRY_VERIFY_WITH_TIMEOUT(editor.SendScintilla(QsciScintilla::SCI_WRAPCOUNT, 0UL) > 1, twtest::kStepWorkWaitMs);
        editor.ShowFind();
        editor.FindBar().Field().setText(u"cat"_qs);
        editor.FindBar().ReplaceField().setText(u"tiger"_qs);
        QCOMPARE(editor.FindBar().ReplaceAll(), 3'000);
        // Gives the display line on which a line of the text begins, which grows with each wrapped
        // line above it.
        const auto displayLineOf = [&editor](long line) {
            return editor.SendScintilla(QsciScintilla::SCI_VISIBLEFROMDOCLINE, static_cast<unsigned long>(line));
        };
        // The text ends with a line end, so the last line is the empty one after it, number 3000.
        const long last = editor.lines() - 1;
        QVERIFY(editor.WordWrap());
        // Read before the event loop runs again. The display line equals the line's own number as
        // long as no line above it is wrapped yet.
        QCOMPARE(displayLineOf(last), last);
        // The event loop now runs until the lines above take more than two display lines each on
        // average.
        QTRY_VERIFY_WITH_TIMEOUT(displayLineOf(last) > 2 * last, twtest::kStepWorkWaitMs);
        QCOMPARE(editor.Text(), QString(line).replace(u"cat"_qs, u"tiger"_qs).repeated(3'000));
    }

    // One size for every style, kept through a change of mode; a size below
    // 1 is not taken.
    void theFontSizeHoldsForEveryStyle()
    {
        kits::GraffitiSyntaxEditor editor;
        editor.SetFontSize(20);
        // Changing between lexers, and to a mode without one, must not bring back a default size.
        for (const int mode : {11, 4, 49, 127, 100}) {
            editor.SetMode(mode);
            QCOMPARE(editor.FontSize(), 20);
            // The size is in pixels while the font holds points, 72 to an inch: at 96 dots per
            // inch, 20 pixels are 15 points, and 15 * 96 / 72 gives 20 again.
            QCOMPARE(qRound(editor.font().pointSizeF() * editor.logicalDpiY() / 72.0), 20);
            if (const QsciLexer* lexer = editor.lexer()) {
                // Every style the lexer draws with.
                for (int style = 0; style < 128; ++style)
                    QVERIFY2(lexer->description(style).isEmpty()
                                 || lexer->font(style).pointSizeF() == editor.font().pointSizeF(),
                             qPrintable(u"mode %1 style %2"_qs.arg(mode).arg(style)));
            }
        }
        // Refused sizes leave both the reported size and the font in use as they were.
        for (const int size : {0, -3}) {
            editor.SetFontSize(size);
            QCOMPARE(editor.FontSize(), 20);
            QCOMPARE(qRound(editor.font().pointSizeF() * editor.logicalDpiY() / 72.0), 20);
        }
    }
};

TW_TEST_MAIN(TestGraffitiFindBar)
#include "tst_graffiti_find_bar.moc"
