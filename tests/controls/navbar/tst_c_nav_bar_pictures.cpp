/*
 * Renders the bar in several configurations, active and inactive, and saves each as a PNG in the
 * build folder. Every row binds an Open handler, raises the opening so that it runs, appends the
 * path's tabs, then draws and grabs the bar. The pictures are not compared with references: the
 * checks cover only size, a non-transparent pixel and a few status fields.
 */
#include "nav_bar_fixture.h"

#include <QDir>
#include <QTest>

#include "support/test_main.h"

using navbar_test::BarWindow;

namespace {

// Travels through the data table as an int and is cast back in shots().
enum class Role { Remote, Servers, History };

// The owner's configuration of each bar, in its Open handler.
void configure(cNavBar& bar, Role role)
{
    // Nothing is configured until the opening is raised. The role is captured by value because the
    // parameter is gone by then.
    bar.Events.Open.Bind([&bar, role] {
        if (role == Role::Remote) {
            bar.ShowHeadingButton(true, QString());
        } else {
            bar.ShowHeadingButton(true, role == Role::Servers ? QStringLiteral("New Server") : QStringLiteral("Close"));
            bar.ShowActionButton(true);
            bar.ShowBackForwardButtons(false);
            bar.ShowNavigationBar(false);
            bar.EnableHeadingButton(true);
        }
        bar.Move(0, 8);
    });
}

// Gives each tab the path up to its component: "/", "home", "user" become "/", "/home",
// "/home/user". The check for a trailing slash prevents "//home". An empty list leaves the bar
// without tabs.
void appendPath(cNavBar& bar, const QStringList& components)
{
    bar.DeleteAllTabs();
    QString path;
    for (const QString& c : components) {
        path = c == u"/" ? c : path + (path.endsWith(u'/') ? QString() : QStringLiteral("/")) + c;
        bar.AppendTab(c, path);
    }
}

} // namespace

class TestCNavBarPictures : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { navbar_test::UseBuiltResources(); }
    void shots_data();
    void shots();
};

void TestCNavBarPictures::shots_data()
{
    QTest::addColumn<int>("role");
    QTest::addColumn<int>("width");
    QTest::addColumn<QStringList>("path");
    QTest::addColumn<bool>("hold");
    const QStringList home{"/", "home", "user", "Documents"};
    const QStringList deep{"/", "var", "www", "sites", "example.org", "public_html", "images", "gallery", "2026"};
    QTest::newRow("remote") << int(Role::Remote) << 520 << home << false;
    QTest::newRow("new-server") << int(Role::Servers) << 360 << QStringList{} << false;
    QTest::newRow("close") << int(Role::History) << 360 << QStringList{} << false;
    QTest::newRow("condensed") << int(Role::Remote) << 420 << deep << false;
    // A held row needs at least three components, since shots() reads the third tab.
    QTest::newRow("held-tab") << int(Role::Remote) << 520 << home << true;
}

void TestCNavBarPictures::shots()
{
    QFETCH(int, role);
    QFETCH(int, width);
    QFETCH(QStringList, path);
    QFETCH(bool, hold);
    BarWindow w(QSize(width, 38), false);
    cNavBar& bar = *w.bar;
    configure(bar, Role(role));
    // Runs the Open handler, whose Move(0, 8) is what the next two checks look for.
    bar.RaiseOpening();
    QCOMPARE(bar.Status_Start_X, qint64(0));
    QCOMPARE(bar.Status_Start_Y, qint64(8));
    appendPath(bar, path);
    const QString dir = qEnvironmentVariable("TW_BUILD_DIR") + QStringLiteral("/tests/navbar-shots");
    QVERIFY(QDir().mkpath(dir));
    // Part of the file name, so runs at different pixel ratios do not overwrite each other's
    // pictures.
    const QString scale = QString::number(bar.devicePixelRatioF());
    for (const bool active : {true, false}) {
        bar.Update(active);
        // Sets the held state directly instead of sending a mouse press. The tab's position comes
        // from the drawing just made, hence a second Update to show it held. The flag is then
        // cleared so the next pass starts unheld.
        if (hold && !bar.Tab.isEmpty()) {
            bar.Status_BarClicked = true;
            bar.Status_BarClickedAt = bar.Tab[2][7].toLongLong() + 1;
            bar.Update(active);
            bar.Status_BarClicked = false;
        }
        const QImage shot = bar.grab().toImage();
        // The grab is in device pixels: a bar of 360 by 38 at a ratio of 2 gives 720 by 76.
        QCOMPARE(shot.size(), bar.size() * bar.devicePixelRatioF());
        const QString file = dir + QStringLiteral("/%1-%2-x%3.png")
                                       .arg(QString::fromLatin1(QTest::currentDataTag()),
                                           active ? QStringLiteral("active") : QStringLiteral("inactive"), scale);
        QVERIFY(shot.save(file));
        // Something was drawn: not every pixel is transparent.
        bool drawn = false;
        for (int y = 0; y < shot.height() && !drawn; ++y) {
            for (int x = 0; x < shot.width() && !drawn; ++x)
                drawn = qAlpha(shot.pixel(x, y)) != 0;
        }
        QVERIFY(drawn);
    }
    if (Role(role) != Role::Remote)
        QVERIFY(!bar.Status_ShowNavigationBar);
    // Comparing with a QByteArray compares the text of the tag; two plain char pointers would
    // compare addresses.
    if (QTest::currentDataTag() == QByteArrayLiteral("condensed"))
        QVERIFY(bar.Status_FirstTabCondensed);
}

TW_TEST_MAIN(TestCNavBarPictures)
#include "tst_c_nav_bar_pictures.moc"
