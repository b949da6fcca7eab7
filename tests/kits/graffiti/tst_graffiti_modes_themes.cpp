/*
 * Checks how the syntax editor combines a mode, which chooses the lexer, with a theme, which
 * chooses the colours, and how it treats its text, its loader overlay and dropped files. Mode and
 * theme can be set in either order, and each has to survive a change of the other, so the tests
 * set them in turn and read colours back from Scintilla. The overlay serves two users: the owner
 * through LoaderShow and LoaderHide, and a drag of a file, after which the owner's state has to
 * return. Drag and drop is played by sending events straight to the editor's viewport, with no
 * real drag.
 */
#include "kits/graffiti/graffiti_loader_overlay.h"
#include "kits/graffiti/graffiti_modes.h"
#include "kits/graffiti/graffiti_palettes.h"
#include "kits/graffiti/graffiti_syntax_editor.h"

#include <Qsci/qscilexer.h>

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include "support/test_main.h"

namespace {

using Sci = QsciScintillaBase;

// Asks Scintilla itself for the colour, so the test sees what is drawn and not what the lexer or
// the palette says.
QColor modesThemesStyleColor(const kits::GraffitiSyntaxEditor& editor, unsigned message, int style)
{
    // Scintilla keeps red in the lowest byte and blue in the third: 0x0000FF is red, where
    // QColor's own number for red is 0xFF0000.
    const auto bgr = quint32(editor.SendScintilla(message, static_cast<unsigned long>(style)));
    return QColor(int(bgr & 0xff), int((bgr >> 8) & 0xff), int((bgr >> 16) & 0xff));
}

QColor modesThemesPaper(const kits::GraffitiSyntaxEditor& editor, int style)
{
    return modesThemesStyleColor(editor, Sci::SCI_STYLEGETBACK, style);
}

QColor modesThemesInk(const kits::GraffitiSyntaxEditor& editor, int style)
{
    return modesThemesStyleColor(editor, Sci::SCI_STYLEGETFORE, style);
}

// Names the lexer's class through its meta-object, so no lexer header is needed here. An empty
// string means that the editor has no lexer.
QString modesThemesLexerClass(const kits::GraffitiSyntaxEditor& editor)
{
    return editor.lexer() ? QString::fromLatin1(editor.lexer()->metaObject()->className()) : QString();
}

// One mode per lexer and a style of it that draws a comment.
void modesThemesLexerRows()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("commentStyle");
    QTest::newRow("apacheconf") << 4 << 1;
    QTest::newRow("c_cpp") << 11 << 1;
    QTest::newRow("css") << 19 << 9;
    QTest::newRow("html") << 49 << 9;
    QTest::newRow("java") << 56 << 2;
    QTest::newRow("javascript") << 57 << 2;
    QTest::newRow("perl") << 91 << 2;
    // php and vbscript use the same lexer class as html, but each has a comment style of its own
    // in it, so the three rows check different styles.
    QTest::newRow("php") << 93 << 124;
    QTest::newRow("python") << 100 << 1;
    QTest::newRow("ruby") << 106 << 2;
    QTest::newRow("sh") << 113 << 2;
    QTest::newRow("sql") << 119 << 1;
    QTest::newRow("vbscript") << 134 << 82;
    QTest::newRow("xml") << 139 << 9;
    // Without a lexer there is no comment style; -1 makes the test skip the comment checks.
    QTest::newRow("text") << 127 << -1;
}

// Writes the bytes exactly as given, without a text mode that could change line ends. The file
// lives only as long as the folder object, which the caller has to keep.
QFileInfo modesThemesWriteFile(const QTemporaryDir& folder, const QString& name, const QByteArray& bytes)
{
    QFile file(folder.filePath(name));
    // QVERIFY returns from its function without a value and so cannot be used here; qFatal ends
    // the run instead.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(file.fileName()));
    return QFileInfo(file);
}

} // namespace

class TestGraffitiModesThemes : public QObject {
    Q_OBJECT

private slots:
    // The modes listed without a class must end up with no lexer, yet Mode() still has to return
    // the number that was set, even -1.
    void aModeChoosesItsLexer_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("lexerClass");
        QTest::newRow("11 c_cpp") << 11 << u"QsciLexerCPP"_qs;
        QTest::newRow("17 coldfusion") << 17 << u"QsciLexerHTML"_qs;
        QTest::newRow("19 css") << 19 << u"QsciLexerCSS"_qs;
        QTest::newRow("49 html") << 49 << u"QsciLexerHTML"_qs;
        QTest::newRow("56 java") << 56 << u"QsciLexerJava"_qs;
        QTest::newRow("57 javascript") << 57 << u"QsciLexerJavaScript"_qs;
        QTest::newRow("60 jsp") << 60 << u"QsciLexerHTML"_qs;
        QTest::newRow("91 perl") << 91 << u"QsciLexerPerl"_qs;
        QTest::newRow("93 php") << 93 << u"QsciLexerHTML"_qs;
        QTest::newRow("100 python") << 100 << u"QsciLexerPython"_qs;
        QTest::newRow("106 ruby") << 106 << u"QsciLexerRuby"_qs;
        QTest::newRow("113 sh") << 113 << u"QsciLexerBash"_qs;
        QTest::newRow("119 sql") << 119 << u"QsciLexerSQL"_qs;
        QTest::newRow("127 text") << 127 << QString();
        QTest::newRow("134 vbscript") << 134 << u"QsciLexerHTML"_qs;
        QTest::newRow("139 xml") << 139 << u"QsciLexerXML"_qs;
        QTest::newRow("4 apacheconf") << 4 << u"QsciLexerProperties"_qs;
        QTest::newRow("5 unknown") << 5 << QString();
        QTest::newRow("500 unknown") << 500 << QString();
        QTest::newRow("-1 unknown") << -1 << QString();
    }
    void aModeChoosesItsLexer()
    {
        QFETCH(int, mode);
        QFETCH(QString, lexerClass);
        kits::GraffitiSyntaxEditor editor;
        // From another lexer and from none.
        for (const int before : {11, 127}) {
            // Starting from a lexer and from none shows that an old lexer is taken away as well as
            // a new one put in.
            editor.SetMode(before);
            editor.SetMode(mode);
            QCOMPARE(editor.Mode(), mode);
            QCOMPARE(modesThemesLexerClass(editor), lexerClass);
        }
        // A change of theme must leave the mode alone.
        editor.SetTheme(5);
        QCOMPARE(editor.Mode(), mode);
    }

    void aThemeColoursEveryLexer_data() { modesThemesLexerRows(); }
    void aThemeColoursEveryLexer()
    {
        QFETCH(int, mode);
        QFETCH(int, commentStyle);
        kits::GraffitiSyntaxEditor editor;
        // The second theme is set on the same editor, so it has to overwrite the colours the first
        // one left.
        for (const int theme : {int(kits::GraffitiTheme::xcode), int(kits::GraffitiTheme::solarized_dark)}) {
            editor.SetMode(mode);
            editor.SetTheme(theme);
            // The pointer is null for a number without a palette; both themes used here have one.
            const kits::GraffitiPalette& palette = *kits::GraffitiPaletteOf(theme);
            QCOMPARE(modesThemesPaper(editor, 0), palette.paper);
            // The default style also paints the area beyond the text, so it needs the theme's
            // paper too.
            QCOMPARE(modesThemesPaper(editor, Sci::STYLE_DEFAULT), palette.paper);
            QCOMPARE(modesThemesInk(editor, 0), palette.text);
            if (commentStyle >= 0) {
                QCOMPARE(modesThemesPaper(editor, commentStyle), palette.paper);
                QCOMPARE(modesThemesInk(editor, commentStyle), palette.comment);
            }
            // The family asked for may be replaced by an installed one, so both sides are compared
            // after QFontInfo has resolved them.
            QCOMPARE(QFontInfo(editor.font()).family(), QFontInfo(QFont(u"Monospace"_qs)).family());
            // The only row with a comment style of -1 has no lexer, so the style number passed
            // here is not negative.
            if (editor.lexer())
                QCOMPARE(editor.lexer()->font(commentStyle).family(), u"Monospace"_qs);
        }
    }

    // The theme set before the mode holds for the new lexer too.
    void aNewModeKeepsTheTheme()
    {
        kits::GraffitiSyntaxEditor editor;
        editor.SetTheme(int(kits::GraffitiTheme::monokai));
        const kits::GraffitiPalette& palette = *kits::GraffitiPaletteOf(editor.Theme());
        // From one lexer to none and on to another: the colours have to be applied in both cases.
        for (const int mode : {93, 127, 100}) {
            editor.SetMode(mode);
            QCOMPARE(modesThemesPaper(editor, 0), palette.paper);
            QCOMPARE(editor.Theme(), int(kits::GraffitiTheme::monokai));
        }
    }

    void anUnknownThemeKeepsTheColours()
    {
        kits::GraffitiSyntaxEditor editor;
        editor.SetMode(93);
        editor.SetTheme(int(kits::GraffitiTheme::cobalt));
        // 34 has no palette. The number is remembered, while the colours stay those of cobalt, the
        // last theme that had one.
        editor.SetTheme(34);
        QCOMPARE(editor.Theme(), 34);
        QCOMPARE(modesThemesPaper(editor, 0), kits::GraffitiPaletteOf(int(kits::GraffitiTheme::cobalt))->paper);
        // A new lexer comes with colours of its own. They have to be replaced from the last
        // palette used, because looking one up for Theme(), now 34, would give none.
        editor.SetMode(100);
        QCOMPARE(editor.Theme(), 34);
        QCOMPARE(modesThemesPaper(editor, 0), kits::GraffitiPaletteOf(int(kits::GraffitiTheme::cobalt))->paper);
        QVERIFY(!kits::GraffitiPaletteOf(34));
        QVERIFY(!kits::GraffitiPaletteOf(-1));
    }

    // Every palette can be read: its text and each kind of code stand out from its paper.
    void everyPaletteIsReadable()
    {
        QSet<QString> palettes;
        for (int theme = 0; theme < kits::kGraffitiThemeCount; ++theme) {
            const kits::GraffitiPalette* palette = kits::GraffitiPaletteOf(theme);
            QVERIFY(palette);
            QStringList colours;
            // Six colours joined into one string stand for a palette. Two themes that agree in all
            // six give the same string, and the set then ends up smaller than the number of
            // themes.
            for (const QColor& c : {palette->paper, palette->text, palette->comment, palette->string,
                                    palette->keyword, palette->tag})
                colours << c.name();
            palettes.insert(colours.join(u' '));
            // QColor::lightness() runs from 0 to 255. Against a white paper of 255, a colour may
            // be no lighter than 215.
            const int paper = palette->paper.lightness();
            for (const QColor& ink : {palette->text, palette->comment, palette->string, palette->keyword,
                                      palette->number, palette->tag, palette->attribute, palette->operator_,
                                      palette->preprocessor, palette->caret})
                QVERIFY2(std::abs(ink.lightness() - paper) >= 40, qPrintable(QString::number(theme)));
        }
        // No two themes look the same.
        QCOMPARE(palettes.size(), kits::kGraffitiThemeCount);
    }

    void textAndLineEndsStayAsSet_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("eol");
        QTest::newRow("CR LF") << u"<?php\r\n\techo 1;\r\n?>\r\n"_qs << int(QsciScintilla::EolWindows);
        QTest::newRow("LF") << u"a\nb\n"_qs << int(QsciScintilla::EolUnix);
        QTest::newRow("CR") << u"a\rb\r"_qs << int(QsciScintilla::EolMac);
        // The mode is taken from the first line end, CR LF, but the other two stay in the text as
        // they are.
        QTest::newRow("first line end decides") << u"a\r\nb\nc\r"_qs << int(QsciScintilla::EolWindows);
        // The length is given because a plain literal would end at the NUL: a, NUL, b, CR and LF
        // make 5.
        QTest::newRow("NUL") << QStringView(u"a\0b\r\n", 5).toString() << int(QsciScintilla::EolWindows);
        QTest::newRow("beyond the BMP") << u"\U0001F600 caf\u00e9\n"_qs << int(QsciScintilla::EolUnix);
    }
    void textAndLineEndsStayAsSet()
    {
        QFETCH(QString, text);
        QFETCH(int, eol);
        kits::GraffitiSyntaxEditor editor;
        editor.SetMode(93);
        editor.SetText(text);
        QCOMPARE(editor.Text(), text);
        QCOMPARE(int(editor.eolMode()), eol);
        // Setting the text is not an edit, so there is no undo back to the text before it.
        QVERIFY(!editor.isUndoAvailable());
        // A change of lexer styles the text anew and must not alter its characters.
        editor.SetMode(127);
        QCOMPARE(editor.Text(), text);
    }

    // Return in the text adds the line end the text came with.
    void returnTypesTheTextsLineEnd()
    {
        kits::GraffitiSyntaxEditor editor;
        // The second text has no line end of its own, so the CR LF of the first one stays in force
        // for what is typed.
        editor.SetText(u"a\r\n"_qs);
        editor.SetText(u"one line"_qs);
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        // The caret goes to the end first, so that Return adds the line end after the text and
        // does not split it.
        editor.SendScintilla(Sci::SCI_DOCUMENTEND);
        QTest::keyClick(editor.viewport(), Qt::Key_Return);
        QCOMPARE(editor.Text(), u"one line\r\n"_qs);
    }

    void deselectAllLeavesTheCaret()
    {
        kits::GraffitiSyntaxEditor editor;
        editor.SetText(u"first\nsecond\n"_qs);
        editor.setSelection(0, 1, 1, 3);
        QVERIFY(editor.hasSelectedText());
        editor.DeselectAll();
        QVERIFY(!editor.hasSelectedText());
        int line = -1;
        int index = -1;
        editor.getCursorPosition(&line, &index);
        QCOMPARE(line, 1);
        QCOMPARE(index, 3);
        QCOMPARE(editor.Text(), u"first\nsecond\n"_qs);
    }

    void theLoaderCoversTheText()
    {
        kits::GraffitiSyntaxEditor editor;
        editor.resize(300, 200);
        editor.SetText(u"kept"_qs);
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        QVERIFY(!editor.LoaderVisible());
        // LoaderVisible() tells what the owner asked for, and the overlay's own visibility what is
        // on the screen. Here the two agree; during a drag they can differ.
        QVERIFY(!editor.Overlay().isVisible());
        editor.LoaderShow();
        QVERIFY(editor.LoaderVisible());
        QVERIFY(editor.Overlay().isVisible());
        QVERIFY(editor.Overlay().Busy());
        QCOMPARE(editor.Overlay().geometry(), editor.rect());
        // The overlay has to follow the editor's size while it is shown, or part of the text would
        // be left uncovered.
        editor.resize(400, 250);
        QCOMPARE(editor.Overlay().geometry(), editor.rect());
        QCOMPARE(editor.Text(), u"kept"_qs);
        editor.LoaderHide();
        QVERIFY(!editor.LoaderVisible());
        QVERIFY(!editor.Overlay().isVisible());
    }

    // While a file is dragged over, the drop caption shows; while it is read,
    // the working caption; then what the owner asked for before the drag.
    void aDropShowsTheCaptionsAndReadsTheFile_data()
    {
        QTest::addColumn<bool>("waiting");
        QTest::newRow("idle") << false;
        QTest::newRow("waiting for a file") << true;
    }
    void aDropShowsTheCaptionsAndReadsTheFile()
    {
        QFETCH(bool, waiting);
        QTemporaryDir folder;
        // The byte E9 followed by CR is not valid UTF-8. The file still has to be read as é, with
        // its CR LF kept.
        const QFileInfo file = modesThemesWriteFile(folder, u"notes.txt"_qs, QByteArray("caf\xE9\r\n"));
        kits::GraffitiSyntaxEditor editor;
        editor.AcceptFileDrop(u"special/any"_qs);
        editor.SetText(u"before"_qs);
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        // Asked for before the drag, so the drag finds the overlay already in use and must not
        // hide it at the end.
        if (waiting)
            editor.LoaderShow();
        QStringList reported;
        editor.Events.FileDropped.Bind([&](kits::GraffitiSyntaxEditor*, const QString& name, const QString& text) {
            // The caption is noted inside the handler because it is only there during the call;
            // after the drop the overlay is back in its former state.
            reported << name << text << editor.Overlay().Caption();
            QVERIFY(editor.Overlay().isVisible());
        });
        // The events below only point to this object, so it has to outlive them.
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(file.absoluteFilePath())});
        const QPoint at = editor.viewport()->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
        // The viewport is the widget that receives drags in a scroll area. sendEvent returns after
        // the event is handled, so the checks can follow at once.
        QApplication::sendEvent(editor.viewport(), &enter);
        QVERIFY(enter.isAccepted());
        QVERIFY(editor.Overlay().isVisible());
        QCOMPARE(editor.Overlay().Caption(), u"Drop file to load"_qs);
        QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(editor.viewport(), &drop);
        // Name, text and caption in the order noted by the handler. Exactly three entries also
        // show that the file was reported once.
        QCOMPARE(reported, (QStringList{u"notes.txt"_qs, u"caf\u00e9\r\n"_qs, u"Loading file..."_qs}));
        // The editor only reports the file; putting its text in is left to the owner.
        QCOMPARE(editor.Text(), u"before"_qs);
        // The overlay returns to what it was before the drag: hidden when idle, shown when the
        // owner was waiting.
        QCOMPARE(editor.Overlay().isVisible(), waiting);
        QCOMPARE(editor.LoaderVisible(), waiting);
    }

    void aDragThatLeavesRestoresTheOverlay()
    {
        QTemporaryDir folder;
        const QFileInfo file = modesThemesWriteFile(folder, u"a.html"_qs, "<p>");
        kits::GraffitiSyntaxEditor editor;
        editor.AcceptFileDrop(u"special/any"_qs);
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(file.absoluteFilePath())});
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(editor.viewport(), &enter);
        QVERIFY(editor.Overlay().isVisible());
        // The pointer leaves without a drop. LoaderShow was not called, so the state to return to
        // is a hidden overlay.
        QDragLeaveEvent leave;
        QApplication::sendEvent(editor.viewport(), &leave);
        QVERIFY(!editor.Overlay().isVisible());
    }

    // Until the owner accepts file drops, a file dragged over is not taken.
    void noFileIsTakenBeforeDropsAreAccepted()
    {
        QTemporaryDir folder;
        const QFileInfo file = modesThemesWriteFile(folder, u"a.html"_qs, "<p>");
        kits::GraffitiSyntaxEditor editor;
        QStringList reported;
        editor.Events.FileDropped.Bind(
            [&](kits::GraffitiSyntaxEditor*, const QString& name, const QString&) { reported << name; });
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(file.absoluteFilePath())});
        // Both events are built afresh for each call, so no accepted flag is carried over. The
        // drop is sent even if the drag was refused, so the drop has to be refused on its own
        // account too.
        const auto dragAndDrop = [&] {
            QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, {});
            QApplication::sendEvent(editor.viewport(), &enter);
            QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, {});
            QApplication::sendEvent(editor.viewport(), &drop);
        };
        dragAndDrop();
        QVERIFY(reported.isEmpty());
        QVERIFY(!editor.Overlay().isVisible());
        // The same editor, file and events as before; only this call makes the difference.
        editor.AcceptFileDrop(u"special/any"_qs);
        dragAndDrop();
        // One entry shows that the earlier attempt was neither reported nor kept for later.
        QCOMPARE(reported, QStringList{u"a.html"_qs});
    }
};

TW_TEST_MAIN(TestGraffitiModesThemes)
#include "tst_graffiti_modes_themes.moc"
