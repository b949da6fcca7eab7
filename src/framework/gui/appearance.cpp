#include "framework/gui/appearance.h"

#include "framework/core/services.h"

#include <QApplication>
#include <QEvent>
#include <QPalette>
#include <QPointer>

namespace tw {

namespace {

bool paletteIsDark(const QPalette& palette)
{
    return palette.color(QPalette::Window).lightness() < palette.color(QPalette::WindowText).lightness();
}

// Reads the palette once and again whenever the application's palette changes.
class PaletteAppearance final : public QObject, public Appearance {
public:
    bool IsDarkMode() const override
    {
        if (!qApp)
            return false;
        if (watched_ != qApp) {
            watched_ = qApp;
            qApp->installEventFilter(const_cast<PaletteAppearance*>(this));
            dark_ = paletteIsDark(QApplication::palette());
        }
        return dark_;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == qApp && event->type() == QEvent::ApplicationPaletteChange)
            dark_ = paletteIsDark(QApplication::palette());
        return false;
    }

private:
    mutable QPointer<QCoreApplication> watched_;
    mutable bool dark_ = false;
};

} // namespace

Appearance& Appearance::Production()
{
    static PaletteAppearance appearance;
    return appearance;
}

Appearance& SystemAppearance()
{
    return Services::Get<Appearance>();
}

} // namespace tw
