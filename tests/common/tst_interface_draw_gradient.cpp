/*
 * Checks a vertical gradient with a line on its top row, pixel by pixel. draw() paints on an image
 * filled with a marker colour and returns one colour per row; lines() compares these with a table.
 * The length of the expected list also sets the image height, so rows painted beyond the gradient
 * are noticed too.
 */
#include "common/interface_draw_gradient.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

#include "support/test_main.h"

namespace {

using Colors = QList<QRgb>;

// Draws into an image 4 pixels wide and returns the colour of each pixel row.
Colors draw(int top, int height, quint32 start, quint32 end, quint32 line, int imageHeight)
{
    QImage image(4, imageHeight, QImage::Format_RGB32);
    image.fill(0x123456);
    {
        // The inner block ends the painter before the pixels are read.
        QPainter painter(&image);
        tw::Graphics g(painter, image.rect(), QFont());
        Interface_DrawGradient(&g, top, height, start, end, line);
    }
    Colors rows;
    for (int y = 0; y < imageHeight; ++y) {
        // Every row must have one colour throughout, so that column 0 can stand for it.
        for (int x = 1; x < 4; ++x)
            Q_ASSERT(image.pixel(x, y) == image.pixel(0, y));
        // Drops the alpha byte, which this format reports as 0xff.
        rows.append(image.pixel(0, y) & 0xffffff);
    }
    return rows;
}

} // namespace

class TestInterfaceDrawGradient : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void lines_data()
    {
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("height");
        QTest::addColumn<quint32>("start");
        QTest::addColumn<quint32>("end");
        QTest::addColumn<quint32>("line");
        QTest::addColumn<Colors>("expected");
        const QRgb untouched = 0x123456;
        // Height 2 paints three rows, 0 to 2. The middle one is 255 / 2 = 127.5, cut to 127 or
        // 0x7f.
        QTest::newRow("height 2, white to black, red line")
            << 0 << 2 << 0xffffffu << 0x000000u << 0xff0000u << Colors{0xff0000, 0x7f7f7f, 0x000000, untouched};
        QTest::newRow("height 1: start overdrawn, then end")
            << 1 << 1 << 0x204060u << 0x406080u << 0x00ff00u << Colors{untouched, 0x00ff00, 0x406080, untouched};
        // One third of the way, red is 255 * 2 / 3 = 170 (0xaa) and blue 85 (0x55).
        QTest::newRow("components blend apart, truncated")
            << 0 << 3 << 0xff0000u << 0x0000ffu << 0xffffffu << Colors{0xffffff, 0xaa0055, 0x5500aa, 0x0000ff};
        QTest::newRow("the main window's grey")
            << 0 << 2 << 0xffffffu << 0xa9a9a9u << 0xffffffu << Colors{0xffffff, 0xd4d4d4, 0xa9a9a9, untouched};
        QTest::newRow("height 0: the line alone")
            << 2 << 0 << 0xffffffu << 0x000000u << 0x0000ffu << Colors{untouched, untouched, 0x0000ff, untouched};
    }
    void lines()
    {
        QFETCH(int, top);
        QFETCH(int, height);
        QFETCH(quint32, start);
        QFETCH(quint32, end);
        QFETCH(quint32, line);
        QFETCH(Colors, expected);
        QCOMPARE(draw(top, height, start, end, line, int(expected.size())), expected);
    }

    void nilContextThrows()
    {
        QVERIFY_THROWS_EXCEPTION(tw::NilObjectException,
                                 Interface_DrawGradient(nullptr, 0, 10, 0xffffffu, 0u, 0xffffffu));
    }
};

TW_TEST_MAIN(TestInterfaceDrawGradient)
#include "tst_interface_draw_gradient.moc"
