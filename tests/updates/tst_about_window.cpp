/*
 * Opens the about window through the menu router, as the Help menu does, and checks its layout,
 * texts, colours, icon, logo, closing and tools menu. One program object, one web service and one
 * set of resources last for the whole run; init() sets the version and the icon again before each
 * case, and cleanup() closes the windows left open, so openAbout() starts from none. Other
 * preferences a case loads stay loaded for the cases after it. Pop-up menus and message dialogs
 * are answered by a ScriptedModal, which has to be filled before the click that opens them.
 */
#include "updates/update_fixture.h"

#include "app/menu.h"
#include "startup/resources/built_resources.h"
#include "startup/resources/resource_accessors.h"
#include "startup/started_program.h"
#include "support/test_paths.h"
#include "support/web_engine_app.h"
#include "updates/dlg_about.h"
#include "updates/dlg_license_agreement.h"

#include "framework/gui/appearance.h"
#include "framework/gui/menu_item.h"
#include "framework/gui/menu_router.h"

#include <QtTest>

#include "support/painted_colors.h"
#include "support/test_main.h"

namespace {

// Gives a fixed answer to the dark mode question and offers itself as the appearance service for
// as long as it lives. use_ is declared after dark_, so the answer is set before the object is put
// to use, and use_ is the first to go at the end.
class ForcedAppearance final : public tw::Appearance {
public:
    explicit ForcedAppearance(bool dark) : dark_(dark) {}
    bool IsDarkMode() const override { return dark_; }

private:
    bool dark_;
    tw::ScopedService<tw::Appearance> use_{*this};
};

// Another window in front, with its own Close.
class FrontWindow final : public tw::WindowBase {
public:
    FrontWindow()
    {
        Super_Constructor();
        SetWidth(200);
        SetHeight(100);
    }
    int closes = 0;

protected:
    void AddMenuHandlers() override
    {
        // The handler only counts and leaves the window open, so the count tells which window
        // Ctrl+W reached.
        MenuHandlers.Add(QStringLiteral("FileClose"), [this] {
            ++closes;
            return true;
        });
        // The handler is known by name only; its key comes with the shortcuts of the shared menu.
        UseShortcutsOf(Menu_SharedInstance());
    }
};

// The interface font for a while.
class InterfaceFont final {
public:
    // saved_ takes the old font before the body sets the new one. The destructor puts it back,
    // also when a failed check leaves the case early.
    explicit InterfaceFont(const QFont& font) : saved_(QApplication::font()) { QApplication::setFont(font); }
    ~InterfaceFont() { QApplication::setFont(saved_); }
    InterfaceFont(const InterfaceFont&) = delete;
    InterfaceFont& operator=(const InterfaceFont&) = delete;

private:
    QFont saved_;
};

QByteArray aboutGolden(const QString& name)
{
    return FreshApp::readFile(twtest::dataFile(QStringLiteral("app/") + name));
}

// Every pixel where the picture is opaque shows it exactly.
bool showsPicture(const QImage& shown, const QImage& picture)
{
    // Counted so that a picture without a single opaque pixel fails instead of matching anything.
    // The shown image must be at least as large as the picture, since it is read at the same
    // coordinates.
    int opaque = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            // A pixel that is partly see-through mixes with the background when painted, so its
            // value cannot be compared.
            if (qAlpha(picture.pixel(x, y)) != 255)
                continue;
            ++opaque;
            if (shown.pixel(x, y) != picture.pixel(x, y))
                return false;
        }
    }
    return opaque > 0;
}

} // namespace

// The about window and its tools menu, opened through the Help menu's About.
class TestAboutWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The licence windows load their page over HTTPS with a certificate of the test CA, which
        // the web engine has to know before its first page. An empty string means success.
        const QString nss = TrustTestCaInNss();
        QVERIFY2(nss.isEmpty(), qPrintable(nss));
        service = std::make_unique<twtest::WebService>();
        QVERIFY2(service->start(), qPrintable(service->errorString()));
        // Set for the bare path, so it also answers requests that carry a query, such as the
        // ?sku=11&output=html of the licence windows.
        QVERIFY(service->setScenario(u"/site/support/us/common/license_agreement.php"_qs,
                                     {.body = u"<html><body>License</body></html>"_qs}));
        // The order from here on counts: the site needs the port of a running service, the
        // override needs the site, and both are in place before the program starts.
        site = std::make_unique<StandInMakerSite>(service->port());
        useSite = std::make_unique<tw::ScopedService<MakerSite>>(*site);
        resources = std::make_unique<BuiltResources>();
        app = StartedProgram();
        QVERIFY(app);
    }
    void init()
    {
        // Cases overwrite these two, so they are set anew each time; the version text is the one
        // theWindowAsDesigned() expects in the label.
        app->Prefs_AppVersion = u"1.5.3-US (16)"_qs;
        app->Prefs_AppIcon = *Icon_App_128x128();
    }
    void cleanup() { CloseOpenWindows(); }
    void cleanupTestCase()
    {
        // The registry and the router are cleared while the program still exists, so that the
        // router does not keep a pointer to a destroyed application. The rest goes in reverse
        // order of creation, the override before the service it leads to; site itself stays until
        // the test object is destroyed.
        Windows() = WindowRegistry();
        tw::Router().SetApplication(nullptr);
        app.reset();
        resources.reset();
        useSite.reset();
        service.reset();
    }

    void theWindowAsDesigned()
    {
        Dlg_About& about = openAbout();
        QVERIFY(about.isVisible());
        QCOMPARE(about.Title(), u"Tarnwell"_qs);
        QCOMPARE(QSize(about.Width(), about.Height()), QSize(420, 233));
        QVERIFY(!about.Resizable());
        QVERIFY(about.HasCloseBox() && about.HasMinimizeBox() && !about.HasMaximizeBox());
        QCOMPARE(about.StaticText7()->Text(), u"Tarnwell"_qs);
        QCOMPARE(about.ST_Version()->Text(), u"1.5.3-US (16) 64bit"_qs);
        QCOMPARE(about.StaticText1()->Text(),
                 u"\u00a9 2026 Corvane. All rights reserved. - Tarnwell is a trademark of Corvane."_qs);
        // One line high: the notice fits its width.
        QVERIFY(QFontMetrics(about.StaticText1()->font()).horizontalAdvance(about.StaticText1()->Text()) <= 405);
        for (const tw::Label* label : {about.ST_Version().get(), about.StaticText1().get()})
            QCOMPARE(label->TextColor(), QColor(0x2D, 0x53, 0x82));
        QCOMPARE(about.StaticText7()->TextColor(), QColor(0x4F, 0x4F, 0x4F));
        QVERIFY(about.StaticText7()->Bold());
        // Each place is relative to the control's parent. The numbers join up: the notice starts
        // at 171 and is 20 high, so Separator1 follows at 191.
        const QList<QPair<QWidget*, QRect>> places = {
            {about.ST_Version().get(), {0, 106, 420, 20}}, {about.StaticText1().get(), {8, 171, 405, 20}},
            {about.StaticText7().get(), {0, 81, 420, 25}}, {about.Canvas1().get(), {178, 16, 64, 64}},
            {about.CV_Tools().get(), {386, 11, 26, 18}},   {about.Canvas4().get(), {165, 147, 90, 20}},
            {about.Separator1().get(), {8, 191, 405, 4}},  {about.Separator2().get(), {8, 135, 405, 4}},
        };
        for (const auto& [control, rect] : places)
            QCOMPARE(control->geometry(), rect);
        QVERIFY(about.CV_Tools()->Backdrop() == *Btn_small_others());
    }

    void anEmptyVersionKeepsItsBlank()
    {
        // The label is the version, a blank and "64bit"; without a version the blank stays in
        // front.
        app->Prefs_AppVersion.clear();
        QCOMPARE(openAbout().ST_Version()->Text(), u" 64bit"_qs);
    }

    void theNoticeOnOneLine_data()
    {
        QTest::addColumn<QString>("notice");
        QTest::addColumn<QString>("shown");
        QTest::newRow("no line end") << u"Corvane"_qs << u"Corvane"_qs;
        // CR LF has to count as one line end. Taken as two, "a\r\nb" would come out as "a -  - b",
        // which is right only for the LF CR row below, where an empty line lies between the two
        // ends.
        for (const auto& [name, end] : {std::pair{"CR LF", u"\r\n"_qs}, std::pair{"CR", u"\r"_qs}, std::pair{"LF", u"\n"_qs}}) {
            QTest::addRow("one %s", name) << u"a"_qs + end + u"b"_qs << u"a - b"_qs;
            QTest::addRow("two %s", name) << u"a"_qs + end + u"b"_qs + end + u"c"_qs << u"a - b - c"_qs;
        }
        QTest::newRow("LF CR is two") << u"a\n\rb"_qs << u"a -  - b"_qs;
    }
    void theNoticeOnOneLine()
    {
        QFETCH(QString, notice);
        QFETCH(QString, shown);
        Dlg_About& about = openAbout();
        about.StaticText1()->SetText(notice);
        // Called by hand because the text is set after the window has opened, and it is this
        // handler that joins the lines.
        about.StaticText1_Opening(about.StaticText1().get());
        QCOMPARE(about.StaticText1()->Text(), shown);
    }

    // In any interface font the notice shows whole: its label is as high as
    // the lines the font wraps it into, its last line is drawn, and the line
    // and the window's edge below it keep their design distances.
    void theNoticeShowsWholeInAnyFont_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("points");
        QTest::newRow("Sans 9") << u"DejaVu Sans"_qs << 9;
        QTest::newRow("Sans 11") << u"DejaVu Sans"_qs << 11;
        QTest::newRow("Sans 12") << u"DejaVu Sans"_qs << 12;
        QTest::newRow("Serif 12") << u"DejaVu Serif"_qs << 12;
        QTest::newRow("Mono 10") << u"DejaVu Sans Mono"_qs << 10;
        QTest::newRow("Sans 20") << u"DejaVu Sans"_qs << 20;
    }
    void theNoticeShowsWholeInAnyFont()
    {
        QFETCH(QString, family);
        QFETCH(int, points);
        // Set before the window opens, so that the layout is made with this font, and kept until
        // the end of the case.
        const InterfaceFont font(QFont(family, points));
        Dlg_About& about = openAbout();
        tw::Label& notice = *about.StaticText1();
        const QRect area = notice.contentsRect();
        const QFontMetrics metrics(notice.font());
        // The number of lines is the wrapped height divided by the height of one line: 38 pixels
        // at 19 each make 2. The rectangle is 10000 high so that only the width limits the text,
        // and rounding takes up small differences in spacing.
        const int lines = qRound(double(metrics.boundingRect(QRect(0, 0, area.width(), 10000), Qt::TextWordWrap,
                                                             notice.Text()).height()) / metrics.height());
        QVERIFY(lines >= 1);
        // Measured with the fractional line height, since whole-pixel metrics could hide a last
        // line that is cut by part of a pixel.
        QVERIFY2(area.height() >= lines * QFontMetricsF(notice.font()).height(),
                 qPrintable(u"%1 lines in %2 pixels"_qs.arg(lines).arg(area.height())));
        QCOMPARE(notice.geometry().topLeft(), QPoint(8, 171));
        QCOMPARE(notice.width(), 405);
        // The designed 20 pixels are the least height; the label grows only when the wrapped text
        // needs more.
        QCOMPARE(notice.height(), std::max(20, notice.heightForWidth(405)));
        // QRect::bottom() is the last row inside, hence the 1 added: at the designed height it is
        // 190, and the separator lies at 191.
        QCOMPARE(about.Separator1()->geometry(), QRect(8, notice.geometry().bottom() + 1, 405, 4));
        // 195 is where the separator ends in the design (191 + 4), so 38 pixels stay free below
        // it. A notice 40 high instead of 20 moves the separator to 211 and makes the window 253
        // high.
        QCOMPARE(about.Height(), about.Separator1()->geometry().bottom() + 1 + (233 - 195));
        QCOMPARE(about.Width(), 420);
        // Ink in the band of the last line: the label drew it.
        const QImage shown = notice.grab().toImage();
        // The corner pixel is taken as the background, and any other colour counts as ink. For 2
        // lines of 19 pixels the band searched is rows 19 to 37, cut off at the image's end.
        const QRgb background = shown.pixel(0, 0);
        const int lineHeight = int(std::ceil(QFontMetricsF(notice.font()).height()));
        int inked = 0;
        for (int y = (lines - 1) * lineHeight; y < std::min(lines * lineHeight, shown.height()); ++y) {
            for (int x = 0; x < shown.width(); ++x)
                inked += shown.pixel(x, y) != background ? 1 : 0;
        }
        QVERIFY(inked > 0);
        if (lines > 1)
            QVERIFY(about.grab().save(aboutPicturePath(u"about-notice-"_qs + QTest::currentDataTag())));
    }

    // The icon fills the canvas, stretched; with no icon set, the default one.
    void theIconIsStretchedOverTheCanvas()
    {
        // Two pixels wide and one high, so filling the square canvas takes a different stretch in
        // each direction; an icon that kept its proportions would leave the top and bottom rows
        // without these colours.
        QPixmap wide(2, 1);
        {
            QPainter p(&wide);
            p.fillRect(0, 0, 1, 1, Qt::red);
            p.fillRect(1, 0, 1, 1, Qt::blue);
        }
        app->Prefs_AppIcon = tw::Picture(wide);
        const QImage stretched = openAbout().Canvas1()->grab().toImage();
        QCOMPARE(stretched.size(), QSize(64, 64));
        // Smoothed: the two colours meet in the middle, each whole at its edge,
        // from the top to the bottom.
        for (const int y : {0, 32, 63}) {
            QCOMPARE(QColor(stretched.pixel(0, y)), QColor(Qt::red));
            QCOMPARE(QColor(stretched.pixel(63, y)), QColor(Qt::blue));
            // Columns 20 and 44 lie on either side of the middle, where smoothing may already mix
            // the colours, so only the stronger one is asked for.
            QVERIFY(qRed(stretched.pixel(20, y)) > qBlue(stretched.pixel(20, y)));
            QVERIFY(qBlue(stretched.pixel(44, y)) > qRed(stretched.pixel(44, y)));
        }
        // The open window has to go first: choosing About again would keep it instead of making
        // one with the new icon.
        cleanup();

        // With an empty picture the canvas must look the same as with the default icon set
        // outright. The last check rules out that both still show the red and blue picture.
        app->Prefs_AppIcon = tw::Picture();
        const QImage fallback = openAbout().Canvas1()->grab().toImage();
        cleanup();
        app->Prefs_AppIcon = *Icon_App_Default();
        const QImage defaultIcon = openAbout().Canvas1()->grab().toImage();
        QCOMPARE(fallback, defaultIcon);
        QVERIFY(fallback != stretched);
    }

    void theLogoFollowsTheAppearanceAtEachPaint()
    {
        Dlg_About& about = openAbout();
        // The pictures and the grabs are brought to one format, so that equal colours have equal
        // pixel values.
        const QImage light = LogoCorvane()->Best(1).toImage().convertToFormat(QImage::Format_ARGB32);
        const QImage dark = LogoCorvane_Inverted()->Best(1).toImage().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(light.size(), QSize(90, 20));
        {
            // The same window is grabbed under both appearances without being opened again, so the
            // logo has to be chosen while painting. Each grab is also held against the other logo,
            // which shows that the two can be told apart.
            ForcedAppearance forced(false);
            const QImage shown = about.Canvas4()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
            QVERIFY(showsPicture(shown, light));
            QVERIFY(!showsPicture(shown, dark));
        }
        {
            ForcedAppearance forced(true);
            const QImage shown = about.Canvas4()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
            QVERIFY(showsPicture(shown, dark));
            QVERIFY(!showsPicture(shown, light));
        }
    }

    void oneWindowThenAFreshOne()
    {
        Dlg_About& first = openAbout();
        // Turns null only when the window object is destroyed, not when it is merely hidden. It is
        // checked after settle() because the destruction may come later than Close(). Comparing
        // the addresses of the two windows would prove nothing, as memory can be used again.
        QPointer<Dlg_About> kept(&first);
        QVERIFY(tw::Router().ChooseByName(u"AppleAboutMenu"));
        QCOMPARE(OpenWindowsOf<Dlg_About>(), QList<Dlg_About*>{&first});
        first.Close();
        tw::test::settle();
        QVERIFY(kept.isNull());
        Dlg_About& second = openAbout();
        QCOMPARE(OpenWindowsOf<Dlg_About>(), QList<Dlg_About*>{&second});
    }

    void ctrlWClosesItOnlyInFront()
    {
        Dlg_About& about = openAbout();
        QPointer<Dlg_About> alive(&about);
        FrontWindow front;
        front.Show();
        QVERIFY(QTest::qWaitForWindowActive(&front));
        QTest::keyClick(&front, Qt::Key_W, Qt::ControlModifier);
        // The key went to the front window's own handler, and the about window behind it must
        // still be open. After the switch below the count has to stay at 1 while the about window
        // goes.
        QCOMPARE(front.closes, 1);
        QVERIFY(alive && !alive->IsClosed());

        about.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&about));
        QTest::keyClick(&about, Qt::Key_W, Qt::ControlModifier);
        tw::test::settle();
        QVERIFY(alive.isNull());
        QCOMPARE(front.closes, 1);
    }

    void theToolsMenuPopsUpAtThePointer()
    {
        Dlg_About& about = openAbout();
        QCursor::setPos(QPoint(321, 123));
        // Read back instead of taken from the call above, since the pointer may not end up exactly
        // where it was asked to go.
        const QPoint pointer = QCursor::pos();
        tw::test::ScriptedModal modal;
        QPoint shownAt;
        QStringList texts;
        bool icons = true;
        modal.OnPopUp([&](QMenu& menu, QPoint at) -> QAction* {
            shownAt = at;
            for (QAction* action : menu.actions()) {
                texts << (action->isSeparator() ? u"-"_qs : qobject_cast<tw::MenuItem*>(action)->Text());
                if (!action->isSeparator())
                    icons = icons && !action->icon().isNull();
            }
            // No action means the menu was closed without a choice, so neither a message dialog
            // nor a licence window may follow.
            return nullptr;
        });
        // The click lies inside the 26 by 18 canvas but its place differs from the pointer's, so
        // the comparison of shownAt shows that the menu opens at the pointer and not at the
        // event's position.
        QTest::mouseClick(about.CV_Tools().get(), Qt::LeftButton, {}, QPoint(20, 15));
        QVERIFY(modal.Consumed());
        QCOMPARE(shownAt, pointer);
        QCOMPARE(texts, (QStringList{u"License Agreement"_qs, u"-"_qs, u"Restore Factory Settings"_qs}));
        QVERIFY(icons);
        QVERIFY(modal.MessageDialogs().isEmpty());
        QVERIFY(OpenWindowsOf<Dlg_LicenseAgreement>().isEmpty());
    }

    void everyLicenceChoiceOpensAWindow()
    {
        Dlg_About& about = openAbout();
        // The service is shared by all cases, so only requests after this count belong to this
        // one.
        const qsizetype before = service->requests().size();
        tw::test::ScriptedModal modal;
        const auto chooseLicense = [](QMenu& menu) { return menu.actions().constFirst(); };
        // One answer for each of the two calls below; Consumed() then confirms that both menus
        // came up.
        modal.OnPopUp(chooseLicense).OnPopUp(chooseLicense);
        QCOMPARE(about.CV_Tools_MouseDown(3, 3), false);
        QCOMPARE(about.CV_Tools_MouseDown(3, 3), false);
        QVERIFY(modal.Consumed());
        const QList<Dlg_LicenseAgreement*> windows = OpenWindowsOf<Dlg_LicenseAgreement>();
        QCOMPARE(windows.size(), 2);
        for (const Dlg_LicenseAgreement* w : windows) {
            QVERIFY(w->isVisible());
            QCOMPARE(w->Title(), u"License Agreement"_qs);
            QCOMPARE(w->mSKU, u"11"_qs);
        }
        // The pages load on their own time after the windows open, hence the wait. Each request
        // from the count on must be for the licence page, so a stray one fails the case too.
        QVERIFY(twtest::WaitUntil([&] { return service->requests().size() >= before + 2; }, 60000));
        for (const twtest::WebRequest& r : service->requests().mid(before))
            QCOMPARE(r.target, u"/site/support/us/common/license_agreement.php?sku=11&output=html"_qs);
    }

    void theResetAsksFirst_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("restored");
        QTest::newRow("Cancel") << 0 << false;
        QTest::newRow("OK") << 1 << true;
    }
    void theResetAsksFirst()
    {
        QFETCH(int, answer);
        QFETCH(bool, restored);
        const QByteArray all = aboutGolden(u"all-keys-preferences.ini"_qs);
        // Written to the file and then loaded, so that the file and the program start from the
        // same full set of preferences.
        FreshApp::writePrefs(all);
        app->Prefs_Load();
        Dlg_About& about = openAbout();
        tw::test::ScriptedModal modal;
        // The last entry of the menu is the reset. The answer for the dialog is queued with it
        // because both come up within the one MouseDown call.
        modal.OnPopUp([](QMenu& menu) { return menu.actions().constLast(); }).AnswerMessageDialog(answer);
        QCOMPARE(about.CV_Tools_MouseDown(3, 3), false);
        QVERIFY(modal.Consumed());
        QCOMPARE(modal.MessageDialogs().size(), 1);
        const tw::MessageDialogRequest& ask = modal.MessageDialogs().constFirst();
        QCOMPARE(ask.icon, 1);
        QCOMPARE(ask.title, u"Warning"_qs);
        QCOMPARE(ask.message, u"Do you really want to reset the Tarnwell preferences to the factory default settings?"_qs);
        QVERIFY(ask.explanation.startsWith(u"If you click on the OK button, all your settings will be reseted"_qs));
        QCOMPARE(ask.action, u"OK"_qs);
        QCOMPARE(ask.cancel, u"Cancel"_qs);
        QVERIFY(ask.cancelVisible && !ask.alternateVisible);
        // The connection counter goes on through the reset, written at once with every factory setting.
        const QByteArray reset = aboutGolden(u"factory-saved-preferences.ini"_qs)
                                     .replace("ConnectionID=\t0\r\n", "ConnectionID=\t9223372036854775807\r\n");
        // After Cancel the file must be unchanged to the byte. After OK it is the factory file,
        // except that ConnectionID keeps the loaded value, the largest signed 64-bit number, where
        // the factory file has 0.
        QCOMPARE(FreshApp::prefsBytes(), restored ? reset : all);
        // Checks the program's memory beside the file: the favourites are emptied by the reset and
        // still there after Cancel.
        QCOMPARE(app->Prefs_FileLocalListFavorites.isEmpty(), restored);
    }

    // The name, version and notice in their designed colours in a light
    // palette; in a dark desktop's, colours of their role readable on the
    // window as painted, also when the palette changes with the window open.
    void textColors_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QColor>("designed");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<bool>("changedWhileOpen");
        // Two looks, each set before opening or changed while open, for three labels: twelve rows.
        for (const bool dark : {false, true}) {
            for (const bool changed : {false, true}) {
                const QString look = (dark ? u"dark"_qs : u"light"_qs) + (changed ? u", changed while open"_qs : QString());
                QTest::addRow("name, %s", qPrintable(look)) << u"StaticText7"_qs << QColor(0x4F, 0x4F, 0x4F) << dark << changed;
                QTest::addRow("version, %s", qPrintable(look)) << u"ST_Version"_qs << QColor(0x2D, 0x53, 0x82) << dark << changed;
                QTest::addRow("notice, %s", qPrintable(look)) << u"StaticText1"_qs << QColor(0x2D, 0x53, 0x82) << dark << changed;
            }
        }
    }
    void textColors()
    {
        QFETCH(QString, label);
        QFETCH(QColor, designed);
        QFETCH(bool, dark);
        QFETCH(bool, changedWhileOpen);
        std::optional<twtest::ScopedAppPalette> palette;
        // A row that changes the look while open starts with the opposite palette, so that the
        // swap below is a real change.
        palette.emplace(changedWhileOpen ? !dark : dark);
        Dlg_About& about = openAbout();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        if (changedWhileOpen) {
            // The first palette ends before the second begins, so the two never overlap.
            palette.reset();
            palette.emplace(dark);
        }
        tw::test::settle();
        const tw::Label& shown = *about.Control<tw::Label>(label);
        // Text covers less of a label than its background does, so the commonest pixel is the
        // background as it was really painted, whatever the palette names.
        const QColor painted = twtest::CommonestPixel(twtest::PictureOfArea(about, shown));
        if (!dark) {
            QCOMPARE(shown.TextColor(), designed);
            return;
        }
        QVERIFY2(tw::ContrastRatio(shown.TextColor(), painted) >= tw::kReadableContrast,
                 qPrintable(shown.TextColor().name() + u" on "_qs + painted.name()));
        // Lightness may change for contrast, but the hue has to stay within 3 degrees: the blue of
        // the version and notice has a hue of about 213. The grey of the name has none, which Qt
        // gives as -1, so a lighter grey passes.
        QVERIFY(std::abs(shown.TextColor().hslHue() - designed.hslHue()) <= 3);
    }

    // Pictures under update-shots/: the light look, and the dark one of a
    // dark palette, read by the program's own appearance rule.
    void pictures()
    {
        const QString dir = qEnvironmentVariable("TW_BUILD_DIR") + u"/tests/update-shots"_qs;
        QVERIFY(QDir().mkpath(dir));
        QVERIFY(openAbout().grab().save(dir + u"/about-light.png"_qs));
        // The first picture counts as the light one only if the desktop's palette is light. The
        // same check at the end shows that the dark palette was taken back.
        QVERIFY(!tw::SystemAppearance().IsDarkMode());
        cleanup();
        bool darkRead = false;
        {
            const twtest::ScopedAppPalette dark(true);
            darkRead = tw::SystemAppearance().IsDarkMode();
            QVERIFY(openAbout().grab().save(dir + u"/about-dark.png"_qs));
        }
        QVERIFY(darkRead);
        QVERIFY(!tw::SystemAppearance().IsDarkMode());
    }

private:
    static QString aboutPicturePath(QString name)
    {
        const QString dir = qEnvironmentVariable("TW_BUILD_DIR") + u"/tests/update-shots"_qs;
        QDir().mkpath(dir);
        // Row names become file names: "about-notice-Sans 20" is saved as
        // about-notice-sans-20.png.
        return dir + u'/' + name.replace(u' ', u'-').toLower() + u".png"_qs;
    }
    static Dlg_About& openAbout()
    {
        // qFatal() ends the whole run, since QVERIFY can only leave a function that returns
        // nothing and this one owes a reference. Exactly one window must be open afterwards, so a
        // case that wants a fresh one has to close the old one first.
        if (!tw::Router().ChooseByName(u"AppleAboutMenu"))
            qFatal("About not handled");
        const QList<Dlg_About*> open = OpenWindowsOf<Dlg_About>();
        if (open.size() != 1)
            qFatal("%d about windows", int(open.size()));
        return *open.constFirst();
    }

    // Declared in the order they are made, so when cleanupTestCase() has not run they are still
    // destroyed in reverse, the program first and the service last.
    std::unique_ptr<twtest::WebService> service;
    std::unique_ptr<StandInMakerSite> site;
    std::unique_ptr<tw::ScopedService<MakerSite>> useSite;
    std::unique_ptr<BuiltResources> resources;
    std::unique_ptr<Main> app;
};

// The application class sets the sharing of GL contexts before it is built, which the licence
// windows' web engine needs. The .moc file is included below because a class with Q_OBJECT is
// defined in this source file.
TW_TEST_MAIN_WITH(TestAboutWindow, WebEngineTestApplication)
#include "tst_about_window.moc"
