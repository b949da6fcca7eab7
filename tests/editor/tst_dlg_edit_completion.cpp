#include "editor_fixture.h"
#include "editor_metatypes.h"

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

    // On a display with a window manager, the letters typed at the X server
    // open the offer beside the caret; Down and Return take the second word.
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
    }
};

TW_TEST_MAIN(TstDlgEditCompletion)
#include "tst_dlg_edit_completion.moc"
