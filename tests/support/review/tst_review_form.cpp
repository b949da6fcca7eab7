/*
 * Drives the review form with simulated mouse and keyboard input and direct handler calls, then
 * checks its layout, colours, star pictures, focus order and saved texts. One local web service
 * runs for the whole class, while each test, and each row of a data-driven one, gets a new
 * ReviewFixture on that service's port. Palettes and caption widths are set before
 * fixture->open(), so that the form is built under them. Where painting or closing has to catch
 * up, the tests call settle() before they look.
 */
#include "support/review/review_fixture.h"

#include "support/review/review_counter.h"

#include <QtTest>

#include "support/painted_colors.h"
#include "support/test_main.h"

namespace {

// Mouse moves are sent to the form, not to the control, so the centre is needed in window
// coordinates. A star of 23 by 23 with its corner at 155, 21 gives 166, 32.
QPoint centreOf(QWidget& w)
{
    return w.mapTo(w.window(), w.rect().center());
}


} // namespace

class TestReviewForm : public QObject {
    Q_OBJECT

private slots:
    // The test CA has to be trusted in this process before a form makes its first request to the
    // service. A failure here makes Qt Test skip all the tests, so none of them has to check that
    // the service is there.
    void initTestCase()
    {
        QVERIFY2(twtest::TestCa::trustInProcess(), qPrintable(twtest::TestCa::trusted().errorString()));
        service = std::make_unique<twtest::WebService>();
        QVERIFY2(service->start(), qPrintable(service->errorString()));
    }
    void init() { fixture = std::make_unique<ReviewFixture>(service->port()); }
    // Runs after a failed test too, where a QCOMPARE has returned early. The fixture goes first,
    // closing its forms while the test's palette is still set; only then is the palette put back
    // for the next test.
    void cleanup()
    {
        fixture.reset();
        QApplication::setPalette(QPalette());
    }
    void cleanupTestCase() { service.reset(); }

    // Every control of its class, where it was designed, with its texts;
    // under a dark palette the fields stay white with black text.
    void theFormAsDesigned()
    {
        QApplication::setPalette(Review_DarkPalette());
        Dlg_Review& form = fixture->open();
        QCOMPARE(form.Title(), u"Write a Review\n"_qs);
        // The line feed is the text's own; the title bar shows none.
        form.winId();
        // windowHandle() is null until a native window exists, which the winId() call makes sure
        // of.
        QCOMPARE(form.windowHandle()->title(), u"Write a Review"_qs);
        QCOMPARE(QSize(form.Width(), form.Height()), QSize(420, 391));
        QVERIFY(!form.Resizable());
        QVERIFY(!form.HasCloseBox() && !form.HasMinimizeBox() && !form.HasMaximizeBox());
        QCOMPARE(form.Status_FinalRating, 0);
        QCOMPARE(form.Status_PreSelected_Rating, 0);

        // The included list holds one X(name, type) entry for each control. Here an entry becomes
        // a check that the accessor gives a control, and adds the name to the list in the order of
        // the entries.
        QStringList names;
#define X(name, type) \
    QVERIFY2(form.name(), #name); \
    names << u"" #name ## _qs;
#include "support/review/dlg_review_controls.inc"
#undef X
        // Compared as whole lists: a control missing from the form, one not in the include, or two
        // in another order all fail.
        QStringList created;
        for (QObject* o : form.AllControls())
            created << o->objectName();
        QCOMPARE(created, names);

        // Stars are 23 wide with gaps of 4, so star 5 starts at 101 + 4 * 27 = 209. The fields end
        // at 101 + 299 = 400, which leaves 20 to the right edge of the form.
        const QList<QPair<QWidget*, QRect>> places = {
            {form.Canvas1().get(), {20, 18, 60, 60}},      {form.CV_Star_1().get(), {101, 21, 23, 23}},
            {form.CV_Star_2().get(), {128, 21, 23, 23}},   {form.CV_Star_3().get(), {155, 21, 23, 23}},
            {form.CV_Star_4().get(), {182, 21, 23, 23}},   {form.CV_Star_5().get(), {209, 21, 23, 23}},
            {form.ED_Title().get(), {101, 58, 299, 22}},   {form.ED_Review().get(), {101, 87, 299, 162}},
            {form.CK_Anonymous().get(), {10, 363, 390, 20}}, {form.ED_Name().get(), {101, 276, 299, 22}},
            {form.ED_Email().get(), {101, 305, 299, 22}},  {form.ST_Rating().get(), {244, 18, 156, 20}},
            {form.ST_RatingCount().get(), {244, 36, 156, 16}},
        };
        for (const auto& [control, rect] : places)
            QCOMPARE(control->geometry(), rect);
        // Only the vertical place and the height are fixed here; left edge and width depend on the
        // measured captions and are checked in theButtonsFitTheirCaptions().
        QCOMPARE(form.PB_Cancel()->y(), 339);
        QCOMPARE(form.PB_Submit()->y(), 339);
        QCOMPARE(form.PB_Cancel()->height(), 20);
        QCOMPARE(form.GL_CharCount()->pos(), QPoint(101, 253));

        // No canvas takes the focus, which is why no star turns up in the Tab order below.
        for (tw::Canvas* c : {form.Canvas1().get(), form.CV_Star_1().get(), form.CV_Star_5().get()})
            QVERIFY(c->Transparent() && !c->AcceptFocus());
        QCOMPARE(form.ED_Title()->Hint(), u"Title"_qs);
        QCOMPARE(form.ED_Name()->Hint(), u"Name"_qs);
        QCOMPARE(form.ED_Email()->Hint(), u"E-mail Address"_qs);
        QCOMPARE(form.ED_Review()->placeholderText(), QString());
        for (tw::TextField* f : {form.ED_Title().get(), form.ED_Name().get(), form.ED_Email().get()})
            QCOMPARE(f->Text(), QString());
        QCOMPARE(form.ED_Review()->Text(), QString());
        QCOMPARE(form.ED_Review()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QCOMPARE(form.ED_Review()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QVERIFY(form.ED_Review()->TabMovesFocus());
        QCOMPARE(form.PB_Cancel()->Caption(), u"Not yet"_qs);
        // Cancel ties the button to Escape and Default ties the other to Return;
        // escapeLeavesReturnWaitsForAStar() relies on both.
        QVERIFY(form.PB_Cancel()->Cancel && form.PB_Cancel()->isEnabled());
        QCOMPARE(form.PB_Submit()->Caption(), u"Submit Review"_qs);
        QVERIFY(form.PB_Submit()->Default && !form.PB_Submit()->isEnabled());
        QCOMPARE(form.CK_Anonymous()->Caption(), u"Anonymous Scoring"_qs);
        QVERIFY(!form.CK_Anonymous()->Value());
        QCOMPARE(form.CK_Anonymous()->font().pixelSize(), Interface_FontOf(u"SmallSystem"_qs, 0, false).pixelSize());
        QCOMPARE(form.GL_CharCount()->Text(), Review_CounterMarkup(QString()));
        QCOMPARE(form.GL_CharCount()->LinkColor(), QColor(0x00, 0x00, 0xFF));
        QCOMPARE(form.GL_CharCount()->focusPolicy(), Qt::NoFocus);
        // Its one line whole, never less than its design box.
        QVERIFY(form.GL_CharCount()->width() >= std::max(32, form.GL_CharCount()->sizeHint().width()));
        QVERIFY(form.GL_CharCount()->height() >= 32);

        // The made-up rating of the design stays hidden until a summary comes.
        QCOMPARE(form.ST_Rating()->Text(), u"5.0 \u2605\u2605\u2605\u2605\u2605"_qs);
        QCOMPARE(form.ST_RatingCount()->Text(), u"1 rating"_qs);
        for (tw::Label* l : {form.ST_Rating().get(), form.ST_RatingCount().get()}) {
            // isHidden() asks for the label's own state, so it tells a label hidden on purpose
            // from one whose window is just not on screen.
            QVERIFY(l->isHidden());
            // The design's grey, made readable on the dark window.
            QVERIFY(tw::ContrastRatio(l->TextColor(), form.palette().color(QPalette::Window)) >= tw::kReadableContrast);
            // Lightness may move as far as the contrast needs, but the hue has to stay: the
            // design's grey is at about 208 degrees, so roughly 205 to 211 passes.
            QVERIFY(std::abs(l->TextColor().hslHue() - QColor(0x71, 0x79, 0x80).hslHue()) <= 3);
            QCOMPARE(l->Alignment(), tw::Label::TextAlign::Right);
            QVERIFY(!l->Multiline());
        }
        QVERIFY(form.ST_Rating()->Bold());
        QVERIFY(!form.ST_RatingCount()->Bold());

        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const QImage shown = form.grab().toImage();
        for (tw::TextField* f : {form.ED_Title().get(), form.ED_Name().get(), form.ED_Email().get()}) {
            QCOMPARE(f->BackColor(), QColor(Qt::white));
            QCOMPARE(f->TextColor(), QColor(Qt::black));
            // Taken 100 to the right of the centre, at x = 350 for these fields, to hit bare
            // background and not the hint.
            QCOMPARE(QColor(shown.pixel(f->geometry().center() + QPoint(100, 0))), QColor(Qt::white));
        }
        QCOMPARE(form.ED_Review()->BackColor(), QColor(Qt::white));
        QCOMPARE(form.ED_Review()->TextColor(), QColor(Qt::black));
        QCOMPARE(QColor(shown.pixel(form.ED_Review()->geometry().center())), QColor(Qt::white));
    }

    // "Not yet" at the right, "Submit Review" to its left, each caption + 20
    // and at least 100 wide.
    void theButtonsFitTheirCaptions_data()
    {
        QTest::addColumn<double>("captionWidth");
        QTest::addColumn<int>("cancelLeft");
        QTest::addColumn<int>("submitLeft");
        QTest::addColumn<int>("width");
        // Width is the larger of 100 and caption + 20. The right button ends at 400, and the left
        // one stands 8 before it. For 95: width 115, 400 - 115 = 285 and 285 - 8 - 115 = 162. For
        // 80 the sum is exactly 100, the border case.
        QTest::newRow("60") << 60.0 << 300 << 192 << 100;
        QTest::newRow("80") << 80.0 << 300 << 192 << 100;
        QTest::newRow("95") << 95.0 << 285 << 162 << 115;
    }
    void theButtonsFitTheirCaptions()
    {
        QFETCH(double, captionWidth);
        QFETCH(int, cancelLeft);
        QFETCH(int, submitLeft);
        QFETCH(int, width);
        // Both captions get a given width before the form opens, so the expected places do not
        // hang on the fonts of the machine.
        fixture->measurer.widths = {{u"Not yet"_qs, captionWidth}, {u"Submit Review"_qs, captionWidth}};
        Dlg_Review& form = fixture->open();
        QCOMPARE(form.PB_Cancel()->geometry(), QRect(cancelLeft, 339, width, 20));
        QCOMPARE(form.PB_Submit()->geometry(), QRect(submitLeft, 339, width, 20));
    }

    // The pointer and the mouse over the stars, each step's five pictures and
    // the submit button's state.
    void theStarsFollowThePointerAndThePress()
    {
        Dlg_Review& form = fixture->open();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // One action and the whole state expected after it. The steps share one form and build on
        // each other, so their order matters.
        struct Step {
            const char* what;
            std::function<void()> act;
            QStringList stars;
            bool submit;
            qint64 rating;
        };
        const QString on = u"on"_qs, blue = u"blue"_qs, off = u"off"_qs;
        // The inner lambda runs long after this one has returned, so it copies the canvas pointer;
        // the form outlives the steps and is held by reference.
        const auto enter = [&](tw::Canvas* c) { return [&form, c] { QTest::mouseMove(&form, centreOf(*c)); }; };
        // The pointer goes to the star first, as with a real mouse, so the canvas sees it enter
        // before the click. The click itself is in the canvas's own coordinates.
        const auto press = [&](tw::Canvas* c) {
            return [&form, c] {
                QTest::mouseMove(&form, centreOf(*c));
                QTest::mouseClick(c, Qt::LeftButton, Qt::NoModifier, c->rect().center());
            };
        };
        // Until a star is pressed, entering one shows a blue preview up to it, and leaving the row
        // keeps the last preview. A press turns the stars on and fixes them: entering star 5
        // afterwards changes nothing. A later press can lower the rating, and pressing the same
        // star twice does not clear it.
        const QList<Step> steps = {
            {"none yet", [] {}, {off, off, off, off, off}, false, 0},
            {"enter 3", enter(form.CV_Star_3().get()), {blue, blue, blue, off, off}, false, 0},
            {"enter 1", enter(form.CV_Star_1().get()), {blue, off, off, off, off}, false, 0},
            {"enter 3 again", enter(form.CV_Star_3().get()), {blue, blue, blue, off, off}, false, 0},
            {"leave the row", [&] { QTest::mouseMove(&form, centreOf(*form.ED_Review())); },
             {blue, blue, blue, off, off}, false, 0},
            {"press 4", press(form.CV_Star_4().get()), {on, on, on, on, off}, true, 4},
            {"enter 5", enter(form.CV_Star_5().get()), {on, on, on, on, off}, true, 4},
            {"press 2", press(form.CV_Star_2().get()), {on, on, off, off, off}, true, 2},
            {"press 2 again", press(form.CV_Star_2().get()), {on, on, off, off, off}, true, 2},
        };
        for (const Step& step : steps) {
            step.act();
            tw::test::settle();
            // QVERIFY2 is used for its message, which names the step and the five pictures found;
            // a plain comparison in a loop would not tell which step failed.
            QVERIFY2(Review_StarsShown(form) == step.stars,
                     qPrintable(u"%1: %2"_qs.arg(QString::fromUtf8(step.what), Review_StarsShown(form).join(u' '))));
            QCOMPARE(form.PB_Submit()->isEnabled(), step.submit);
            QCOMPARE(form.Status_FinalRating, step.rating);
        }
        // A press is not captured: the handler answers false.
        QCOMPARE(form.CV_Star_3_MouseDown(1, 1), false);
        // Calling the handler directly rates as well, taking the rating from 2 to 3.
        QCOMPARE(form.Status_FinalRating, 3);
    }

    // A star canvas of another size shows the whole picture stretched.
    void aStarIsStretchedOverItsCanvas()
    {
        Dlg_Review& form = fixture->open();
        // Twice the designed 23 each way. The expected picture is scaled to the size of the grab,
        // so a star still drawn at its old size would come out as "?" instead of "off".
        form.CV_Star_1()->resize(46, 46);
        QCOMPARE(Review_StarShown(*form.CV_Star_1()), u"off"_qs);
    }

    // Tab from the title: the review, the buttons, the check box, the name and
    // the e-mail field; in the review Tab types nothing.
    void tabWalksTheDesignedOrder_data()
    {
        QTest::addColumn<bool>("rated");
        QTest::addColumn<QStringList>("order");
        // Each list ends with ED_Title, where the walk began, so it also proves that the order
        // closes into a ring. The disabled submit button is passed over, hence six stops here and
        // seven when rated.
        QTest::newRow("submit disabled") << false
                                         << QStringList{u"ED_Review"_qs, u"PB_Cancel"_qs, u"CK_Anonymous"_qs,
                                                        u"ED_Name"_qs, u"ED_Email"_qs, u"ED_Title"_qs};
        QTest::newRow("rated") << true
                               << QStringList{u"ED_Review"_qs, u"PB_Cancel"_qs, u"PB_Submit"_qs, u"CK_Anonymous"_qs,
                                              u"ED_Name"_qs, u"ED_Email"_qs, u"ED_Title"_qs};
    }
    void tabWalksTheDesignedOrder()
    {
        QFETCH(bool, rated);
        QFETCH(QStringList, order);
        Dlg_Review& form = fixture->open();
        // Keyboard focus exists only in an active window; without this focusWidget() could be null
        // and the keys would have no target.
        QVERIFY(Dialog_Activate(form));
        // Rates through the handler, which enables the submit button without moving the pointer.
        if (rated)
            form.CV_Star_4_MouseDown(0, 0);
        form.ED_Title()->setFocus();
        QStringList visited;
        for (int i = 0; i < order.size(); ++i) {
            // Each Tab goes to whatever has the focus now, so the walk carries on from the control
            // reached before. Should the focus get lost, an empty name is noted and shows up in
            // the comparison.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString());
        }
        QCOMPARE(visited, order);
        QCOMPARE(form.ED_Review()->Text(), QString());
        // The walk passed through an empty review; this repeats it with text in the field, where a
        // typed tab would show up as a third character.
        form.ED_Review()->setFocus();
        QTest::keyClicks(form.ED_Review().get(), u"ab"_qs);
        QTest::keyClick(form.ED_Review().get(), Qt::Key_Tab);
        QCOMPARE(form.ED_Review()->Text(), u"ab"_qs);
        QCOMPARE(QApplication::focusWidget(), form.PB_Cancel().get());
    }

    // Escape leaves through "Not yet": title and text kept in the file;
    // Return does nothing while "Submit Review" is disabled.
    void escapeLeavesReturnWaitsForAStar()
    {
        // A QPointer, since the form is deleted once it has closed: it turns null then, while a
        // plain reference would dangle.
        QPointer<Dlg_Review> form = &fixture->open();
        QVERIFY(Dialog_Activate(*form));
        form->ED_Title()->setFocus();
        QTest::keyClicks(form->ED_Title().get(), u"My title"_qs);
        // Return and the keypad's Enter are different keys to Qt, so both are tried.
        QTest::keyClick(form->ED_Title().get(), Qt::Key_Return);
        QTest::keyClick(form->ED_Title().get(), Qt::Key_Enter);
        tw::test::settle();
        QVERIFY(form && !form->IsClosed());
        // Only posts are ruled out, because the form may have asked for its rating summary in the
        // meantime.
        for (const twtest::WebRequest& r : service->requests())
            QVERIFY(r.method != u"POST");

        form->ED_Review()->setFocus();
        QTest::keyClicks(form->ED_Review().get(), u"My text"_qs);
        // Sent to the review field, not to the form: Escape has to reach the button from inside a
        // multi-line editor as well.
        QTest::keyClick(form->ED_Review().get(), Qt::Key_Escape);
        tw::test::settle();
        QVERIFY(!form);
        QCOMPARE(Review_SavedTitle, u"My title"_qs);
        QCOMPARE(Review_SavedText, u"My text"_qs);
        const QByteArray prefs = FreshApp::prefsBytes();
        // Each entry is the key, an equals sign, a tab, the value and CR LF. The texts are stored
        // as Base64, so "My title" stands there as TXkgdGl0bGU=, and a review of several lines
        // still fills one line of the file.
        QVERIFY(prefs.contains("Review_Title=\t" + QByteArray("My title").toBase64() + "\r\n"));
        QVERIFY(prefs.contains("Review_Text=\t" + QByteArray("My text").toBase64() + "\r\n"));
        // Leaving this way saves the draft but does not count as having reviewed.
        QVERIFY(prefs.contains("Reviewed=\t0\r\n"));
        QVERIFY(fixture->modal.Consumed());

        // The next form starts from them, unrated and with empty name fields.
        Dlg_Review& next = fixture->open();
        QCOMPARE(next.ED_Title()->Text(), u"My title"_qs);
        QCOMPARE(next.ED_Review()->Text(), u"My text"_qs);
        // The counter has to follow the restored text, not stay at the count for an empty review.
        QCOMPARE(next.GL_CharCount()->Text(), Review_CounterMarkup(u"My text"_qs));
        QCOMPARE(next.Status_FinalRating, 0);
        // Title and text alone do not enable the button; the rating is not restored, so a star has
        // to be pressed again.
        QVERIFY(!next.PB_Submit()->isEnabled());
    }

    // Anonymous: the name fields off with their texts kept; back on, the
    // focus in the name field. The submit button does not follow it.
    void theAnonymousSwitch()
    {
        Dlg_Review& form = fixture->open();
        QVERIFY(Dialog_Activate(form));
        form.ED_Name()->SetText(u"Ann"_qs);
        form.ED_Email()->SetText(u"ann@example.org"_qs);
        // The focus starts outside the name field, so that finding it there at the end proves it
        // was moved.
        form.ED_Title()->setFocus();
        // Aimed near the left edge, at the box, and halfway down the 20 high control. It is 390
        // wide, so its centre could lie well beyond the caption.
        QTest::mouseClick(form.CK_Anonymous().get(), Qt::LeftButton, Qt::NoModifier, QPoint(8, 10));
        QVERIFY(form.CK_Anonymous()->Value());
        QVERIFY(!form.ED_Name()->isEnabled() && !form.ED_Email()->isEnabled());
        QCOMPARE(form.ED_Name()->Text(), u"Ann"_qs);
        QCOMPARE(form.ED_Email()->Text(), u"ann@example.org"_qs);
        QVERIFY(!form.PB_Submit()->isEnabled());
        // Disabled, drawn as the platform draws disabled fields.
        QCOMPARE(form.ED_Name()->palette().color(QPalette::Disabled, QPalette::Base),
                 QApplication::palette().color(QPalette::Disabled, QPalette::Base));
        // Set from code this time, not clicked: the fields and the focus have to follow either
        // way.
        form.CK_Anonymous()->SetValue(false);
        QVERIFY(form.ED_Name()->isEnabled() && form.ED_Email()->isEnabled());
        QCOMPARE(QApplication::focusWidget(), form.ED_Name().get());
        QVERIFY(!form.PB_Submit()->isEnabled());
    }

    // Ticked, the name and address fields look as the platform's disabled
    // fields look, in a light and a dark palette; the others stay white
    // with black text.
    void anonymousFieldsLookDisabled_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void anonymousFieldsLookDisabled()
    {
        QFETCH(bool, dark);
        // Put in place before the form opens and taken back at the end of the scope, also when a
        // check returns early.
        const twtest::ScopedAppPalette palette(dark);
        Dlg_Review& form = fixture->open();
        QVERIFY(Dialog_Activate(form));
        form.ED_Name()->SetText(u"Ann Example"_qs);
        form.ED_Email()->SetText(u"ann@example.org"_qs);
        form.ED_Title()->SetText(u"Great tool"_qs);
        form.ED_Title()->setFocus();
        // Cuts 3 pixels off each side to keep the field's frame out of the colours measured: 299
        // by 22 becomes 293 by 16.
        const auto inside = [&form](QWidget& field) {
            return twtest::PictureOfArea(form, field).copy(QRect(QPoint(0, 0), field.size()).adjusted(3, 3, -3, -3));
        };
        // Measured while still enabled, so that the disabled colours found below are known to come
        // from the switch.
        for (QWidget* field : {form.ED_Name().get(), form.ED_Email().get()}) {
            const twtest::PaintedText enabled = twtest::PaintedTextOf(inside(*field));
            QCOMPARE(enabled.background, QColor(Qt::white));
            QCOMPARE(enabled.text, QColor(Qt::black));
        }
        form.CK_Anonymous()->SetValue(true);
        tw::test::settle();
        // The expected colours are the application's, not the form's, since the form sets colours
        // of its own for its fields.
        const QPalette platform = QApplication::palette();
        for (QWidget* field : {form.ED_Name().get(), form.ED_Email().get()}) {
            const twtest::PaintedText disabled = twtest::PaintedTextOf(inside(*field));
            QCOMPARE(disabled.background, platform.color(QPalette::Disabled, QPalette::Base));
            QCOMPARE(disabled.text, platform.color(QPalette::Disabled, QPalette::Text));
        }
        // The title field is not part of the switch and has to keep its white and black, even
        // under the dark palette.
        const twtest::PaintedText title = twtest::PaintedTextOf(inside(*form.ED_Title()));
        QCOMPARE(title.background, QColor(Qt::white));
        QCOMPARE(title.text, QColor(Qt::black));
    }

    // The counter below the review: its designed colours in a light palette;
    // in a dark desktop's, each readable on the form as painted.
    void theCounterReads_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("review");
        QTest::addColumn<QString>("number");
        // The number column is compared in the light rows only; the dark rows ask just for
        // contrast. 1024 characters use up what the counter allows, which changes the number's
        // colour.
        QTest::newRow("light") << false << QString() << u"#003DB8"_qs;
        QTest::newRow("dark") << true << QString() << u"#003DB8"_qs;
        QTest::newRow("light, none left") << false << QString(1024, u'x') << u"#C83400"_qs;
        QTest::newRow("dark, none left") << true << QString(1024, u'x') << u"#C83400"_qs;
    }
    void theCounterReads()
    {
        QFETCH(bool, dark);
        QFETCH(QString, review);
        QFETCH(QString, number);
        const twtest::ScopedAppPalette palette(dark);
        Dlg_Review& form = fixture->open();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.ED_Review()->SetText(review);
        tw::test::settle();
        const kits::GraffitiHTMLLabel& counter = *form.GL_CharCount();
        // Static, so the pattern is compiled once and shared by the rows.
        static const QRegularExpression color(u"color=\"(#[0-9a-fA-F]{6})\""_qs);
        QStringList colors;
        for (auto m = color.globalMatch(counter.text()); m.hasNext();)
            colors << m.next().captured(1);
        // The counter's markup names three colours: the words before the number, the number, and
        // the words after it. Checking the count first also keeps the loop below from passing on
        // an empty list.
        QCOMPARE(colors.size(), 3);
        if (!dark) {
            QCOMPARE(colors, (QStringList{u"#717980"_qs, number, u"#717980"_qs}));
            return;
        }
        // Text covers less of the label than its background, so the commonest pixel is the
        // background. It is taken from the painted form, so contrast is measured against what a
        // user sees and not against a palette entry.
        const QColor painted = twtest::CommonestPixel(twtest::PictureOfArea(form, counter));
        for (const QString& shown : colors)
            QVERIFY2(tw::ContrastRatio(QColor(shown), painted) >= tw::kReadableContrast,
                     qPrintable(shown + u" on "_qs + painted.name()));
    }

    // One form at a time: the accessor gives the open one, a new one after it closed.
    void theAccessorGivesTheOpenForm()
    {
        QPointer<Dlg_Review> first = &Dlg_Review_Instance();
        // Compares addresses: a second call while the form is open must not make another one.
        QCOMPARE(&Dlg_Review_Instance(), first.data());
        // Leaves through the handler of "Not yet"; settle() then lets the closed form be deleted.
        first->PB_Cancel_Pressed(first->PB_Cancel().get());
        tw::test::settle();
        QVERIFY(!first);
        QPointer<Dlg_Review> second = &Dlg_Review_Instance();
        // Not compared with the first form's address, as a new form may be given the same memory;
        // the null pointer above already shows that the old one is gone.
        QVERIFY(second);
        QCOMPARE(Support_OpenWindows<Dlg_Review>().size(), 1);
    }

private:
    // Lives from initTestCase() to cleanupTestCase(), and so longer than any fixture, which needs
    // its port.
    std::unique_ptr<twtest::WebService> service;
    // Set only between init() and cleanup(); the tests use it without a check.
    std::unique_ptr<ReviewFixture> fixture;
};

TW_TEST_MAIN(TestReviewForm)
#include "tst_review_form.moc"
