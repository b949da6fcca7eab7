/*
 * Checks the main window's inline pane, which shows a downloaded file in the text editor or the
 * picture view. File_Edit_Inline_Init brings the pane forward and covers the old content with a
 * loading overlay; File_Edit_Inline_Open or File_Edit_Inline_DownloadEnded takes the overlay away
 * again. Tests write real files into a temporary folder, open them, and compare the editor's text,
 * mode and theme, the window's Item fields and which view is visible. A few tests only save
 * pictures of the pane.
 */
#include "app/file_types.h"
#include "app/preferences_format.h"
#include "kits/graffiti/graffiti_loader_overlay.h"
#include "kits/graffiti/graffiti_palettes.h"
#include "mainwindow/layout/main_window_fixture.h"

#include <QFile>
#include <QImage>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include <memory>

#include "support/test_main.h"

// Lets a test data column carry the encoding, so that addColumn and QFETCH can use the type.
Q_DECLARE_METATYPE(QStringConverter::Encoding)

namespace {

// The byte E9 is é in Latin-1 but is not valid UTF-8 before an apostrophe, so this sample can only
// be read properly with the Latin-1 fallback. Its CR LF line ends must also come through
// unchanged.
const QByteArray kInlinePanePhp = "<?php\r\n"
                                  "// Greets the visitor by name.\r\n"
                                  "function greet($name) {\r\n"
                                  "\treturn \"Hello, \" . htmlspecialchars($name) . \"!\";\r\n"
                                  "}\r\n"
                                  "$count = 42;\r\n"
                                  "?>\r\n"
                                  "<html>\r\n"
                                  "  <body class=\"main\">\r\n"
                                  "    <p><?= greet('caf\xE9') ?></p>\r\n"
                                  "  </body>\r\n"
                                  "</html>\r\n";

// Looks only among the picture view's direct children. The result is null when there is no overlay
// there, so a test checks the pointer before using it.
kits::GraffitiLoaderOverlay* inlinePanePictureLoader(const Dlg_Main& w)
{
    return w.CV_InlinePicture()->findChild<kits::GraffitiLoaderOverlay*>(QString(), Qt::FindDirectChildrenOnly);
}

QString inlinePaneShotsFolder()
{
    const QString dir = qEnvironmentVariable("TW_BUILD_DIR") + QStringLiteral("/tests/mainwindow-shots");
    QDir().mkpath(dir);
    return dir;
}

} // namespace

class TestDlgMainInlinePane : public QObject {
    Q_OBJECT

private slots:
    // Runs once, before the first init; the file type set is shared by the tests of this class.
    void initTestCase() { FileTypeSet_Init(); }
    void init()
    {
        // The folder is made once and serves all tests here, so a file written by an earlier test
        // may still be in it.
        QVERIFY(folder.isValid());
        fixture = std::make_unique<MainWindowFixture>();
        // The file kinds as the preferences give them at start-up.
        fixture->bar.app().Prefs_TextFile_Ext = Prefs_DefaultTextFileExtensions();
        fixture->bar.app().Prefs_ImageFile_Ext = kImageFileExtensions.toString();
    }
    void cleanup() { fixture.reset(); }

    void initShowsThePaneWithTheOverlayOverTheOldText()
    {
        Dlg_Main& w = fixture->w();
        // Puts text into the editor and then turns the panel back to 0, so that Init has both to
        // switch it to 1 and to keep the old text under the overlay.
        w.File_Edit_Inline_Open(write(u"old.txt"_qs, "old text\n"));
        w.PP_ViewEdit()->SetValue(0);
        QVERIFY(fixture->show());
        w.File_Edit_Inline_Init();
        QCOMPARE(w.PP_ViewEdit()->Value(), 1);
        QVERIFY(w.GSE_Edit()->LoaderVisible());
        QVERIFY(w.GSE_Edit()->Overlay().isVisible());
        QVERIFY(w.GSE_Edit()->isVisible());
        QCOMPARE(w.GSE_Edit()->Text(), u"old text\n"_qs);
        // A download that ends without a file takes the overlay away.
        w.File_Edit_Inline_DownloadEnded();
        QVERIFY(!w.GSE_Edit()->LoaderVisible());
        QCOMPARE(w.GSE_Edit()->Text(), u"old text\n"_qs);
        QCOMPARE(w.PP_ViewEdit()->Value(), 1);
    }

    // The mode follows the name: .php gives 93, .html 49, .xml 139, and .txt, Makefile and
    // .htaccess 127. Upper-case extensions must give the same mode as lower-case ones.
    void aTextFileFillsThePane_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringConverter::Encoding>("encoding");
        QTest::addColumn<int>("mode");
        QTest::newRow("Latin-1 PHP with CR LF") << u"page.php"_qs << kInlinePanePhp
                                                << QString::fromLatin1(kInlinePanePhp) << QStringConverter::Latin1
                                                << 93;
        const QString utf8 = u"na\u00efve \u20ac\nline two\n"_qs;
        QTest::newRow("UTF-8 text") << u"notes.txt"_qs << utf8.toUtf8() << utf8 << QStringConverter::Utf8 << 127;
        // The length is given because the bytes contain zeros, which would otherwise end the
        // string early: 2 bytes of byte order mark and 4 characters of 2 bytes make 10. The mark
        // itself must not appear in the text.
        QTest::newRow("UTF-16 with BOM") << u"data.xml"_qs << QByteArray("\xFF\xFE<\0a\0>\0\r\0", 10) << u"<a>\r"_qs
                                         << QStringConverter::Utf16LE << 139;
        QTest::newRow("Makefile") << u"Makefile"_qs << QByteArray("all:\n\tmake\n") << u"all:\n\tmake\n"_qs
                                  << QStringConverter::Utf8 << 127;
        QTest::newRow("INDEX.HTML") << u"INDEX.HTML"_qs << QByteArray("<p>") << u"<p>"_qs << QStringConverter::Utf8
                                    << 49;
        QTest::newRow("Script.PHP") << u"Script.PHP"_qs << QByteArray("<?php ?>") << u"<?php ?>"_qs
                                    << QStringConverter::Utf8 << 93;
        QTest::newRow(".htaccess") << u".htaccess"_qs << QByteArray("Deny from all\n") << u"Deny from all\n"_qs
                                   << QStringConverter::Utf8 << 127;
        // Markup in a file is text; it reaches nothing but the editor.
        QTest::newRow("markup in the name and text") << u"<b>x<b>.txt"_qs << QByteArray("<img src=x>")
                                                     << u"<img src=x>"_qs << QStringConverter::Utf8 << 127;
    }
    void aTextFileFillsThePane()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QFETCH(QStringConverter::Encoding, encoding);
        QFETCH(int, mode);
        Dlg_Main& w = fixture->w();
        // Set before the file is opened; the editor must then show theme 21, so opening a file
        // also applies the preference.
        fixture->bar.app().Prefs_TextEditorTheme = u"SolarizedDark"_qs;
        QVERIFY(fixture->show());
        w.File_Edit_Inline_Init();
        const tw::FolderItem file = write(name, bytes);
        w.File_Edit_Inline_Open(file);
        kits::GraffitiSyntaxEditor& editor = *w.GSE_Edit();
        QCOMPARE(editor.Text(), text);
        // Status_LastVersion holds the text as loaded. It must equal the editor's text here, and
        // ContentsChanged must stay false until something is typed.
        QCOMPARE(w.Status_LastVersion, text);
        QCOMPARE(w.ItemFile.NativePath(), file.NativePath());
        QCOMPARE(w.ItemType, 0);
        QCOMPARE(w.ItemEncoding, std::optional(encoding));
        QCOMPARE(editor.Mode(), mode);
        QCOMPARE(editor.Theme(), 21);
        QVERIFY(!editor.hasSelectedText());
        QVERIFY(!editor.LoaderVisible());
        QVERIFY(!w.ContentsChanged());
        QCOMPARE(w.PP_ViewEdit()->Value(), 1);
        QVERIFY(editor.isVisible());
        QVERIFY(!w.CV_InlinePicture()->isVisible());
        editor.setFocus();
        // Keys go to the viewport, the widget inside the editor that takes the input. One typed
        // letter must make the text exactly one character longer.
        QTest::keyClicks(editor.viewport(), u"x"_qs);
        QVERIFY(w.ContentsChanged());
        QCOMPARE(editor.Text().size(), text.size() + 1);
        // Only the next file takes the edit away.
        w.File_Edit_Inline_Open(write(u"next.txt"_qs, "next"));
        QCOMPARE(editor.Text(), u"next"_qs);
        QCOMPARE(w.Status_LastVersion, u"next"_qs);
        QVERIFY(!w.ContentsChanged());
    }

    // A file whose extension keeps the mode keeps the last file's, or HTML at first.
    void keptModes_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<int>("mode");
        // .awk sets no mode of its own, so 93 from the .php file stays; opened first, it leaves
        // the starting mode 49. .rb behaves the same after .py, while .txt does set one and
        // replaces the mode of .sql.
        QTest::newRow("a.php then b.awk") << QStringList{"a.php", "b.awk"} << 93;
        QTest::newRow("b.awk first") << QStringList{"b.awk"} << 49;
        QTest::newRow("a.py then b.rb") << QStringList{"a.py", "b.rb"} << 100;
        QTest::newRow("a.sql then b.txt") << QStringList{"a.sql", "b.txt"} << 127;
    }
    void keptModes()
    {
        QFETCH(QStringList, names);
        QFETCH(int, mode);
        Dlg_Main& w = fixture->w();
        for (const QString& name : names)
            w.File_Edit_Inline_Open(write(name, "x\n"));
        QCOMPARE(w.GSE_Edit()->Mode(), mode);
    }

    void thePreferenceSetsTheTheme_data()
    {
        QTest::addColumn<QStringList>("preferences");
        QTest::addColumn<int>("theme");
        QTest::newRow("vibrantink") << QStringList{"vibrantink"} << 32;
        QTest::newRow("empty in a new window") << QStringList{""} << 33;
        // The spelling matters: "vibrantink" gives 32, but "Vibrant Ink" is not known and leaves a
        // new window at 33.
        QTest::newRow("Vibrant Ink in a new window") << QStringList{"Vibrant Ink"} << 33;
        // An unknown or empty preference changes nothing, so Cobalt's 5 stays; a known one such as
        // Dawn replaces it.
        QTest::newRow("Cobalt, then one not known") << QStringList{"Cobalt", "Vibrant Ink"} << 5;
        QTest::newRow("Cobalt, then empty") << QStringList{"Cobalt", ""} << 5;
        QTest::newRow("Cobalt, then Dawn") << QStringList{"Cobalt", "Dawn"} << 7;
    }
    void thePreferenceSetsTheTheme()
    {
        QFETCH(QStringList, preferences);
        QFETCH(int, theme);
        Dlg_Main& w = fixture->w();
        for (const QString& preference : preferences) {
            fixture->bar.app().Prefs_TextEditorTheme = preference;
            w.Interface_SetTextEditorTheme();
        }
        QCOMPARE(w.GSE_Edit()->Theme(), theme);
        // Setting the theme must leave the mode and the font size at their starting values.
        QCOMPARE(w.GSE_Edit()->Mode(), 49);
        QCOMPARE(w.GSE_Edit()->FontSize(), 12);
    }

    void aPictureShowsInThePictureView()
    {
        Dlg_Main& w = fixture->w();
        // Text is shown first, so opening the picture has to hide the editor and not merely show
        // the other view.
        w.File_Edit_Inline_Open(write(u"before.txt"_qs, "text before"));
        QVERIFY(fixture->show());
        QImage wide(2000, 500, QImage::Format_RGB32);
        wide.fill(QColor(0x20, 0x80, 0xC0));
        const tw::FolderItem png = writePicture(u"wide.png"_qs, wide);
        w.File_Edit_Inline_Init();
        w.File_Edit_Inline_Open(png);
        tw::test::settle();
        tw::Canvas& view = *w.CV_InlinePicture();
        QCOMPARE(w.ItemType, 1);
        QCOMPARE(w.ItemFile.NativePath(), png.NativePath());
        QVERIFY(view.isVisible());
        QVERIFY(!w.GSE_Edit()->isVisible());
        QVERIFY(!w.GSE_Edit()->LoaderVisible());
        QCOMPARE(view.geometry(), w.GSE_Edit()->geometry());
        // Scaled down to the view's width and centred in its height.
        const QImage shown = view.grab().toImage();
        // The picture is four times as wide as high, so its height follows from the view's width:
        // a view 600 wide and 400 high gives a fitted height of 150 and a top of 125.
        const int fitted = view.width() * 500 / 2000;
        const int top = (view.height() - fitted) / 2;
        QCOMPARE(QColor(shown.pixel(1, view.height() / 2)), QColor(0x20, 0x80, 0xC0));
        QCOMPARE(QColor(shown.pixel(view.width() - 2, view.height() / 2)), QColor(0x20, 0x80, 0xC0));
        // Three pixels above and below the computed edges must not have the picture's colour. The
        // margin allows for rounding in the scaling.
        QVERIFY(QColor(shown.pixel(view.width() / 2, top - 3)) != QColor(0x20, 0x80, 0xC0));
        QVERIFY(QColor(shown.pixel(view.width() / 2, top + fitted + 3)) != QColor(0x20, 0x80, 0xC0));
        // Waiting for the next file, the picture stays under the overlay.
        w.File_Edit_Inline_Init();
        QVERIFY(inlinePanePictureLoader(w));
        QVERIFY(inlinePanePictureLoader(w)->isVisible());
        QCOMPARE(inlinePanePictureLoader(w)->geometry(), view.rect());
        w.File_Edit_Inline_Open(write(u"after.txt"_qs, "text after"));
        QVERIFY(!inlinePanePictureLoader(w)->isVisible());
        // Opening a text file must undo both parts of the picture state: its overlay goes, and the
        // view gives way to the editor.
        QVERIFY(!view.isVisible());
        QVERIFY(w.GSE_Edit()->isVisible());
        QCOMPARE(w.GSE_Edit()->Text(), u"text after"_qs);
        QCOMPARE(w.ItemType, 0);
    }

    // A small picture is drawn at its own size, in the middle.
    void aSmallPictureIsNotEnlarged()
    {
        Dlg_Main& w = fixture->w();
        QVERIFY(fixture->show());
        QImage small(40, 20, QImage::Format_RGB32);
        small.fill(Qt::red);
        w.File_Edit_Inline_Open(writePicture(u"small.png"_qs, small));
        tw::test::settle();
        tw::Canvas& view = *w.CV_InlinePicture();
        const QImage shown = view.grab().toImage();
        const QPoint centre(view.width() / 2, view.height() / 2);
        QCOMPARE(QColor(shown.pixel(centre)), QColor(Qt::red));
        // Half of 40 by 20 is 20 by 10, so an offset of (19, 9) is still inside the picture, while
        // 22 to the side or 12 down is outside. An enlarged picture would colour those last two
        // points.
        QCOMPARE(QColor(shown.pixel(centre + QPoint(19, 9))), QColor(Qt::red));
        QVERIFY(QColor(shown.pixel(centre + QPoint(22, 0))) != QColor(Qt::red));
        QVERIFY(QColor(shown.pixel(centre + QPoint(0, 12))) != QColor(Qt::red));
    }

    // Two names with no file behind them, and one file that exists but whose bytes are not a
    // picture. The three must end in the same alert and leave the pane as it was.
    void anUnreadableCopyKeepsThePane_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("exists");
        QTest::newRow("a text copy that is gone") << u"gone.txt"_qs << false;
        QTest::newRow("a picture copy that is gone") << u"gone.png"_qs << false;
        QTest::newRow("a picture that is no picture") << u"broken.png"_qs << true;
    }
    void anUnreadableCopyKeepsThePane()
    {
        QFETCH(QString, name);
        QFETCH(bool, exists);
        Dlg_Main& w = fixture->w();
        const tw::FolderItem before = write(u"before.html"_qs, "<p>before</p>");
        w.File_Edit_Inline_Open(before);
        w.File_Edit_Inline_Init();
        const tw::FolderItem copy = exists ? write(name, "not a picture") : tw::FolderItem(folder.filePath(name));
        tw::test::ScriptedModal script;
        // The answer must be ready before the file is opened, because the alert appears inside
        // that call and waits for a button.
        script.AnswerMessageDialog(1);
        w.File_Edit_Inline_Open(copy);
        QVERIFY(script.Consumed());
        const tw::MessageDialogRequest& alert = script.MessageDialogs().at(0);
        QCOMPARE(alert.icon, 2);
        // The alert names the file alone, without the folder of the local copy.
        QCOMPARE(alert.message, u"The file '%1' was not downloaded properly due to a communication error."_qs.arg(name));
        QVERIFY(!w.GSE_Edit()->LoaderVisible());
        QCOMPARE(w.GSE_Edit()->Text(), u"<p>before</p>"_qs);
        // The item fields still describe the earlier file, so the pane and what the window
        // believes it shows stay in step.
        QCOMPARE(w.ItemFile.NativePath(), before.NativePath());
        QCOMPARE(w.ItemType, 0);
        // The window is not shown in this test, so isVisible would be false for both views.
        // isVisibleTo asks whether each would appear if the window were shown.
        QVERIFY(!w.CV_InlinePicture()->isVisibleTo(&w));
        QVERIFY(w.GSE_Edit()->isVisibleTo(&w));
    }

    // A file that is neither text nor a picture only takes the overlay away.
    void aFileOfNoKnownKindChangesNothing()
    {
        Dlg_Main& w = fixture->w();
        w.File_Edit_Inline_Open(write(u"before.txt"_qs, "before"));
        w.File_Edit_Inline_Init();
        // The name decides: .zip is neither in the text extensions nor in the picture ones. No
        // alert is scripted, because none is expected.
        w.File_Edit_Inline_Open(write(u"archive.zip"_qs, "PK"));
        QVERIFY(!w.GSE_Edit()->LoaderVisible());
        QCOMPARE(w.GSE_Edit()->Text(), u"before"_qs);
        QCOMPARE(w.ItemFile.Name(), u"before.txt"_qs);
    }

    void theCloseBoxShowsTheLocalListWhereverTheRelease()
    {
        Dlg_Main& w = fixture->w();
        w.File_Edit_Inline_Open(write(u"edit.txt"_qs, "edit me"));
        QVERIFY(fixture->show());
        w.GSE_Edit()->setFocus();
        QTest::keyClicks(w.GSE_Edit()->viewport(), u"!"_qs);
        QVERIFY(w.ContentsChanged());
        const QString edited = w.GSE_Edit()->Text();
        tw::Canvas& box = *w.Canvas1();
        QTest::mousePress(&box, Qt::LeftButton, {}, QPoint(9, 9));
        // Pressing alone must not close the pane; the change comes with the release.
        QCOMPARE(w.PP_ViewEdit()->Value(), 1);
        // The release is far outside the box, at (-300, 200), and still counts. A check that the
        // pointer is over the box would break this.
        QTest::mouseRelease(&box, Qt::LeftButton, {}, QPoint(-300, 200));
        QCOMPARE(w.PP_ViewEdit()->Value(), 0);
        QCOMPARE(w.GSE_Edit()->Text(), edited);
        // Closing only turns the panel: the edited text, its changed state and the version it is
        // compared with are all kept.
        QVERIFY(w.ContentsChanged());
        QCOMPARE(w.Status_LastVersion, u"edit me"_qs);
        // The next inline view brings the pane back.
        w.File_Edit_Inline_Open(write(u"other.txt"_qs, "other"));
        QCOMPARE(w.PP_ViewEdit()->Value(), 1);
    }

    void aFileDroppedOnTheEditorIsReportedAndChangesNothing()
    {
        Dlg_Main& w = fixture->w();
        w.File_Edit_Inline_Open(write(u"shown.txt"_qs, "shown"));
        QVERIFY(fixture->show());
        const tw::FolderItem dropped = write(u"dropped.css"_qs, "p { color: red; }\r\n");
        QStringList reported;
        kits::GraffitiSyntaxEditor& editor = *w.GSE_Edit();
        // The handler notes the drop and then calls the window's own handler, so the checks below
        // cover what the window does with it.
        editor.Events.FileDropped.Bind(
            [&](kits::GraffitiSyntaxEditor* sender, const QString& name, const QString& contents) {
                reported << name << contents;
                w.GSE_Edit_FileDropped(sender, name, contents);
            });
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(dropped.NativePath())});
        const QPoint at = editor.viewport()->rect().center();
        // The events are sent straight to the viewport, with the enter before the drop as in a
        // real drag. The data object must outlive both, since the events only point to it.
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(editor.viewport(), &enter);
        QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(editor.viewport(), &drop);
        // The name comes without its folder, and the contents keep their CR LF line ends.
        QCOMPARE(reported, (QStringList{u"dropped.css"_qs, u"p { color: red; }\r\n"_qs}));
        QCOMPARE(editor.Text(), u"shown"_qs);
        // Still the mode of shown.txt; the dropped .css file must not affect it.
        QCOMPARE(editor.Mode(), 127);
        QVERIFY(!w.ContentsChanged());
        QCOMPARE(w.ItemFile.Name(), u"shown.txt"_qs);
        QVERIFY(!editor.Overlay().isVisible());
    }

    // Pictures of the pane for a person to look at.
    void pictures_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::addColumn<QString>("shot");
        QTest::newRow("XCode") << u"XCode"_qs << u"inline-php-xcode"_qs;
        QTest::newRow("Monokai") << u"Monokai"_qs << u"inline-php-monokai"_qs;
    }
    void pictures()
    {
        QFETCH(QString, theme);
        QFETCH(QString, shot);
        Dlg_Main& w = fixture->w();
        fixture->bar.app().Prefs_TextEditorTheme = theme;
        QVERIFY(fixture->show());
        w.File_Edit_Inline_Open(write(u"index.php"_qs, kInlinePanePhp));
        tw::test::settle();
        // The first picture shows the loaded file and the second, ending in -loading.png, the same
        // text under the overlay. The test checks only that both could be saved.
        QVERIFY(w.PP_ViewEdit()->grab().save(inlinePaneShotsFolder() + u'/' + shot + QStringLiteral(".png")));
        w.File_Edit_Inline_Init();
        tw::test::settle();
        QVERIFY(w.PP_ViewEdit()->grab().save(inlinePaneShotsFolder() + u'/' + shot + QStringLiteral("-loading.png")));
    }

    void pictureOfAPicture()
    {
        Dlg_Main& w = fixture->w();
        QVERIFY(fixture->show());
        QImage picture(800, 400, QImage::Format_RGB32);
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x)
                picture.setPixelColor(x, y, QColor::fromHsv(x * 359 / picture.width(), 200, 120 + y * 135 / 400));
        }
        w.File_Edit_Inline_Open(writePicture(u"gradient.png"_qs, picture));
        tw::test::settle();
        QVERIFY(w.PP_ViewEdit()->grab().save(inlinePaneShotsFolder() + QStringLiteral("/inline-picture.png")));
    }

private:
    tw::FolderItem write(const QString& name, const QByteArray& bytes) const
    {
        const QString path = folder.filePath(name);
        QFile file(path);
        // Stops the whole program on failure, because QVERIFY cannot be used in a function that
        // returns a value. Truncating allows a name to be used again by a later test.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(path));
        return tw::FolderItem(path);
    }
    tw::FolderItem writePicture(const QString& name, const QImage& picture) const
    {
        const QString path = folder.filePath(name);
        // QImage takes the format from the name's extension, so the name must end in one it can
        // write, such as .png.
        if (!picture.save(path))
            qFatal("cannot write %s", qPrintable(path));
        return tw::FolderItem(path);
    }

    // Declared before the fixture, so it is destroyed after it: the files outlast the window that
    // has them open.
    QTemporaryDir folder;
    std::unique_ptr<MainWindowFixture> fixture;
};

TW_TEST_MAIN(TestDlgMainInlinePane)
#include "tst_dlg_main_inline_pane.moc"
