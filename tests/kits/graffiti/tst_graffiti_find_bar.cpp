#include "kits/graffiti/graffiti_find_bar.h"
#include "kits/graffiti/graffiti_syntax_editor.h"

#include <Qsci/qscilexer.h>

#include <QLineEdit>
#include <QtTest>

#include "support/test_main.h"

// The syntax editor's own find bar, and the font size it keeps.
class TestGraffitiFindBar : public QObject {
    Q_OBJECT

private slots:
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
