#include "editor_fixture.h"
#include "editor_metatypes.h"

#include <QListWidget>
#include <QtTest>

#include "support/test_main.h"

// The syntax editor of a real editor window completes the words of its
// document while the user types, as its design sets it.
class TstDlgEditCompletion : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<EditorFixture> fixture;

    // The window of a text file, in front, with the caret at the text's end.
    Dlg_Edit* openAtEnd(const QByteArray& bytes)
    {
        Dlg_Edit* e = fixture->openInFocusedEditor(u"notes.txt"_qs, bytes);
        if (e)
            e->GSE_Edit()->SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
        return e;
    }

    // Where the text area draws the character at position, its line's top.
    static QPoint pointOf(const kits::GraffitiSyntaxEditor& editor, long position)
    {
        const auto at = static_cast<unsigned long>(0);
        return {int(editor.SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, at, position)),
                int(editor.SendScintilla(QsciScintillaBase::SCI_POINTYFROMPOSITION, at, position))};
    }

private slots:
    void initTestCase() { FileTypeSet_Init(); }
    void init() { fixture = std::make_unique<EditorFixture>(); }
    void cleanup()
    {
        QVERIFY2(fixture->modal.Consumed(), qPrintable(fixture->modal.Unexpected().join(u", ")));
        fixture.reset();
    }

    // Three letters of a word the document holds offer it; Return takes the
    // first offer, Tab the one chosen, Escape none. Shorter beginnings, words
    // the document does not hold, or completion cleared offer nothing, and
    // the keys type as ever.
    void typingOffersTheDocumentsWords_data()
    {
        QTest::addColumn<bool>("cleared");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("offered");
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<QString>("text");
        QTest::newRow("three letters, Return") << false << u"alp"_qs << true << Qt::Key_Return
                                               << u"alphabet alpine beta\nalphabet"_qs;
        QTest::newRow("the second, Tab") << false << u"alp"_qs << true << Qt::Key_Tab
                                         << u"alphabet alpine beta\nalpine"_qs;
        QTest::newRow("three letters, Escape") << false << u"alp"_qs << true << Qt::Key_Escape
                                               << u"alphabet alpine beta\nalp"_qs;
        QTest::newRow("two letters") << false << u"al"_qs << false << Qt::Key_Return
                                     << u"alphabet alpine beta\nal\n"_qs;
        QTest::newRow("no such word") << false << u"gam"_qs << false << Qt::Key_Return
                                      << u"alphabet alpine beta\ngam\n"_qs;
        QTest::newRow("cleared") << true << u"alp"_qs << false << Qt::Key_Return
                                 << u"alphabet alpine beta\nalp\n"_qs;
    }
    void typingOffersTheDocumentsWords()
    {
        QFETCH(bool, cleared);
        QFETCH(QString, typed);
        QFETCH(bool, offered);
        QFETCH(Qt::Key, key);
        QFETCH(QString, text);
        Dlg_Edit* e = openAtEnd("alphabet alpine beta\n");
        QVERIFY(e);
        kits::GraffitiSyntaxEditor& editor = *e->GSE_Edit();
        QVERIFY(editor.Autocomplete());
        if (cleared) {
            editor.SetAutocomplete(false);
            QVERIFY(!editor.Autocomplete());
        }
        QTest::keyClicks(&editor, typed);
        if (key == Qt::Key_Tab)
            QTest::keyClick(&editor, Qt::Key_Down);
        QCOMPARE(editor.isListActive(), offered);
        QTest::keyClick(&editor, key);
        QVERIFY(!editor.isListActive());
        QCOMPARE(editor.Text(), text);
    }

    // The offer opens right under the line typed in, with the find bar
    // above the text as without it.
    void theOfferHangsUnderTheLine_data()
    {
        QTest::addColumn<bool>("findBar");
        QTest::newRow("no find bar") << false;
        QTest::newRow("the find bar open") << true;
    }
    void theOfferHangsUnderTheLine()
    {
        QFETCH(bool, findBar);
        Dlg_Edit* e = openAtEnd("alphabet alpine beta\n");
        QVERIFY(e);
        kits::GraffitiSyntaxEditor& editor = *e->GSE_Edit();
        if (findBar) {
            editor.ShowFind();
            editor.setFocus();
            QTRY_VERIFY(editor.hasFocus());
        }
        QTest::keyClicks(&editor, u"alp"_qs);
        QVERIFY(editor.isListActive());
        auto* offer = editor.findChild<QListWidget*>();
        QVERIFY(offer);
        QTRY_VERIFY(offer->isVisible());
        const long line = editor.SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION,
                                               editor.SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS));
        const long wordStart = editor.SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, line);
        const QPoint under = pointOf(editor, wordStart)
            + QPoint(0, int(editor.SendScintilla(QsciScintillaBase::SCI_TEXTHEIGHT, line)));
        QCOMPARE(offer->geometry().top(), editor.viewport()->mapToGlobal(under).y());
        QVERIFY(qAbs(offer->geometry().left() - editor.viewport()->mapToGlobal(under).x()) < 8);
    }

    // On a display with a window manager, the letters typed at the X server
    // open the offer under the caret; Down and Return take the second word.
    // With the find bar open and the text clicked into, the offer hangs
    // under its line all the same; Escape closes it, then the bar.
    void completionFromTheXServer()
    {
        if (QGuiApplication::platformName() != u"xcb")
            QSKIP("needs an X display");
        Dlg_Edit* e = openAtEnd("alphabet alpine beta\n");
        QVERIFY(e);
        kits::GraffitiSyntaxEditor& editor = *e->GSE_Edit();
        QVERIFY(Editor_XDo({u"type"_qs, u"alp"_qs}));
        QTRY_VERIFY(editor.isListActive());
        QCOMPARE(editor.Text(), u"alphabet alpine beta\nalp"_qs);
        editor.viewport()->repaint();
        tw::test::settle();
        QVERIFY(Editor_SaveScreen(u"completion-on-a-display"_qs));
        QVERIFY(Editor_XDo({u"key"_qs, u"Down"_qs, u"Return"_qs}));
        QTRY_COMPARE(editor.Text(), u"alphabet alpine beta\nalpine"_qs);
        QVERIFY(!editor.isListActive());

        QVERIFY(Editor_XDo({u"key"_qs, u"ctrl+f"_qs}));
        QTRY_VERIFY(editor.FindBar().Field().hasFocus());
        QVERIFY(Editor_XDo({u"type"_qs, u"beta"_qs}));
        QVERIFY(Editor_XDo({u"key"_qs, u"Return"_qs}));
        QTRY_COMPARE(editor.selectedText(), u"beta"_qs);
        // A click beyond the end of the last line puts the caret at its end.
        const long end = editor.SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
        const QPoint afterEnd = editor.viewport()->mapToGlobal(pointOf(editor, end) + QPoint(40, 4));
        QVERIFY(Editor_XClick(afterEnd));
        QTRY_VERIFY(editor.hasFocus());
        QTRY_COMPARE(editor.SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS), end);
        QVERIFY(Editor_XDo({u"type"_qs, u" bet"_qs}));
        QTRY_VERIFY(editor.isListActive());
        QVERIFY(editor.FindBar().isVisible());
        editor.viewport()->repaint();
        tw::test::settle();
        QVERIFY(Editor_SaveScreen(u"completion-under-the-find-bar-on-a-display"_qs));
        QVERIFY(Editor_XDo({u"key"_qs, u"Escape"_qs}));
        QTRY_VERIFY(!editor.isListActive());
        QVERIFY(editor.FindBar().isVisible());
        QVERIFY(Editor_XDo({u"key"_qs, u"Escape"_qs}));
        QTRY_VERIFY(!editor.FindBar().isVisible());
        QCOMPARE(editor.Text(), u"alphabet alpine beta\nalpine bet"_qs);
    }
};

TW_TEST_MAIN(TstDlgEditCompletion)
#include "tst_dlg_edit_completion.moc"
