/*
 * Checks how colours chosen for a light design are adapted when the application's palette is dark.
 * The pure functions TextColorOn and SurfaceColor are run over rows of colours, first under a
 * light palette, where the input must come back untouched, then under a dark one, where contrast
 * and hue are measured. The last two tests check the same adaptation through a Label and a
 * TextField. The palette is application-wide state, so each change is held by a ScopedAppPalette
 * whose scope bounds its effect.
 */
#include "framework/gui/appearance.h"
#include "framework/gui/label.h"
#include "framework/gui/text_field.h"

#include <QApplication>
#include <QColor>
#include <QTest>

#include "support/painted_colors.h"
#include "support/test_main.h"

namespace {

// The hue is in degrees from 0 to 359, and Qt gives -1 for a grey, so callers ask for the
// saturation first.
int hueOf(const QColor& c)
{
    return c.toHsl().hslHue();
}

} // namespace

// The fixed colours of the light design: as given in a light palette, of
// their role and readable in a dark one.
class TestAppearanceColors : public QObject {
    Q_OBJECT

private slots:
    void textColors_data()
    {
        QTest::addColumn<QColor>("text");
        QTest::addColumn<QColor>("background");
        // The dark backgrounds are fixed here, not read from the palette, so the contrasts do not
        // depend on the platform's theme.
        const QColor window(0x32, 0x32, 0x32);
        const QColor base(0x24, 0x24, 0x24);
        QTest::newRow("name grey") << QColor(0x4F, 0x4F, 0x4F) << window;
        QTest::newRow("version blue") << QColor(0x2D, 0x53, 0x82) << window;
        QTest::newRow("counter blue") << QColor(0x00, 0x3D, 0xB8) << window;
        QTest::newRow("status grey") << QColor(0x3E, 0x3E, 0x3E) << window;
        QTest::newRow("status error") << QColor(0xC8, 0x34, 0x00) << window;
        QTest::newRow("black on a row") << QColor(Qt::black) << base;
        QTest::newRow("white on the selection") << QColor(Qt::white) << QColor(0x18, 0x5E, 0xC4);
        // Black on white is already as strong as contrast gets, so even under the dark palette
        // this row must come back unchanged.
        QTest::newRow("black on a white field") << QColor(Qt::black) << QColor(Qt::white);
        QTest::newRow("white on a white field") << QColor(Qt::white) << QColor(0xF5, 0xF5, 0xF5);
    }
    void textColors()
    {
        QFETCH(QColor, text);
        QFETCH(QColor, background);
        {
            // The inner block ends the light palette before the dark one is set, so the two never
            // overlap.
            const twtest::ScopedAppPalette light(false);
            QCOMPARE(tw::TextColorOn(text, background), text);
        }
        const twtest::ScopedAppPalette dark(true);
        const QColor shown = tw::TextColorOn(text, background);
        QVERIFY2(tw::ContrastRatio(shown, background) >= tw::kReadableContrast, qPrintable(shown.name()));
        // Greys have no hue to keep. For the others, three degrees leave room for rounding to
        // whole colour channels. The plain difference does not wrap at 360, which suits these
        // rows: their hues lie between about 15 and 220.
        if (text.toHsl().hslSaturation() > 0)
            QVERIFY2(std::abs(hueOf(shown) - hueOf(text)) <= 3, qPrintable(shown.name()));
        // Adaptation is only for text that needs it; a colour that already reads on its background
        // must not drift.
        if (tw::ContrastRatio(text, background) >= tw::kReadableContrast)
            QCOMPARE(shown, text);
    }

    // Row backgrounds: white takes the list's base, grey a step lighter, and
    // white text reads on every one, the selection's too.
    void surfaceColors_data()
    {
        QTest::addColumn<QColor>("color");
        // This row and the grey one have no saturation, so only the cream and selection rows reach
        // the hue check below.
        QTest::newRow("white") << QColor(Qt::white);
        QTest::newRow("grey row") << QColor(0xF5, 0xF5, 0xF5);
        QTest::newRow("cream row") << QColor(0xFF, 0xFB, 0xE9);
        QTest::newRow("selection") << QColor(0x2E, 0x8A, 0xF7);
    }
    void surfaceColors()
    {
        QFETCH(QColor, color);
        const QColor base(0x24, 0x24, 0x24);
        {
            const twtest::ScopedAppPalette light(false);
            QCOMPARE(tw::SurfaceColor(color, base), color);
        }
        const twtest::ScopedAppPalette dark(true);
        const QColor shown = tw::SurfaceColor(color, base);
        QVERIFY2(tw::ContrastRatio(Qt::white, shown) >= tw::kReadableContrast, qPrintable(shown.name()));
        // A surface may equal the list's base or be lighter, but not sink below it; white has to
        // match the base exactly.
        QVERIFY(shown.lightness() >= base.lightness());
        if (color == Qt::white)
            QCOMPARE(shown, base);
        if (color.toHsl().hslSaturation() > 0)
            QVERIFY2(std::abs(hueOf(shown) - hueOf(color)) <= 3, qPrintable(shown.name()));
    }

    // A label's colour follows the application's palette as it changes.
    void label_followsAPaletteChange()
    {
        // A dark blue that is hard to read on a dark window, so the label cannot pass by showing
        // it unchanged.
        const QColor designed(0x2D, 0x53, 0x82);
        tw::Label label(QStringLiteral("1.5.3"));
        label.SetTextColor(designed);
        QCOMPARE(label.TextColor(), designed);
        {
            const twtest::ScopedAppPalette dark(true);
            // Measured against the label's own window colour, which is read while the dark palette
            // is in force.
            QVERIFY(tw::ContrastRatio(label.TextColor(), label.palette().color(QPalette::Window))
                    >= tw::kReadableContrast);
        }
        // The exact colour is back after the dark palette ends, so the label has to keep the
        // designed colour and derive the shown one from it.
        QCOMPARE(label.TextColor(), designed);
    }

    // A field's own colours are those of its enabled look: disabled, it
    // shows the platform's disabled text and base.
    void field_disabledLooksDisabled_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void field_disabledLooksDisabled()
    {
        QFETCH(bool, dark);
        const twtest::ScopedAppPalette palette(dark);
        tw::TextField field(QStringLiteral("Ann Example"));
        // White and black are set in both rows and expected back exactly, because black text
        // already reads on the field's own white even when the application is dark.
        field.SetBackColor(Qt::white);
        field.SetTextColor(Qt::black);
        QCOMPARE(field.palette().color(QPalette::Active, QPalette::Base), QColor(Qt::white));
        QCOMPARE(field.palette().color(QPalette::Inactive, QPalette::Text), QColor(Qt::black));
        // Read after the scoped palette is set, so the expected disabled colours follow the row.
        const QPalette platform = QApplication::palette();
        QCOMPARE(field.palette().color(QPalette::Disabled, QPalette::Base),
                 platform.color(QPalette::Disabled, QPalette::Base));
        QCOMPARE(field.palette().color(QPalette::Disabled, QPalette::Text),
                 platform.color(QPalette::Disabled, QPalette::Text));
    }
};

TW_TEST_MAIN(TestAppearanceColors)
#include "tst_appearance_colors.moc"
