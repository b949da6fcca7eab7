/*
 * Checks which syntax mode and lexer an editor window takes from a file's name, and how the theme
 * and font size in the preferences reach its syntax editor. The preferences belong to the
 * application object, not to a window, so init stores an empty theme and size 12 before each test.
 * The tests then change them and read the result back through GSE_Edit(). Settings arrive in three
 * ways here: at the opening of a window, at its next activation, and by a direct call of
 * Interface_SetTextEditorTheme. The last test makes that call fail and reads the recorded log.
 */
#include "editor_fixture.h"
#include "editor_metatypes.h"

#include "kits/graffiti/text_editor_themes.h"

#include <Qsci/qscilexer.h>

#include <QtTest>

#include "support/recording_host.h"
#include "support/test_main.h"

namespace {

// The lexer is told by its class name from the meta object, so the expected value can stand as
// plain text in a data row. A mode without a lexer gives a null string, which the rows write as
// QString().
QString modesThemesLexerOf(const Dlg_Edit& editor)
{
    const QsciLexer* lexer = editor.GSE_Edit()->lexer();
    return lexer ? QString::fromLatin1(lexer->metaObject()->className()) : QString();
}

} // namespace

// The syntax editor's mode from the file's name, and its theme and size from
// the preferences, in editor windows opened through their main window.
class TstDlgEditModesThemes : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<EditorFixture> fixture;

private slots:
    void initTestCase() { FileTypeSet_Init(); }
    void init()
    {
        // The preferences are stored after the fixture is built and before a test opens a window,
        // as an opening window already reads them.
        fixture = std::make_unique<EditorFixture>(1);
        App().Prefs_TextEditorTheme.clear();
        App().Prefs_TextEditorSize = 12;
    }
    void cleanup()
    {
        // This has to come before the reset, because modal goes with the fixture. A dialog answer
        // queued and never used, or a dialog nobody expected, fails the test here even when its
        // own checks passed.
        QVERIFY2(fixture->modal.Consumed(), qPrintable(fixture->modal.Unexpected().join(u", ")));
        fixture.reset();
    }

    void theNameChoosesTheMode_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("lexer");
        QTest::newRow(".htaccess") << u".htaccess"_qs << 4 << u"QsciLexerProperties"_qs;
        // Upper and lower case extensions must give the same mode: PHP and php both end at 93.
        QTest::newRow("index.PHP") << u"index.PHP"_qs << 93 << u"QsciLexerHTML"_qs;
        QTest::newRow("index.php") << u"index.php"_qs << 93 << u"QsciLexerHTML"_qs;
        // 127 without a lexer is what a name gets when its extension has no mode of its own: txt,
        // bak, no extension at all, or nothing after the dot.
        QTest::newRow("notes.TXT") << u"notes.TXT"_qs << 127 << QString();
        QTest::newRow("data.bak") << u"data.bak"_qs << 127 << QString();
        QTest::newRow("Makefile") << u"Makefile"_qs << 127 << QString();
        QTest::newRow("ends in a dot") << u"notes."_qs << 127 << QString();
        // Only the part after the last dot counts, here gz, which the test adds to the list of
        // text extensions.
        QTest::newRow("archive.tar.gz") << u"archive.tar.gz"_qs << 127 << QString();
        QTest::newRow("a user's go") << u"main.go"_qs << 127 << QString();
        // In these four rows the mode is 49, not the 127 of a plain text, and the lexer is still
        // the HTML one.
        QTest::newRow("script.rb keeps HTML") << u"script.rb"_qs << 49 << u"QsciLexerHTML"_qs;
        QTest::newRow("main.hpp keeps HTML") << u"main.hpp"_qs << 49 << u"QsciLexerHTML"_qs;
        QTest::newRow("run.bash keeps HTML") << u"run.bash"_qs << 49 << u"QsciLexerHTML"_qs;
        QTest::newRow("page.svg keeps HTML") << u"page.svg"_qs << 49 << u"QsciLexerHTML"_qs;
        QTest::newRow("style.css") << u"style.css"_qs << 19 << u"QsciLexerCSS"_qs;
    }
    void theNameChoosesTheMode()
    {
        QFETCH(QString, name);
        QFETCH(int, mode);
        QFETCH(QString, lexer);
        // Text files here, as a user may add them to the list.
        App().Prefs_TextFile_Ext += u",go,gz,bak"_qs;
        const tw::FolderItem file(fixture->pathOf(name));
        // A name that counts as a text file is tested twice, once through opening a window and
        // once through the direct call below. Any other name gets only the direct call.
        if (App().File_IsaTextFile(file)) {
            Dlg_Edit* e = fixture->open(name, "# a line\nkey value\n");
            QVERIFY(e);
            QCOMPARE(e->GSE_Edit()->Mode(), mode);
            QCOMPARE(modesThemesLexerOf(*e), lexer);
        }
        // A name no editor window opens (one ending in ".") asked for directly.
        Dlg_Edit* seed = fixture->open(u"seed.awk"_qs, "x\n");
        QVERIFY(seed);
        // The seed window took its mode from seed.awk, so the call must replace what is there. For
        // the 127 rows it must end with no lexer at all.
        seed->Interface_SetTextEditorMode(file);
        QCOMPARE(seed->GSE_Edit()->Mode(), mode);
        QCOMPARE(modesThemesLexerOf(*seed), lexer);
    }

    // Saved under another name, the text keeps the mode of its loading.
    void saveAsKeepsTheMode()
    {
        Dlg_Edit* e = fixture->open(u"page.php"_qs, "<?php echo 1; ?>\n");
        QVERIFY(e);
        QVERIFY(EditorFixture::front(*e));
        // Bringing a window forward applies the preferences again, so the mode is checked after
        // the save and once more after an activation. Neither may work it out anew from page.py.
        QCOMPARE(e->GSE_Edit()->Mode(), 93);
        QVERIFY(e->SaveText(u"page.py"_qs));
        QCOMPARE(e->GSE_Edit()->Mode(), 93);
        QVERIFY(EditorFixture::front(*e));
        QCOMPARE(e->GSE_Edit()->Mode(), 93);
    }

    void thePreferenceSetsThemeAndSize_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::addColumn<int>("expected");
        const auto& names = TextEditorThemeNames();
        // The expected number is the name's place in TextEditorThemeNames(), so reordering that
        // list changes what a theme number means.
        for (int n = 0; n < int(names.size()); ++n)
            QTest::newRow(qPrintable(names[std::size_t(n)])) << names[std::size_t(n)] << n;
        // Case is ignored, so vibrantink finds 32, but blanks are not: "Vibrant Ink" and " Cobalt"
        // match nothing and leave theme 33.
        QTest::newRow("vibrantink") << u"vibrantink"_qs << 32;
        QTest::newRow("MONOKAI") << u"MONOKAI"_qs << 19;
        QTest::newRow("empty keeps XCode") << QString() << 33;
        QTest::newRow("Vibrant Ink") << u"Vibrant Ink"_qs << 33;
        QTest::newRow("leading blank") << u" Cobalt"_qs << 33;
        QTest::newRow("trailing blank") << u"Cobalt "_qs << 33;
        QTest::newRow("unknown") << u"Solarized"_qs << 33;
    }
    void thePreferenceSetsThemeAndSize()
    {
        QFETCH(QString, theme);
        QFETCH(int, expected);
        App().Prefs_TextEditorTheme = theme;
        App().Prefs_TextEditorSize = 14;
        Dlg_Edit* e = fixture->open(u"themed.html"_qs, "<p>x</p>\n");
        QVERIFY(e);
        QCOMPARE(e->GSE_Edit()->Theme(), expected);
        QCOMPARE(e->GSE_Edit()->FontSize(), 14);
    }

    // Stored while the window is open, they show at its next activation, in
    // a picture window too; a size of 0 leaves the size.
    void theNextActivationBringsNewSettings()
    {
        Dlg_Edit* text = fixture->open(u"open.txt"_qs, "text\n");
        QVERIFY(text);
        Dlg_Edit* picture = fixture->openPicture(u"open.png"_qs, QSize(40, 30));
        QVERIFY(picture);
        for (Dlg_Edit* e : {text, picture}) {
            QVERIFY(EditorFixture::front(*e));
            App().Prefs_TextEditorTheme = u"Cobalt"_qs;
            App().Prefs_TextEditorSize = 16;
            // Storing a preference alone changes nothing in an open window; the size is still the
            // 12 it was opened with.
            QCOMPARE(e->GSE_Edit()->FontSize(), 12);
            // The main window takes the activation first, so that bringing the editor forward
            // afterwards is a real change of active window.
            fixture->w().activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&fixture->w()));
            QVERIFY(EditorFixture::front(*e));
            QCOMPARE(e->GSE_Edit()->Theme(), 5);
            QCOMPARE(e->GSE_Edit()->FontSize(), 16);
            // Every style of the lexer, in a new mode too.
            e->GSE_Edit()->SetMode(11);
            const QsciLexer& lexer = *e->GSE_Edit()->lexer();
            const qreal points = lexer.font(0).pointSizeF();
            for (const int style : {1, 2, 4, 5, 6, 10})
                QCOMPARE(lexer.font(style).pointSizeF(), points);
            // The editor's size is in pixels while the lexer's fonts are in points. At 96 dpi, 12
            // points give 12 * 96 / 72 = 16; rounding absorbs fractions at other resolutions.
            QCOMPARE(qRound(points * e->GSE_Edit()->logicalDpiY() / 72.0), 16);

            // An empty theme and a size of 0 both mean "leave it", so 16 and theme 5 must survive
            // the call.
            App().Prefs_TextEditorSize = 0;
            App().Prefs_TextEditorTheme.clear();
            e->Interface_SetTextEditorTheme();
            QCOMPARE(e->GSE_Edit()->FontSize(), 16);
            QCOMPARE(e->GSE_Edit()->Theme(), 5);
            // Size 12 is stored again for the next turn of the loop, where the picture window must
            // still show 12 after it is brought forward.
            App().Prefs_TextEditorSize = 12;
            e->Interface_SetTextEditorTheme();
        }
    }

    // A failure inside is logged under the method's name; the theme set
    // before it stays set.
    void aFailureIsLoggedAndWhatWasSetStays()
    {
        Dlg_Edit* e = fixture->open(u"fail.txt"_qs, "text\n");
        QVERIFY(e);
        twtest::RecordingHost log;
        App().Prefs_TextEditorTheme = u"Dawn"_qs;
        // 2 to the power 40 does not fit a 32-bit int, so the size step fails. The theme is set
        // before the size, which is why Dawn (7) stays while the size remains 12.
        App().Prefs_TextEditorSize = qint64(1) << 40;
        e->Interface_SetTextEditorTheme();
        QCOMPARE(e->GSE_Edit()->Theme(), 7);
        QCOMPARE(e->GSE_Edit()->FontSize(), 12);
        QCOMPARE(log.logged,
                 QStringList{u"[Dlg_Edit] Interface_SetTextEditorTheme (method) Out of Bounds Exception"_qs});

        // Without its syntax editor nothing is set and the failure is logged.
        App().Prefs_TextEditorSize = 12;
        // The widget goes while its window lives on. The call must log the failure and return, not
        // throw, and the size is back at 12 so that the nil object is the only thing left to fail.
        delete e->GSE_Edit().get();
        e->Interface_SetTextEditorTheme();
        QCOMPARE(log.logged.size(), 2);
        QCOMPARE(log.logged.last(), u"[Dlg_Edit] Interface_SetTextEditorTheme (method) Nil Object Exception"_qs);
    }
};

// The Q_OBJECT class is defined in this source file, so its moc output has to be included after
// it.
TW_TEST_MAIN(TstDlgEditModesThemes)
#include "tst_dlg_edit_modes_themes.moc"
