/*
 * Opens the real ticket form and drives it with key clicks, the clipboard and direct calls, then
 * checks its layout, the rule for Send, its focus order, the ways it closes and the boxes its mail
 * member raises. A fresh fixture surrounds each run and supplies the token, the operating system,
 * the measured text widths and the answers to boxes. Tests that vary one of these set it on the
 * fixture before they call open(). Closing and deleting a form is finished only after the event
 * loop has run, so checks on a closed form follow tw::test::settle().
 */
#include "support/ticket/ticket_fixture.h"

#include "common/dialog_layout.h"
#include "common/texts/localized_texts.h"

#include <QClipboard>
#include <QMimeData>
#include <QtTest>

#include "support/test_main.h"

namespace {

// Expected text of row 0 in the category pop-up. It is compared character for character, so its
// spelling has to equal the form's.
const QString kBugReport = u"Incorrect Functionnality (Bug Report)"_qs;

// Each control and where it stands.
QList<QPair<QWidget*, QRect>> placesOf(Dlg_NewTicket& form)
{
    // The pointer is stored beside the rectangle, so comparing two such lists also notices a
    // control that was replaced or reordered, not just one that moved. The list is useful only
    // while the form lives.
    QList<QPair<QWidget*, QRect>> places;
    for (QWidget* c : form.Controls())
        places.append({c, c->geometry()});
    return places;
}

// Gives an empty string when nothing has the focus, so a lost focus shows up as a failed
// comparison instead of a null dereference.
QString focusName()
{
    return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
}

// How many pixels of the picture have that colour.
int pixelsOf(const QImage& image, const QColor& colour)
{
    // Counts exact matches only: a pixel that antialiasing has blended with its neighbour does not
    // count. Callers can therefore rely on 0 for a colour that is absent, but should use a
    // threshold where text is drawn over it.
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += QColor(image.pixel(x, y)) == colour ? 1 : 0;
    }
    return count;
}

} // namespace

// Qt Test runs init() and cleanup() around each test function, and around each data row of one, so
// the fixture exists throughout a test and no row sees the form or the settings of the row before.
class TestTicketForm : public QObject {
    Q_OBJECT

private slots:
    void init() { fixture = std::make_unique<TicketFixture>(); }
    void cleanup()
    {
        // A failed check returns from its test at once and can leave a form open. The fixture's
        // destructor closes such forms, or Dlg_NewTicket_Instance() would hand them to the next
        // test.
        fixture.reset();
        QApplication::setPalette(QPalette());
    }

    // Every control of its class, where it was designed, with its texts and
    // the seven categories; the buttons fitted to their short captions.
    void theFormAsDesigned()
    {
        Dlg_NewTicket& form = fixture->open();
        QCOMPARE(form.Title(), u"Contact Support"_qs);
        QCOMPARE(QSize(form.Width(), form.Height()), QSize(532, 605));
        QCOMPARE(form.MinimumContentSize(), QSize(500, 600));
        QCOMPARE(form.MaximumContentSize(), QSize(32000, 32000));
        QVERIFY(form.Resizable());
        QVERIFY(!form.FullScreen());
        QVERIFY(form.HasCloseBox() && form.HasMinimizeBox() && form.HasMaximizeBox());

        // Each entry of the .inc file expands to a check that the control exists and to its name
        // as a string. The empty u"" in front makes the joined literal UTF-16. The same list thus
        // serves as the expected names below.
        QStringList names;
#define X(name, type) \
    QVERIFY2(form.name(), #name); \
    names << u"" #name ## _qs;
#include "support/ticket/dlg_new_ticket_controls.inc"
#undef X
        // Whole lists are compared, so a control that is missing, surplus or created in another
        // order fails. ST_NoToken has to stay out of the .inc file, for it does not exist while
        // the token is valid.
        QStringList created;
        for (QObject* o : form.AllControls())
            created << o->objectName();
        QCOMPARE(created, names);
        QVERIFY2(!form.ST_NoToken(), "no notice with a valid token");

        // The margins are 20 on a form of 532 by 605: the subject ends at 20 + 492 = 512, as do
        // the e-mail field and Cancel, and the buttons end at 565 + 20 = 585. Send ends at 304 +
        // 100 = 404, which is 8 before Cancel at 412. The message ends at 143 + 402 = 545, 20
        // above the buttons.
        const QList<QPair<QWidget*, QRect>> places = {
            {form.ED_Name().get(), {20, 20, 240, 22}},      {form.ED_Email().get(), {272, 20, 240, 22}},
            {form.ED_Subject().get(), {20, 86, 492, 22}},   {form.Separator1().get(), {20, 124, 492, 4}},
            {form.ED_Message().get(), {20, 143, 492, 402}}, {form.PB_Submit().get(), {304, 565, 100, 20}},
            {form.PB_Cancel().get(), {412, 565, 100, 20}},  {form.Popup_Severity().get(), {20, 54, 492, 20}},
        };
        for (const auto& [control, rect] : places)
            QCOMPARE(control->geometry(), rect);

        QCOMPARE(form.ED_Name()->Hint(), u"Name"_qs);
        QCOMPARE(form.ED_Email()->Hint(), u"E-mail Address"_qs);
        QCOMPARE(form.ED_Subject()->Hint(), u"Subject"_qs);
        QCOMPARE(Dlg_NewTicket::kName.Key(), u"Dlg_NewTicket.kName");
        QCOMPARE(Dlg_NewTicket::kSubject.Key(), u"Dlg_NewTicket.kSubject");
        QCOMPARE(form.ED_Message()->placeholderText(), QString());
        for (tw::TextField* f : {form.ED_Name().get(), form.ED_Email().get(), form.ED_Subject().get()}) {
            QCOMPARE(f->Text(), QString());
            QCOMPARE(f->BackColor(), QColor(Qt::white));
            QCOMPARE(f->TextColor(), QColor(Qt::black));
            QCOMPARE(f->MaximumCharacters(), 0);
        }
        QCOMPARE(form.ED_Message()->Text(), QString());
        QCOMPARE(form.ED_Message()->BackColor(), QColor(Qt::white));
        QCOMPARE(form.ED_Message()->TextColor(), QColor(Qt::black));
        QCOMPARE(form.ED_Message()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QCOMPARE(form.ED_Message()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        // Without this the walk in tabWalksTheDesignedOrder() would stop in the message and type
        // tabs into it.
        QVERIFY(form.ED_Message()->TabMovesFocus());
        QCOMPARE(form.PB_Submit()->Caption(), u"Send"_qs);
        // The two roles must sit on different buttons: theWaysOut() expects Escape to close the
        // form, and Return to leave it open while Send is off.
        QVERIFY(form.PB_Submit()->Default && !form.PB_Submit()->Cancel);
        // Off although a category is already chosen, because the four fields start empty.
        QVERIFY(!form.PB_Submit()->isEnabled());
        QCOMPARE(form.PB_Cancel()->Caption(), u"Cancel"_qs);
        QVERIFY(form.PB_Cancel()->Cancel && !form.PB_Cancel()->Default);
        QVERIFY(form.PB_Cancel()->isEnabled());
        QCOMPARE(form.Separator1()->focusPolicy(), Qt::NoFocus);
        const QFont system = QApplication::font();
        for (QWidget* c : form.Controls()) {
            QCOMPARE(c->font().family(), system.family());
            QCOMPARE(c->font().pointSizeF(), system.pointSizeF());
            QVERIFY(!c->font().bold() && !c->font().italic() && !c->font().underline());
        }

        // The seven categories with their tags, row 1 chosen.
        const QList<QPair<QString, QString>> categories = {
            {kBugReport, u"1;Bug Report"_qs},
            {u"Troubles with setup"_qs, u"2;Setup troubles"_qs},
            {u"Feature Request"_qs, u"3;Feature Request"_qs},
            {u"Feedback"_qs, u"4;Feedback"_qs},
            {u"Crash"_qs, u"5;Crash"_qs},
            {u"Cosmetic"_qs, u"6;Cosmetic"_qs},
            {u"Miscellaneous"_qs, u"8;Miscellaneous"_qs},
        };
        tw::PopupMenu& popup = *form.Popup_Severity();
        // Checked before the loop, since a failure returns here and so keeps the loop from
        // indexing past the end of categories.
        QCOMPARE(popup.RowCount(), categories.size());
        // A tag's number cannot be worked out from its row: rows 0 to 5 carry 1 to 6, but row 6
        // carries 8. That is why the tags are written out in full above.
        for (int row = 0; row < popup.RowCount(); ++row) {
            QCOMPARE(popup.List(row), categories[row].first);
            QCOMPARE(popup.RowTag(row).toString(), categories[row].second);
        }
        QCOMPARE(popup.ListIndex(), 1);
        QCOMPARE(popup.Text(), u"Troubles with setup"_qs);

        // The two members belong to the form, the mail one never started.
        QCOMPARE(form.SMTP_Socket()->Window(), &form);
        QCOMPARE(form.SMTP_Socket()->Index(), 0);
        QVERIFY(form.SMTP_Socket()->Events.MailSent.IsBound() && form.SMTP_Socket()->Events.ServerError.IsBound());
        QCOMPARE(form.TicketSubmit()->Window(), &form);
        // Opening the form must not start a request by itself.
        QVERIFY(!form.TicketSubmit()->IsBusy());
        QVERIFY(form.TicketSubmit()->Events.Error.IsBound());
        QVERIFY(!form.TicketSubmit()->Events.ContentReceived.IsBound());

        // Pasted markup arrives as its plain text.
        auto* pasted = new QMimeData;
        pasted->setHtml(u"<b>Bold</b> <i>words</i>"_qs);
        pasted->setText(u"Bold words"_qs);
        // The clipboard takes ownership of the object and deletes it, so the test must not.
        QApplication::clipboard()->setMimeData(pasted);
        form.ED_Message()->paste();
        QCOMPARE(form.ED_Message()->Text(), u"Bold words"_qs);
    }

    // Cancel at the right, Send to its left, each its caption + 20 and at
    // least 100 wide; 8 between them and 20 to the form's right edge.
    void theButtonsFitTheirCaptions_data()
    {
        QTest::addColumn<double>("cancelCaption");
        QTest::addColumn<double>("sendCaption");
        QTest::addColumn<QRect>("cancel");
        QTest::addColumn<QRect>("send");
        // A caption of 60 gives 60 + 20 = 80, which the minimum raises to 100. Cancel then starts
        // at 532 - 20 - 100 = 412 and Send at 412 - 8 - 100 = 304.
        QTest::newRow("60") << 60.0 << 60.0 << QRect(412, 565, 100, 20) << QRect(304, 565, 100, 20);
        // The boundary: 80 + 20 is exactly the minimum of 100, so nothing changes from the row
        // above.
        QTest::newRow("80") << 80.0 << 80.0 << QRect(412, 565, 100, 20) << QRect(304, 565, 100, 20);
        // Past the minimum both buttons grow to 95 + 20 = 115. Cancel starts at 512 - 115 = 397,
        // and Send is pushed left to 397 - 8 - 115 = 274.
        QTest::newRow("95") << 95.0 << 95.0 << QRect(397, 565, 115, 20) << QRect(274, 565, 115, 20);
        // Different widths show that each button follows its own caption: Cancel is 101 wide from
        // 411, Send is 140 wide from 411 - 8 - 140 = 263.
        QTest::newRow("81 and 120") << 81.0 << 120.0 << QRect(411, 565, 101, 20) << QRect(263, 565, 140, 20);
    }
    void theButtonsFitTheirCaptions()
    {
        QFETCH(double, cancelCaption);
        QFETCH(double, sendCaption);
        QFETCH(QRect, cancel);
        QFETCH(QRect, send);
        // Fixed widths keep the expected rectangles independent of the fonts installed. They are
        // set before open(), as the buttons are already fitted when it returns.
        fixture->measurer.widths = {{u"Cancel"_qs, cancelCaption}, {u"Send"_qs, sendCaption}};
        Dlg_NewTicket& form = fixture->open();
        QCOMPARE(form.PB_Cancel()->geometry(), cancel);
        QCOMPARE(form.PB_Submit()->geometry(), send);
    }

    // Send is on exactly while a category is chosen and each of the four
    // fields holds something other than white space.
    void theSendRule_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("category");
        QTest::addColumn<bool>("enabled");
        const QString ann = u"Ann"_qs, mail = u"ann@example.org"_qs, subject = u"Uploads stop"_qs,
                      message = u"At 99 %."_qs;
        // Category 1 is what the form opens with, so in the rows that use it the fields alone
        // decide.
        QTest::newRow("nothing") << QString() << QString() << QString() << QString() << 1 << false;
        QTest::newRow("blanks only") << u"  "_qs << u"\t"_qs << u" \t "_qs << u" \n\t\n"_qs << 1 << false;
        QTest::newRow("a name alone") << ann << QString() << QString() << QString() << 1 << false;
        QTest::newRow("no name") << QString() << mail << subject << message << 1 << false;
        QTest::newRow("no address") << ann << QString() << subject << message << 1 << false;
        QTest::newRow("no subject") << ann << mail << QString() << message << 1 << false;
        QTest::newRow("no message") << ann << mail << subject << QString() << 1 << false;
        QTest::newRow("a blank message") << ann << mail << subject << u"  \n \t"_qs << 1 << false;
        QTest::newRow("all four") << ann << mail << subject << message << 1 << true;
        // The address is not checked for its form: any text that is not blank will do, as the lone
        // "a" in the next row shows too.
        QTest::newRow("an address without @") << ann << u"ann.example.org"_qs << subject << message << 1 << true;
        QTest::newRow("blanks around") << u"  Ann "_qs << u" a "_qs << u" s"_qs << u"m \n"_qs << 1 << true;
        // Row 0 is a real choice, so the rule must not treat it as no category.
        QTest::newRow("the first category") << ann << mail << subject << message << 0 << true;
        // Index -1 removes the choice, which must turn Send off although the four fields are
        // filled.
        QTest::newRow("no category") << ann << mail << subject << message << -1 << false;
    }
    void theSendRule()
    {
        QFETCH(QString, name);
        QFETCH(QString, email);
        QFETCH(QString, subject);
        QFETCH(QString, message);
        QFETCH(int, category);
        QFETCH(bool, enabled);
        Dlg_NewTicket& form = fixture->open();
        // The texts are set by code and not typed, so this also shows that the rule is applied
        // again after a programmatic change.
        form.ED_Name()->SetText(name);
        form.ED_Email()->SetText(email);
        form.ED_Subject()->SetText(subject);
        form.ED_Message()->SetText(message);
        // Comes last on purpose of the final row: with four filled fields and the category the
        // form opened with, Send is on by now, and setting -1 has to turn it off again.
        form.Popup_Severity()->SetListIndex(category);
        QCOMPARE(form.PB_Submit()->isEnabled(), enabled);
    }

    // Typing and clearing turn Send on and off again, any number of times.
    void sendFollowsTypingAndClearing()
    {
        Dlg_NewTicket& form = fixture->open();
        QVERIFY(Dialog_Activate(form));
        // Only the message is left empty, so the single character typed below is what completes
        // the form.
        Ticket_FillIn(form, u"Ann"_qs, u"ann@example.org"_qs, u"Uploads stop"_qs, QString(), 1);
        QVERIFY(!form.PB_Submit()->isEnabled());
        form.ED_Message()->setFocus();
        QTest::keyClicks(form.ED_Message().get(), u"x"_qs);
        QVERIFY(form.PB_Submit()->isEnabled());
        // The casts give the braced list one element type, which the loop needs, since the fields
        // are of different classes.
        for (QWidget* field : {static_cast<QWidget*>(form.ED_Name().get()), static_cast<QWidget*>(form.ED_Email().get()),
                               static_cast<QWidget*>(form.ED_Subject().get()),
                               static_cast<QWidget*>(form.ED_Message().get())}) {
            field->setFocus();
            // Select all and cut empties this one field and keeps its text on the clipboard.
            // Pasting it back fills the form again, so the next field starts from a state in which
            // Send is on and its own cut is the only reason for it to go off.
            QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(field, Qt::Key_X, Qt::ControlModifier);
            QVERIFY2(!form.PB_Submit()->isEnabled(), qPrintable(field->objectName()));
            QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
            QVERIFY2(form.PB_Submit()->isEnabled(), qPrintable(field->objectName()));
        }
        // Choosing another category keeps it on.
        QTest::keyClick(form.Popup_Severity().get(), Qt::Key_Down);
        // The filling helper chose row 1, so one step down gives row 2.
        QCOMPARE(form.Popup_Severity()->ListIndex(), 2);
        QVERIFY(form.PB_Submit()->isEnabled());
        // Return in the message starts a line; it does not send.
        form.ED_Message()->setFocus();
        // Puts the cursor behind the x, so that Return and y give "x\ny" and not a text split
        // elsewhere.
        form.ED_Message()->moveCursor(QTextCursor::End);
        QTest::keyClick(form.ED_Message().get(), Qt::Key_Return);
        QTest::keyClicks(form.ED_Message().get(), u"y"_qs);
        // Lets anything Return may have queued take effect, or the check that the form is still
        // open could come too early.
        tw::test::settle();
        QCOMPARE(form.ED_Message()->Text(), u"x\ny"_qs);
        QVERIFY(!form.IsClosed());
        QVERIFY(fixture->fresh.errorLogLines().isEmpty());
    }

    // Tab walks the fields, the message, the buttons and then the pop-up,
    // which stands below the e-mail field; in the message it types nothing.
    void tabWalksTheDesignedOrder_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<bool>("filled");
        QTest::addColumn<QStringList>("order");
        // PB_Submit is missing from this order because a disabled button cannot take the focus.
        // The walk ends where it began, which shows that the order is a closed ring.
        QTest::newRow("from the name, Send off")
            << u"ED_Name"_qs << false
            << QStringList{u"ED_Email"_qs, u"ED_Subject"_qs, u"ED_Message"_qs, u"PB_Cancel"_qs, u"Popup_Severity"_qs,
                           u"ED_Name"_qs};
        // With the form filled Send is enabled and comes between the message and Cancel.
        QTest::newRow("from the name, Send on")
            << u"ED_Name"_qs << true
            << QStringList{u"ED_Email"_qs, u"ED_Subject"_qs, u"ED_Message"_qs, u"PB_Submit"_qs, u"PB_Cancel"_qs,
                           u"Popup_Severity"_qs, u"ED_Name"_qs};
        QTest::newRow("from the e-mail field") << u"ED_Email"_qs << false << QStringList{u"ED_Subject"_qs};
        QTest::newRow("from Cancel") << u"PB_Cancel"_qs << true << QStringList{u"Popup_Severity"_qs};
        QTest::newRow("from the message") << u"ED_Message"_qs << true << QStringList{u"PB_Submit"_qs};
    }
    void tabWalksTheDesignedOrder()
    {
        QFETCH(QString, from);
        QFETCH(bool, filled);
        QFETCH(QStringList, order);
        Dlg_NewTicket& form = fixture->open();
        // Qt reports a focus widget only in the active window, so without this focusName() would
        // give an empty string.
        QVERIFY(Dialog_Activate(form));
        if (filled)
            Ticket_FillIn(form, u"Ann"_qs, u"a@b"_qs, u"S"_qs, u"M"_qs, 1);
        // Kept for the comparison after the walk: a Tab typed into the message would change this
        // text.
        const QString message = form.ED_Message()->Text();
        form.Control<QWidget>(from)->setFocus();
        QCOMPARE(focusName(), from);
        QStringList visited;
        for (int i = 0; i < order.size(); ++i) {
            // The key goes to whichever control has the focus at this moment, so the walk follows
            // the form itself and not the expected list.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << focusName();
        }
        QCOMPARE(visited, order);
        QCOMPARE(form.ED_Message()->Text(), message);
    }

    // A larger, maximised or smallest form moves and sizes nothing: the
    // room added stays empty, and at 500 wide the right of the fields lies
    // outside.
    void resizingMovesNothing()
    {
        Dlg_NewTicket& form = fixture->open();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // Taken once at the opened size and compared after each change, so small shifts cannot add
        // up unnoticed between the steps.
        const QList<QPair<QWidget*, QRect>> before = placesOf(form);
        form.SetWidth(900);
        form.SetHeight(800);
        tw::test::settle();
        QCOMPARE(placesOf(form), before);
        form.showMaximized();
        tw::test::settle();
        // A screen narrower than 900 makes the maximised form narrower than it was, so the
        // maximised state is accepted in place of the width.
        QVERIFY(form.Width() >= 900 || form.isMaximized());
        QCOMPARE(placesOf(form), before);
        // The form leaves the maximised state first, so that the sizes that follow apply to a
        // normal window.
        form.showNormal();
        form.SetWidth(500);
        form.SetHeight(600);
        tw::test::settle();
        QCOMPARE(form.Width(), 500);
        QCOMPARE(placesOf(form), before);
        // QRect::right() is x + width - 1, hence the + 1. These controls end at 512, so on a form
        // 500 wide each reaches 12 beyond the edge.
        for (QWidget* c : {static_cast<QWidget*>(form.ED_Email().get()), static_cast<QWidget*>(form.ED_Subject().get()),
                           static_cast<QWidget*>(form.Separator1().get()),
                           static_cast<QWidget*>(form.ED_Message().get()),
                           static_cast<QWidget*>(form.Popup_Severity().get())})
            QCOMPARE(c->geometry().right() + 1 - form.Width(), 12);
        // Smaller than the minimum it does not get.
        form.SetWidth(400);
        form.SetHeight(400);
        tw::test::settle();
        // Asking for 400 by 400 is held at the minimum content size.
        QCOMPARE(QSize(form.Width(), form.Height()), QSize(500, 600));
    }

    // Escape, Cancel and the close box close the form; what was typed goes
    // with it and the next form starts empty. Return does nothing while Send
    // is off.
    void theWaysOut_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("Escape") << u"escape"_qs;
        QTest::newRow("Cancel") << u"cancel"_qs;
        QTest::newRow("close box") << u"close box"_qs;
    }
    void theWaysOut()
    {
        QFETCH(QString, way);
        // The pointer turns null when the form is deleted, which is how the test tells a deleted
        // form from one that is merely hidden.
        QPointer<Dlg_NewTicket> form = &fixture->open();
        QVERIFY(Dialog_Activate(*form));
        form->ED_Subject()->setFocus();
        QTest::keyClicks(form->ED_Subject().get(), u"Crash on start"_qs);
        // Send is off because only the subject is filled, so Return has no enabled default button
        // to push.
        QTest::keyClick(form->ED_Subject().get(), Qt::Key_Return);
        tw::test::settle();
        QVERIFY(form && !form->IsClosed());
        if (way == u"escape")
            QTest::keyClick(form->ED_Subject().get(), Qt::Key_Escape);
        else if (way == u"cancel")
            QTest::mouseClick(form->PB_Cancel().get(), Qt::LeftButton);
        else
            form->close();
        // The form may still exist right after the key, click or close; it has to be gone once
        // pending events have run.
        tw::test::settle();
        QVERIFY(!form);
        QVERIFY(fixture->modal.Consumed());
        // The first form is gone, so the accessor has to build another, with empty fields and row
        // 1 chosen again.
        Dlg_NewTicket& next = fixture->open();
        QCOMPARE(next.ED_Subject()->Text(), QString());
        QCOMPARE(next.Popup_Severity()->ListIndex(), 1);
        QVERIFY(!next.PB_Submit()->isEnabled());
    }

    // A selection in the message shows only while the message has the focus.
    void theMessageSelectionShowsOnlyWithTheFocus()
    {
        Dlg_NewTicket& form = fixture->open();
        QVERIFY(Dialog_Activate(form));
        tw::TextArea& message = *form.ED_Message();
        message.SetText(u"A selected line of the message"_qs);
        message.setFocus();
        message.selectAll();
        // The colour is read from the palette the message uses, so the test holds under different
        // themes.
        const QColor highlight = message.palette().color(QPalette::Active, QPalette::Highlight);
        // A threshold, because the letters cover part of the highlighted area and how much depends
        // on the font.
        QVERIFY(pixelsOf(message.grab().toImage(), highlight) > 100);
        form.ED_Name()->setFocus();
        // The selection itself has to survive the loss of focus; only its painting stops. Coming
        // back then shows it again without a second selectAll().
        QVERIFY(message.textCursor().hasSelection());
        QCOMPARE(pixelsOf(message.grab().toImage(), highlight), 0);
        message.setFocus();
        QVERIFY(pixelsOf(message.grab().toImage(), highlight) > 100);
    }

    // Without a valid token the notice stands in the button row from the
    // start, and Send stays off whatever is typed.
    void withoutAValidToken_data()
    {
        QTest::addColumn<QString>("token");
        QTest::addColumn<double>("noticeWidth");
        // A width of -1 leaves the notice's measured width alone; the row with 400 replaces it.
        QTest::newRow("none") << QString() << -1.0;
        QTest::newRow("25 characters") << u"Dummy!Token*0123456789abc"_qs << -1.0;
        // The length is right at 26, but # is not allowed. The notice has 276 of room, so a
        // measured width of 400 forces it onto more than one line.
        QTest::newRow("a #, the notice on two lines") << u"Dummy!Token*0123456789abc#"_qs << 400.0;
    }
    void withoutAValidToken()
    {
        QFETCH(QString, token);
        QFETCH(double, noticeWidth);
        fixture->token.value = token;
        if (noticeWidth > 0)
            fixture->measurer.widths = {{u"Tickets cannot be sent from this build of Tarnwell."_qs, noticeWidth}};
        QPointer<Dlg_NewTicket> form = &fixture->open();
        QVERIFY(QTest::qWaitForWindowExposed(form.data()));
        tw::Ref<tw::Label> notice = form->ST_NoToken();
        QVERIFY(notice);
        QVERIFY(notice->isVisible());
        QCOMPARE(notice->Text(), u"Tickets cannot be sent from this build of Tarnwell."_qs);
        QCOMPARE(Dlg_NewTicket::kNoToken.Key(), u"Dlg_NewTicket.kNoToken");
        // Left of Send and 8 before it, from the buttons' top; its text whole,
        // in as many lines of the small font as it takes, inside the form.
        QCOMPARE(notice->pos(), QPoint(20, 565));
        // The room between the left margin at 20 and the gap of 8 before Send at 304, that is 276.
        QCOMPARE(notice->width(), 304 - 8 - 20);
        QCOMPARE(notice->font().pixelSize(), Interface_FontOf(u"SmallSystem"_qs, 0, false).pixelSize());
        QVERIFY(notice->height() >= 20);
        QCOMPARE(notice->Multiline(), noticeWidth > 0);
        // Wrapped text has to fit the label's height, while a single line has to fit its width in
        // the font really used.
        if (notice->Multiline())
            QVERIFY(notice->heightForWidth(notice->width()) <= notice->height());
        else
            QVERIFY(notice->fontMetrics().horizontalAdvance(notice->Text()) <= notice->width());
        QVERIFY(notice->geometry().bottom() < form->Height());
        QVERIFY(!form->PB_Submit()->isEnabled());
        QVERIFY(Dialog_Activate(*form));
        Ticket_FillIn(*form, u"Ann"_qs, u"ann@example.org"_qs, u"Uploads stop"_qs, u"At 99 %."_qs, 0);
        // Changing the category once all fields are filled makes the rule run again, and the token
        // must still keep Send off.
        form->Popup_Severity()->SetListIndex(6);
        QVERIFY(!form->PB_Submit()->isEnabled());
        // Neither a push by code nor Return may get past the disabled button: the form stays open
        // and no box appears.
        form->PB_Submit()->Push();
        form->ED_Subject()->setFocus();
        QTest::keyClick(form->ED_Subject().get(), Qt::Key_Return);
        tw::test::settle();
        QVERIFY(form && !form->IsClosed());
        QVERIFY(fixture->modal.Consumed());
        // Nothing is in the way: the buttons still close the form.
        QVERIFY(!notice->geometry().intersects(form->PB_Submit()->geometry()));
        form->PB_Cancel()->Push();
        tw::test::settle();
        QVERIFY(!form);
    }

    // The mail member's two events, raised as a mail client would: a box
    // with "Message sent" or the server's error text. Once the form is
    // gone they raise nothing.
    void theMailMemberBoxes()
    {
        QPointer<Dlg_NewTicket> form = &fixture->open();
        QStringList boxes;
        const auto record = [&](const QString& text, int style, const QString& title) {
            // Text, style and title are joined into one string, so a single list comparison covers
            // the boxes, their order and their contents.
            boxes << u"%1|%2|%3"_qs.arg(text).arg(style).arg(title);
            return tw::msgbox::AnswerOK;
        };
        // One answer is queued for each of the two boxes expected.
        fixture->modal.OnMsgBox(record).OnMsgBox(record);
        form->SMTP_Socket()->Event_MailSent();
        // Only the second argument reaches the box; the number and the last text are not shown.
        form->SMTP_Socket()->Event_ServerError(535, u"5.7.8 Authentication failed"_qs, u"the ticket"_qs);
        QCOMPARE(boxes, (QStringList{u"Message sent|0|"_qs, u"5.7.8 Authentication failed|0|"_qs}));
        QVERIFY(fixture->modal.Consumed());
        const QPointer<cSMTPSocketMember> member = form->SMTP_Socket().get();
        form->Close();
        // After Close() and before the event loop runs the member still exists, so an event can
        // still reach it. It must raise no box then, and no answer is queued for one.
        QVERIFY(member);
        member->Event_MailSent();
        tw::test::settle();
        QVERIFY(fixture->modal.Consumed());
    }

    // The operating system the ticket names, from its own answer.
    void theSystemName_data()
    {
        QTest::addColumn<bool>("answers");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("name");
        QTest::newRow("Debian") << true << u"Debian GNU/Linux 12 (bookworm)"_qs
                                << u"debian gnu/linux 12 (bookworm);MS Debian GNU/Linux 12 (bookworm)"_qs;
        QTest::newRow("Windows 10") << true << u"Windows 10"_qs << u"win10;MS Windows 10"_qs;
        // The text is ignored when the version query fails, so "Debian" must not appear in the
        // result.
        QTest::newRow("no answer") << false << u"Debian"_qs << u"unknown;MS Unknown"_qs;
    }
    void theSystemName()
    {
        QFETCH(bool, answers);
        QFETCH(QString, text);
        QFETCH(QString, name);
        // Assigned into the object the fixture has already installed as the service, so no second
        // installation is needed.
        fixture->system = {[answers] { return answers; }, [text] { return text; }};
        QCOMPARE(fixture->open().GetSystemName(), name);
    }

    // One form at a time: the accessor gives the open one, a new one after it
    // closed or while it is shown modally.
    void theAccessorGivesTheOpenForm()
    {
        QPointer<Dlg_NewTicket> first = &Dlg_NewTicket_Instance();
        QCOMPARE(&Dlg_NewTicket_Instance(), first.data());
        QPointer<Dlg_NewTicket> duringModal;
        fixture->modal.OnDialog<Dlg_NewTicket>([&](Dlg_NewTicket& shown) {
            // While the first form is shown modally the accessor must not hand it out, so this
            // call builds a second form.
            duringModal = &Dlg_NewTicket_Instance();
            shown.PB_Cancel()->Push();
        });
        tw::WindowBase host;
        first->ShowModal(&host, tw::Modality::Window);
        QVERIFY(fixture->modal.Consumed());
        QCOMPARE(fixture->modal.Modalities(), QList<tw::Modality>{tw::Modality::Window});
        QVERIFY(duringModal && duringModal != first);
        tw::test::settle();
        QVERIFY(!first);
        // With the first form deleted, the one made during the modal run is the open one, and it
        // is given again instead of a third being built.
        QCOMPARE(&Dlg_NewTicket_Instance(), duringModal.data());
        QCOMPARE(Support_OpenWindows<Dlg_NewTicket>().size(), 1);
    }

private:
    std::unique_ptr<TicketFixture> fixture;
};

// The .moc file included after this holds the meta-object code of the class, which is needed here
// because a Q_OBJECT class is defined in a .cpp file.
TW_TEST_MAIN(TestTicketForm)
#include "tst_ticket_form.moc"
