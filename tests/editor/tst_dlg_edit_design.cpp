/*
 * Opens files through a fixture and checks the editor window that results: its frame limits, the
 * three views and their settings, the bound events, and what keys, selection changes and dropped
 * files do to it. QtTest runs init() and cleanup() around each data row, so a window and its files
 * last for one row. FileTypeSet_Init() runs once, before the first window opens. Many checks
 * compare fixed numbers and names, so a deliberate change of the design has to be made here too.
 */
#include "editor_fixture.h"
#include "editor_metatypes.h"

#include "common/texts/localized_texts.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QAbstractTextDocumentLayout>
#include <QTextDocument>
#include <QUrl>
#include <QtTest>

#include "support/test_main.h"

namespace {

const QByteArray kDesignPage = "<html>\r\n<body>\r\n<p>Hello</p>\r\n</body>\r\n</html>\r\n";

// A control's rectangle in the window's content coordinates.
QRect designRectOf(const Dlg_Edit& w, const QWidget& control)
{
    // pos() counts from the parent, so the parent has to do the mapping. Views on different pages
    // then come out in the same coordinates and can be compared. The control must have a parent.
    return QRect(control.parentWidget()->mapTo(w.Content(), control.pos()), control.size());
}

// Plays a drag of files onto the middle of the editor, the enter event first and then the drop, as
// Qt delivers them. Both go to the viewport, where a scroll area takes its drop input.
void designDrop(kits::GraffitiSyntaxEditor& editor, const QList<QUrl>& urls)
{
    // Both events hold a plain pointer to this local. sendEvent() returns after delivery, so the
    // data outlives their handling; a posted event could arrive too late.
    QMimeData data;
    data.setUrls(urls);
    const QPoint at = editor.viewport()->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(editor.viewport(), &enter);
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(editor.viewport(), &drop);
}

} // namespace

// The editor window as it is built: its frame, its four controls with their
// settings and bindings, and what its control events do.
class TstDlgEditDesign : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<EditorFixture> fixture;

private slots:
    void initTestCase() { FileTypeSet_Init(); }
    void init() { fixture = std::make_unique<EditorFixture>(); }
    void cleanup()
    {
        QVERIFY2(fixture->modal.Consumed(), qPrintable(fixture->modal.Unexpected().join(u", ")));
        fixture.reset();
    }

    void theFrameKeepsItsLimits()
    {
        Dlg_Edit* w = fixture->open(u"limits.txt"_qs, "text");
        QVERIFY(w);
        QCOMPARE(w->MinimumContentSize(), QSize(600, 400));
        QCOMPARE(w->MaximumContentSize(), QSize(32000, 32000));
        QVERIFY(w->Resizable());
        QVERIFY(w->HasCloseBox() && w->HasMinimizeBox() && w->HasMaximizeBox());
        QVERIFY(!w->FullScreen());
        // 300 by 200 is below the minimum, so updating the geometry has to bring both sides up to
        // 600 by 400.
        w->SetWidth(300);
        w->SetHeight(200);
        w->UpdateContentGeometry();
        QCOMPARE(QSize(w->Width(), w->Height()), QSize(600, 400));
        QCOMPARE(w->MenuWindowKind(), WindowMenuMember::WindowKind::Editor);
    }

    void theViewsFollowTheWindow_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("600 x 400") << QSize(600, 400);
        QTest::newRow("800 x 600") << QSize(800, 600);
    }
    void theViewsFollowTheWindow()
    {
        QFETCH(QSize, size);
        Dlg_Edit* w = fixture->open(u"views.txt"_qs, "text");
        QVERIFY(w);
        w->SetWidth(size.width());
        w->SetHeight(size.height());
        w->UpdateContentGeometry();
        // The growth over the smallest window, 600 by 400. At 800 by 600 both are 200: the panel
        // must be 818 by 616 and the views 802 by 586, with their top left corners unmoved.
        const int dw = size.width() - 600;
        const int dh = size.height() - 400;
        QCOMPARE(designRectOf(*w, *w->PP_ViewEdit()), QRect(-9, 0, 618 + dw, 416 + dh));
        // The three views share one rectangle, a pixel beyond the left, top and right edges. In
        // the smallest window a height of 386 from -1 ends at 385, which leaves 15 of the 400
        // pixels free below.
        for (QWidget* view : {static_cast<QWidget*>(&*w->ED_Text()), static_cast<QWidget*>(&*w->Canvas1()),
                              static_cast<QWidget*>(&*w->GSE_Edit())})
            QCOMPARE(designRectOf(*w, *view), QRect(-1, -1, 602 + dw, 386 + dh));
        // The page numbers are part of what is checked: code that switches views by number gets
        // the plain field at 0, the canvas at 1 and the syntax editor at 2.
        QCOMPARE(w->PP_ViewEdit()->PageCount(), 3);
        QCOMPARE(w->ED_Text()->parentWidget(), w->PP_ViewEdit()->Page(0));
        QCOMPARE(w->Canvas1()->parentWidget(), w->PP_ViewEdit()->Page(1));
        QCOMPARE(w->GSE_Edit()->parentWidget(), w->PP_ViewEdit()->Page(2));
    }

    void theControlsHaveTheirSettings()
    {
        // An extension that leaves the syntax mode as designed.
        Dlg_Edit* w = fixture->open(u"settings.awk"_qs, "text");
        QVERIFY(w);
        const UndoableEditField& field = *w->ED_Text();
        QCOMPARE(field.BackgroundColor(), QColor(0xFF, 0xFB, 0xE9));
        QCOMPARE(field.FontName(), u"Courier New"_qs);
        QCOMPARE(field.FontSize(), 12);
        QCOMPARE(field.TextColor(), QColor(Qt::black));
        QVERIFY(!field.AllowStyledText());
        QVERIFY(field.MultiLine());
        QVERIFY(!field.AllowTabs());
        QVERIFY(!field.isReadOnly());
        QVERIFY(field.HasBorder());
        QVERIFY(!field.Bold() && !field.Italic() && !field.Underline());
        QCOMPARE(field.verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
        QCOMPARE(field.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        // No selection shows while the field has no focus.
        QCOMPARE(field.palette().color(QPalette::Inactive, QPalette::Highlight), field.BackgroundColor());
        QCOMPARE(field.palette().color(QPalette::Inactive, QPalette::HighlightedText), QColor(Qt::black));
        const tw::Canvas& canvas = *w->Canvas1();
        QCOMPARE(canvas.focusPolicy(), Qt::NoFocus);
        const kits::GraffitiSyntaxEditor& editor = *w->GSE_Edit();
        QCOMPARE(editor.Mode(), 49);
        QCOMPARE(editor.Theme(), 33);
        QCOMPARE(editor.FontFamily(), u"Monospace"_qs);
        QCOMPARE(editor.FontSize(), 12);
        QCOMPARE(editor.TabSize(), 4);
        QVERIFY(!editor.UseSoftTabs());
        QVERIFY(editor.WordWrap());
        QVERIFY(editor.Autocomplete());
        QVERIFY(!editor.AutoMatching);
        QVERIFY(editor.DisplayIndentGuides());
        QVERIFY(editor.ShowFoldWidgets());
        QVERIFY(!editor.FadeFoldWidgets);
        QVERIFY(!editor.ShowInvisibles());
        QVERIFY(!editor.ShowPrintMargin());
        QCOMPARE(editor.PrintMarginColumn(), 80);
        QVERIFY(editor.FileDropAllowed());
        QVERIFY(!editor.ShowLoaderOnEvents);
        QVERIFY(!editor.IsDirty);
        QCOMPARE(editor.Renderer, 1);
        // The editor's opening puts the localized captions in.
        QCOMPARE(editor.FileDropCaption, u"Drop your HTML file here"_qs);
        QCOMPARE(editor.FileDropCaptionWorking, u"Loading file..."_qs);
        QCOMPARE(w->Title(), u"/pub/settings.awk"_qs);
    }

    // Looks at the bindings without firing an event. The unbound events count as much as the bound
    // ones: a handler added to the field's MouseDown, LostFocus, MouseEnter or MouseExit fails the
    // test.
    void theEventsAreBoundAsDesigned()
    {
        Dlg_Edit* w = fixture->open(u"bindings.txt"_qs, "text");
        QVERIFY(w);
        const UndoableEditField& field = *w->ED_Text();
        QVERIFY(field.FieldEvents.KeyDown.IsBound());
        QVERIFY(field.FieldEvents.Modified.IsBound());
        QVERIFY(field.FieldEvents.TextChange.IsBound());
        QVERIFY(field.Events.SelectionChanged.IsBound());
        QVERIFY(field.Events.Opening.IsBound());
        QVERIFY(!field.FieldEvents.MouseDown.IsBound());
        QVERIFY(!field.FieldEvents.LostFocus.IsBound());
        QVERIFY(!field.FieldEvents.MouseEnter.IsBound());
        QVERIFY(!field.FieldEvents.MouseExit.IsBound());
        const auto& events = w->GSE_Edit()->Events;
        QVERIFY(events.Opening.IsBound() && events.Change.IsBound() && events.SelChange.IsBound());
        QVERIFY(events.FileDropped.IsBound() && events.FocusReceived.IsBound() && events.FocusLost.IsBound());
        QVERIFY(events.BreakpointAdded.IsBound() && events.BreakpointRemoved.IsBound());
        // The field's own Edit commands serve it while it has the focus.
        for (const char16_t* name : {u"EditCut", u"EditCopy", u"EditPaste", u"EditClear"})
            QVERIFY(field.MenuHandlers.Has(name));
        for (const char16_t* name : {u"EditUndo", u"EditRedo", u"EditCut", u"EditCopy", u"EditPaste", u"EditClear"})
            QVERIFY(w->GSE_Edit()->MenuHandlers.Has(name));
    }

    // A tab replaces the selection and is not recorded as typing.
    void aTabInThePlainFieldGoesInUnrecorded()
    {
        App().Prefs_UseHTMLSyntaxEditor = 0;
        Dlg_Edit* w = fixture->open(u"tab.txt"_qs, "aXYZb");
        QVERIFY(w);
        QVERIFY(EditorFixture::front(*w));
        UndoableEditField& field = *w->ED_Text();
        QStringList reported;
        field.FieldEvents.Modified.Bind(
            [&reported](UndoableEditField*, const UndoableActionPtr& action) { reported << action->menuText; });
        field.setFocus();
        // Start 1 and length 3 select XYZ in aXYZb, so the tab must leave a, tab, b.
        field.SetSelectionStart(1);
        field.SetSelectionLength(3);
        QTest::keyClick(&field, Qt::Key_Tab);
        QCOMPARE(field.Text(), u"a\tb"_qs);
        // Reports under other labels would pass here. The window has to count as changed all the
        // same.
        QVERIFY(!reported.contains(u"Typing"_qs));
        QVERIFY(w->ContentsChanged());
    }

    // Whatever they were, a selection change puts font and colour back, and
    // one that finds them so leaves the text's layout alone.
    void aSelectionChangeResetsTheFieldsFont()
    {
        App().Prefs_UseHTMLSyntaxEditor = 0;
        Dlg_Edit* w = fixture->open(u"font.txt"_qs, "one\ntwo\nthree\n");
        QVERIFY(w);
        UndoableEditField& field = *w->ED_Text();
        int relayouts = 0;
        connect(field.document()->documentLayout(), &QAbstractTextDocumentLayout::update, this,
                [&relayouts] { ++relayouts; });
        // The font is still as designed, so the reset has nothing to write and the count must stay
        // 0. A reset that wrote the font without comparing first would raise it, as the size
        // change below does.
        field.SetSelectionStart(2);
        QCOMPARE(relayouts, 0);
        field.SetFontSize(20);
        // Each setter lays the text out again.
        QVERIFY(relayouts > 0);
        field.SetFontName(u"Arial"_qs);
        field.SetTextColor(Qt::red);
        field.SetSelectionStart(5);
        QCOMPARE(field.FontSize(), 12);
        QCOMPARE(field.FontName(), u"Courier New"_qs);
        QCOMPARE(field.TextColor(), QColor(Qt::black));
    }

    // With two files the first goes in and the second is left out: both rows expect [0] and no
    // [1].
    void aDroppedFileGoesInAtTheCaret_data()
    {
        QTest::addColumn<int>("files");
        QTest::newRow("one file") << 1;
        QTest::newRow("two files") << 2;
    }
    void aDroppedFileGoesInAtTheCaret()
    {
        QFETCH(int, files);
        Dlg_Edit* w = fixture->open(u"page.html"_qs, kDesignPage);
        QVERIFY(w);
        QVERIFY(!w->ContentsChanged());
        kits::GraffitiSyntaxEditor& editor = *w->GSE_Edit();
        editor.setCursorPosition(2, 3);
        QList<QUrl> urls;
        for (int i = 0; i < files; ++i) {
            const QString name = QStringLiteral("dropped%1.txt").arg(i);
            QFile file(fixture->pathOf(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            // The content carries the file's number, so the text shows which file was inserted.
            // The QFile closes at the end of each pass, which puts the bytes on disk before the
            // drop needs them.
            file.write(QStringLiteral("[%1]").arg(i).toUtf8());
            urls << QUrl::fromLocalFile(file.fileName());
        }
        designDrop(editor, urls);
        QCOMPARE(editor.Text(), QString::fromUtf8(kDesignPage).replace(u"<p>Hello"_qs, u"<p>[0]Hello"_qs));
        QVERIFY(w->ContentsChanged());
        QVERIFY(!editor.LoaderVisible());
        // A drop inserts text and does not open the file, so title, name and path still belong to
        // page.html. The title shows a path under /pub, while the item file gives the native one.
        QCOMPARE(w->Title(), u"/pub/page.html"_qs);
        QCOMPARE(w->ItemName, u"page.html"_qs);
        QCOMPARE(w->ItemFile.NativePath(), fixture->pathOf(u"page.html"_qs));
    }

    // The drop zone reads the same for any file dragged over the editor.
    void theDropZoneShowsTheLocalizedCaptions()
    {
        Dlg_Edit* w = fixture->open(u"zone.html"_qs, kDesignPage);
        QVERIFY(w);
        // Compared with the functions that supply the captions, so this follows a new wording; the
        // settings test holds the words themselves.
        QCOMPARE(w->GSE_Edit()->FileDropCaption, Multilingua::kDropYourHTMLFileHere());
        QCOMPARE(w->GSE_Edit()->FileDropCaptionWorking, GenericStatus::kStatus_LoadingFileUndefined());
    }

    // Breakpoints, selections and focus leave the window as it was.
    void theEditorsOtherEventsChangeNothing()
    {
        Dlg_Edit* w = fixture->open(u"quiet.html"_qs, kDesignPage);
        QVERIFY(w);
        const QString title = w->Title();
        // The handlers are called directly, so their effect is tested apart from whether the
        // control fires the events.
        w->GSE_Edit_BreakpointAdded(&*w->GSE_Edit(), 1);
        w->GSE_Edit_BreakpointRemoved(&*w->GSE_Edit(), 1);
        w->GSE_Edit_SelChange(&*w->GSE_Edit());
        w->GSE_Edit_FocusReceived(&*w->GSE_Edit());
        w->GSE_Edit_FocusLost(&*w->GSE_Edit());
        QVERIFY(!w->ContentsChanged());
        QCOMPARE(w->Title(), title);
    }
};

// A class with Q_OBJECT in a source file needs its moc output included after it, as the last line
// does.
TW_TEST_MAIN(TstDlgEditDesign)
#include "tst_dlg_edit_design.moc"
