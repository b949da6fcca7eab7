#include "kits/graffiti/graffiti_find_bar.h"
#include "kits/graffiti/graffiti_syntax_editor.h"
#include "kits/graffiti/graffiti_text_search.h"

#include <Qsci/qscilexer.h>

#include <QLineEdit>
#include <QtTest>

#include "support/test_main.h"

namespace {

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
        QTest::newRow("literal, case ignored") << u"a.c abc A.C"_qs << u"a.c"_qs << false << false
                                               << ranges({{0, 3}, {8, 11}});
        QTest::newRow("after an é") << u"café cat"_qs << u"cat"_qs << false << false << ranges({{6, 9}});
        QTest::newRow("after a face") << u"\U0001F600 cat"_qs << u"cat"_qs << false << false << ranges({{5, 8}});
        QTest::newRow("É is é") << u"Café CAFÉ"_qs << u"café"_qs << false << false << ranges({{0, 5}, {6, 11}});
        QTest::newRow("matching case") << u"Café café"_qs << u"café"_qs << true << false << ranges({{6, 11}});
        QTest::newRow("whole word, é a letter") << u"cafés café"_qs << u"café"_qs << false << true
                                                << ranges({{7, 12}});
        QTest::newRow("none overlapping") << u"aaaaa"_qs << u"aa"_qs << false << false << ranges({{0, 2}, {2, 4}});
        QTest::newRow("across a line end") << u"ab\r\nab"_qs << u"b\r\na"_qs << false << false
                                           << ranges({{1, 5}});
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
        QTest::newRow("forward, at one") << 0L << true << 0L;
        QTest::newRow("forward, inside one") << 1L << true << 8L;
        QTest::newRow("forward, past the last") << 9L << true << 0L;
        QTest::newRow("backward, at the last's end") << 11L << false << 8L;
        QTest::newRow("backward, inside the last") << 10L << false << 0L;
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
        QVERIFY(!kits::GraffitiNextOccurrence({}, 0, true));
    }

    // Literal text, letter case ignored, wrapping at both ends.
    void theBarFindsLiterallyAndWraps_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<bool>("backward");
        QTest::addColumn<QList<int>>("starts");
        QTest::newRow("a.c forward") << u"a.c"_qs << false << QList<int>{0, 8, 0};
        QTest::newRow("a.c backward") << u"a.c"_qs << true << QList<int>{8, 0, 8};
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
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        editor.SetText(u"a.c abc A.C (x) x"_qs);
        editor.ShowFind();
        kits::GraffitiFindBar& bar = editor.FindBar();
        QVERIFY(bar.isVisible());
        QCOMPARE(editor.viewport()->y(), bar.geometry().bottom() + 1);
        bar.Field().setText(search);
        for (const int start : starts) {
            const bool found = backward ? bar.FindPrevious() : bar.FindNext();
            QCOMPARE(found, start >= 0);
            if (start >= 0) {
                QCOMPARE(int(editor.SendScintilla(QsciScintillaBase::SCI_GETSELECTIONSTART)), start);
                QCOMPARE(editor.selectedText().size(), search.size());
            }
        }
        bar.Dismiss();
        QVERIFY(!bar.isVisible());
        QCOMPARE(editor.viewport()->y(), editor.contentsRect().top());
        QCOMPARE(editor.Text(), u"a.c abc A.C (x) x"_qs);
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
        QTest::newRow("nothing") << u"catcat a"_qs << QString() << u" a"_qs;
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
        connect(&editor, &QsciScintillaBase::SCN_MODIFIED, this, [&](int, int type, const char*, int, int, int, int,
                                                                         int, int, int) {
            if (type & (QsciScintillaBase::SC_MOD_INSERTTEXT | QsciScintillaBase::SC_MOD_DELETETEXT))
                ++changes;
        });
        QCOMPARE(bar.ReplaceAll(), int(text.count(u"cat"_qs, Qt::CaseInsensitive)));
        QCOMPARE(editor.Text(), replaced);
        // Scintilla replaces a range as a deletion and an insertion.
        QVERIFY2(changes <= 2, qPrintable(QString::number(changes)));
        editor.undo();
        QCOMPARE(editor.Text(), text);
    }

    // One size for every style, kept through a change of mode; a size below
    // 1 is not taken.
    void theFontSizeHoldsForEveryStyle()
    {
        kits::GraffitiSyntaxEditor editor;
        editor.SetFontSize(20);
        for (const int mode : {11, 4, 49, 127, 100}) {
            editor.SetMode(mode);
            QCOMPARE(editor.FontSize(), 20);
            QCOMPARE(qRound(editor.font().pointSizeF() * editor.logicalDpiY() / 72.0), 20);
            if (const QsciLexer* lexer = editor.lexer()) {
                // Every style the lexer draws with.
                for (int style = 0; style < 128; ++style)
                    QVERIFY2(lexer->description(style).isEmpty()
                                 || lexer->font(style).pointSizeF() == editor.font().pointSizeF(),
                             qPrintable(u"mode %1 style %2"_qs.arg(mode).arg(style)));
            }
        }
        for (const int size : {0, -3}) {
            editor.SetFontSize(size);
            QCOMPARE(editor.FontSize(), 20);
            QCOMPARE(qRound(editor.font().pointSizeF() * editor.logicalDpiY() / 72.0), 20);
        }
    }
};

TW_TEST_MAIN(TestGraffitiFindBar)
#include "tst_graffiti_find_bar.moc"
