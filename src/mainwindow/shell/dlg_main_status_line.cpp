// The status line and the progress bar in place of the item count.

#include "mainwindow/layout/dlg_main.h"

#include "framework/gui/menu_router.h"

#include <QFontMetrics>

namespace {

constexpr QRgb kStatusLineErrorColor = 0xC83400;
constexpr QRgb kStatusLineNormalColor = 0x3E3E3E;

// The text as far as it fits the width in that font, measured: a cut one ends
// in "..." after as much of it as leaves room for them.
QString statusLine_Fitted(const QString& text, const QFontMetrics& metrics, int width)
{
    if (metrics.horizontalAdvance(text) <= width)
        return text;
    const QString dots = QStringLiteral("...");
    qsizetype kept = 0;
    qsizetype tooMany = text.size();
    while (tooMany - kept > 1) {
        const qsizetype middle = (kept + tooMany) / 2;
        if (metrics.horizontalAdvance(text.left(middle) + dots) <= width)
            kept = middle;
        else
            tooMany = middle;
    }
    return text.left(kept) + dots;
}

} // namespace

void Dlg_Main::Interface_UpdateStatus(const QString& text, bool error)
{
    tw::Label& status = *ST_Status();
    status.SetTextColor(QColor::fromRgb(error ? kStatusLineErrorColor : kStatusLineNormalColor));
    status.SetText(statusLine_Fitted(text, status.fontMetrics(), status.contentsRect().width()));
}

void Dlg_Main::Interface_ShowProgressBar(bool show)
{
    ProgressBar1()->setVisible(show);
    ST_Items()->setVisible(!show);
    Status_Idle = !show;
    tw::Router().RequestRefresh();
}
