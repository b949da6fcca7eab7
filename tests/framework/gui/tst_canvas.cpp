/*
 * Drives tw::Canvas and tw::Graphics as a window would and checks pixels and recorded calls.
 * Handlers bound to the canvas's Events do the drawing and note the presses; the tests then grab
 * the widget or read an image. A PressCounter parent shows which presses the canvas let through.
 * The widget tests wait until the window is exposed before they grab or click, while the picture
 * test paints straight into a QImage and needs no window.
 */
#include "framework/gui/canvas.h"
#include "framework/gui/graphics.h"
#include "press_counter.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QTest>

#include "support/test_main.h"

namespace {

QPixmap canvasFilled(int width, int height, Qt::GlobalColor color)
{
    QPixmap p(width, height);
    p.fill(color);
    return p;
}

} // namespace

class TestCanvas : public QObject {
    Q_OBJECT
private slots:
    void backdropThenPaint();
    void pressTakenOrPassedOn_data();
    void pressTakenOrPassedOn();
    void rightClickReachesMouseDown();
    void pictureStretchedFromItsRepresentation_data();
    void pictureStretchedFromItsRepresentation();
};

void TestCanvas::backdropThenPaint()
{
    twtest::PressCounter window;
    window.resize(60, 40);
    // The window owns the canvas through the parent argument and deletes it at the end of the
    // test, so there is no delete here.
    auto* canvas = new tw::Canvas(&window);
    canvas->setGeometry(0, 0, 40, 20);
    QPixmap red(40, 20);
    red.fill(Qt::red);
    canvas->SetBackdrop(tw::Picture(red));
    canvas->Events.Paint.Bind([](tw::Graphics& g) {
        // The number reads as red, green, blue from the high byte down: 0x0000ff has to come out
        // as the blue checked below.
        g.SetForeColor(quint32(0x0000ff));
        g.FillRect(0, 0, 10, 10);
        g.SetForeColor(quint32(0x00ff00));
        // The text is drawn at a fractional position, but no pixel of it is compared, since glyph
        // shapes depend on the font.
        g.DrawString(QStringLiteral("x"), QPointF(20.5, 15.25));
    });
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QImage shot = canvas->grab().toImage();
    // The first point lies in the 10 by 10 square from the handler, the second outside everything
    // it drew. Together they show that the backdrop comes first and stays where Paint leaves it
    // alone.
    QCOMPARE(shot.pixelColor(2, 2), QColor(Qt::blue));
    QCOMPARE(shot.pixelColor(30, 5), QColor(Qt::red));
    canvas->SetTransparent(true);
    QVERIFY(canvas->Transparent());
    canvas->SetAcceptFocus(true);
    QVERIFY(canvas->AcceptFocus());
}

void TestCanvas::pressTakenOrPassedOn_data()
{
    QTest::addColumn<bool>("take");
    QTest::newRow("taken") << true;
    QTest::newRow("not taken") << false;
}

void TestCanvas::pressTakenOrPassedOn()
{
    QFETCH(bool, take);
    twtest::PressCounter window;
    window.resize(100, 60);
    auto* canvas = new tw::Canvas(&window);
    canvas->setGeometry(10, 10, 50, 30);
    QList<QPoint> downs, ups;
    canvas->Events.MouseDown.Bind([&](int x, int y) {
        downs << QPoint(x, y);
        // The return value decides: true keeps the press for the canvas, false lets it go on to
        // the parent.
        return take;
    });
    canvas->Events.MouseUp.Bind([&](int x, int y) { ups << QPoint(x, y); });
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(5, 6));
    // The release of a taken press comes wherever the pointer is.
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(70, -4));
    QCOMPARE(downs, QList<QPoint>{QPoint(5, 6)});
    // MouseUp belongs to a taken press only. Its point (70, -4) lies outside the 50 by 30 canvas
    // and is reported as it is, not clamped to the edge.
    QCOMPARE(ups, take ? QList<QPoint>{QPoint(70, -4)} : QList<QPoint>{});
    QCOMPARE(window.presses, take ? 0 : 1);
}

void TestCanvas::rightClickReachesMouseDown()
{
    QWidget window;
    auto* canvas = new tw::Canvas(&window);
    canvas->resize(40, 20);
    QList<bool> contextual;
    canvas->Events.MouseDown.Bind([&](int, int) {
        // Asked inside the handler, while the press is being handled, as the answer belongs to the
        // current click.
        contextual << canvas->IsContextualClick();
        return true;
    });
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::mouseClick(canvas, Qt::RightButton, {}, QPoint(3, 3));
    QTest::mouseClick(canvas, Qt::LeftButton, {}, QPoint(3, 3));
    QCOMPARE(contextual, (QList<bool>{true, false}));
    // With this policy Qt gives the right button to the widget as an ordinary mouse press and
    // sends no context menu event.
    QCOMPARE(canvas->contextMenuPolicy(), Qt::PreventContextMenu);
    QVERIFY(!canvas->IsContextualClick());
}

// The whole picture fills the rectangle, whatever its proportions, from the
// representation for the device's pixel ratio.
void TestCanvas::pictureStretchedFromItsRepresentation_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QColor>("expected");
    QTest::newRow("1x") << qreal(1) << QColor(Qt::red);
    QTest::newRow("2x") << qreal(2) << QColor(Qt::green);
}

void TestCanvas::pictureStretchedFromItsRepresentation()
{
    QFETCH(qreal, ratio);
    QFETCH(QColor, expected);
    // Both representations are four times as wide as high, but the target is 20 by 12. Keeping the
    // proportions would give 20 by 5 and leave some corner points below white. The colours tell
    // which representation was used.
    const tw::Picture picture(QList<QPixmap>{canvasFilled(4, 1, Qt::red), canvasFilled(8, 2, Qt::green)});
    // The image has 40 by 30 logical points at either ratio, which is 80 by 60 pixels at 2x.
    QImage device(int(40 * ratio), int(30 * ratio), QImage::Format_ARGB32);
    device.setDevicePixelRatio(ratio);
    device.fill(Qt::white);
    {
        QPainter painter(&device);
        // Drawing is relative to the rectangle's corner: (2, 3) inside a rectangle at (5, 5) lands
        // at (7, 8), so the picture covers x 7 to 26 and y 8 to 19.
        tw::Graphics g(painter, QRect(5, 5, 30, 20), QFont());
        g.DrawPicture(picture, 2, 3, 20, 12);
    }
    // Converts logical points to pixels: at 2x, (26, 19) is read at (52, 38).
    const auto at = [&](int x, int y) { return QColor(device.pixel(int(x * ratio), int(y * ratio))); };
    // The four corners and a point near the middle show that the picture fills its whole
    // rectangle.
    for (const QPoint inside : {QPoint(7, 8), QPoint(26, 8), QPoint(7, 19), QPoint(26, 19), QPoint(16, 14)})
        QCOMPARE(at(inside.x(), inside.y()), expected);
    // One point beyond each side shows that nothing spills over.
    for (const QPoint outside : {QPoint(6, 14), QPoint(28, 14), QPoint(16, 7), QPoint(16, 21)})
        QCOMPARE(at(outside.x(), outside.y()), QColor(Qt::white));
}

TW_TEST_MAIN(TestCanvas)
#include "tst_canvas.moc"
