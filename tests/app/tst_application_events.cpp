/*
 * Drives the application through its opening, its first window, its closing, errors nothing caught
 * and the launch update check, calling the event methods directly. A test builds an AppWithBar,
 * sets up files or services the opening will read, runs the event, then compares captions,
 * preferences, icons, log lines and files on disk. Where a test needs both, Event_Opening comes
 * before Event_DocumentCreated, because the first window builds on what the opening has set. The
 * menu bar is shared between tests, so its captions are put back after each one; the icon source,
 * clock and dialogs are replaced for the span of one test.
 */
#include "app/app_with_bar.h"
#include "app/menu_accessors.h"
#include "app/review_state.h"

#include "common/texts/localized_string.h"
#include "common/texts/localized_texts.h"
#include "framework/gui/file_icon_source.h"
#include "startup/resources/built_resources.h"
#include "startup/resources/resource_accessors.h"
#include "support/scripted_modal.h"
#include "support/test_clock.h"

#include <QtTest>

#include <optional>

#include "support/test_main.h"

// The system's folder icon as a plain colour, at the sizes it is given; it
// records each size asked for.
class FolderIconsAtSizes final : public tw::FileIconSource {
public:
    // Fully opaque, so the value comes back unchanged from a pixmap that may hold premultiplied
    // colour, and pixels can be compared for equality.
    static constexpr QRgb kColour = 0xff2060c0;
    explicit FolderIconsAtSizes(QList<int> sizes) : sizes_(std::move(sizes)) {}

    std::optional<tw::Picture> IconOf(const tw::FolderItem&, int size, int) override
    {
        // Noted before the size is looked up, so a request that gets no icon is in the list too.
        asked << size;
        // No picture at all, rather than an empty one, is what makes the opening fall back to the
        // program's own folder for this size.
        if (!sizes_.contains(size))
            return std::nullopt;
        QPixmap icon(size, size);
        icon.fill(QColor::fromRgba(kColour));
        return tw::Picture(icon);
    }

    QList<int> asked;

private:
    QList<int> sizes_;
};

namespace {

// Brings pictures of different origin to one format with straight alpha. The result is measured in
// device pixels: a 16 by 16 icon's double version comes back as 32 by 32.
QImage pixelsOf(const QPixmap& pixmap)
{
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
}

// An image without pixels passes for every colour, since the loops never run; the caller therefore
// compares the size first.
bool allOf(const QImage& image, QRgb colour)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != colour)
                return false;
        }
    }
    return true;
}

// The arrow, drawn with its top at arrowTop, shows wherever it is opaque; where
// it is clear or absent the picture shows what lies under it (when known).
void checkArrowOver(const QImage& alias, const QImage& arrow, int arrowTop, std::optional<QRgb> under)
{
    int arrowPixels = 0;
    for (int y = 0; y < alias.height(); ++y) {
        for (int x = 0; x < alias.width(); ++x) {
            // Row of the arrow that falls on picture row y. With arrowTop 19 and an arrow 10 high,
            // rows 19 to 28 map to 0 to 9, and rows 29 to 31 lie below it.
            const int ay = y - arrowTop;
            // Column x needs no shift: the arrow starts at the left edge in both sizes.
            const bool onArrow = ay >= 0 && ay < arrow.height() && x < arrow.width();
            // Outside the arrow the value 0 has alpha 0, so such a pixel takes the same branch as
            // a clear one inside it.
            const QRgb a = onArrow ? arrow.pixel(x, ay) : 0;
            // Pixels with an alpha from 1 to 254 are compared in neither branch, because their
            // blended colour depends on rounding.
            if (qAlpha(a) == 255) {
                // A failed QCOMPARE returns from this helper only; the test is marked as failed,
                // but the calling method runs on.
                QCOMPARE(alias.pixel(x, y), a);
                ++arrowPixels;
            } else if (under && qAlpha(a) == 0) {
                QCOMPARE(alias.pixel(x, y), *under);
            }
        }
    }
    // Without this an arrow that is clear throughout, or placed outside the picture, would pass
    // with nothing compared.
    QVERIFY(arrowPixels > 0);
}


// Puts the four captions the opening fills back to their built texts.
void restoreCaptions()
{
    // The opening overwrites the %1 patterns in this bar. Left filled, they would make the first
    // checks of theOpeningFillsTheCaptions depend on which test ran before.
    Menu& bar = Menu_SharedInstance();
    bar.Find(u"AppleAboutMenu")->SetText(StandardMenus::kAppleAboutMenu());
    bar.Find(u"HelpAppMenu")->SetText(StandardMenus::kHelpAppHelpMenu());
    bar.Find(u"HelpHomePageMenu")->SetText(StandardMenus::kHelpHomePageMenu());
    bar.Find(u"ItemEditMenu")->SetText(GenericMenus::kGenericEditMenu());
}

} // namespace

// Qt Test calls the private slots in the order of their declaration and runs cleanup after each
// test, and after each row of a test with a _data method. Only resources_ lasts from the first
// test to the last; the application is built anew in each test or row.
class TestApplicationEvents : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The test program has no resources folder beside it: the icons come from
    // the one the build renders.
    void initTestCase()
    {
        // A failure here makes Qt Test leave out all the tests, so a missing build folder shows as
        // one clear error.
        QVERIFY(QDir(builtResourcesDir()).exists());
        resources_ = std::make_unique<BuiltResources>();
    }
    void cleanupTestCase() { resources_.reset(); }
    void cleanup() { restoreCaptions(); }

    void theOpeningFillsTheCaptions()
    {
        AppWithBar fixture;
        // The patterns are checked first, so that the texts after the opening are known to come
        // from it. Two of them take the program's name, the home page takes another one, and the
        // edit item has no %1 and is replaced whole.
        QCOMPARE(AppleAboutMenu().Text(), QStringLiteral("About %1..."));
        QCOMPARE(HelpAppMenu().Text(), QStringLiteral("%1 Help"));
        QCOMPARE(HelpHomePageMenu().Text(), QStringLiteral("%1 Home Page"));
        QCOMPARE(ItemEditMenu().Text(), QStringLiteral("Edit..."));
        QVERIFY(fixture.app().Event_Opening());
        QCOMPARE(AppleAboutMenu().Text(), QStringLiteral("About Tarnwell..."));
        QCOMPARE(HelpAppMenu().Text(), QStringLiteral("Tarnwell Help"));
        QCOMPARE(HelpHomePageMenu().Text(), QStringLiteral("Corvane Home Page"));
        QCOMPARE(ItemEditMenu().Text(), QStringLiteral("Show/Edit..."));
        // The flag outlives the opening: theLaunchCountGoesUpByOne finds it cleared after
        // Event_DocumentCreated.
        QVERIFY(fixture.app().Startingup);
        QCOMPARE(fixture.app().Window_Number, -1);
        QCOMPARE(fixture.app().Prefs_UseHTMLSyntaxEditor, 1);
        QVERIFY(!fixture.app().Prefs_AppVersion.isEmpty());
        QVERIFY(!fixture.app().SpecialFolder_Downloads.IsNull());
        QVERIFY(fixture.fresh.errorLogLines().isEmpty());
    }

    // A menu item missing from the bar ends the opening with one entry before
    // the special folders, the preferences and the count; the first window
    // still opens.
    void aMissingMenuItemEndsTheOpening()
    {
        // A bar of its own, because restoreCaptions calls SetText straight on what Find returns
        // and so needs the item in the shared bar. Declared before the fixture, it outlives the
        // application that points to it.
        Menu bar;
        tw::MenuItem* edit = bar.Find(u"ItemEditMenu");
        edit->ParentItem()->Remove(edit);
        AppWithBar fixture;
        Main& app = fixture.app();
        app.MenuBar = &bar;
        // The nil object error is caught and logged within the event, so the caller still gets
        // true and no exception.
        QVERIFY(app.Event_Opening());
        const QStringList lines = fixture.fresh.errorLogLines();
        QCOMPARE(lines.size(), 1);
        // Only the end is compared, since a log line starts with the current date and time.
        QVERIFY2(lines[0].endsWith(u" [Main] Open (event) - Nil Object Exception"), qPrintable(lines[0]));
        // These two captions are filled while everything checked below is untouched, which places
        // the stop between the captions and the special folders.
        QCOMPARE(AppleAboutMenu().Text(), QStringLiteral("About Tarnwell..."));
        QCOMPARE(HelpHomePageMenu().Text(), QStringLiteral("Corvane Home Page"));
        QVERIFY(app.SpecialFolder_UserHome.IsNull());
        QVERIFY(app.SpecialFolder_Desktop.IsNull());
        QVERIFY(app.SpecialFolder_Documents.IsNull());
        QVERIFY(app.SpecialFolder_Downloads.IsNull());
        QVERIFY(app.Prefs_ListFont.isEmpty());
        QVERIFY(!QFileInfo::exists(FreshApp::prefsPath()));
        QCOMPARE(Review_LaunchCount, 0);

        tw::test::ScriptedModal modal;
        // The answer is laid ready before the window opens, so a message dialog raised on the way
        // does not wait for a user.
        modal.AnswerMessageDialog(0);
        app.Event_DocumentCreated();
        QCOMPARE(app.MainWindowCount, 1);
        QCOMPARE(fixture.calls.first(), QStringLiteral("created"));
        QVERIFY(fixture.calls.contains(QStringLiteral("shown")));
        // One window gives a size of 2 because the first window is held at index 1.
        QCOMPARE(app.OpenedDoc.size(), 2);
    }

    // The folder and alias icons from the system's folder icon, each size
    // without one taking the program's own folder picture; the placeholder
    // folder is made once and kept.
    void theOpeningMakesTheIcons_data()
    {
        QTest::addColumn<QList<int>>("systemSizes");
        QTest::addColumn<bool>("placeholderThere");
        QTest::newRow("16 and 32") << QList<int>{16, 32} << false;
        // Shows that the fallback is decided per size: the single version is the system's plain
        // colour and the double one the program's own picture.
        QTest::newRow("16 only") << QList<int>{16} << false;
        QTest::newRow("none") << QList<int>{} << false;
        QTest::newRow("from an earlier run") << QList<int>{16, 32} << true;
    }
    void theOpeningMakesTheIcons()
    {
        QFETCH(QList<int>, systemSizes);
        QFETCH(bool, placeholderThere);
        // The source must be in place before the opening asks for icons, and it is declared ahead
        // of useSystem so that it outlives its registration.
        FolderIconsAtSizes system(systemSizes);
        tw::ScopedService<tw::FileIconSource> useSystem(system);
        AppWithBar fixture;
        Main& app = fixture.app();
        const QString placeholder = app.Folder_Temporary.NativePath() + QStringLiteral("/tempfolder");
        if (placeholderThere) {
            QVERIFY(QDir().mkpath(placeholder));
            // A file inside the folder tells a kept folder from one that was removed and made
            // again; the later check expects it exactly in the row that wrote it.
            FreshApp::writeFile(placeholder + QStringLiteral("/left"), "from before");
        }
        QVERIFY(app.Event_Opening());
        QVERIFY(fixture.fresh.errorLogLines().isEmpty());
        QVERIFY(QFileInfo(placeholder).isDir());
        QCOMPARE(QFileInfo::exists(placeholder + QStringLiteral("/left")), placeholderThere);
        // Both sizes are asked for twice over, and a refusal stops neither the round nor the next
        // one: the list is the same in the row where no size is given.
        QCOMPARE(system.asked, (QList<int>{16, 32, 16, 32}));
        QVERIFY(app.Prefs_AppIcon == *Icon_App_128x128());

        // Both icons measure 16 by 16 in layout and carry a second version for double resolution,
        // where 32 pixels at a ratio of 2.0 again make 16.
        for (const tw::Picture* picture : {&app.Icon_Folder, &app.Icon_Alias}) {
            QCOMPARE(QSize(picture->Width(), picture->Height()), QSize(16, 16));
            QCOMPARE(picture->Best(1).size(), QSize(16, 16));
            QCOMPARE(picture->Best(2).size(), QSize(32, 32));
            QCOMPARE(picture->Best(2).devicePixelRatio(), 2.0);
        }
        // Stays empty for a size that uses the program's own folder: its pixels have no single
        // known colour, so checkArrowOver then compares the arrow alone.
        std::optional<QRgb> under[2];
        for (int i = 0; i < 2; ++i) {
            // Index 0 stands for 16 pixels at scale 1, index 1 for 32 pixels at scale 2.
            const int size = 16 * (i + 1);
            const QImage folder = pixelsOf(app.Icon_Folder.Best(i + 1));
            QCOMPARE(folder.size(), QSize(size, size));
            if (systemSizes.contains(size)) {
                QVERIFY(allOf(folder, FolderIconsAtSizes::kColour));
                under[i] = FolderIconsAtSizes::kColour;
            } else {
                // The program's own folder picture, not an empty one.
                QVERIFY(!allOf(folder, 0));
                QVERIFY(!allOf(folder, FolderIconsAtSizes::kColour));
            }
        }
        const QImage alias16 = pixelsOf(app.Icon_Alias.Best(1));
        const QImage alias32 = pixelsOf(app.Icon_Alias.Best(2));
        QCOMPARE(alias16.size(), QSize(16, 16));
        QCOMPARE(alias32.size(), QSize(32, 32));
        // At the top-left corner on 16 pixels; 3 pixels above the bottom edge on 32.
        checkArrowOver(alias16, pixelsOf(Alias_Icon_16()->Best(1)), 0, under[0]);
        // The large arrow is a picture in its own right, so its pixels are found at scale 1,
        // although it is compared with the alias icon's version for scale 2.
        const QImage arrow32 = pixelsOf(Alias_Icon_32()->Best(1));
        // The top follows from the arrow's height: an arrow 12 high would start at 32 - 12 - 3 =
        // 17 and end on row 28, leaving rows 29 to 31 free.
        checkArrowOver(alias32, arrow32, 32 - arrow32.height() - 3, under[1]);
    }

    void rightToLeftLanguages_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("rtl");
        QTest::newRow("US") << QStringLiteral("US") << false;
        QTest::newRow("AR") << QStringLiteral("AR") << true;
        QTest::newRow("HE") << QStringLiteral("HE") << true;
    }
    void rightToLeftLanguages()
    {
        QFETCH(QString, code);
        QFETCH(bool, rtl);
        // Kept in a variable because the table holds only the pointer from c_str(); a temporary
        // string would be gone before the opening reads the text.
        const std::u16string text = code.toStdU16String();
        // The language is named XX in each row and only its translated code differs, so the
        // direction must come from that text and not from the name.
        const tw::TranslatedText table[] = {{&Version::kLanguageCode, text.c_str()}};
        tw::Translations_Install(QStringLiteral("XX"), table);
        tw::Translations_SetCurrentLanguage(QStringLiteral("XX"));
        AppWithBar fixture;
        fixture.app().Event_Opening();
        // Undone before the comparison: a failed QCOMPARE returns at once and would leave the
        // language set for the tests that follow.
        tw::Translations_SetCurrentLanguage(QString());
        tw::Translations_Remove(QStringLiteral("XX"));
        QCOMPARE(fixture.app().Status_RTL, rtl);
    }

    // The launch count is one above the file's and stays so once the first
    // window has reloaded the file; the opening writes nothing.
    void theLaunchCountGoesUpByOne()
    {
        AppWithBar fixture;
        Main& app = fixture.app();
        QVERIFY(app.Event_Opening());
        // With no preferences file the stored count is 0, and the opening raises it to 1.
        QCOMPARE(Review_LaunchCount, 1);
        tw::test::ScriptedModal modal;
        modal.AnswerMessageDialog(0);
        app.Event_DocumentCreated();
        QCOMPARE(Review_LaunchCount, 1);
        QCOMPARE(app.MainWindowCount, 1);
        QVERIFY(!app.Startingup);
        // The raised count of 1 gets into the file through this save, so the second start reads 1
        // and makes it 2.
        app.Prefs_Save();
        fixture.fresh.restart();
        // After the restart the application is fetched through the fixture again, not through the
        // earlier reference, and the menu bar and router are connected to it anew.
        fixture.app().MenuBar = &Menu_SharedInstance();
        tw::Router().SetApplication(&fixture.app());
        QVERIFY(fixture.app().Event_Opening());
        QCOMPARE(Review_LaunchCount, 2);
    }

    // A count of 14 in the file is 15 for the rest of the run: the loads made
    // for the first and a second main window keep the raise.
    void theRaisedLaunchCountOutlivesLaterLoads()
    {
        AppWithBar fixture;
        // Has to be written before the opening reads it. The update check is switched off here, so
        // no question comes up and no scripted answer is needed.
        FreshApp::writePrefs("FileVersion=\t3\r\nLaunchCount=\t14\r\nCheckForUpdatesAtLaunch=\t0\r\n");
        Main& app = fixture.app();
        QVERIFY(app.Event_Opening());
        QCOMPARE(Review_LaunchCount, 15);
        app.Event_DocumentCreated();
        QCOMPARE(app.MainWindowCount, 1);
        QCOMPARE(Review_LaunchCount, 15);
        app.Document_Create(QString());
        QCOMPARE(app.MainWindowCount, 2);
        QCOMPARE(Review_LaunchCount, 15);
    }

    // Quitting empties the temporary folder and writes no preferences, even
    // with settings changed in memory.
    void quittingEmptiesTheTemporaryFolder()
    {
        AppWithBar fixture;
        Main& app = fixture.app();
        QVERIFY(app.Event_Opening());
        tw::test::ScriptedModal modal;
        modal.AnswerMessageDialog(0);
        app.Event_DocumentCreated();
        const QString temp = app.Folder_Temporary.NativePath();
        QVERIFY(QFileInfo(temp + QStringLiteral("/tempfolder")).isDir());
        // A folder within a folder, holding a file, checks that the emptying goes down through the
        // levels and does not stop at entries that can be deleted directly.
        QVERIFY(QDir().mkpath(temp + QStringLiteral("/download/part")));
        FreshApp::writeFile(temp + QStringLiteral("/download/part/file.txt"), "partial");
        FreshApp::writeFile(temp + QStringLiteral("/edited.html"), "edited");
        const QByteArray prefs = FreshApp::prefsBytes();
        // Two empty results would compare equal at the end and prove nothing, so the file must
        // have content before the settings are changed.
        QVERIFY(!prefs.isEmpty());
        app.Prefs_Window_Left += 300;
        app.Prefs_ListFontSize = 31;

        app.Event_Closing();
        // The folder itself stays; only its contents go.
        QVERIFY(QFileInfo(temp).isDir());
        // Hidden and system entries are listed as well, so leftovers such as dot files would be
        // found; the two entries for the folder and its parent must be left out or the list could
        // never be empty.
        QCOMPARE(QDir(temp).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                 QStringList());
        QCOMPARE(FreshApp::prefsBytes(), prefs);
        QVERIFY(fixture.fresh.errorLogLines().isEmpty());
    }

    void whatNothingCaughtIsLogged_data()
    {
        // Index into the errors array of the test method, so the rows and the array must keep the
        // same order.
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("line");
        QTest::newRow("nil") << 0 << QStringLiteral("[Main] UnhandledException (event) - Nil Object Exception");
        QTest::newRow("bounds") << 1 << QStringLiteral("[Main] UnhandledException (event) - Out of Bounds Exception");
        QTest::newRow("thread") << 2
                                << QStringLiteral("[Main] ThreadAccessingUIException (event) - Thread Accessing UI Exception");
        // This IOException is logged under the general heading with its number, not under a name
        // of its own as in the rows above.
        QTest::newRow("42") << 3 << QStringLiteral("[Main] Unknown Exception (event) - Error #42 - ");
    }
    void whatNothingCaughtIsLogged()
    {
        QFETCH(int, which);
        QFETCH(QString, line);
        AppWithBar fixture;
        const tw::NilObjectException nil;
        const tw::OutOfBoundsException bounds;
        const tw::ThreadAccessingUIException thread;
        const tw::IOException numbered(QString(), 42);
        // Held as pointers to the base class, so the handler has to tell the errors apart by their
        // actual type.
        const tw::RuntimeException* errors[] = {&nil, &bounds, &thread, &numbered};
        QVERIFY(fixture.app().Event_UnhandledException(*errors[which]));
        const QStringList lines = fixture.fresh.errorLogLines();
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines[0].endsWith(line), qPrintable(lines[0]));
    }

    // The launch check by setting and date: whether it asks, checks quietly or
    // on request, and what it keeps (saved at once).
    void theLaunchCheck_data()
    {
        QTest::addColumn<qint64>("setting");
        QTest::addColumn<qint64>("lastDate");
        // The button that ends the question: 1 activates, 0 deactivates and 2 checks now.
        QTest::addColumn<int>("answer"); // -1: no question
        QTest::addColumn<QString>("checks");
        QTest::addColumn<qint64>("settingAfter");
        QTest::addColumn<qint64>("dateAfter");
        // Dates are numbers built from year, month and day. The test clock stands at 16 December
        // 2026, which is 20261216; the stored 20261215 differs, so a check runs and the date moves
        // on.
        QTest::newRow("on, first today") << qint64(1) << qint64(20261215) << -1 << QStringLiteral("quiet") << qint64(1)
                                         << qint64(20261216);
        QTest::newRow("on, again today") << qint64(1) << qint64(20261216) << -1 << QString() << qint64(1)
                                         << qint64(20261216);
        QTest::newRow("off") << qint64(0) << qint64(20261201) << -1 << QString() << qint64(0) << qint64(20261201);
        // The stored date lies after today and a check still runs, so what counts is that the
        // dates differ, not that today is later. The date is then set back to today.
        QTest::newRow("clock set back") << qint64(1) << qint64(20270101) << -1 << QStringLiteral("quiet") << qint64(1)
                                        << qint64(20261216);
        QTest::newRow("ask, activate") << qint64(-1) << qint64(0) << 1 << QStringLiteral("quiet") << qint64(1)
                                       << qint64(20261216);
        QTest::newRow("ask, deactivate") << qint64(-1) << qint64(0) << 0 << QString() << qint64(0) << qint64(20261216);
        // Checking now leaves the setting at -1, so the choice stays open, while the date is still
        // noted.
        QTest::newRow("ask, check now") << qint64(-1) << qint64(0) << 2 << QStringLiteral("manual") << qint64(-1)
                                        << qint64(20261216);
        // A setting that is neither 0 nor 1 leads to the question just as -1 does.
        QTest::newRow("5 asks too") << qint64(5) << qint64(0) << 0 << QString() << qint64(0) << qint64(20261216);
    }
    void theLaunchCheck()
    {
        QFETCH(qint64, setting);
        QFETCH(qint64, lastDate);
        QFETCH(int, answer);
        QFETCH(QString, checks);
        QFETCH(qint64, settingAfter);
        QFETCH(qint64, dateAfter);
        twtest::TestClock clock([] { return QDateTime(QDate(2026, 12, 16), QTime(9, 30)); });
        AppWithBar fixture;
        Main& app = fixture.app();
        QStringList checked;
        Windows().cVersionChecker = [&checked](const QString& product, const QString& name, bool manual) {
            QCOMPARE(product, QStringLiteral("11"));
            QCOMPARE(name, QStringLiteral("Tarnwell"));
            checked << (manual ? QStringLiteral("manual") : QStringLiteral("quiet"));
        };
        // Loaded first, because a load replaces the settings in memory and would undo the two
        // values set next.
        app.Prefs_Load();
        app.Prefs_CheckForUpdatesAtLaunch = setting;
        app.Prefs_LastUpdateCheckDate = lastDate;
        tw::test::ScriptedModal modal;
        if (answer >= 0) {
            modal.OnMessageDialog([answer](const tw::MessageDialogRequest& r) {
                // A failing QCOMPARE executes a return without a value, which does not fit a
                // handler that returns int; the inner function without a result gives it a place
                // to return from.
                [&] {
                    QCOMPARE(r.icon, 3);
                    QCOMPARE(r.title, QStringLiteral("Software Update"));
                    QCOMPARE(r.message, QStringLiteral("Tarnwell can inform you when new versions are available."));
                    QCOMPARE(r.action, QStringLiteral("Activate"));
                    QCOMPARE(r.cancel, QStringLiteral("Deactivate"));
                    QCOMPARE(r.alternate, QStringLiteral("Check Now"));
                }();
                return answer;
            });
        }
        app.Prefs_CheckForUpdates();
        // Joining also counts the calls: no check gives an empty text, and a second one would give
        // "quiet,quiet" and fail.
        QCOMPARE(checked.join(u','), checks);
        QCOMPARE(app.Prefs_CheckForUpdatesAtLaunch, settingAfter);
        QCOMPARE(app.Prefs_LastUpdateCheckDate, dateAfter);
        if (answer >= 0) {
            // The next window's reload keeps the answer and the date.
            app.Prefs_Load();
            QCOMPARE(app.Prefs_CheckForUpdatesAtLaunch, settingAfter);
            QCOMPARE(app.Prefs_LastUpdateCheckDate, dateAfter);
        }
    }

private:
    std::unique_ptr<BuiltResources> resources_;
};

// The moc output is included after this because the Q_OBJECT class is defined in a source file,
// not in a header.
TW_TEST_MAIN(TestApplicationEvents)
#include "tst_application_events.moc"
