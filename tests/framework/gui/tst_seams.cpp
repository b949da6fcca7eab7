/*
 * Tests the replaceable services behind the screens, the browser launcher and the dark mode query.
 * Callers reach a service through an accessor function, and a ScopedService puts a substitute
 * behind that accessor until its scope ends. The tests check that substitutes nest and unwind,
 * that unsuitable addresses are refused, and that the real appearance answers from the current
 * palette.
 */
#include "framework/gui/appearance.h"
#include "framework/gui/launcher.h"
#include "framework/gui/modal_driver.h"
#include "framework/gui/screen_info.h"
#include "framework/core/services.h"

#include <QApplication>
#include <QPalette>
#include <QTest>

#include "support/test_main.h"

namespace {

class FakeScreens final : public tw::ScreenInfo {
public:
    QList<tw::ScreenArea> Screens() const override { return {{QRect(0, 0, 10, 10), QRect(0, 0, 10, 10)}}; }
};

class ForcedDark final : public tw::Appearance {
public:
    bool IsDarkMode() const override { return true; }
};

} // namespace

class TestSeams : public QObject {
    Q_OBJECT

private slots:
    void scopedService_replacesAndRestores()
    {
        tw::ScreenInfo* production = &tw::Screens();
        // Declared outside the scopes that install them, so both fakes outlive the time they are
        // in use.
        FakeScreens outer, inner;
        {
            tw::ScopedService<tw::ScreenInfo> a(outer);
            QCOMPARE(&tw::Screens(), static_cast<tw::ScreenInfo*>(&outer));
            {
                tw::ScopedService<tw::ScreenInfo> b(inner);
                QCOMPARE(&tw::Screens(), static_cast<tw::ScreenInfo*>(&inner));
            }
            // Ending the inner scope must bring back the outer fake, not the production service; a
            // replacement restores whatever it displaced.
            QCOMPARE(&tw::Screens(), static_cast<tw::ScreenInfo*>(&outer));
        }
        QCOMPARE(&tw::Screens(), production);
    }

    // Only web addresses reach the system browser.
    void launcher_refusesWhatIsNotAWebAddress_data()
    {
        QTest::addColumn<QUrl>("url");
        QTest::newRow("local file") << QUrl(QStringLiteral("file:///etc/passwd"));
        QTest::newRow("script") << QUrl(QStringLiteral("javascript:alert(1)"));
        QTest::newRow("other scheme") << QUrl(QStringLiteral("ftp://example.com/"));
        // The scheme is a web one here, so checking the scheme alone would let this through; the
        // space in the host and the stray percent sign make it invalid under strict parsing.
        QTest::newRow("invalid") << QUrl(QStringLiteral("https://exa mple.com/%"), QUrl::StrictMode);
    }
    void launcher_refusesWhatIsNotAWebAddress()
    {
        QFETCH(QUrl, url);
        QVERIFY(!tw::Launch().OpenUrl(url));
    }
    void appearance_followsThePalette();
};

// Dark is a window colour darker than its text, read again when the
// application's palette changes; a test forces either.
void TestSeams::appearance_followsThePalette()
{
    // The palette belongs to the whole application, so it is saved here and put back at the end
    // for tests that run later.
    const QPalette before = QApplication::palette();
    QPalette light = before;
    light.setColor(QPalette::Window, QColor(0xec, 0xec, 0xec));
    light.setColor(QPalette::WindowText, QColor(0x10, 0x10, 0x10));
    QPalette dark = before;
    dark.setColor(QPalette::Window, QColor(0x2b, 0x2b, 0x2b));
    dark.setColor(QPalette::WindowText, QColor(0xe6, 0xe6, 0xe6));
    QApplication::setPalette(light);
    QVERIFY(!tw::SystemAppearance().IsDarkMode());
    QApplication::setPalette(dark);
    QVERIFY(tw::SystemAppearance().IsDarkMode());
    // Going back to light shows that the answer is not kept from an earlier call, and sets up the
    // forced case: with a light palette, true can only come from ForcedDark.
    QApplication::setPalette(light);
    QVERIFY(!tw::SystemAppearance().IsDarkMode());
    {
        ForcedDark forced;
        const tw::ScopedService<tw::Appearance> use(forced);
        QVERIFY(tw::SystemAppearance().IsDarkMode());
    }
    // With the substitute gone, the answer comes from the light palette again.
    QVERIFY(!tw::SystemAppearance().IsDarkMode());
    QApplication::setPalette(before);
}

TW_TEST_MAIN(TestSeams)
#include "tst_seams.moc"
