#include "editor_fixture.h"
#include "editor_metatypes.h"

#include "framework/gui/menu_router.h"

#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "support/test_main.h"

namespace {

// The parts of the syntax editor's find bar, found as the user sees them.
struct FindBarParts {
    QWidget* bar = nullptr;
    QLineEdit* find = nullptr;
    QLineEdit* replace = nullptr;
    QCheckBox* matchCase = nullptr;
    QCheckBox* wholeWord = nullptr;
    QPushButton* previous = nullptr;
    QPushButton* next = nullptr;
    QPushButton* replaceOne = nullptr;
    QPushButton* replaceAll = nullptr;

    bool complete() const
    {
        return bar && find && replace && matchCase && wholeWord && previous && next && replaceOne && replaceAll;
    }
};

FindBarParts findBarOf(QWidget& editor)
{
    const auto part = [&editor]<class W>(W*& into, const char* name) {
        into = editor.findChild<W*>(QString::fromLatin1(name));
    };
    FindBarParts parts;
    part(parts.bar, "GraffitiFindBar");
    part(parts.find, "FindBarField");
    part(parts.replace, "FindBarReplaceField");
    part(parts.matchCase, "FindBarMatchCase");
    part(parts.wholeWord, "FindBarWholeWord");
    part(parts.previous, "FindBarPrevious");
    part(parts.next, "FindBarNext");
    part(parts.replaceOne, "FindBarReplace");
    part(parts.replaceAll, "FindBarReplaceAll");
    return parts;
}

// The editor's selection as "start-end", in the text's bytes.
QString selectionOf(const kits::GraffitiSyntaxEditor& editor)
{
    return u"%1-%2"_qs.arg(editor.SendScintilla(QsciScintillaBase::SCI_GETSELECTIONSTART))
        .arg(editor.SendScintilla(QsciScintillaBase::SCI_GETSELECTIONEND));
}

void typeInto(QLineEdit& field, const QString& text)
{
    field.selectAll();
    QTest::keyClick(&field, Qt::Key_Backspace);
    QTest::keyClicks(&field, text);
}

} // namespace

// The syntax editor's find bar as the user works it in a real editor window:
// opened with Ctrl+F, typed into, its options and buttons clicked, the menu's
// find keys pressed from the bar and from the text.
class TstDlgEditFindBar : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<EditorFixture> fixture;

    // The window of a text file, in front, its text focused with the caret at
    // the start, and its find bar opened with Ctrl+F.
    Dlg_Edit* openWithBar(const QByteArray& bytes, FindBarParts& parts)
    {
        Dlg_Edit* e = fixture->openInFocusedEditor(u"page.html"_qs, bytes);
        if (!e)
            return nullptr;
        Editor_CommandKey(Qt::Key_F, {});
        parts = findBarOf(*e->GSE_Edit());
        if (!parts.complete() || !parts.bar->isVisible()
            || !QTest::qWaitFor([&parts] { return parts.find->hasFocus(); }))
            return nullptr;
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

    // Return and Shift+Return go through the occurrences the options allow,
    // wrapping at either end; the options are clicked, the focus stays in the
    // field. A text that is not there is a beep.
    void theOptionsChooseTheOccurrences_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<bool>("matchCase");
        QTest::addColumn<bool>("wholeWord");
        QTest::addColumn<bool>("backward");
        QTest::addColumn<QStringList>("selections");
        // "cat" at 0, 11, 19; "Cat" at 4; "CAT" at 15; "concat" holds 11.
        QTest::newRow("case ignored") << u"cat"_qs << false << false << false
                                      << QStringList{"0-3", "4-7", "11-14", "15-18", "19-22", "0-3"};
        QTest::newRow("match case") << u"cat"_qs << true << false << false
                                    << QStringList{"0-3", "11-14", "19-22", "0-3"};
        QTest::newRow("whole word") << u"cat"_qs << false << true << false
                                    << QStringList{"0-3", "4-7", "15-18", "19-22", "0-3"};
        QTest::newRow("match case and whole word") << u"cat"_qs << true << true << false
                                                   << QStringList{"0-3", "19-22", "0-3"};
        QTest::newRow("whole word, backward") << u"cat"_qs << false << true << true
                                              << QStringList{"19-22", "15-18", "4-7", "0-3", "19-22"};
        QTest::newRow("a dot is a dot") << u"t."_qs << false << false << false << QStringList{};
        QTest::newRow("whole word CAT, matching case") << u"CAT"_qs << true << true << false
                                                       << QStringList{"15-18", "15-18"};
    }
    void theOptionsChooseTheOccurrences()
    {
        QFETCH(QString, search);
        QFETCH(bool, matchCase);
        QFETCH(bool, wholeWord);
        QFETCH(bool, backward);
        QFETCH(QStringList, selections);
        FindBarParts bar;
        Dlg_Edit* e = openWithBar("cat Cat concat\nCAT cat!\n", bar);
        QVERIFY(e);
        kits::GraffitiSyntaxEditor& editor = *e->GSE_Edit();
        if (matchCase)
            QTest::mouseClick(bar.matchCase, Qt::LeftButton);
        if (wholeWord)
            QTest::mouseClick(bar.wholeWord, Qt::LeftButton);
        QCOMPARE(bar.matchCase->isChecked(), matchCase);
        QCOMPARE(bar.wholeWord->isChecked(), wholeWord);
        QVERIFY(bar.find->hasFocus());
        QTest::keyClicks(bar.find, search);
        for (const QString& expected : selections) {
            QTest::keyClick(bar.find, Qt::Key_Return, backward ? Qt::ShiftModifier : Qt::NoModifier);
            QCOMPARE(selectionOf(editor), expected);
        }
        if (selections.isEmpty()) {
            const int beeps = fixture->beeps.count;
            QTest::keyClick(bar.find, Qt::Key_Return);
            QCOMPARE(selectionOf(editor), u"0-0"_qs);
            QCOMPARE(fixture->beeps.count, beeps + 1);
        }
        QCOMPARE(editor.Text(), u"cat Cat concat\nCAT cat!\n"_qs);
        QVERIFY(!e->ContentsChanged());
    }

    // Replace All changes every occurrence the options allow, the replacement
    // itself searched no further, as one change: one Undo brings the text back
    // whole, one Redo the replaced one.
    void replaceAllIsOneChange_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<bool>("matchCase");
        QTest::addColumn<bool>("wholeWord");
        QTest::addColumn<QString>("replaced");
        QTest::newRow("case ignored, into itself")
            << u"cat Cat concat\n"_qs << u"cat"_qs << u"cat!"_qs << false << false << u"cat! cat! concat!\n"_qs;
        QTest::newRow("match case") << u"cat Cat concat\n"_qs << u"cat"_qs << u"dog"_qs << true << false
                                    << u"dog Cat condog\n"_qs;
        QTest::newRow("whole word") << u"cat Cat concat\n"_qs << u"cat"_qs << u"dog"_qs << false << true
                                    << u"dog dog concat\n"_qs;
        QTest::newRow("by nothing") << u"a.b a.b\r\nab\r\n"_qs << u"a.b"_qs << QString() << false << false
                                    << u" \r\nab\r\n"_qs;
        QTest::newRow("none there") << u"ab\nab\n"_qs << u"b a"_qs << u"-"_qs << false << false << u"ab\nab\n"_qs;
        QTest::newRow("accented") << u"café Café\n"_qs << u"CAFÉ"_qs << u"tea"_qs << false << true
                                  << u"tea tea\n"_qs;
    }
    void replaceAllIsOneChange()
    {
        QFETCH(QString, text);
        QFETCH(QString, search);
        QFETCH(QString, replacement);
        QFETCH(bool, matchCase);
        QFETCH(bool, wholeWord);
        QFETCH(QString, replaced);
        FindBarParts bar;
        Dlg_Edit* e = openWithBar(text.toUtf8(), bar);
        QVERIFY(e);
        kits::GraffitiSyntaxEditor& editor = *e->GSE_Edit();
        bar.matchCase->setChecked(matchCase);
        bar.wholeWord->setChecked(wholeWord);
        QTest::keyClicks(bar.find, search);
        QTest::keyClick(bar.find, Qt::Key_Tab);
        QVERIFY(bar.replace->hasFocus());
        QTest::keyClicks(bar.replace, replacement);
        const int beeps = fixture->beeps.count;
        QTest::mouseClick(bar.replaceAll, Qt::LeftButton);
        QCOMPARE(editor.Text(), replaced);
        QCOMPARE(e->ContentsChanged(), replaced != text);
        QCOMPARE(fixture->beeps.count, beeps + (replaced == text ? 1 : 0));
        if (replaced == text)
            return;

        editor.setFocus();
        QTRY_VERIFY(editor.hasFocus());
        Editor_CommandKey(Qt::Key_Z, {});
        QCOMPARE(editor.Text(), text);
        Editor_CommandKey(Qt::Key_Z, Qt::ShiftModifier);
        QCOMPARE(editor.Text(), replaced);
    }

    // Replace takes the selection only when it is an occurrence, and then
    // selects the next one; otherwise it finds the next one first. Return in
    // the replace field is Replace.
    void replaceTakesOneOccurrenceAtATime()
    {
        FindBarParts bar;
        Dlg_Edit* e = openWithBar("cat dog Cat cat\n", bar);
        QVERIFY(e);
        kits::GraffitiSyntaxEditor& editor = *e->GSE_Edit();
        QTest::mouseClick(bar.matchCase, Qt::LeftButton);
        QTest::keyClicks(bar.find, u"cat"_qs);
        typeInto(*bar.replace, u"cow"_qs);
        const struct {
            const char* step;
            bool byReturn;
            const char* text;
            const char* selection;
            bool beep;
        } steps[] = {
            {"the caret is no occurrence: found", false, "cat dog Cat cat\n", "0-3", false},
            {"the first replaced, the next found", false, "cow dog Cat cat\n", "12-15", false},
            {"by Return: the last replaced", true, "cow dog Cat cow\n", "15-15", false},
            {"none left", false, "cow dog Cat cow\n", "15-15", true},
        };
        for (const auto& step : steps) {
            const int beeps = fixture->beeps.count;
            if (step.byReturn)
                QTest::keyClick(bar.replace, Qt::Key_Return);
            else
                QTest::mouseClick(bar.replaceOne, Qt::LeftButton);
            QVERIFY2(editor.Text() == QString::fromLatin1(step.text), step.step);
            QVERIFY2(selectionOf(editor) == QString::fromLatin1(step.selection),
                     qPrintable(QString::fromLatin1(step.step) + u": "_qs + selectionOf(editor)));
            QVERIFY2(fixture->beeps.count == beeps + (step.beep ? 1 : 0), step.step);
        }
        QVERIFY(e->ContentsChanged());
    }

    // Find Next and Find Previous of the menu go on with the bar's search,
    // from the bar and from the text, by Ctrl+G and Ctrl+Shift+G and from the
    // menu; Use Selection for Find (Ctrl+E) puts the selected text into the
    // bar. Escape closes the bar from either field and from the text.
    void theMenuFindsWithTheBar()
    {
        FindBarParts bar;
        Dlg_Edit* e = openWithBar("one two one two\n", bar);
        QVERIFY(e);
        kits::GraffitiSyntaxEditor& editor = *e->GSE_Edit();
        tw::Router().Refresh();
        QVERIFY(e->EditFindAsMenu().Enabled());
        QVERIFY(!e->EditFindNextMenu().Enabled());
        QVERIFY(!e->EditFindPreviousMenu().Enabled());
        QVERIFY(!e->EditUseSelectionForFindMenu().Enabled());

        editor.setFocus();
        QTRY_VERIFY(editor.hasFocus());
        editor.setSelection(0, 4, 0, 7);
        tw::Router().Refresh();
        QVERIFY(e->EditUseSelectionForFindMenu().Enabled());
        Editor_CommandKey(Qt::Key_E, {});
        QCOMPARE(bar.find->text(), u"two"_qs);
        QVERIFY(bar.bar->isVisible());
        tw::Router().Refresh();
        QVERIFY(e->EditFindNextMenu().Enabled());
        QVERIFY(e->EditFindPreviousMenu().Enabled());

        const struct {
            const char* step;
            bool fromText;
            bool previous;
            const char* selection;
        } presses[] = {
            {"from the bar, next", false, false, "12-15"},
            {"from the bar, next again, wrapping", false, false, "4-7"},
            {"from the bar, previous", false, true, "12-15"},
            {"from the text, next", true, false, "4-7"},
            {"from the text, previous", true, true, "12-15"},
        };
        for (const auto& press : presses) {
            QWidget* focus = press.fromText ? static_cast<QWidget*>(&editor) : bar.find;
            focus->setFocus();
            QVERIFY(QTest::qWaitFor([focus] { return focus->hasFocus(); }));
            Editor_CommandKey(Qt::Key_G, press.previous ? Qt::ShiftModifier : Qt::KeyboardModifiers());
            QVERIFY2(selectionOf(editor) == QString::fromLatin1(press.selection),
                     qPrintable(QString::fromLatin1(press.step) + u": "_qs + selectionOf(editor)));
        }
        QVERIFY(tw::Router().Choose(e->EditFindNextMenu()));
        QCOMPARE(selectionOf(editor), u"4-7"_qs);

        // Escape in the text closes the bar; the search stays for Ctrl+G.
        QTest::keyClick(&editor, Qt::Key_Escape);
        QVERIFY(!bar.bar->isVisible());
        QVERIFY(editor.hasFocus());
        Editor_CommandKey(Qt::Key_G, {});
        QCOMPARE(selectionOf(editor), u"12-15"_qs);

        for (QLineEdit* field : {bar.find, bar.replace}) {
            Editor_CommandKey(Qt::Key_F, {});
            QVERIFY(bar.bar->isVisible());
            QTRY_VERIFY(bar.find->hasFocus());
            QCOMPARE(bar.find->selectedText(), u"two"_qs);
            field->setFocus();
            QTRY_VERIFY(field->hasFocus());
            QTest::keyClick(field, Qt::Key_Escape);
            QVERIFY(!bar.bar->isVisible());
            QTRY_VERIFY(editor.hasFocus());
        }
        QCOMPARE(editor.Text(), u"one two one two\n"_qs);
    }

    // The Edit menu's commands chosen while a field of the bar has the focus
    // act in that field: the text of the file is not touched.
    void theEditMenuServesTheFocusedField()
    {
        FindBarParts bar;
        Dlg_Edit* e = openWithBar("one two\n", bar);
        QVERIFY(e);
        kits::GraffitiSyntaxEditor& editor = *e->GSE_Edit();
        QApplication::clipboard()->setText(u"pasted"_qs);
        tw::Router().Refresh();
        QVERIFY(e->EditPaste().Enabled());
        QVERIFY(tw::Router().Choose(e->EditPaste()));
        QCOMPARE(bar.find->text(), u"pasted"_qs);
        bar.find->selectAll();
        QVERIFY(tw::Router().Choose(e->EditCut()));
        QVERIFY(bar.find->text().isEmpty());
        QVERIFY(tw::Router().Choose(e->EditUndo()));
        QCOMPARE(bar.find->text(), u"pasted"_qs);
        QVERIFY(tw::Router().Choose(e->EditSelectAllMenu()));
        QCOMPARE(bar.find->selectedText(), u"pasted"_qs);
        QVERIFY(!editor.hasSelectedText());
        tw::Router().Choose(e->EditSelectNoneMenu());
        QVERIFY(!bar.find->hasSelectedText());
        QCOMPARE(bar.find->cursorPosition(), 6);
        QCOMPARE(selectionOf(editor), u"0-0"_qs);
        QCOMPARE(editor.Text(), u"one two\n"_qs);
        QVERIFY(!e->ContentsChanged());
        QCOMPARE(QApplication::clipboard()->text(), u"pasted"_qs);
    }

    // What the user sees: both rows of the bar over the text, an occurrence
    // found with whole words and the case matched.
    void theBarIsSeen()
    {
        FindBarParts bar;
        Dlg_Edit* e = openWithBar("<p>Cat cat concat</p>\n<p>cat</p>\n", bar);
        QVERIFY(e);
        kits::GraffitiSyntaxEditor& editor = *e->GSE_Edit();
        QTest::mouseClick(bar.matchCase, Qt::LeftButton);
        QTest::mouseClick(bar.wholeWord, Qt::LeftButton);
        QTest::keyClicks(bar.find, u"cat"_qs);
        QTest::keyClick(bar.find, Qt::Key_Return);
        typeInto(*bar.replace, u"dog"_qs);
        bar.find->setFocus();
        QCOMPARE(selectionOf(editor), u"7-10"_qs);
        // Above the text, not over it, across the editor's whole width.
        QCOMPARE(bar.bar->geometry().bottom() + 1, editor.viewport()->y());
        QCOMPARE(bar.bar->width(), editor.contentsRect().width());
        for (QWidget* part : std::initializer_list<QWidget*>{bar.find, bar.replace, bar.matchCase, bar.wholeWord,
                                                             bar.previous, bar.next, bar.replaceOne, bar.replaceAll})
            QVERIFY2(bar.bar->rect().contains(part->geometry()), qPrintable(part->objectName()));
        editor.viewport()->repaint();
        tw::test::settle();
        QVERIFY(Editor_SavePicture(*e, u"find-bar-replace"_qs));
    }

    // On a display with a window manager, as a user works it, every key and
    // click from the X server: Ctrl+F, typing, Return and the menu's keys, a
    // click on an option, Tab to the replace field, a click on Replace All,
    // Escape and one Undo.
    void theBarFromTheXServer()
    {
        if (QGuiApplication::platformName() != u"xcb")
            QSKIP("needs an X display");
        const QString page = u"<p>cat Cat concat</p>\n<p>cat</p>\n"_qs;
        Dlg_Edit* e = fixture->openInFocusedEditor(u"page.html"_qs, page.toUtf8());
        QVERIFY(e);
        kits::GraffitiSyntaxEditor& editor = *e->GSE_Edit();
        const auto click = [](QWidget* widget) { return Editor_XClick(widget->mapToGlobal(widget->rect().center())); };

        QVERIFY(Editor_XDo({u"key"_qs, u"ctrl+f"_qs}));
        const FindBarParts bar = findBarOf(editor);
        QVERIFY(bar.complete());
        QTRY_VERIFY(bar.find->hasFocus());
        QVERIFY(Editor_XDo({u"type"_qs, u"cat"_qs}));
        QTRY_COMPARE(bar.find->text(), u"cat"_qs);
        const struct {
            const char* keys;
            const char* selection;
        } presses[] = {
            {"Return", "3-6"}, {"ctrl+g", "7-10"}, {"ctrl+g", "14-17"}, {"ctrl+shift+g", "7-10"},
        };
        for (const auto& press : presses) {
            QVERIFY(Editor_XDo({u"key"_qs, QString::fromLatin1(press.keys)}));
            QTRY_COMPARE(selectionOf(editor), QString::fromLatin1(press.selection));
        }
        QVERIFY(click(bar.wholeWord));
        QTRY_VERIFY(bar.wholeWord->isChecked());
        QVERIFY(bar.find->hasFocus());
        QVERIFY(Editor_XDo({u"key"_qs, u"ctrl+g"_qs}));
        QTRY_COMPARE(selectionOf(editor), u"25-28"_qs);

        QVERIFY(Editor_XDo({u"key"_qs, u"Tab"_qs}));
        QTRY_VERIFY(bar.replace->hasFocus());
        QVERIFY(Editor_XDo({u"type"_qs, u"dog"_qs}));
        QTRY_COMPARE(bar.replace->text(), u"dog"_qs);
        QVERIFY(click(bar.replaceAll));
        QTRY_COMPARE(editor.Text(), u"<p>dog dog concat</p>\n<p>dog</p>\n"_qs);
        QVERIFY(bar.replace->hasFocus());
        editor.viewport()->repaint();
        tw::test::settle();
        QVERIFY(Editor_SaveScreen(u"find-bar-on-a-display"_qs));

        QVERIFY(Editor_XDo({u"key"_qs, u"Escape"_qs}));
        QTRY_VERIFY(!bar.bar->isVisible());
        QTRY_VERIFY(editor.hasFocus());
        QVERIFY(Editor_XDo({u"key"_qs, u"ctrl+z"_qs}));
        QTRY_COMPARE(editor.Text(), page);
    }
};

TW_TEST_MAIN(TstDlgEditFindBar)
#include "tst_dlg_edit_find_bar.moc"
