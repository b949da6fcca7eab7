/*
 * Checks the rules an update check decides by: reading and comparing versions, making addresses
 * https, naming the saved file, telling error replies and finding the link in a redirect's page.
 * They are plain functions from text or numbers to a result, so no service, window or fixture is
 * involved. Most tests are tables: the function ending in _data fills the rows, and the function
 * of the same name runs once for each. The rows pin down edge cases as they behave now, so a
 * changed rule shows up as the row that fails.
 */
#include "updates/update_rules.h"

#include <QtTest>

#include "support/test_main.h"

class TestUpdateRules : public QObject {
    Q_OBJECT

private slots:
    void numbersNotTextsAreCompared_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<qint64>("major");
        QTest::addColumn<qint64>("minor");
        QTest::addColumn<qint64>("patch");
        // Whether the reply is newer than the running version 1.5.3, which the test passes as the
        // first argument.
        QTest::addColumn<bool>("newer");
        // As numbers 10 is more than 3, whereas as text "1.5.10" would sort before "1.5.3".
        QTest::newRow("1.5.10") << u"1.5.10"_qs << 1LL << 5LL << 10LL << true;
        QTest::newRow("1.5.3, the same") << u"1.5.3"_qs << 1LL << 5LL << 3LL << false;
        QTest::newRow("1.5.2, older") << u"1.5.2"_qs << 1LL << 5LL << 2LL << false;
        // A part that is not there counts as 0, so this reads as 1.6.0.
        QTest::newRow("1.6") << u"1.6"_qs << 1LL << 6LL << 0LL << true;
        QTest::newRow("2.0.0.7") << u"2.0.0.7"_qs << 2LL << 0LL << 0LL << true;
        QTest::newRow("a word") << u"abc"_qs << 0LL << 0LL << 0LL << false;
        // A part gives the digits it begins with. The first part here is "<html><body>2", which
        // begins with no digit and counts as 0, so the 2 is not found.
        QTest::newRow("an HTML page") << u"<html><body>2.0.0</body></html>"_qs << 0LL << 0LL << 0LL << false;
        QTest::newRow("a line break after") << u"1.5.4\n"_qs << 1LL << 5LL << 4LL << true;
        // "7b" gives 7 and "1rc" gives 1: reading stops at the first letter of a part.
        QTest::newRow("letters after the numbers") << u"1.7b.1rc"_qs << 1LL << 7LL << 1LL << true;
        QTest::newRow("0.9, major 0") << u"0.9"_qs << 0LL << 9LL << 0LL << false;
    }
    void numbersNotTextsAreCompared()
    {
        QFETCH(QString, reply);
        QFETCH(qint64, major);
        QFETCH(qint64, minor);
        QFETCH(qint64, patch);
        QFETCH(bool, newer);
        const UpdateVersion remote = UpdateVersion_Parse(reply);
        QCOMPARE(remote.major, major);
        QCOMPARE(remote.minor, minor);
        QCOMPARE(remote.patch, patch);
        QCOMPARE(UpdateVersion_IsNewer({1, 5, 3}, remote), newer);
    }

    void aRunningMajorOfZeroIsAlwaysUpToDate()
    {
        // A running version with major 0 is offered nothing, not even 9.9.9, although the numbers
        // alone would make that newer.
        QVERIFY(!UpdateVersion_IsNewer({0, 1, 0}, {9, 9, 9}));
        QCOMPARE(UpdateVersion_Text({1, 5, 3}), u"1.5.3"_qs);
    }

    void urlsAreMadeHttps_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("normalised");
        QTest::addColumn<QString>("secure");
        QTest::newRow("http") << u"http://a.example/x"_qs << true << u"https://a.example/x"_qs
                              << u"https://a.example/x"_qs;
        // The scheme is recognised in either case, and the replacement is written in lower case.
        QTest::newRow("HTTP") << u"HTTP://a.example/x"_qs << true << u"https://a.example/x"_qs
                              << u"https://a.example/x"_qs;
        // An address that is https already is left exactly as written, capitals included.
        QTest::newRow("HTTPS") << u"HTTPS://a.example/x"_qs << true << u"HTTPS://a.example/x"_qs
                               << u"HTTPS://a.example/x"_qs;
        QTest::newRow("https") << u"https://a.example/x"_qs << true << u"https://a.example/x"_qs
                               << u"https://a.example/x"_qs;
        QTest::newRow("bare") << u"a.example/x"_qs << false << u"https://a.example/x"_qs << u"a.example/x"_qs;
        // Normalise only adds the prefix and does not look at the rest, so a bare path ends up
        // with three slashes and no host. Whether an address is usable is told by IsValid alone.
        QTest::newRow("bare path") << u"/files/Setup.exe"_qs << false << u"https:///files/Setup.exe"_qs
                                   << u"/files/Setup.exe"_qs;
        QTest::newRow("ftp") << u"ftp://a.example/x"_qs << false << u"https://ftp://a.example/x"_qs
                             << u"ftp://a.example/x"_qs;
        QTest::newRow("only the first http") << u"http://a.example/?to=http://b"_qs << true
                                             << u"https://a.example/?to=http://b"_qs
                                             << u"https://a.example/?to=http://b"_qs;
        // Addresses are not trimmed here, so one space in front hides the scheme and makes the
        // address invalid.
        QTest::newRow("space before") << u" https://a.example/"_qs << false << u"https:// https://a.example/"_qs
                                      << u" https://a.example/"_qs;
    }
    void urlsAreMadeHttps()
    {
        QFETCH(QString, url);
        QFETCH(bool, valid);
        QFETCH(QString, normalised);
        QFETCH(QString, secure);
        QCOMPARE(UpdateUrl_IsValid(url), valid);
        QCOMPARE(UpdateUrl_Normalise(url), normalised);
        QCOMPARE(UpdateUrl_Secure(url), secure);
    }

    void theTwoQueriesReadExactly()
    {
        const QString base = u"https://127.0.0.1:4443"_qs;
        QCOMPARE(UpdateUrl_VersionQuery(base, u"11"_qs), u"https://127.0.0.1:4443/pads/getversion.php?sku=11&os=win"_qs);
        // The parameters are compared as one text, so their order counts too: sku, lang, os.
        QCOMPARE(UpdateUrl_LocationQuery(base, u"11"_qs, u"US"_qs),
                 u"https://127.0.0.1:4443/pads/download.php?sku=11&lang=US&os=win"_qs);
        // A base given as http is made https in the finished query.
        QCOMPARE(UpdateUrl_VersionQuery(u"http://corvane.example"_qs, u"11"_qs),
                 u"https://corvane.example/pads/getversion.php?sku=11&os=win"_qs);
    }

    void theSuggestedFileName_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("name");
        QTest::newRow("a path") << u"https://a.example/files/Setup.exe"_qs << u"Setup.exe"_qs;
        // The name is what follows the last slash; here that is nothing, so no name is suggested.
        QTest::newRow("a trailing slash") << u"https://a.example/files/"_qs << QString();
        // Tab, carriage return, line feed and bell are taken out and the rest closes up, which
        // leaves "Setup.exe".
        QTest::newRow("control characters") << u"https://a.example/Set\tup\r\n.exe\u0007"_qs << u"Setup.exe"_qs;
        // "." and ".." stand for folders, so they are no file names. Three dots, two rows down,
        // are an ordinary name and are kept.
        QTest::newRow("..") << u"https://a.example/files/.."_qs << QString();
        QTest::newRow(".") << u"https://a.example/files/."_qs << QString();
        QTest::newRow("...") << u"https://a.example/..."_qs << u"..."_qs;
        QTest::newRow("no slash") << u"Setup.exe"_qs << u"Setup.exe"_qs;
    }
    void theSuggestedFileName()
    {
        QFETCH(QString, location);
        QFETCH(QString, name);
        // QString compares null and empty as equal, so the rows without a name accept either.
        QCOMPARE(UpdateFile_SuggestedName(location), name);
    }

    void errorReplies_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("body");
        QTest::addColumn<bool>("error");
        // The whole body has to be the word, in either case.
        QTest::newRow("ERROR") << 200 << u"ERROR"_qs << true;
        QTest::newRow("error") << 200 << u"error"_qs << true;
        // The word is compared without trimming, so a line break after it makes this no error
        // reply. A body of white space alone is one all the same, as the "blank" row shows.
        QTest::newRow("ERROR, untrimmed") << 200 << u"ERROR\n"_qs << false;
        QTest::newRow("empty") << 200 << QString() << true;
        QTest::newRow("blank") << 200 << u" \r\n\t"_qs << true;
        // The status decides before the body does: from 300 on, the rows are errors even where the
        // body reads as a version.
        QTest::newRow("404") << 404 << u"1.6"_qs << true;
        // A redirect not followed answers nothing, whatever its page says.
        QTest::newRow("301") << 301 << u"<html>2.0</html>"_qs << true;
        QTest::newRow("302") << 302 << u"1.6"_qs << true;
        QTest::newRow("399") << 399 << u"x"_qs << true;
        QTest::newRow("a version") << 200 << u"1.6"_qs << false;
        QTest::newRow("a version, 203") << 203 << u"1.6"_qs << false;
    }
    void errorReplies()
    {
        QFETCH(int, status);
        QFETCH(QString, body);
        QFETCH(bool, error);
        QCOMPARE(UpdateReply_IsError(status, body), error);
    }

    void aRedirectPagesLink_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("link");
        // Tag and attribute names match in either case, and the address between the quotes comes
        // back unchanged.
        QTest::newRow("upper case") << u"<HTML><BODY>Moved <A HREF=\"https://b.example/S.exe\">here</A></BODY>"_qs
                                    << u"https://b.example/S.exe"_qs;
        QTest::newRow("lower case") << u"<html><body><p><a href=\"http://b.example/S.exe\">here</a></p></body>"_qs
                                    << u"http://b.example/S.exe"_qs;
        QTest::newRow("the first of two")
            << u"<BODY><A HREF=\"https://one/\">1</A><A HREF=\"https://two/\">2</A></BODY>"_qs << u"https://one/"_qs;
        // A link counts only inside the body, so one in the head gives nothing, and neither does a
        // page without a body tag.
        QTest::newRow("a link outside the body") << u"<HEAD><A HREF=\"https://x/\">x</A></HEAD><BODY>no</BODY>"_qs
                                                 << QString();
        QTest::newRow("no body") << u"<A HREF=\"https://x/\">x</A>"_qs << QString();
        // Only an address in double quotes is taken.
        QTest::newRow("single quotes") << u"<BODY><A HREF='https://x/'>x</A></BODY>"_qs << QString();
    }
    void aRedirectPagesLink()
    {
        QFETCH(QString, body);
        QFETCH(QString, link);
        QCOMPARE(UpdateRedirect_BodyLink(body), link);
    }

    void theErrorNumberFollowsAHash_data()
    {
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("text");
        // The number is written with its sign, and 0 is written like any other number.
        QTest::newRow("-3") << -3 << u"Error #-3"_qs;
        QTest::newRow("1") << 1 << u"Error #1"_qs;
        QTest::newRow("0") << 0 << u"Error #0"_qs;
    }
    void theErrorNumberFollowsAHash()
    {
        QFETCH(int, error);
        QFETCH(QString, text);
        QCOMPARE(UpdateError_Explanation(error), text);
    }
};

TW_TEST_APPLESS_MAIN(TestUpdateRules)
#include "tst_update_rules.moc"
