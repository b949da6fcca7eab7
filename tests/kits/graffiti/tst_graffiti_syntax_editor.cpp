/*
 * Drives the syntax editor kit through its public calls, key presses, clicks and drops, and checks
 * what its text, its QScintilla state and its events say afterwards. Dlg_Edit sets the editor
 * beside a text field and turns the editor's events into strings in one log, which tests compare,
 * filter or search. Building the window already logs an entry, so tests of later events clear the
 * log just before the step they measure. Tests that depend on focus, layout or mouse positions
 * show the window and wait for it first, while plain settings are checked on a bare editor.
 */
#include "framework/gui/menu_router.h"
#include "framework/gui/text_field.h"
#include "framework/gui/window_base.h"
#include "kits/graffiti/graffiti_modes.h"
#include "kits/graffiti/graffiti_syntax_editor.h"
#include "support/scripted_modal.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include "support/test_main.h"
#include "support/wait_until.h"

namespace {

// A window holding the editor beside a text field, with a log of the
// editor's events.
class Dlg_Edit final : public tw::WindowBase {
public:
    // Called from this body and not from the base's constructor, because virtual calls made there
    // would not reach Layout and CreateControls below. By now the member initializers have run
    // too, so the pointers that CreateControls sets are not put back to null.
    Dlg_Edit() { Super_Constructor(); }
    // The log goes before the controls do; they may still report their
    // focus leaving while the window closes.
    ~Dlg_Edit() override { editor->Events = {}; }
    // Null until CreateControls has run, which is before the constructor returns; tests use both
    // pointers straight away.
    kits::GraffitiSyntaxEditor* editor = nullptr;
    tw::TextField* field = nullptr;
    // Entries in the order the events came; those with arguments carry them after a blank, as in
    // "BreakpointAdded 1". As a member of the derived class it is destroyed before the base.
    QStringList events;

protected:
    void Layout() override { resize(420, 300); }
    void CreateControls() override
    {
        // Gives the focus somewhere else to go, so that tests can make the editor gain and lose
        // it.
        field = RegisterControl(QStringLiteral("ED_Find"), new tw::TextField);
        field->setGeometry(10, 10, 200, 22);
        editor = RegisterControl(QStringLiteral("GSE_Edit"), new kits::GraffitiSyntaxEditor);
        editor->setGeometry(10, 40, 400, 250);
        // Builds one handler for each event name. The name is captured by value, since the
        // parameter is gone by the time the event comes. A wrong sender fails the QCOMPARE, which
        // returns before anything is logged.
        auto log = [this](const QString& what) {
            return [this, what](kits::GraffitiSyntaxEditor* sender) {
                QCOMPARE(sender, editor);
                events << what;
            };
        };
        editor->Events.Opening.Bind(log(QStringLiteral("Opening")));
        editor->Events.Change.Bind(log(QStringLiteral("Change")));
        editor->Events.SelChange.Bind(log(QStringLiteral("SelChange")));
        editor->Events.FocusReceived.Bind(log(QStringLiteral("FocusReceived")));
        editor->Events.FocusLost.Bind(log(QStringLiteral("FocusLost")));
        editor->AcceptFileDrop(QStringLiteral("special/any"));
        // Name and contents end up in one entry, so a single comparison checks both: "FileDropped
        // one.html one.html".
        editor->Events.FileDropped.Bind(
            [this](kits::GraffitiSyntaxEditor*, const QString& name, const QString& contents) {
                events << QStringLiteral("FileDropped ") + name + u' ' + contents;
            });
        editor->Events.BreakpointAdded.Bind(
            [this](kits::GraffitiSyntaxEditor*, int line) { events << QStringLiteral("BreakpointAdded %1").arg(line); });
        editor->Events.BreakpointRemoved.Bind([this](kits::GraffitiSyntaxEditor*, int line) {
            events << QStringLiteral("BreakpointRemoved %1").arg(line);
        });
    }
};

QString picturesFolder()
{
    const QString folder = qEnvironmentVariable("TW_BUILD_DIR") + QStringLiteral("/tests/kits/pictures");
    QDir().mkpath(folder);
    return folder;
}

// Plays a drag and drop without a real mouse. sendEvent returns only after delivery, so the data
// may live on the stack.
void dropUrls(kits::GraffitiSyntaxEditor* editor, const QList<QUrl>& urls)
{
    QMimeData data;
    data.setUrls(urls);
    const QPoint at = editor->viewport()->rect().center();
    // The enter has to come first: Qt remembers the widget that accepted it and delivers the drop
    // there. After a refused enter the drop reaches no widget.
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(editor->viewport(), &enter);
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(editor->viewport(), &drop);
}

} // namespace

// QtTest runs each private slot as a test, once for each row where a slot of the same name ending
// in _data exists. Each test builds its own editor or window, so they do not depend on each
// other's order.
class TestGraffitiSyntaxEditor : public QObject {
    Q_OBJECT

private slots:
    void startsWithItsDesignValues()
    {
        kits::GraffitiSyntaxEditor editor;
        QCOMPARE(editor.Text(), QString());
        QVERIFY(!editor.hasSelectedText());
        // In the tables that the extension and theme tests check, 49 is the mode for html and 33
        // the theme XCode.
        QCOMPARE(editor.Mode(), 49);
        QCOMPARE(editor.Theme(), 33);
        QVERIFY(editor.Autocomplete());
        QCOMPARE(editor.autoCompletionSource(), QsciScintilla::AcsDocument);
        QCOMPARE(editor.autoCompletionThreshold(), 3);
        QVERIFY(!editor.AutoMatching);
        QVERIFY(!editor.FadeFoldWidgets);
        QVERIFY(!editor.ShowLoaderOnEvents);
        QCOMPARE(editor.Renderer, 1);
        QVERIFY(editor.FileDropAllowed());
        QCOMPARE(editor.FileDropCaption, u"Drop file to load"_qs);
        QCOMPARE(editor.FileDropCaptionWorking, u"Loading file..."_qs);
        QCOMPARE(editor.FontFamily(), u"Monospace"_qs);
        QCOMPARE(editor.FontSize(), 12);
        // The size is in pixels, not points, so it does not change with the screen's resolution.
        QCOMPARE(QFontInfo(editor.font()).pixelSize(), 12);
        // The settings that QScintilla carries out.
        QVERIFY(editor.DisplayIndentGuides());
        // From here on, kit getters are paired with QScintilla's own: a value that is stored but
        // not passed on fails the second check.
        QVERIFY(editor.indentationGuides());
        QVERIFY(editor.ShowFoldWidgets());
        QCOMPARE(editor.folding(), QsciScintilla::BoxedTreeFoldStyle);
        QVERIFY(editor.WordWrap());
        QCOMPARE(editor.wrapMode(), QsciScintilla::WrapWord);
        QCOMPARE(editor.TabSize(), 4);
        QVERIFY(!editor.UseSoftTabs());
        // Soft tabs are the inverse of QScintilla's setting: false here means true there.
        QVERIFY(editor.indentationsUseTabs());
        QCOMPARE(editor.PrintMarginColumn(), 80);
        QVERIFY(!editor.ShowPrintMargin());
        QCOMPARE(editor.edgeMode(), QsciScintilla::EdgeNone);
        QVERIFY(!editor.ShowInvisibles());
        QCOMPARE(editor.whitespaceVisibility(), QsciScintilla::WsInvisible);
    }

    // Each value set differs from the starting one, so a setter that did nothing would fail. Mode
    // and theme are set last, which also shows that changing them does not undo the settings made
    // before.
    void settingsReachQScintilla()
    {
        kits::GraffitiSyntaxEditor editor;
        editor.SetShowPrintMargin(true);
        editor.SetShowInvisibles(true);
        editor.SetWordWrap(false);
        editor.SetShowFoldWidgets(false);
        editor.SetUseSoftTabs(true);
        editor.SetTabSize(8);
        editor.SetAutocomplete(false);
        editor.SetMode(127);
        editor.SetTheme(0);
        QCOMPARE(editor.autoCompletionSource(), QsciScintilla::AcsNone);
        QCOMPARE(editor.edgeMode(), QsciScintilla::EdgeLine);
        QCOMPARE(editor.whitespaceVisibility(), QsciScintilla::WsVisible);
        QCOMPARE(editor.wrapMode(), QsciScintilla::WrapNone);
        QCOMPARE(editor.folding(), QsciScintilla::NoFoldStyle);
        QVERIFY(!editor.indentationsUseTabs());
        QCOMPARE(editor.tabWidth(), 8);
        QCOMPARE(editor.Mode(), 127);
        QCOMPARE(editor.Theme(), 0);
    }

    // Completion cleared while it offers words closes the offer: Return
    // then ends the line.
    void clearingCompletionClosesItsOffer()
    {
        kits::GraffitiSyntaxEditor editor;
        editor.resize(400, 200);
        editor.show();
        QVERIFY(QTest::qWaitForWindowActive(&editor));
        // The document is the source of the offered words, so this line supplies the one that
        // "alp" can complete to.
        editor.SetText(u"alphabet\n"_qs);
        // Moves the caret to the empty last line, where the typed letters form a word of their
        // own. The third letter reaches the threshold of 3 and opens the list.
        editor.SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
        QTest::keyClicks(&editor, u"alp"_qs);
        QVERIFY(editor.isListActive());
        editor.SetAutocomplete(false);
        QVERIFY(!editor.isListActive());
        QTest::keyClick(&editor, Qt::Key_Return);
        // Had the list still been open, Return would have taken the offered word and the second
        // line would read "alphabet".
        QCOMPARE(editor.Text(), u"alphabet\nalp\n"_qs);
    }

    // Tabs stay tabs and line ends stay as they came.
    void textIsKeptAsItComes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("CR LF") << u"<p>\r\n\tone\r\n</p>\r\n"_qs;
        QTest::newRow("LF") << u"a\n\tb\n"_qs;
        QTest::newRow("CR") << u"a\rb\r"_qs;
        QTest::newRow("mixed") << u"a\r\nb\nc\r"_qs;
    }
    void textIsKeptAsItComes()
    {
        QFETCH(QString, text);
        Dlg_Edit window;
        window.editor->SetText(text);
        QCOMPARE(window.editor->Text(), text);
        window.Show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        window.editor->setFocus();
        // With the caret at the very end, the expected text is simply the old one plus one
        // character.
        window.editor->SendScintilla(QsciScintilla::SCI_DOCUMENTEND);
        QTest::keyClick(window.editor, Qt::Key_Tab);
        // Soft tabs are off by default, so the key adds a real tab. Comparing the whole text also
        // shows that neither showing the window nor typing evened out the line ends, as in the
        // mixed row.
        QCOMPARE(window.editor->Text(), text + u'\t');
    }

    // With the editor focused, the Edit menu's commands act on its text;
    // Clear is answered as not handled and changes nothing.
    void editCommandsActOnItsText()
    {
        Dlg_Edit window;
        window.Show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        window.editor->setFocus();
        // The commands below name no control: the router finds the editor through the focus.
        QCOMPARE(tw::Router().FocusedControl(), window.editor);
        QTest::keyClicks(window.editor, QStringLiteral("hello"));
        QCOMPARE(window.editor->Text(), u"hello"_qs);
        window.editor->selectAll();
        QVERIFY(tw::Router().ChooseByName(u"EditCopy"));
        QCOMPARE(QApplication::clipboard()->text(), u"hello"_qs);
        // The text is still selected here, so a Clear that did work would empty the editor and
        // fail the next check.
        QVERIFY(!tw::Router().ChooseByName(u"EditClear"));
        QCOMPARE(window.editor->Text(), u"hello"_qs);
        QVERIFY(tw::Router().ChooseByName(u"EditCut"));
        QCOMPARE(window.editor->Text(), QString());
        QVERIFY(tw::Router().ChooseByName(u"EditPaste"));
        // Pasting twice tells undo steps apart: one undo takes "hellohello" back to "hello", not
        // to nothing.
        QVERIFY(tw::Router().ChooseByName(u"EditPaste"));
        QCOMPARE(window.editor->Text(), u"hellohello"_qs);
        QVERIFY(tw::Router().ChooseByName(u"EditUndo"));
        QCOMPARE(window.editor->Text(), u"hello"_qs);
        QVERIFY(tw::Router().ChooseByName(u"EditRedo"));
        QCOMPARE(window.editor->Text(), u"hellohello"_qs);
        QVERIFY(!tw::Router().ChooseByName(u"EditGotoLine"));
    }

    void eventsComeWithTheEditor()
    {
        Dlg_Edit window;
        // Opening comes while the window is being built, and no other event comes with it.
        QCOMPARE(window.events, QStringList{"Opening"});
        window.Show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // Focus goes to the field first, so that giving it to the editor is a real change. The log
        // is cleared afterwards to drop what showing the window added.
        window.field->setFocus();
        window.events.clear();
        window.editor->setFocus();
        QTest::keyClicks(window.editor, QStringLiteral("ab"));
        window.editor->SetText(QStringLiteral("line one\nline two\n"));
        window.editor->setSelection(0, 0, 0, 4);
        window.field->setFocus();
        QCOMPARE(window.events.first(), u"FocusReceived"_qs);
        QCOMPARE(window.events.last(), u"FocusLost"_qs);
        // Two typed letters and one SetText make at least three changes. The count is a lower
        // bound because one SetText may be reported more than once.
        QVERIFY(window.events.count(u"Change"_qs) >= 3);
        QVERIFY(window.events.contains(u"SelChange"_qs));
    }

    void aClickInTheMarginSetsAndClearsABreakpoint()
    {
        Dlg_Edit window;
        window.editor->SetText(QStringLiteral("one\ntwo\nthree\n"));
        window.Show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.events.clear();
        int x = 0;
        // Adds up the margins left of the breakpoint margin, then half of its own width. If it had
        // one margin of 30 pixels before it and were 16 wide, x would be 30 + 8 = 38.
        for (int m = 0; m < kits::GraffitiSyntaxEditor::kBreakpointMargin; ++m)
            x += window.editor->marginWidth(m);
        x += window.editor->marginWidth(kits::GraffitiSyntaxEditor::kBreakpointMargin) / 2;
        const int lineHeight = window.editor->textHeight(0);
        const QPoint second(x, lineHeight + lineHeight / 2);
        QTest::mouseClick(window.editor->viewport(), Qt::LeftButton, {}, second);
        QVERIFY(window.editor->HasBreakpoint(1));
        // The same click again removes what the first one set.
        QTest::mouseClick(window.editor->viewport(), Qt::LeftButton, {}, second);
        QVERIFY(!window.editor->HasBreakpoint(1));
        QCOMPARE(window.events.filter(u"Breakpoint"_qs), (QStringList{"BreakpointAdded 1", "BreakpointRemoved 1"}));
    }

    void droppedFilesAreReported_data()
    {
        QTest::addColumn<bool>("allowed");
        QTest::addColumn<bool>("local");
        QTest::addColumn<QStringList>("reported");
        QTest::newRow("allowed") << true << true << QStringList{"FileDropped index.html <p>\r\n</p>"};
        QTest::newRow("not allowed") << false << true << QStringList{};
        // Such a drop holds no local file, so there is nothing to read and no event.
        QTest::newRow("a web address") << true << false << QStringList{};
    }
    void droppedFilesAreReported()
    {
        QFETCH(bool, allowed);
        QFETCH(bool, local);
        QFETCH(QStringList, reported);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("index.html"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The CR LF must reach the event unchanged.
        file.write("<p>\r\n</p>");
        // Closing writes the buffered bytes out, so the editor finds the full contents on disk.
        file.close();
        Dlg_Edit window;
        window.editor->SetFileDropAllowed(allowed);
        window.Show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.events.clear();
        dropUrls(window.editor, {local ? QUrl::fromLocalFile(path) : QUrl(QStringLiteral("https://example.org/a.html"))});
        QCOMPARE(window.events.filter(u"FileDropped"_qs), reported);
        // The editor only reports the file; taking its contents into the text is left to the
        // handler.
        QCOMPARE(window.editor->Text(), QString());
    }

    // The kit reads the first local file of a drop only.
    void onlyTheFirstOfSeveralDroppedFilesIsReported()
    {
        QTemporaryDir folder;
        QStringList paths;
        for (const char* name : {"one.html", "two.html"}) {
            QFile file(folder.filePath(QString::fromLatin1(name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
            // Each file holds its own name, so the log entry shows whose contents were read.
            // Leaving the loop body closes the file.
            file.write(name);
            paths << file.fileName();
        }
        Dlg_Edit window;
        window.Show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.events.clear();
        // The web address comes first to show that it is passed over and does not end the search
        // for a local file.
        dropUrls(window.editor, {QUrl(QStringLiteral("https://example.org/a.html")), QUrl::fromLocalFile(paths[0]),
                                 QUrl::fromLocalFile(paths[1])});
        QCOMPARE(window.events.filter(u"FileDropped"_qs), QStringList{"FileDropped one.html one.html"});
    }

    // A text set while wrapping is on still wraps once shown.
    void aLongLineSetInWraps()
    {
        Dlg_Edit window;
        // 400 letters become 80 words of five characters, too wide for a 400 pixel editor; the
        // second line fits on one display line.
        window.editor->SetText(QString(400, u'x').replace(u"xxxxx"_qs, u"word "_qs) + u"\nshort\n"_qs);
        QVERIFY(window.editor->WordWrap());
        window.Show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Wrapping is carried out some time after the window is shown, so the count is polled.
        QTRY_VERIFY_WITH_TIMEOUT(window.editor->SendScintilla(QsciScintilla::SCI_WRAPCOUNT, 0UL) > 1, twtest::kStepWorkWaitMs);
        QCOMPARE(window.editor->SendScintilla(QsciScintilla::SCI_WRAPCOUNT, 1UL), 1L);
    }

    // A new mode for a long wrapped text lays out what is shown first and
    // the rest of the text after it, not every line at once.
    void aNewModeWrapsWhatIsShownFirst()
    {
        Dlg_Edit window;
        window.Show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        kits::GraffitiSyntaxEditor& editor = *window.editor;
        const QString line = QString(400, u'x').replace(u"xxxxx"_qs, u"word "_qs) + u'\n';
        // The text ends in a line break, so there are 3001 lines, and the last one has number
        // 3000.
        editor.SetText(line.repeated(3'000));
        const auto displayLineOf = [&editor](long line) {
            return editor.SendScintilla(QsciScintilla::SCI_VISIBLEFROMDOCLINE, static_cast<unsigned long>(line));
        };
        const long last = editor.lines() - 1;
        editor.SetMode(int(kits::GraffitiMode::css));
        QVERIFY(editor.WordWrap());
        QCOMPARE(displayLineOf(last), last);
        QTRY_VERIFY_WITH_TIMEOUT(editor.SendScintilla(QsciScintilla::SCI_WRAPCOUNT, 0UL) > 1, twtest::kStepWorkWaitMs);
        // The display line counts the rows above the last line: more than 6000 means that the 3000
        // lines take over two rows each on average, so the rest has been wrapped too.
        QTRY_VERIFY_WITH_TIMEOUT(displayLineOf(last) > 2 * last, twtest::kStepWorkWaitMs);
    }

    void insertedTextTakesThePlaceOfTheSelection()
    {
        kits::GraffitiSyntaxEditor editor;
        editor.SetText(QStringLiteral("a\r\nbXYZc"));
        // Selects "XYZ": from index 1 up to, but not including, index 4 of the second line.
        editor.setSelection(1, 1, 1, 4);
        int changes = 0;
        // Bound after the setup, so only what InsertText causes is counted.
        editor.Events.Change.Bind([&changes](kits::GraffitiSyntaxEditor*) { ++changes; });
        editor.InsertText(QStringLiteral("1\r\n2"));
        QCOMPARE(editor.Text(), QStringLiteral("a\r\nb1\r\n2c"));
        QVERIFY(changes > 0);
        int line = 0;
        int index = 0;
        editor.getCursorPosition(&line, &index);
        QCOMPARE(line, 2);
        QCOMPARE(index, 1);
        // A single undo brings the selection's text back, so removing and inserting must form one
        // step.
        editor.undo();
        QCOMPARE(editor.Text(), QStringLiteral("a\r\nbXYZc"));
    }

    // Select All and Select None treat the editor as a text area.
    void selectAllAndSelectNoneAsATextArea()
    {
        kits::GraffitiSyntaxEditor editor;
        editor.SetText(QStringLiteral("one\ntwo"));
        editor.setCursorPosition(0, 1);
        // Called through the base type, the way code that knows only text areas would.
        tw::TextSelection& text = editor;
        text.SelectAllText();
        QCOMPARE(editor.selectedText(), QStringLiteral("one\ntwo"));
        text.SelectNoText();
        QVERIFY(!editor.hasSelectedText());
        int line = 0;
        int index = 0;
        editor.getCursorPosition(&line, &index);
        // Select None leaves the caret at the end of the text, behind "two", and not at (0, 1)
        // where it stood before.
        QCOMPARE(line, 1);
        QCOMPARE(index, 3);
    }

    void picture()
    {
        Dlg_Edit window;
        window.editor->SetText(QStringLiteral("<html>\n\t<body>\n\t\t<p>Hello</p>\n\t</body>\n</html>\n"));
        // Sets the marker directly on the third line, without a click.
        window.editor->markerAdd(2, 1);
        window.Show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The picture is for looking at: the test checks only that it could be saved, not what it
        // shows.
        QVERIFY(window.grab().save(picturesFolder() + QStringLiteral("/graffiti_syntax_editor.png")));
    }
};

TW_TEST_MAIN(TestGraffitiSyntaxEditor)
#include "tst_graffiti_syntax_editor.moc"
