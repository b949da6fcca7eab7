/*
 * Checks how site addresses are built and recognised. MakerSite_Url() joins host, port, path and
 * query, and MakerSite_Contains() judges a given address; both ask whichever MakerSite is in force
 * at the time of the call. A data row's "replaced" flag decides through SiteOfTheCase whether
 * FixedMakerSite is installed for that case or the production site answers, so the same test body
 * covers both.
 */
#include "app/maker_site.h"

#include "framework/core/services.h"

#include <QtTest>

#include "support/test_main.h"

namespace {

// Its port differs from 443, the default of https, so an address built from it has to spell the
// port out.
class FixedMakerSite final : public MakerSite {
public:
    QString Host() const override { return QStringLiteral("127.0.0.1"); }
    int Port() const override { return 8443; }
};

// An empty host with port -1, the value QUrl uses for "no port", equals what QUrl reports for an
// address without a host.
class HostlessMakerSite final : public MakerSite {
public:
    QString Host() const override { return {}; }
    int Port() const override { return -1; }
};

// The stand-in installed for one case when it is asked for, production otherwise.
struct SiteOfTheCase {
    explicit SiteOfTheCase(bool replaced)
    {
        if (replaced)
            use.emplace(standIn);
    }
    // Must stay declared before "use": members are destroyed in reverse order, so the service is
    // withdrawn while the object it refers to still exists.
    FixedMakerSite standIn;
    std::optional<tw::ScopedService<MakerSite>> use;
};

} // namespace

class TestMakerSite : public QObject {
    Q_OBJECT

private slots:
    void everyAddressGoesThroughTheSeam_data()
    {
        QTest::addColumn<bool>("replaced");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("expected");
        // With an empty query no "?" is added to the address.
        QTest::newRow("production, root") << false << u"/"_qs << QString() << u"https://corvane.example/"_qs;
        QTest::newRow("production, query")
            << false << u"/forum/viewforum.php"_qs << u"f=19"_qs << u"https://corvane.example/forum/viewforum.php?f=19"_qs;
        QTest::newRow("stand-in, root") << true << u"/"_qs << QString() << u"https://127.0.0.1:8443/"_qs;
        QTest::newRow("stand-in, query")
            << true << u"/pads/x.php"_qs << u"sku=11"_qs << u"https://127.0.0.1:8443/pads/x.php?sku=11"_qs;
    }
    void everyAddressGoesThroughTheSeam()
    {
        QFETCH(bool, replaced);
        QFETCH(QString, path);
        QFETCH(QString, query);
        QFETCH(QString, expected);
        const SiteOfTheCase site(replaced);
        QCOMPARE(MakerSite_Url(path, query).toString(), expected);
    }

    // Only https, the site's host in any case and its port.
    void anAddressIsOnTheSiteOrNot_data()
    {
        QTest::addColumn<bool>("replaced");
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("contained");
        QTest::newRow("production") << false << u"https://corvane.example/pads/x.php"_qs << true;
        // Port 443 written out equals no port at all for https, and the capitals in the host do
        // not count.
        QTest::newRow("production, its port said") << false << u"https://Corvane.Example:443/"_qs << true;
        QTest::newRow("production, another port") << false << u"https://corvane.example:8443/"_qs << false;
        QTest::newRow("production, http") << false << u"http://corvane.example/"_qs << false;
        // The host is compared as a whole, so a longer name that ends in it is a different site.
        QTest::newRow("production, a subdomain") << false << u"https://www.corvane.example/"_qs << false;
        QTest::newRow("stand-in") << true << u"https://127.0.0.1:8443/a?b=c"_qs << true;
        // No port means 443 here, while the installed site is on 8443.
        QTest::newRow("stand-in, https's port") << true << u"https://127.0.0.1/"_qs << false;
        QTest::newRow("stand-in, another name") << true << u"https://localhost:8443/"_qs << false;
        QTest::newRow("stand-in, relative") << true << u"/a"_qs << false;
    }
    void anAddressIsOnTheSiteOrNot()
    {
        QFETCH(bool, replaced);
        QFETCH(QString, url);
        QFETCH(bool, contained);
        const SiteOfTheCase site(replaced);
        QCOMPARE(MakerSite_Contains(QUrl(url)), contained);
    }

    // A site that names no host holds no address, not even one without a host.
    void aSiteWithoutAHostHoldsNothing()
    {
        HostlessMakerSite hostless;
        const tw::ScopedService<MakerSite> use(hostless);
        // Shows that the address parses, so the refusal below is not owed to an invalid QUrl. Its
        // empty host would equal the site's empty host if the two were simply compared.
        QVERIFY(QUrl(u"https:///pads/x.php"_qs).isValid());
        QVERIFY(!MakerSite_Contains(QUrl(u"https:///pads/x.php"_qs)));
        QVERIFY(!MakerSite_Contains(QUrl(u"https://corvane.example/"_qs)));
    }

    void productionNamesTheHostAndNoPort()
    {
        QCOMPARE(MakerSite::Production().Host(), kMakerSiteHost);
        // With -1 the built address names no port, as the production rows above expect.
        QCOMPARE(MakerSite::Production().Port(), -1);
    }
};

TW_TEST_APPLESS_MAIN(TestMakerSite)
#include "tst_maker_site.moc"
