// The status line and the progress bar in place of the item count.

#include "mainwindow/layout/dlg_main.h"

#include "framework/gui/menu_router.h"

namespace {

constexpr QRgb kStatusLineErrorColor = 0xC83400;
constexpr QRgb kStatusLineNormalColor = 0x3E3E3E;

} // namespace

void Dlg_Main::Interface_UpdateStatus(const QString& text, bool error)
{
    tw::Label& status = *ST_Status();
    status.SetTextColor(QColor::fromRgb(error ? kStatusLineErrorColor : kStatusLineNormalColor));
    // The fit is estimated from the character count, not measured.
    const qint64 width = status.width();
    const qint64 characterSize = Status_CharacterSize;
    if (width < text.size() * characterSize) {
        const qint64 kept = qint64(double(width) / double(characterSize) - 3);
        status.SetText(kept > 0 ? text.left(kept) + QStringLiteral("...") : QStringLiteral("..."));
    } else {
        status.SetText(text);
    }
}

void Dlg_Main::Interface_ShowProgressBar(bool show)
{
    ProgressBar1()->setVisible(show);
    ST_Items()->setVisible(!show);
    Status_Idle = !show;
    tw::Router().RequestRefresh();
}
