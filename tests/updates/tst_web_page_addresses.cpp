#include "updates/update_fixture.h"
#include "updates/web_page_addresses.h"

#include <QtTest>

#include "support/test_main.h"

// The page addresses of the web-page windows on the maker's site.
class TestWebPageAddresses : public QObject {
    Q_OBJECT

private slots:
    void versionHistory_data()
    {
        QTest::addColumn<QString>("sku");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("expected");
        QTest::newRow("the Help menu's")
            << u"11"_qs << QString() << u"1.5.3"_qs << u"/store/getnews.php?sku=11&fromversion=&toversion=1.5.3&output=html"_qs;
        QTest::newRow("the update offer's")
            << u"11"_qs << u"1.5.3"_qs << u"1.6"_qs << u"/store/getnews.php?sku=11&fromversion=1.5.3&toversion=1.6&output=html"_qs;
        // Left raw, the & would begin a new parameter and the # would turn the rest, output=html
        // included, into a fragment. They must come out as %26 and %23.
        QTest::newRow("a reply's & and # stay in their value")
            << u"11"_qs << u"1.5.3"_qs << u"1.6&x#y"_qs
            << u"/store/getnews.php?sku=11&fromversion=1.5.3&toversion=1.6%26x%23y&output=html"_qs;
        QTest::newRow("blanks and = encoded")
            << u"1 1"_qs << u"a=b"_qs << u"2.0 beta"_qs
            << u"/store/getnews.php?sku=1%201&fromversion=a%3Db&toversion=2.0%20beta&output=html"_qs;
        // An empty value keeps its key, so the query has the same four parameters in each row.
        QTest::newRow("all empty") << QString() << QString() << QString()
                                   << u"/store/getnews.php?sku=&fromversion=&toversion=&output=html"_qs;
    }
    void versionHistory()
    {
        QFETCH(QString, sku);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, expected);
        const QUrl url = VersionHistory_Url(sku, from, to);
        QCOMPARE(url.scheme(), u"https"_qs);
        QCOMPARE(url.host(), kMakerSiteHost);
        // QUrl answers -1 when the address names no port.
        QCOMPARE(url.port(), -1);
        // FullyEncoded matters: the default form would show %20 as a blank again, and the encoded
        // rows would not match.
        QCOMPARE(url.toString(QUrl::RemoveScheme | QUrl::RemoveAuthority | QUrl::FullyEncoded), expected);
    }

    void licenseAgreement_data()
    {
        QTest::addColumn<QString>("sku");
        QTest::addColumn<QString>("expected");
        QTest::newRow("the tools menu's")
            << u"11"_qs << u"/site/support/us/common/license_agreement.php?sku=11&output=html"_qs;
        QTest::newRow("empty") << QString() << u"/site/support/us/common/license_agreement.php?sku=&output=html"_qs;
        QTest::newRow("the placeholder, inserted, is not filled again")
            << u"[SKU]"_qs << u"/site/support/us/common/license_agreement.php?sku=[SKU]&output=html"_qs;
    }
    void licenseAgreement()
    {
        QFETCH(QString, sku);
        QFETCH(QString, expected);
        const QUrl url = LicenseAgreement_Url(sku);
        QCOMPARE(url.scheme(), u"https"_qs);
        QCOMPARE(url.host(), kMakerSiteHost);
        QCOMPARE(url.toString(QUrl::RemoveScheme | QUrl::RemoveAuthority | QUrl::FullyEncoded), expected);
    }

    // On the stand-in, its host and port.
    void theSiteSeamGivesHostAndPort()
    {
        StandInMakerSite site(4431);
        const tw::ScopedService<MakerSite> use(site);
        QCOMPARE(VersionHistory_Url(u"11"_qs, QString(), u"1.5.3"_qs).authority(), u"127.0.0.1:4431"_qs);
        QCOMPARE(LicenseAgreement_Url(u"11"_qs).authority(), u"127.0.0.1:4431"_qs);
    }
};

TW_TEST_APPLESS_MAIN(TestWebPageAddresses)
#include "tst_web_page_addresses.moc"
