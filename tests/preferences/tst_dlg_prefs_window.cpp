// The preferences window as built and opened: frame, controls, geometry,
// keys and fonts.

#include "preferences/prefs_fixture.h"

#include "common/dialog_layout.h"
#include "common/texts/localized_string.h"
#include "common/texts/localized_texts.h"
#include "framework/gui/text_measurer.h"

#include <QApplication>
#include <QHeaderView>
#include <QScreen>
#include <QWindow>
#include <QtTest>

#include "support/test_main.h"

namespace {

// What a control should be after the opening: its object name, its exact class and its place
// within the window.
struct PrefsWindowRow {
    const char* name;
    const char* kind;
    QRect place;
};

// The controls whose place the opening leaves as designed.
const PrefsWindowRow kPrefsWindowRows[] = {
    {"CK_CheckUpdatesAtLaunch", "tw::CheckBox", {15, 434, 418, 20}},
    {"Separator1", "tw::Separator", {13, 420, 442, 4}},
    {"StaticText1", "tw::Label", {13, 397, 442, 20}},
    {"LB_TextFiles", "tw::ListBox", {122, 269, 224, 120}},
    {"Label1", "tw::Label", {13, 269, 100, 20}},
    {"Separator2", "tw::Separator", {13, 247, 442, 4}},
    {"StaticText11", "tw::Label", {13, 224, 442, 20}},
    {"Separator3", "tw::Separator", {13, 174, 442, 4}},
    {"StaticText111", "tw::Label", {13, 151, 442, 20}},
    {"Separator4", "tw::Separator", {13, 37, 442, 4}},
    {"StaticText20", "tw::Label", {13, 14, 442, 20}},
    {"PopupFonts_Lists_Size", "tw::PopupMenu", {365, 68, 86, 20}},
    {"PopupFonts_Lists", "tw::PopupMenu", {13, 68, 347, 20}},
    {"StaticText251", "tw::Label", {13, 46, 151, 20}},
    {"Popup_TextEditorTheme", "tw::PopupMenu", {13, 117, 347, 20}},
    {"Label2", "tw::Label", {13, 95, 259, 20}},
    {"Popup_TextEditorSize", "tw::PopupMenu", {365, 117, 86, 20}},
    {"Label001", "tw::Label", {365, 46, 94, 20}},
    {"Label002", "tw::Label", {365, 95, 94, 20}},
};

// All 24 controls. Five of them are missing from the table above because the opening moves or
// resizes them: the three push buttons, the sound check box and its pop-up.
// geometry_afterOpening() checks their places.
const QStringList kPrefsCreationOrder{
    "PB_FactorySettings", "CK_CheckUpdatesAtLaunch", "Separator1", "StaticText1", "PB_Ok", "PB_Cancel",
    "LB_TextFiles", "Label1", "Separator2", "StaticText11", "Popup_TaskCompleteSound", "CK_TaskCompleteSound",
    "Separator3", "StaticText111", "Separator4", "StaticText20", "PopupFonts_Lists_Size", "PopupFonts_Lists",
    "StaticText251", "Popup_TextEditorTheme", "Label2", "Popup_TextEditorSize", "Label001", "Label002"};

// A table with the language code as its single entry: enough for the window to find itself in
// Russian, while captions get no translation from it.
constexpr tw::TranslatedText kPrefsRussian[] = {{&Version::kLanguageCode, u"RU"}};

} // namespace

class TestDlgPrefsWindow : public QObject {
    Q_OBJECT

private slots:
    void init() { fixture = std::make_unique<PrefsFixture>(); }
    void cleanup()
    {
        // The window goes first, while its language is still installed; then the language is
        // switched back, and its table is removed last. Qt Test runs this after a failed test too,
        // so Russian does not carry over into the next one.
        fixture.reset();
        tw::Translations_SetCurrentLanguage(QString());
        tw::Translations_Remove(QStringLiteral("RU"));
    }

    void frame_isAFixedDialogWithoutCloseBox()
    {
        Dlg_Prefs& d = fixture->open();
        QVERIFY(d.isVisible());
        QCOMPARE(d.Title(), u"Preferences"_qs);
        QCOMPARE(QSize(d.Width(), d.Height()), QSize(468, 519));
        QVERIFY(!d.Resizable());
        QVERIFY(!d.HasCloseBox());
        QVERIFY(d.HasMinimizeBox());
        QVERIFY(!d.HasMaximizeBox());
        // Equal limits are what keeps the window at its size.
        QCOMPARE(d.minimumSize(), d.maximumSize());
        QVERIFY(fixture->push(*d.PB_Cancel()));
    }

    void controls_inCreationOrderWithTheirKinds()
    {
        Dlg_Prefs& d = fixture->open();
        QStringList names;
        for (QObject* c : d.AllControls())
            names << c->objectName();
        // The order matters beyond this list: the Tab key visits the controls in the same order,
        // with labels and separators left out.
        QCOMPARE(names, kPrefsCreationOrder);
        for (const PrefsWindowRow& row : kPrefsWindowRows) {
            QWidget* c = d.Control<QWidget>(QString::fromLatin1(row.name)).get();
            // Checked before the pointer is used, and a failure names the missing control.
            QVERIFY2(c, row.name);
            // The meta-object gives the control's own class, so a subclass or a plain Qt widget in
            // its place would not match.
            QCOMPARE(QString::fromLatin1(c->metaObject()->className()), QString::fromLatin1(row.kind));
            QCOMPARE(c->geometry(), row.place);
        }
        QCOMPARE(d.StaticText1()->Text(), u"Startup"_qs);
        QCOMPARE(d.StaticText11()->Text(), u"Files"_qs);
        QCOMPARE(d.StaticText111()->Text(), u"Transfers"_qs);
        QCOMPARE(d.StaticText20()->Text(), u"Appearance"_qs);
        for (tw::Label* header : {d.StaticText1().get(), d.StaticText11().get(), d.StaticText111().get(),
                                  d.StaticText20().get()})
            QVERIFY(header->Bold());
        QVERIFY(!d.Label1()->Bold());
        QCOMPARE(d.Label1()->Text(), u"Text Files:"_qs);
        QCOMPARE(d.Label1()->Alignment(), tw::Label::TextAlign::Right);
        QCOMPARE(d.StaticText251()->Text(), u"Lists:"_qs);
        QCOMPARE(d.Label2()->Text(), u"Text Editor:"_qs);
        QCOMPARE(d.Label001()->Text(), u"Size:"_qs);
        QCOMPARE(d.Label002()->Text(), u"Size:"_qs);
        QCOMPARE(d.CK_CheckUpdatesAtLaunch()->Caption(), u"Check for updates at launch"_qs);
        QCOMPARE(d.CK_TaskCompleteSound()->Caption(), u"Task complete sound:"_qs);
        QCOMPARE(d.PB_FactorySettings()->Caption(), u"Factory Settings"_qs);
        QCOMPARE(d.PB_Ok()->Caption(), u"OK"_qs);
        QCOMPARE(d.PB_Cancel()->Caption(), u"Cancel"_qs);
        // These two properties stand behind the Return and Escape keys, which
        // returnPressesOk_escapePressesCancel() tries out.
        QVERIFY(d.PB_Ok()->Default);
        QVERIFY(d.PB_Cancel()->Cancel);

        const tw::Ref<tw::ListBox> list = d.LB_TextFiles();
        QCOMPARE(list->ColumnCount(), 2);
        // The first column, 24 wide, holds the button pictures and the second the extensions.
        QCOMPARE(list->ColumnWidths(), u"24,*"_qs);
        QCOMPARE(list->DefaultRowHeight(), 20);
        QCOMPARE(list->FontName(), u"SmallSystem"_qs);
        QVERIFY(!list->header()->isHidden());
        QCOMPARE(list->Heading(0), u" "_qs);
        QCOMPARE(list->Heading(1), u"Extension"_qs);
        QVERIFY(!list->ColumnSortable(0));
        QVERIFY(!list->ColumnSortable(1));

        const QFont theme = d.Control<tw::PopupMenu>(u"Popup_TextEditorTheme")->font();
        QCOMPARE(theme.family(), u"Calibri"_qs);
        QCOMPARE(theme.pixelSize(), 12);
        QCOMPARE(d.PopupFonts_Lists()->font(), Interface_FontOf(u"System"_qs, 0, false));
        QVERIFY(fixture->push(*d.PB_Cancel()));
    }

    // The opening swaps OK and Cancel, makes the buttons 24 high 2 up, fits
    // Factory Settings to its caption and the sound pop-up beside its box.
    void geometry_afterOpening_data()
    {
        QTest::addColumn<int>("captionWidth");
        QTest::addColumn<int>("popupLeft");
        QTest::addColumn<int>("popupWidth");
        // With a caption of 60 the box is 80 wide and ends at 13 + 80 = 93; the pop-up starts 5
        // further on, at 98, and keeps its width of 164.
        QTest::newRow("short caption keeps the width") << 60 << 98 << 164;
        // With a caption of 300 the box ends at 333 and the pop-up starts at 338. At 164 wide it
        // would reach 502, so it is cut to 110 and ends at 448, level with the right edge of
        // Cancel.
        QTest::newRow("long caption narrows it") << 300 << 338 << 110;
    }
    void geometry_afterOpening()
    {
        QFETCH(int, captionWidth);
        QFETCH(int, popupLeft);
        QFETCH(int, popupWidth);
        TableMeasurer measurer;
        // The fraction shows how the width is cut: 101.7 plus 40 makes a button 141 wide, where
        // rounding would give 142.
        measurer.widths.insert(u"Factory Settings"_qs, 101.7);
        measurer.widths.insert(u"Task complete sound:"_qs, captionWidth);
        // Fixed widths replace the real fonts, so the numbers hold on every machine. The service
        // has to be in place before the opening, which measures the captions, and it ends before
        // the measurer declared above it.
        const tw::ScopedService<tw::TextMeasurer> measure(measurer);
        Dlg_Prefs& d = fixture->open();
        QCOMPARE(d.PB_Ok()->geometry(), QRect(259, 477, 90, 24));
        QCOMPARE(d.PB_Cancel()->geometry(), QRect(358, 477, 90, 24));
        QCOMPARE(d.PB_FactorySettings()->geometry(), QRect(13, 477, 141, 24));
        QCOMPARE(d.CK_TaskCompleteSound()->geometry(), QRect(13, 189, captionWidth + 20, 20));
        QCOMPARE(d.Popup_TaskCompleteSound()->geometry(), QRect(popupLeft, 188, popupWidth, 20));
        QVERIFY(fixture->push(*d.PB_Cancel()));
    }

    void centredOnTheParentWindow_orLeftWhereItIs()
    {
        PrefsCountingMainWindow main;
        // Within the screen, which the window is kept wholly on.
        main.SetBounds(QGuiApplication::primaryScreen()->availableGeometry().adjusted(10, 15, -20, -5));
        // Set before the opening, which is when the window takes its position from the parent.
        fixture->app().ParentWindow = &main;
        Dlg_Prefs& d = fixture->open();
        const QRect own = d.Bounds();
        const QRect parent = main.Bounds();
        // Each half a real number, the sum cut toward zero.
        QCOMPARE(own.left(), int(parent.left() + parent.width() / 2.0 - own.width() / 2.0));
        // For a parent at top 15 and 1000 high, and this window 519 high: 15 + 500 - 259.5 =
        // 255.5, cut to 255. Halving in whole numbers would give 256.
        QCOMPARE(own.top(), int(parent.top() + parent.height() / 2.0 - own.height() / 2.0));
        // It belongs to the parent: the window manager keeps it above it.
        QCOMPARE(d.windowHandle()->transientParent(), main.windowHandle());
        QVERIFY(fixture->push(*d.PB_Cancel()));
        // Counted after the window has closed: opening and closing together refresh the parent's
        // menus once.
        QCOMPARE(main.menuRefreshes, 1);
    }

    void tab_movesThroughTheControlsInTableOrder()
    {
        // A disabled pop-up takes no focus, and the sound pop-up is enabled only while its box is
        // ticked.
        fixture->app().Prefs_TaskComplete_PlaySound = 1;
        Dlg_Prefs& d = fixture->open();
        QVERIFY(Dialog_Activate(d));
        // A known starting point. The expected list ends with the same button, which shows that
        // Tab wraps round after the last control.
        d.PB_FactorySettings()->setFocus();
        const QStringList expected{"PB_FactorySettings", "CK_CheckUpdatesAtLaunch", "PB_Ok", "PB_Cancel",
                                   "LB_TextFiles", "Popup_TaskCompleteSound", "CK_TaskCompleteSound",
                                   "PopupFonts_Lists_Size", "PopupFonts_Lists", "Popup_TextEditorTheme",
                                   "Popup_TextEditorSize", "PB_FactorySettings"};
        QStringList seen;
        for (int i = 0; i < expected.size(); ++i) {
            QWidget* focus = d.Focus();
            seen << (focus ? focus->objectName() : u"<none>"_qs);
            // The key goes to the widget that really has the focus, while the name above comes
            // from the window's own idea of the focused control.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QCOMPARE(seen, expected);
        QVERIFY(fixture->push(*d.PB_Cancel()));
    }

    void returnPressesOk_escapePressesCancel()
    {
        // Starts unticked, so that a tick stored by either key would show as 1.
        fixture->app().Prefs_CheckForUpdatesAtLaunch = 0;
        {
            Dlg_Prefs& d = fixture->open();
            QVERIFY(Dialog_Activate(d));
            d.CK_CheckUpdatesAtLaunch()->SetValue(true);
            // The focus is on a pop-up, so the keys have to find their way to the buttons from
            // another control.
            d.PopupFonts_Lists()->setFocus();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            // Lets the closing finish before the fixture is asked whether the window is gone.
            tw::test::settle();
            QVERIFY(!fixture->window);
            // Escape threw the tick away, so the second half starts from 0 again and its 1 can
            // only come from Return.
            QCOMPARE(fixture->app().Prefs_CheckForUpdatesAtLaunch, 0);
        }
        {
            Dlg_Prefs& d = fixture->open();
            QVERIFY(Dialog_Activate(d));
            d.CK_CheckUpdatesAtLaunch()->SetValue(true);
            d.PopupFonts_Lists()->setFocus();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            tw::test::settle();
            QVERIFY(!fixture->window);
            QCOMPARE(fixture->app().Prefs_CheckForUpdatesAtLaunch, 1);
            QCOMPARE(PrefsFixture::fileValue(u"CheckForUpdatesAtLaunch"_qs), u"1"_qs);
        }
    }

    void russian_checkBoxInTheSmallFont()
    {
        tw::Translations_Install(u"RU"_qs, kPrefsRussian);
        // The table is installed before its language becomes current, and both before the opening,
        // where the fonts are set.
        tw::Translations_SetCurrentLanguage(u"RU"_qs);
        Dlg_Prefs& d = fixture->open();
        QCOMPARE(d.CK_CheckUpdatesAtLaunch()->font(), Interface_FontOf(u"SmallSystem"_qs, 0, false));
        // Russian changes the font of the updates box alone; the sound box keeps the normal one.
        QCOMPARE(d.CK_TaskCompleteSound()->font(), Interface_FontOf(u"System"_qs, 0, false));
        QVERIFY(fixture->push(*d.PB_Cancel()));
        tw::Translations_SetCurrentLanguage(QString());
        // A new window after switching the language back: the font is chosen anew at each opening,
        // not kept from the last one.
        Dlg_Prefs& english = fixture->open();
        QCOMPARE(english.CK_CheckUpdatesAtLaunch()->font(), Interface_FontOf(u"System"_qs, 0, false));
        QVERIFY(fixture->push(*english.PB_Cancel()));
    }

    // The labels take the palette's text colour, so a dark desktop's light
    // text stays readable on its dark window.
    void labels_readableOnADarkPalette()
    {
        // The palette belongs to the whole application, so the old one is kept and put back at the
        // end. The dark one is set before the opening so that the labels are built with it.
        const QPalette previous = QApplication::palette();
        QPalette dark = previous;
        dark.setColor(QPalette::Window, QColor(0x20, 0x20, 0x20));
        dark.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
        QApplication::setPalette(dark);
        Dlg_Prefs& d = fixture->open();
        // A bold section header and three plain labels stand for the rest.
        for (tw::Label* label : {d.StaticText1().get(), d.Label1().get(), d.Label2().get(), d.Label001().get()})
            QCOMPARE(label->TextColor(), QColor(0xee, 0xee, 0xee));
        QVERIFY(fixture->push(*d.PB_Cancel()));
        QApplication::setPalette(previous);
    }

    void instance_isTheOpenWindowUntilItCloses()
    {
        Dlg_Prefs& d = fixture->open();
        // Compares addresses: the function has to give this very window, not an equal one.
        QCOMPARE(&Dlg_Prefs_Instance(), &d);
        const int themes = d.Control<tw::PopupMenu>(u"Popup_TextEditorTheme")->RowCount();
        QCOMPARE(themes, 34);
        QVERIFY(fixture->push(*d.PB_Cancel()));
        Dlg_Prefs& again = fixture->open();
        // The second window has 34 themes again, not 68: opening does not add to a list filled
        // before.
        QCOMPARE(again.Control<tw::PopupMenu>(u"Popup_TextEditorTheme")->RowCount(), 34);
        QCOMPARE(again.PopupFonts_Lists_Size()->RowCount(), 7);
        QCOMPARE(again.Popup_TextEditorSize()->RowCount(), 10);
        QVERIFY(fixture->push(*again.PB_Cancel()));
    }

private:
    std::unique_ptr<PrefsFixture> fixture;
};

TW_TEST_MAIN(TestDlgPrefsWindow)
#include "tst_dlg_prefs_window.moc"
