#include "mainwindow/contextmenus/context_menus_fixture.h"
#include "startup/startup.h"

#include "framework/gui/menu_router.h"
#include "support/no_browser_launcher.h"

#include <QtTest>

#include <memory>

#include "support/test_main.h"

// Every command that opens a web page, through the menus and the window as a
// user reaches it, when no web browser can be started: each says so in the
// short alert with the address, and nothing else happens.
class TestLinksWithoutBrowser : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        f = std::make_unique<ContextMenusFixture>();
        QVERIFY(f->open());
        Startup_AddMenuHandlers();
    }
    void cleanup() { f.reset(); }

    void eachCommandTellsThatNoBrowserTookItsPage_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("address");
        QTest::newRow("Help") << u"HelpAppMenu"_qs << u"https://corvane.example/forum/viewforum.php?f=19"_qs;
        QTest::newRow("Home Page") << u"HelpHomePageMenu"_qs << u"https://corvane.example/"_qs;
        QTest::newRow("Support") << u"HelpSupportMenu"_qs << u"https://corvane.example/site/support/dashboard.php"_qs;
        QTest::newRow("Buy Web Space")
            << u"buy"_qs
            << u"https://hosting.tarnwell.example/billing/index.php"
               u"?rp=%2Fstore%2Fshared-hosting&language=english&currency=1"_qs;
        QTest::newRow("Open in Browser") << u"Open in Browser"_qs << u"https://www.example.test/pub/a.txt"_qs;
    }
    void eachCommandTellsThatNoBrowserTookItsPage()
    {
        QFETCH(QString, command);
        QFETCH(QString, address);
        // Built per row on the fixture's modal, so its list of addresses holds only what this
        // row's command asked for.
        NoBrowserLauncher launcher(f->modal);
        // The key only picks this branch; the button is pushed directly, without the router.
        if (command == u"buy") {
            f->w().PB_BuyWebSpace()->Push();
        } else if (command == u"Open in Browser") {
            f->record(0)->BaseURL = u"https://www.example.test/"_qs;
            f->connect(0, {{u"a.txt"_qs}});
            tw::ListBox& files = *f->w().LB_Files();
            ContextMenusFixture::selectNamed(files, {u"a.txt"_qs});
            // Has to be set before the right click that brings the menu up; it answers with the
            // entry named by the row.
            f->modal.OnPopUp([&](QMenu& menu) { return ContextMenusFixture::item(menu, command); });
            ContextMenusFixture::rightClick(files, ContextMenusFixture::rowOf(files, u"a.txt"_qs));
        } else {
            QVERIFY(tw::Router().ChooseByName(command));
        }
        tw::test::settle();
        QVERIFY2(f->modal.Consumed(), qPrintable(ContextMenusFixture::leftOver(f->modal)));
        // The list must hold exactly this address, so a second attempt to open it would fail here.
        QCOMPARE(launcher.urls, QStringList{address});
        QCOMPARE(f->modal.MessageDialogs().size(), 1);
        const tw::MessageDialogRequest& told = f->modal.MessageDialogs().constFirst();
        QCOMPARE(told.icon, 1);
        QCOMPARE(told.title, u"Caution"_qs);
        QCOMPARE(told.message, u"The link could not be opened: no web browser could be started."_qs);
        QCOMPARE(told.explanation, address);
        QCOMPARE(told.action, u"OK"_qs);
        QVERIFY(!told.cancelVisible && !told.alternateVisible);
    }

private:
    std::unique_ptr<ContextMenusFixture> f;
};

TW_TEST_MAIN(TestLinksWithoutBrowser)
#include "tst_links_without_browser.moc"
