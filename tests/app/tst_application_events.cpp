#include "app/app_with_bar.h"
#include "app/menu_accessors.h"
#include "app/review_state.h"

#include "common/texts/localized_string.h"
#include "common/texts/localized_texts.h"
#include "support/scripted_modal.h"
#include "support/test_clock.h"

#include <QtTest>

namespace {

// Puts the four captions the opening fills back to their built texts.
void restoreCaptions()
{
    Menu& bar = Menu_SharedInstance();
    bar.Find(u"AppleAboutMenu")->SetText(StandardMenus::kAppleAboutMenu());
    bar.Find(u"HelpAppMenu")->SetText(StandardMenus::kHelpAppHelpMenu());
    bar.Find(u"HelpHomePageMenu")->SetText(StandardMenus::kHelpHomePageMenu());
    bar.Find(u"ItemEditMenu")->SetText(GenericMenus::kGenericEditMenu());
}

} // namespace

class TestApplicationEvents : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { restoreCaptions(); }

    void theOpeningFillsTheCaptions()
    {
        AppWithBar fixture;
        QCOMPARE(AppleAboutMenu().Text(), QStringLiteral("About %1..."));
        QCOMPARE(HelpAppMenu().Text(), QStringLiteral("%1 Help"));
        QCOMPARE(HelpHomePageMenu().Text(), QStringLiteral("%1 Home Page"));
        QCOMPARE(ItemEditMenu().Text(), QStringLiteral("Edit..."));
        QVERIFY(fixture.app().Event_Opening());
        QCOMPARE(AppleAboutMenu().Text(), QStringLiteral("About Tarnwell..."));
        QCOMPARE(HelpAppMenu().Text(), QStringLiteral("Tarnwell Help"));
        QCOMPARE(HelpHomePageMenu().Text(), QStringLiteral("Corvane Home Page"));
        QCOMPARE(ItemEditMenu().Text(), QStringLiteral("Show/Edit..."));
        QVERIFY(fixture.app().Startingup);
        QCOMPARE(fixture.app().Window_Number, -1);
        QCOMPARE(fixture.app().Prefs_UseHTMLSyntaxEditor, 1);
        QVERIFY(!fixture.app().Prefs_AppVersion.isEmpty());
        QVERIFY(!fixture.app().SpecialFolder_Downloads.IsNull());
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
        const std::u16string text = code.toStdU16String();
        const tw::TranslatedText table[] = {{&Version::kLanguageCode, text.c_str()}};
        tw::Translations_Install(QStringLiteral("XX"), table);
        tw::Translations_SetCurrentLanguage(QStringLiteral("XX"));
        AppWithBar fixture;
        fixture.app().Event_Opening();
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
        QCOMPARE(Review_LaunchCount, 1);
        tw::test::ScriptedModal modal;
        modal.AnswerMessageDialog(0);
        app.Event_DocumentCreated();
        QCOMPARE(Review_LaunchCount, 1);
        QCOMPARE(app.MainWindowCount, 1);
        QVERIFY(!app.Startingup);
        app.Prefs_Save();
        fixture.fresh.restart();
        fixture.app().MenuBar = &Menu_SharedInstance();
        tw::Router().SetApplication(&fixture.app());
        QVERIFY(fixture.app().Event_Opening());
        QCOMPARE(Review_LaunchCount, 2);
    }

    void whatNothingCaughtIsLogged_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("line");
        QTest::newRow("nil") << 0 << QStringLiteral("[Main] UnhandledException (event) - Nil Object Exception");
        QTest::newRow("bounds") << 1 << QStringLiteral("[Main] UnhandledException (event) - Out of Bounds Exception");
        QTest::newRow("thread") << 2
                                << QStringLiteral("[Main] ThreadAccessingUIException (event) - Thread Accessing UI Exception");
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
        QTest::addColumn<int>("answer"); // -1: no question
        QTest::addColumn<QString>("checks");
        QTest::addColumn<qint64>("settingAfter");
        QTest::addColumn<qint64>("dateAfter");
        QTest::newRow("on, first today") << qint64(1) << qint64(20261215) << -1 << QStringLiteral("quiet") << qint64(1)
                                         << qint64(20261216);
        QTest::newRow("on, again today") << qint64(1) << qint64(20261216) << -1 << QString() << qint64(1)
                                         << qint64(20261216);
        QTest::newRow("off") << qint64(0) << qint64(20261201) << -1 << QString() << qint64(0) << qint64(20261201);
        QTest::newRow("clock set back") << qint64(1) << qint64(20270101) << -1 << QStringLiteral("quiet") << qint64(1)
                                        << qint64(20261216);
        QTest::newRow("ask, activate") << qint64(-1) << qint64(0) << 1 << QStringLiteral("quiet") << qint64(1)
                                       << qint64(20261216);
        QTest::newRow("ask, deactivate") << qint64(-1) << qint64(0) << 0 << QString() << qint64(0) << qint64(20261216);
        QTest::newRow("ask, check now") << qint64(-1) << qint64(0) << 2 << QStringLiteral("manual") << qint64(-1)
                                        << qint64(20261216);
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
        app.Prefs_Load();
        app.Prefs_CheckForUpdatesAtLaunch = setting;
        app.Prefs_LastUpdateCheckDate = lastDate;
        tw::test::ScriptedModal modal;
        if (answer >= 0) {
            modal.OnMessageDialog([answer](const tw::MessageDialogRequest& r) {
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
};

QTEST_MAIN(TestApplicationEvents)
#include "tst_application_events.moc"
