#include "support/ticket/ticket_fixture.h"

#include <QtTest>

#include "support/test_main.h"

// Pictures of the ticket form for a person to compare with its design,
// saved under support-shots/ in the tests' build folder.
class TestTicketPictures : public QObject {
    Q_OBJECT

private slots:
    void thePictures_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("token");
        QTest::addColumn<bool>("filled");
        QTest::newRow("opened") << u"ticket-opened"_qs << true << false;
        QTest::newRow("filled in") << u"ticket-filled-in"_qs << true << true;
        QTest::newRow("without a token") << u"ticket-no-token"_qs << false << false;
    }
    void thePictures()
    {
        QFETCH(QString, name);
        QFETCH(bool, token);
        QFETCH(bool, filled);
        TicketFixture fixture;
        if (!token)
            fixture.token.value.clear();
        Dlg_NewTicket& form = fixture.open();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        if (filled) {
            Ticket_FillIn(form, u"Ann Example"_qs, u"ann@example.org"_qs, u"Uploads stop at 99 %"_qs,
                          u"Every upload to my server stops at 99 %.\n\nThe connection log shows \"426 Connection "
                          u"closed; transfer aborted.\" after a minute."_qs,
                          0);
            QVERIFY(form.PB_Submit()->isEnabled());
        }
        QCOMPARE(bool(form.ST_NoToken()), !token);
        tw::test::settle();
        QVERIFY(Support_SavePicture(form, name));
    }

    // A ticket that could not be sent: the box that says so, and the form
    // behind it as it stays, everything typed.
    void theFormWhenItsTicketCannotBeSent()
    {
        TicketFixture fixture(twtest::WebService::refusingPort());
        QPointer<Dlg_NewTicket> form = &fixture.open();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        Ticket_FillIn(*form, u"Ann Example"_qs, u"ann@example.org"_qs, u"Uploads stop at 99 %"_qs,
                      u"Every upload to my server stops at 99 %."_qs, 0);
        QVERIFY(Support_PictureOfTheUnsentBox(fixture, *form->PB_Submit(), u"ticket-not-sent-box"_qs));
        QVERIFY(form && !form->IsClosed());
        QVERIFY(Support_SavePicture(*form, u"ticket-not-sent"_qs));
    }
};

TW_TEST_MAIN(TestTicketPictures)
#include "tst_ticket_pictures.moc"
