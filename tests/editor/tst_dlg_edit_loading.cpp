/*
 * Checks what an editor window holds right after a local copy is opened: its title, size, page,
 * encoding and text, and the application-wide counters and lists. EditorFixture supplies the main
 * window and opens most copies, while two tests call Dlg_Edit_New themselves and so delete the
 * window too. Preferences that pick the view or the text extensions are set before the open,
 * because loading already acts on them. An expected alert is likewise answered in advance, and
 * cleanup() checks that the modal was consumed.
 */
#include "editor_fixture.h"
#include "editor_metatypes.h"

#include "common/texts/localized_texts.h"
#include "common/texts/placeholders.h"
#include "editor/textfield/dlg_find_replace.h"

#include <Qsci/qscilexerhtml.h>

#include <QtTest>

#include "support/test_main.h"
#include "support/wait_until.h"

// Loading a downloaded copy: the title, a picture and its window size, a text
// in its encoding in the view the setting names, and a copy that fails.
class TstDlgEditLoading : public QObject {
    Q_OBJECT

private:
    // Qt Test runs init() and cleanup() around every data row, so each row gets a fixture of its
    // own.
    std::unique_ptr<EditorFixture> fixture;

private slots:
    void initTestCase() { FileTypeSet_Init(); }
    void init() { fixture = std::make_unique<EditorFixture>(); }
    void cleanup()
    {
        // Asked before the reset because the modal belongs to the fixture; the unexpected dialogs
        // become the failure message.
        QVERIFY2(fixture->modal.Consumed(), qPrintable(fixture->modal.Unexpected().join(u", ")));
        fixture.reset();
    }

    // A slash goes in only where the path does not already end with one: "/pub" gives
    // "/pub/a.txt", while "/" and an empty path both give "/a.txt". ItemPath still keeps the path
    // as it was passed.
    void theTitleIsTheRemotePath_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("title");
        QTest::newRow("/pub") << u"/pub"_qs << u"/pub/a.txt"_qs;
        QTest::newRow("/") << u"/"_qs << u"/a.txt"_qs;
        QTest::newRow("empty") << QString() << u"/a.txt"_qs;
    }
    void theTitleIsTheRemotePath()
    {
        QFETCH(QString, path);
        QFETCH(QString, title);
        Dlg_Edit* e = fixture->open(u"a.txt"_qs, "a", path);
        QVERIFY(e);
        QCOMPARE(e->Title(), title);
        // The window number is also the index of the window's entry in WindowMenuItem.
        QCOMPARE(App().WindowMenuItem.at(e->WindowNumber)->Text(), title);
        QCOMPARE(e->ItemPath, path);
    }

    // At least 600 wide; 16 added to the height, or 156 for a low picture,
    // which the window's smallest height still holds at 400.
    void aPictureSizesTheWindow_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QSize>("window");
        // Worked through: 500 + 16 = 516 and 700 + 16 = 716, while a width of 100 is raised to 600
        // and 601 stays. The three low pictures come to 400 whichever height rule applies, since
        // 151 + 16 = 167 and 156 are both below that minimum.
        QTest::newRow("600 wide") << QSize(600, 500) << QSize(600, 516);
        QTest::newRow("601 wide") << QSize(601, 500) << QSize(601, 516);
        QTest::newRow("100 wide") << QSize(100, 500) << QSize(600, 516);
        QTest::newRow("150 high") << QSize(700, 150) << QSize(700, 400);
        QTest::newRow("151 high") << QSize(700, 151) << QSize(700, 400);
        QTest::newRow("10 high") << QSize(700, 10) << QSize(700, 400);
        QTest::newRow("700 high") << QSize(700, 700) << QSize(700, 716);
    }
    void aPictureSizesTheWindow()
    {
        QFETCH(QSize, picture);
        QFETCH(QSize, window);
        Dlg_Edit* e = fixture->openPicture(u"p.png"_qs, picture);
        QVERIFY(e);
        e->UpdateContentGeometry();
        QCOMPARE(QSize(e->Width(), e->Height()), window);
        QCOMPARE(e->ItemType, 1);
        QCOMPARE(e->Loaded(), EditorContent::Picture);
        // Page 1 shows a picture; the text test below finds the syntax editor on page 2 and the
        // plain field on page 0.
        QCOMPARE(e->PP_ViewEdit()->Value(), 1);
        // The backdrop keeps the picture's own size even where the window is larger, as with 100 x
        // 500 in a window of 600 x 516.
        QCOMPARE(QSize(e->Canvas1()->Backdrop().Width(), e->Canvas1()->Backdrop().Height()), picture);
        QVERIFY(e->WindowNumber >= 0);
        QVERIFY(!e->ShowsText());
    }

    // The text column holds the decoded characters without the byte order mark, which is reported
    // apart from the encoding.
    void aTextIsReadInItsEncoding_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringConverter::Encoding>("encoding");
        QTest::addColumn<bool>("mark");
        QTest::newRow("ASCII") << QByteArray("plain\r\n") << u"plain\r\n"_qs << QStringConverter::Utf8 << false;
        QTest::newRow("UTF-8") << QByteArray("caf\xC3\xA9\n") << u"caf\u00e9\n"_qs << QStringConverter::Utf8 << false;
        // E9 followed by a carriage return is not valid UTF-8, so the bytes are read as Latin-1,
        // where E9 is the same letter as C3 A9 in the row above.
        QTest::newRow("a lone E9") << QByteArray("caf\xE9\r\n") << u"caf\u00e9\r\n"_qs << QStringConverter::Latin1
                                   << false;
        QTest::newRow("UTF-8 mark") << QByteArray("\xEF\xBB\xBFmark\n") << u"mark\n"_qs << QStringConverter::Utf8
                                    << true;
        // The length must be given, since a QByteArray built from a plain literal would stop at
        // the first zero byte. The six bytes are the two of the mark, then two each for "w" and
        // the line feed.
        QTest::newRow("UTF-16 LE mark") << QByteArray("\xFF\xFEw\0\n\0", 6) << u"w\n"_qs
                                        << QStringConverter::Utf16LE << true;
    }
    void aTextIsReadInItsEncoding()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QFETCH(QStringConverter::Encoding, encoding);
        QFETCH(bool, mark);
        // Each row is loaded into the syntax editor first and then into the plain field, with the
        // preference set before each open.
        for (const qint64 syntax : {1, 0}) {
            App().Prefs_UseHTMLSyntaxEditor = syntax;
            Dlg_Edit* e = fixture->open(syntax ? u"s.txt"_qs : u"p.txt"_qs, bytes);
            QVERIFY(e);
            QCOMPARE(e->ItemType, 0);
            QCOMPARE(e->ItemEncoding, encoding);
            QCOMPARE(e->ByteOrderMark(), mark);
            QVERIFY(!e->ContentsChanged());
            QVERIFY(e->ShowsText());
            if (syntax) {
                QCOMPARE(e->PP_ViewEdit()->Value(), 2);
                QCOMPARE(e->GSE_Edit()->Text(), text);
                QVERIFY(!e->GSE_Edit()->hasSelectedText());
                // The view that is not in use stays empty, so the text sits in one control only.
                QVERIFY(e->ED_Text()->Text().isEmpty());
            } else {
                QCOMPARE(e->PP_ViewEdit()->Value(), 0);
                // The plain field holds normalized line ends, so the expected text goes through
                // the same conversion; the syntax editor above keeps "\r\n" as read.
                QCOMPARE(e->ED_Text()->Text(), tw::StyledTextArea::NormalizedLineEnds(text));
                QVERIFY(e->GSE_Edit()->Text().isEmpty());
            }
        }
    }

    void aNameWithoutExtensionIsText()
    {
        Dlg_Edit* e = fixture->open(u"README"_qs, "read me");
        QVERIFY(e);
        QCOMPARE(e->Loaded(), EditorContent::Text);
        QCOMPARE(e->GSE_Edit()->Text(), u"read me"_qs);
    }

    // Neither kind: title and hand-over only, no entry, the empty page 0
    // that shows no text.
    void aFileOfNeitherKindGetsOnlyItsTitle()
    {
        // With "txt" as the only text extension, "data.bin" no longer counts as text.
        App().Prefs_TextFile_Ext = u"txt"_qs;
        const tw::FolderItem copy(fixture->pathOf(u"data.bin"_qs));
        QFile file(copy.NativePath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("\x01\x02");
        file.close();
        auto* e = static_cast<Dlg_Edit*>(Dlg_Edit_New(&fixture->w(), u"data.bin"_qs, u"/pub"_qs, copy, 0));
        QVERIFY(e);
        QCOMPARE(e->Title(), u"/pub/data.bin"_qs);
        QCOMPARE(e->Loaded(), EditorContent::None);
        QCOMPARE(e->PP_ViewEdit()->Value(), 0);
        QCOMPARE(e->WindowNumber, -1);
        QVERIFY(!e->ShowsText());
        // With no content loaded, saving is refused and nothing is queued for upload.
        QVERIFY(!e->SaveText(QString()));
        QVERIFY(fixture->uploads().isEmpty());
        delete e;
    }

    // Without a file only the title is set: no entry, no hand-over.
    void withoutAFileOnlyTheTitleIsSet()
    {
        Dlg_Main& main = fixture->w();
        // A visible find window is in place and FindParentWindow is cleared first, so the null
        // checks below show that opening without a file really made no hand-over.
        const std::unique_ptr<Dlg_FindReplace> find = std::make_unique<Dlg_FindReplace>(
            FindSettingsPtr::create(nullptr, QString(), true, false, false, 0, 0, 0, QString()));
        main.SetFindWindow(find.get());
        main.SetFindWindowVisible(true);
        App().FindParentWindow = nullptr;
        auto* e = static_cast<Dlg_Edit*>(Dlg_Edit_New(&main, u"none.txt"_qs, u"/pub/"_qs, tw::FolderItem(), 0));
        QVERIFY(e);
        QCOMPARE(e->Title(), u"/pub/none.txt"_qs);
        QCOMPARE(e->Loaded(), EditorContent::None);
        QCOMPARE(e->WindowNumber, -1);
        QVERIFY(App().FindParentWindow.IsNull());
        QVERIFY(e->FindSettings.isNull());
        // The main window was given a bare pointer, so it has to let go of it before the
        // unique_ptr destroys the find window.
        main.SetFindWindowVisible(false);
        main.SetFindWindow(nullptr);
        delete e;
    }

    // A large page is styled as far as it is shown, and its end once the
    // view gets there, as its start was.
    void aLargePageIsStyledAsItIsShown()
    {
        App().Prefs_UseHTMLSyntaxEditor = 1;
        // One line is 35 bytes, so the page has 700,000, and the entity starts at offset 20 of its
        // line.
        const QByteArray line = "<p class=\"row\">Item &amp; more</p>\n";
        Dlg_Edit* e = fixture->open(u"large.html"_qs, line.repeated(20'000));
        QVERIFY(e);
        QVERIFY(EditorFixture::front(*e));
        kits::GraffitiSyntaxEditor& editor = *e->GSE_Edit();
        const long length = editor.SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
        // Styling goes on in the event loop, so the test waits until more than the first line is
        // done. The next check then requires that less than half, 350,000 bytes, has been styled
        // without scrolling.
        QTRY_VERIFY_WITH_TIMEOUT(editor.SendScintilla(QsciScintillaBase::SCI_GETENDSTYLED) > line.size(), twtest::kStepWorkWaitMs);
        QVERIFY(editor.SendScintilla(QsciScintillaBase::SCI_GETENDSTYLED) < length / 2);
        const auto styleAt = [&editor](long position) {
            return int(editor.SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, static_cast<unsigned long>(position)));
        };
        // The last line starts at 700,000 - 35 = 699,965, which puts its entity at 699,985.
        const long lastLine = length - line.size();
        const long entity = line.indexOf("&amp;");
        QCOMPARE(styleAt(0), int(QsciLexerHTML::Tag));
        QCOMPARE(styleAt(entity), int(QsciLexerHTML::Entity));
        // Moving the view to the last line is what makes styling run on to the end of the page.
        editor.setFirstVisibleLine(editor.lines() - 1);
        QTRY_VERIFY_WITH_TIMEOUT(editor.SendScintilla(QsciScintillaBase::SCI_GETENDSTYLED) == length, twtest::kStepWorkWaitMs);
        QCOMPARE(styleAt(lastLine), int(QsciLexerHTML::Tag));
        QCOMPARE(styleAt(lastLine + entity), int(QsciLexerHTML::Entity));
        // Scintilla counts bytes and QString counts UTF-16 units; the two agree because the page
        // is pure ASCII.
        QCOMPARE(editor.Text().size(), length);
    }

    // A copy that cannot be read, or a picture that does not decode: no
    // window, the stop alert, nothing for the owner's list.
    void aCopyThatFailsLeavesNoWindow_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        // Empty bytes mean that no file is written at all, so the copy is missing when it is
        // opened.
        QTest::newRow("unreadable text") << u"gone.txt"_qs << QByteArray();
        QTest::newRow("undecodable picture") << u"broken.png"_qs << QByteArray("not a picture");
    }
    void aCopyThatFailsLeavesNoWindow()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        const tw::FolderItem copy(fixture->pathOf(name));
        if (!bytes.isEmpty()) {
            QFile file(copy.NativePath());
            QVERIFY(file.open(QIODevice::WriteOnly));
            // The file is closed as it leaves this block, so the bytes are on disk before
            // openCopy() reads them.
            file.write(bytes);
        }
        // Taken before the attempt, because a failed load must neither use up a window number nor
        // move the stored top position.
        const qint64 windows = App().Window_Number;
        const qint64 top = App().Prefs_EditWindow_Top;
        // The answer has to be queued first, since the alert comes up inside openCopy().
        fixture->modal.AnswerMessageDialog(1);
        QCOMPARE(fixture->openCopy(name, copy), nullptr);
        QCOMPARE(fixture->w().Dialog_Edit.size(), 0);
        const tw::MessageDialogRequest& alert = fixture->modal.MessageDialogs().at(0);
        QCOMPARE(alert.icon, 2);
        QCOMPARE(alert.message, tw::Fill(kErrors::kError_FailedDownload(), name));
        QVERIFY(!alert.explanation.isEmpty());
        QCOMPARE(App().Window_Number, windows);
        QCOMPARE(App().Window_Count_Edit, 0);
        QCOMPARE(App().Prefs_EditWindow_Top, top);
        // The widget list is read only after settling, as a window still waiting to be deleted
        // would show up in it.
        tw::test::settle();
        for (QWidget* window : QApplication::topLevelWidgets())
            QVERIFY(!qobject_cast<Dlg_Edit*>(window));
    }
};

TW_TEST_MAIN(TstDlgEditLoading)
#include "tst_dlg_edit_loading.moc"
