#include "editor_fixture.h"
#include "editor_metatypes.h"

#include "editor/textfield/dlg_find_replace.h"
#include "kits/graffiti/graffiti_find_bar.h"

#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QtTest>

#include "support/test_main.h"

// The editor window's find commands by their keys, with the main window's
// real find window clicked and typed into, and the syntax editor's find bar.
class TstDlgEditFindCommands : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<EditorFixture> fixture;

    Dlg_Main& w() const { return fixture->w(); }
    Dlg_FindReplace* findWindow() const { return w().DlgFind.data(); }

    // The editor in front with its field focused, the caret at start and
    // length characters selected.
    static bool focusField(Dlg_Edit& e, int start, int length)
    {
        if (!EditorFixture::front(e))
            return false;
        UndoableEditField& field = *e.ED_Text();
        field.setFocus();
        field.SetSelectionStart(start);
        field.SetSelectionLength(length);
        return QTest::qWaitFor([&field] { return field.hasFocus(); });
    }
    // Ctrl+F in the editor: the find window open and in front.
    Dlg_FindReplace* openFind(Dlg_Edit& e)
    {
        if (!EditorFixture::front(e))
            return nullptr;
        Editor_CommandKey(Qt::Key_F, {});
        Dlg_FindReplace* find = findWindow();
        if (!find || !QTest::qWaitForWindowActive(find))
            return nullptr;
        return find;
    }
    static void type(tw::TextField& field, const QString& text)
    {
        field.selectAll();
        if (text.isEmpty())
            QTest::keyClick(&field, Qt::Key_Backspace);
        else
            QTest::keyClicks(&field, text);
    }
    // The selection as "start+length".
    static QString selectionOf(const Dlg_Edit& e)
    {
        return u"%1+%2"_qs.arg(e.ED_Text()->SelectionStart()).arg(e.ED_Text()->SelectionLength());
    }

private slots:
    void initTestCase() { FileTypeSet_Init(); }
    void init() { fixture = std::make_unique<EditorFixture>(0); }
    void cleanup()
    {
        QVERIFY2(fixture->modal.Consumed(), qPrintable(fixture->modal.Unexpected().join(u", ")));
        delete findWindow();
        fixture.reset();
    }

    // Find... opens the main window's find window with a new record; a second
    // editor takes the open one over and brings it to the front; its Find
    // then searches that editor's text.
    void findOpensTheWindowAndASecondEditorTakesItOver()
    {
        Dlg_Edit* first = fixture->open(u"first.txt"_qs, "alpha beta alpha");
        Dlg_Edit* second = fixture->open(u"second.txt"_qs, "gamma alpha");
        QVERIFY(first && second);
        Dlg_FindReplace* find = openFind(*first);
        QVERIFY(find);
        QVERIFY(first->FindSettings);
        QCOMPARE(find->FindSettings, first->FindSettings);
        const cFindSettings& record = *first->FindSettings;
        QCOMPARE(record.mTextArea.get(), &*first->ED_Text());
        QVERIFY(record.mTextToSearch.isEmpty());
        QVERIFY(record.mWholeWord);
        QVERIFY(!record.mCaseSensitive);
        QVERIFY(!record.mSelectedTextOnly);
        QCOMPARE(record.mStartPosition + record.mStopPosition + record.mSelectionLength + record.mCurrentPosition, 0);
        QVERIFY(record.mReplaceAllString.isEmpty());
        QVERIFY(w().Status_FindWindowVisible);
        QCOMPARE(App().FindParentWindow.get(), first);
        QCOMPARE(App().ParentWindow.get(), &w());
        {
            // The find window over its editor. Offscreen puts both at the
            // screen's corner, so the find window is drawn lower down, where a
            // window manager would leave the editor's first lines in sight.
            const QPoint findAt(first->width() / 4, first->height() / 3);
            const QRect screen = QRect(QPoint(), first->size()).united(QRect(findAt, find->size()));
            QImage both(screen.size(), QImage::Format_RGB32);
            both.fill(Qt::darkGray);
            QPainter painter(&both);
            painter.drawPixmap(QPoint(), first->grab());
            painter.drawPixmap(findAt, find->grab());
            painter.end();
            const QString shots = qEnvironmentVariable("TW_BUILD_DIR") + u"/tests/editor-shots/"_qs;
            QVERIFY(both.save(shots + u"find-window-over-editor.png"_qs));
        }

        const QPointer<Dlg_FindReplace> opened(find);
        const FindSettingsPtr firstRecord = first->FindSettings;
        find->NewSearch = false;
        QVERIFY(EditorFixture::front(*second));
        Editor_CommandKey(Qt::Key_F, {});
        QCOMPARE(findWindow(), opened.data());
        QVERIFY(QTest::qWaitForWindowActive(find));
        QVERIFY(second->FindSettings.isNull());
        QCOMPARE(first->FindSettings, firstRecord);
        QCOMPARE(find->FindSettings->mTextArea.get(), &*second->ED_Text());
        QVERIFY(find->NewSearch);
        QCOMPARE(App().FindParentWindow.get(), second);

        type(*find->ED_Find(), u"alpha"_qs);
        QTest::mouseClick(&*find->PB_Next(), Qt::LeftButton);
        QCOMPARE(second->ED_Text()->SelectedText(), u"alpha"_qs);
        QCOMPARE(second->ED_Text()->SelectionStart(), 6);
        QVERIFY(first->ED_Text()->SelectedText().isEmpty());
        QTRY_VERIFY(!w().Status_FindWindowVisible);
    }

    // Find Next from the caret, from a found occurrence and past the last;
    // Find Previous back to the first; each miss a beep with the selection kept.
    void findNextAndPreviousGoOnFromTheSelection()
    {
        Dlg_Edit* e = fixture->open(u"steps.txt"_qs, "cat dog cat dog cat");
        QVERIFY(e);
        Dlg_FindReplace* find = openFind(*e);
        QVERIFY(find);
        find->CK_WrapAround()->SetValue(false);
        type(*find->ED_Find(), u"cat"_qs);
        QVERIFY(focusField(*e, 1, 0));
        find->Show();
        QVERIFY(QTest::qWaitForWindowActive(find));
        QTest::mouseClick(&*find->PB_Next(), Qt::LeftButton);
        QCOMPARE(selectionOf(*e), u"8+3"_qs);

        const struct {
            const char* step;
            int caret;
            int length;
            bool previous;
            const char* selection;
            bool beep;
        } steps[] = {
            {"next after the found one", -1, 0, false, "16+3", false},
            {"next with none left", -1, 0, false, "16+3", true},
            {"previous from the last", -1, 0, true, "8+3", false},
            {"previous to the first", -1, 0, true, "0+3", false},
            {"previous with none left", -1, 0, true, "0+3", true},
            {"next from the caret at an occurrence", 8, 0, false, "8+3", false},
            {"next from the caret before the last", 12, 0, false, "16+3", false},
            {"previous from the caret, before the last found", 19, 0, true, "8+3", false},
        };
        for (const auto& step : steps) {
            if (step.caret >= 0)
                QVERIFY(focusField(*e, step.caret, step.length));
            else
                QVERIFY(EditorFixture::front(*e));
            const int beeps = fixture->beeps.count;
            Editor_CommandKey(Qt::Key_G, step.previous ? Qt::ShiftModifier : Qt::KeyboardModifiers());
            QVERIFY2(selectionOf(*e) == QString::fromLatin1(step.selection),
                     qPrintable(QString::fromLatin1(step.step) + u": "_qs + selectionOf(*e)));
            QVERIFY2(fixture->beeps.count == beeps + (step.beep ? 1 : 0), step.step);
        }
        QCOMPARE(e->ED_Text()->Text(), u"cat dog cat dog cat"_qs);
    }

    // Replace All leaves its replacement in the record; Find Next after it
    // only searches. An empty replacement removes every occurrence.
    void replaceAllThenFindNextOnlySearches_data()
    {
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<QString>("replaced");
        QTest::addColumn<QString>("selection");
        QTest::newRow("cat by cat!") << u"cat!"_qs << u"cat! dog cat!"_qs << u"9+3"_qs;
        QTest::newRow("cat by nothing") << QString() << u" dog "_qs << u"5+0"_qs;
    }
    void replaceAllThenFindNextOnlySearches()
    {
        QFETCH(QString, replacement);
        QFETCH(QString, replaced);
        QFETCH(QString, selection);
        Dlg_Edit* e = fixture->open(u"replace.txt"_qs, "cat dog cat");
        QVERIFY(e);
        Dlg_FindReplace* find = openFind(*e);
        QVERIFY(find);
        type(*find->ED_Find(), u"cat"_qs);
        type(*find->ED_ReplaceWith(), replacement);
        QTest::mouseClick(&*find->PB_ReplaceAll(), Qt::LeftButton);
        QCOMPARE(e->ED_Text()->Text(), replaced);
        QVERIFY(e->ContentsChanged());
        QVERIFY(find->isVisible());
        QVERIFY(focusField(*e, 5, 0));
        const int beeps = fixture->beeps.count;
        Editor_CommandKey(Qt::Key_G, {});
        QCOMPARE(e->ED_Text()->Text(), replaced);
        QCOMPARE(selectionOf(*e), selection);
        QCOMPARE(fixture->beeps.count, beeps + (replacement.isEmpty() ? 1 : 0));
        QVERIFY(e->FindSettings->mReplaceAllString.isEmpty());
        QVERIFY(!e->FindSettings->mReplaceAll);
    }

    // Limited to the selected text, Find Next stops at the selection's end:
    // an occurrence right after it, or running past it, is not taken.
    void theLimitToTheSelectionHolds_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("selections");
        QTest::newRow("one right after") << u"ab abab"_qs << QStringList{"0+2", "3+2", "3+2"};
        QTest::newRow("one running past") << u"ab aab"_qs << QStringList{"0+2", "0+2"};
    }
    void theLimitToTheSelectionHolds()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, selections);
        Dlg_Edit* e = fixture->open(u"limit.txt"_qs, text.toUtf8());
        QVERIFY(e);
        Dlg_FindReplace* find = openFind(*e);
        QVERIFY(find);
        find->CK_SelectedTextOnly()->SetValue(true);
        find->CK_WholeWord()->SetValue(false);
        type(*find->ED_Find(), u"ab"_qs);
        QVERIFY(focusField(*e, 0, 5));
        find->Show();
        QVERIFY(QTest::qWaitForWindowActive(find));
        QTest::mouseClick(&*find->PB_Next(), Qt::LeftButton);
        QCOMPARE(selectionOf(*e), selections.first());
        for (qsizetype n = 1; n < selections.size(); ++n) {
            QVERIFY(EditorFixture::front(*e));
            const int beeps = fixture->beeps.count;
            Editor_CommandKey(Qt::Key_G, {});
            QCOMPARE(selectionOf(*e), selections[n]);
            QCOMPARE(fixture->beeps.count, beeps + (selections[n] == selections[n - 1] ? 1 : 0));
        }
    }

    // Use Selection for Find puts the selected word into the open find
    // window's field; Find Next still searches the former text until the
    // window's Find runs.
    void useSelectionForFindFillsTheFindField()
    {
        Dlg_Edit* e = fixture->open(u"use.txt"_qs, "alpha beta alpha beta");
        QVERIFY(e);
        Dlg_FindReplace* find = openFind(*e);
        QVERIFY(find);
        type(*find->ED_Find(), u"alpha"_qs);
        QTest::mouseClick(&*find->PB_Next(), Qt::LeftButton);
        QTRY_VERIFY(!w().Status_FindWindowVisible);
        const FindSettingsPtr closedRecord = e->FindSettings;

        // The find window closed: a new one with a new record.
        QVERIFY(focusField(*e, 6, 4));
        Editor_CommandKey(Qt::Key_E, {});
        find = findWindow();
        QVERIFY(find);
        QVERIFY(QTest::qWaitForWindowActive(find));
        QCOMPARE(find->ED_Find()->Text(), u"beta"_qs);
        QVERIFY(e->FindSettings != closedRecord);
        QCOMPARE(find->FindSettings, e->FindSettings);
        QVERIFY(e->FindSettings->mTextToSearch.isEmpty());
        QVERIFY(find->NewSearch);

        // A Replace All leaves the window open with "alpha" in the record.
        type(*find->ED_Find(), u"alpha"_qs);
        type(*find->ED_ReplaceWith(), u"alpha"_qs);
        QTest::mouseClick(&*find->PB_ReplaceAll(), Qt::LeftButton);
        const FindSettingsPtr record = e->FindSettings;
        QCOMPARE(record->mTextToSearch, u"alpha"_qs);

        // Open: taken over, the record kept with its text.
        QVERIFY(focusField(*e, 6, 4));
        find->NewSearch = false;
        Editor_CommandKey(Qt::Key_E, {});
        QCOMPARE(findWindow(), find);
        QVERIFY(QTest::qWaitForWindowActive(find));
        QCOMPARE(find->ED_Find()->Text(), u"beta"_qs);
        QVERIFY(find->NewSearch);
        QCOMPARE(e->FindSettings, record);
        QCOMPARE(record->mTextArea.get(), &*e->ED_Text());
        QCOMPARE(record->mTextToSearch, u"alpha"_qs);

        QVERIFY(focusField(*e, 6, 4));
        Editor_CommandKey(Qt::Key_G, {});
        QCOMPARE(selectionOf(*e), u"11+5"_qs);
        QCOMPARE(e->ED_Text()->SelectedText(), u"alpha"_qs);
    }

    // On the syntax page Find... opens the editor's own find bar: typing,
    // Return, Shift+Return and Escape; no record and no find window.
    void findOnTheSyntaxPageOpensTheFindBar()
    {
        fixture.reset();
        fixture = std::make_unique<EditorFixture>(1);
        Dlg_Edit* e = fixture->open(u"bar.html"_qs, "<p>one two</p>\n<p>two one two</p>\n");
        QVERIFY(e);
        QVERIFY(EditorFixture::front(*e));
        kits::GraffitiSyntaxEditor& editor = *e->GSE_Edit();
        editor.setFocus();
        QTRY_VERIFY(editor.hasFocus());
        App().FindParentWindow = nullptr;
        Editor_CommandKey(Qt::Key_F, {});
        kits::GraffitiFindBar& bar = editor.FindBar();
        QVERIFY(bar.isVisible());
        QTRY_VERIFY(bar.Field().hasFocus());
        QVERIFY(findWindow() == nullptr);
        QVERIFY(e->FindSettings.isNull());
        QCOMPARE(App().FindParentWindow.get(), e);
        QCOMPARE(App().ParentWindow.get(), &w());
        // Above the text, not over it.
        QCOMPARE(bar.geometry().bottom() + 1, editor.viewport()->y());
        QCOMPARE(bar.width(), editor.contentsRect().width());

        QTest::keyClicks(&bar.Field(), u"TWO"_qs);
        const auto selection = [&editor] {
            int fromLine = 0, fromIndex = 0, toLine = 0, toIndex = 0;
            editor.getSelection(&fromLine, &fromIndex, &toLine, &toIndex);
            return u"%1:%2-%3"_qs.arg(fromLine).arg(fromIndex).arg(toIndex);
        };
        const struct {
            Qt::KeyboardModifiers modifiers;
            const char* selection;
        } presses[] = {
            {Qt::NoModifier, "0:7-10"},    {Qt::NoModifier, "1:3-6"},    {Qt::NoModifier, "1:11-14"},
            {Qt::NoModifier, "0:7-10"},    {Qt::ShiftModifier, "1:11-14"}, {Qt::ShiftModifier, "1:3-6"},
            {Qt::ShiftModifier, "0:7-10"},
        };
        for (const auto& press : presses) {
            QTest::keyClick(&bar.Field(), Qt::Key_Return, press.modifiers);
            QCOMPARE(selection(), QString::fromLatin1(press.selection));
        }
        QTest::mouseClick(&bar.NextButton(), Qt::LeftButton);
        QCOMPARE(selection(), u"1:3-6"_qs);
        QTest::mouseClick(&bar.PreviousButton(), Qt::LeftButton);
        QCOMPARE(selection(), u"0:7-10"_qs);
        // Scintilla styles the lines at its first paint and paints them at the next.
        editor.viewport()->repaint();
        tw::test::settle();
        QVERIFY(Editor_SavePicture(*e, u"find-bar-syntax-editor"_qs));

        QTest::keyClick(&bar.Field(), Qt::Key_Escape);
        QVERIFY(!bar.isVisible());
        QCOMPARE(editor.viewport()->y(), editor.contentsRect().top());
        QTRY_VERIFY(editor.hasFocus());
        QCOMPARE(editor.Text(), u"<p>one two</p>\n<p>two one two</p>\n"_qs);
    }
};

TW_TEST_MAIN(TstDlgEditFindCommands)
#include "tst_dlg_edit_find_commands.moc"
