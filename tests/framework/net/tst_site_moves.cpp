/*
 * Checks which addresses lie on an https site, when two sites are equal, which target a redirect
 * names and how many redirects are followed. Most tests are table driven: QtTest calls a slot once
 * for each row that the _data slot of the same name adds, and QFETCH reads the row's columns by
 * name. Addresses are plain strings turned into QUrl values, so nothing is requested from a
 * server. The last two tests keep one SiteMoves object through a series of calls, because the
 * number of moves it has left is the state they check; there the order of calls matters.
 */
#include "framework/net/site_moves.h"

#include <QtTest>

#include "support/test_main.h"

// Lets a Source value be held in a QVariant, as the "source" column of aMoveNamesItsTarget_data
// needs. The macro specialises a Qt template, so it stands outside any namespace.
Q_DECLARE_METATYPE(tw::SiteMoves::Source)

class TestSiteMoves : public QObject {
    Q_OBJECT

private slots:
    // Only https, the site's host in any letter case and its port.
    void anAddressIsOnTheSiteOrNot_data()
    {
        // A port of -1 means that none was said, as in QUrl::port(), and counts as 443. The rows
        // pair a said and an unsaid port on both sides, so comparing the raw numbers would fail
        // some of them.
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("contained");
        QTest::newRow("on the site") << u"corvane.example"_qs << -1 << u"https://corvane.example/a?b=c"_qs << true;
        QTest::newRow("https's port said") << u"corvane.example"_qs << -1 << u"https://corvane.example:443/"_qs
                                           << true;
        QTest::newRow("another letter case") << u"Corvane.Example"_qs << -1 << u"HTTPS://CORVANE.example/"_qs
                                             << true;
        // The site's -1 stands for 443, which is not 8443.
        QTest::newRow("another port") << u"corvane.example"_qs << -1 << u"https://corvane.example:8443/"_qs << false;
        QTest::newRow("the site's own port") << u"127.0.0.1"_qs << 8443 << u"https://127.0.0.1:8443/"_qs << true;
        // The address says no port and so means 443, while the site is on 8443.
        QTest::newRow("https's port, not the site's") << u"127.0.0.1"_qs << 8443 << u"https://127.0.0.1/"_qs
                                                      << false;
        QTest::newRow("443 said for the site") << u"127.0.0.1"_qs << 443 << u"https://127.0.0.1/"_qs << true;
        QTest::newRow("http") << u"corvane.example"_qs << -1 << u"http://corvane.example/"_qs << false;
        // The port agrees here, so only a test of the scheme itself can refuse the address.
        QTest::newRow("http on https's port") << u"corvane.example"_qs << -1 << u"http://corvane.example:443/"_qs
                                              << false;
        QTest::newRow("a subdomain") << u"corvane.example"_qs << -1 << u"https://www.corvane.example/"_qs << false;
        // Hosts are compared as names and never resolved: localhost is refused even though it
        // usually leads to 127.0.0.1.
        QTest::newRow("another name of the host") << u"127.0.0.1"_qs << 8443 << u"https://localhost:8443/"_qs
                                                  << false;
        QTest::newRow("relative") << u"corvane.example"_qs << -1 << u"/a"_qs << false;
        // Both hosts are empty and would compare equal, yet a site without a host contains
        // nothing.
        QTest::newRow("no site, no host") << QString() << -1 << u"https:///a"_qs << false;
        QTest::newRow("no site") << QString() << -1 << u"https://corvane.example/"_qs << false;
    }
    void anAddressIsOnTheSiteOrNot()
    {
        QFETCH(QString, host);
        QFETCH(int, port);
        QFETCH(QString, url);
        QFETCH(bool, contained);
        const tw::HttpsSite site{host, port};
        QCOMPARE(site.Contains(QUrl(url)), contained);
    }

    void aSiteIsItsHostAndPort_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::addColumn<bool>("same");
        QTest::newRow("the same") << u"corvane.example"_qs << -1 << true;
        QTest::newRow("another letter case") << u"CORVANE.example"_qs << -1 << true;
        // An unsaid port and 443 have to be equal in the comparison of sites as well, in step with
        // Contains.
        QTest::newRow("https's port said") << u"corvane.example"_qs << 443 << true;
        QTest::newRow("another port") << u"corvane.example"_qs << 8443 << false;
        QTest::newRow("another host") << u"www.corvane.example"_qs << -1 << false;
    }
    void aSiteIsItsHostAndPort()
    {
        QFETCH(QString, host);
        QFETCH(int, port);
        QFETCH(bool, same);
        const tw::HttpsSite site{host, port};
        // The fixed side of each comparison; the row supplies the other side.
        const tw::HttpsSite production{u"corvane.example"_qs, -1};
        QCOMPARE(site == production, same);
    }

    // The address a move names: an absolute https one in "Location"; the
    // installer's rule also takes the redirect page's link where "Location"
    // names none, and asks for http over https.
    void aMoveNamesItsTarget_data()
    {
        QTest::addColumn<tw::SiteMoves::Source>("source");
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("pageLink");
        QTest::addColumn<QString>("target");
        const auto location = tw::SiteMoves::Source::Location;
        const auto orLink = tw::SiteMoves::Source::LocationOrPageLink;
        const QString page = u"https://corvane.example/page"_qs;
        // A page link is given in most of the Location rows although it must not be used, so a
        // wrong fallback would show up as the page's address in place of an empty target.
        QTest::newRow("absolute") << location << u"https://corvane.example/a"_qs << page
                                  << u"https://corvane.example/a"_qs;
        QTest::newRow("blanks about it") << location << u"  https://corvane.example/a "_qs << QString()
                                         << u"https://corvane.example/a"_qs;
        QTest::newRow("relative") << location << u"/a"_qs << page << QString();
        QTest::newRow("http") << location << u"http://corvane.example/a"_qs << page << QString();
        QTest::newRow("ftp") << location << u"ftp://corvane.example/a"_qs << page << QString();
        // QUrl's default tolerant parsing would turn the inner blank into %20 and accept the
        // address, so this row holds only if parsing is strict.
        QTest::newRow("not well formed") << location << u"https://corvane.example/a b"_qs << page << QString();
        QTest::newRow("none") << location << QString() << page << QString();
        QTest::newRow("or link: absolute") << orLink << u"https://corvane.example/a"_qs << page
                                           << u"https://corvane.example/a"_qs;
        // Blanks are trimmed and the scheme is recognised in any letter case before http is
        // exchanged for https.
        QTest::newRow("or link: http asked over https") << orLink << u" HTTP://corvane.example/a "_qs << page
                                                        << u"https://corvane.example/a"_qs;
        // Only the scheme changes. A port that was said stays, so the target is https on port 80
        // and not on 443.
        QTest::newRow("or link: http on its port") << orLink << u"http://corvane.example:80/a"_qs << page
                                                   << u"https://corvane.example:80/a"_qs;
        QTest::newRow("or link: relative") << orLink << u"/a"_qs << page << page;
        QTest::newRow("or link: none") << orLink << QString() << page << page;
        QTest::newRow("or link: not well formed") << orLink << u"https://corvane.example/a b"_qs << page << page;
        // The page's link goes through the same change from http to https as "Location" does.
        QTest::newRow("or link: a link over http") << orLink << QString() << u"http://corvane.example/page"_qs
                                                   << page;
        // Neither address is completed from a base address, so two relative ones leave no target.
        QTest::newRow("or link: a relative link") << orLink << u"/a"_qs << u"/page"_qs << QString();
        QTest::newRow("or link: ftp, no link") << orLink << u"ftp://corvane.example/a"_qs << QString() << QString();
    }
    void aMoveNamesItsTarget()
    {
        QFETCH(tw::SiteMoves::Source, source);
        QFETCH(QString, location);
        QFETCH(QString, pageLink);
        QFETCH(QString, target);
        // An empty target column stands for a default QUrl, which is the answer when no target is
        // named.
        QCOMPARE(tw::SiteMoves(tw::SiteMoves::kMaxMoves, source).TargetOf(location, pageLink),
                 target.isEmpty() ? QUrl() : QUrl(target));
    }

    // Moves within the site are followed up to the rule's number; a move
    // elsewhere is not, and counts for nothing. A new load counts afresh.
    void movesAreFollowedWithinTheSiteAFewTimes_data()
    {
        QTest::addColumn<int>("maxMoves");
        // The value is converted because QtTest checks that each value has exactly its column's
        // type.
        QTest::newRow("the program's requests and pages") << int(tw::SiteMoves::kMaxMoves);
        QTest::newRow("the installer's") << 10;
        // With 0 the inner loop does not run, and the very first move within the site is refused.
        QTest::newRow("none") << 0;
    }
    void movesAreFollowedWithinTheSiteAFewTimes()
    {
        QFETCH(int, maxMoves);
        const tw::HttpsSite site{u"127.0.0.1"_qs, 8443};
        const QUrl within(u"https://127.0.0.1:8443/moved"_qs);
        const QUrl elsewhere(u"https://localhost:8443/moved"_qs);
        tw::SiteMoves moves(maxMoves);
        // The second round repeats the first after Restart, so it passes only if the full number
        // of moves is given back.
        for (int load = 0; load < 2; ++load) {
            // The refused calls come first on purpose. If they used up moves, the last of the
            // maxMoves calls below would fail.
            QVERIFY(!moves.Follow(elsewhere, site));
            QVERIFY(!moves.Follow(QUrl(), site));
            for (int move = 0; move < maxMoves; ++move)
                QVERIFY2(moves.Follow(within, site), qPrintable(u"move %1"_qs.arg(move + 1)));
            // One more than the rule allows: with 10 moves this is the eleventh.
            QVERIFY(!moves.Follow(within, site));
            moves.Restart();
        }
    }

    // The owner's own test of a target is asked only while moves are left.
    void theOwnersTestIsAskedWhileMovesAreLeft()
    {
        // Two moves are left at first. The first "in" takes one, "out" is refused and takes none,
        // and the second "in" takes the last. The fourth call is refused without calling the test,
        // so three addresses are recorded for four calls.
        tw::SiteMoves moves(2);
        QList<QUrl> asked;
        const auto allowed = [&](const QUrl& url) {
            asked << url;
            return url.path() == u"/in";
        };
        const QUrl in(u"https://corvane.example/in"_qs);
        const QUrl out(u"https://corvane.example/out"_qs);
        QVERIFY(moves.Follow(in, allowed));
        QVERIFY(!moves.Follow(out, allowed));
        QVERIFY(moves.Follow(in, allowed));
        QVERIFY(!moves.Follow(in, allowed));
        QCOMPARE(asked, (QList<QUrl>{in, out, in}));
    }
};

TW_TEST_APPLESS_MAIN(TestSiteMoves)
#include "tst_site_moves.moc"
