/*
 * Checks the ticket's plain rules without opening a form: how an operating system's text becomes
 * its description, which strings count as a token, and how an installed token service replaces the
 * built one. The first two are tables of inputs and results; the last compares the token before,
 * during and after a scope.
 */
#include "support/ticket/support_system_description.h"
#include "support/ticket/support_ticket_token.h"

#include "framework/core/services.h"

#include <QtTest>

#include "support/test_main.h"

namespace {

// Unlike the fixture's token it does not install itself, so the test decides when the replacement
// begins and ends.
class TokenOf final : public SupportTicketToken {
public:
    explicit TokenOf(QString value) : value_(std::move(value)) {}
    QString Value() const override { return value_; }

private:
    QString value_;
};

} // namespace

class TestTicketRules : public QObject {
    Q_OBJECT

private slots:
    // The system's own text as a ticket describes it.
    void theSystemAsDescribed_data()
    {
        QTest::addColumn<QString>("osText");
        QTest::addColumn<QString>("description");
        QTest::newRow("Windows 10") << u"Windows 10"_qs << u"win10;MS Windows 10"_qs;
        QTest::newRow("Unknown") << u"Unknown"_qs << u"unknown;MS Unknown"_qs;
        QTest::newRow("Debian, as the Part builds it on Linux too")
            << u"Debian GNU/Linux 12 (bookworm)"_qs << u"debian gnu/linux 12 (bookworm);MS Debian GNU/Linux 12 (bookworm)"_qs;
        // The part before the semicolon is in lower case with "Windows " shortened to "win"; the
        // part after "MS " keeps the text unchanged.
        QTest::newRow("inside the text") << u"Microsoft Windows 11 Pro"_qs << u"microsoft win11 pro;MS Microsoft Windows 11 Pro"_qs;
        QTest::newRow("only the first") << u"Windows Windows 7"_qs << u"winwindows 7;MS Windows Windows 7"_qs;
        QTest::newRow("no blank after it") << u"Windows"_qs << u"windows;MS Windows"_qs;
        // The search for "Windows " comes before the change to lower case, or this would give
        // "win8".
        QTest::newRow("case counts") << u"WINDOWS 8"_qs << u"windows 8;MS WINDOWS 8"_qs;
        QTest::newRow("empty") << QString() << u";MS "_qs;
    }
    void theSystemAsDescribed()
    {
        QFETCH(QString, osText);
        QFETCH(QString, description);
        QCOMPARE(Support_SystemDescription(osText), description);
    }

    // Only 26 letters, digits, "!" or "*" make a token.
    void whatMakesAToken_data()
    {
        QTest::addColumn<QString>("token");
        QTest::addColumn<bool>("valid");
        QTest::newRow("26 of every kind") << u"Dummy!Token*0123456789abcd"_qs << true;
        QTest::newRow("26 letters") << u"ABCDEFGHIJKLMNOPQRSTUVWXYZ"_qs << true;
        QTest::newRow("26 marks") << u"!!!!!!!!!!!!!*************"_qs << true;
        QTest::newRow("25") << u"Dummy!Token*0123456789abc"_qs << false;
        QTest::newRow("27") << u"Dummy!Token*0123456789abcde"_qs << false;
        // From here to the last but one row the length is 26, so the final character alone
        // decides.
        QTest::newRow("a #") << u"Dummy!Token*0123456789abc#"_qs << false;
        QTest::newRow("a blank") << u"Dummy!Token*0123456789abc "_qs << false;
        QTest::newRow("a line end") << u"Dummy!Token*0123456789abc\n"_qs << false;
        QTest::newRow("a letter beyond ASCII") << u"Dummy!Token*0123456789abc\u00e9"_qs << false;
        // Unicode counts this as a digit and the é above as a letter, so general character classes
        // would wrongly accept both.
        QTest::newRow("a digit beyond ASCII") << u"Dummy!Token*0123456789abc\u0663"_qs << false;
        QTest::newRow("empty") << QString() << false;
    }
    void whatMakesAToken()
    {
        QFETCH(QString, token);
        QFETCH(bool, valid);
        QCOMPARE(Support_TicketTokenIsValid(token), valid);
    }

    // A test's token stands in for the build's while it is installed.
    void theTokenSeam()
    {
        const QString built = Support_TicketToken();
        QCOMPARE(built, SupportTicketToken::Production().Value());
        {
            TokenOf fake(u"Dummy!Token*0123456789abcd"_qs);
            // Declared after the token it refers to, so it is uninstalled before that token is
            // destroyed.
            const tw::ScopedService<SupportTicketToken> use(fake);
            QCOMPARE(Support_TicketToken(), u"Dummy!Token*0123456789abcd"_qs);
        }
        QCOMPARE(Support_TicketToken(), built);
    }
};

TW_TEST_MAIN(TestTicketRules)
#include "tst_ticket_rules.moc"
