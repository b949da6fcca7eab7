/*
 * Covers its parent with a veil, a turning wheel and a caption. Present sets what is shown, and a
 * timer advances the wheel one spoke per tick. The show and hide events start and stop that timer,
 * so busy_ can stay set while the overlay is out of sight.
 */
#include "kits/graffiti/graffiti_loader_overlay.h"

#include "framework/gui/spoke_wheel.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTimerEvent>

namespace kits {

namespace {

constexpr int kLoaderSpokes = 12;
// With 12 spokes, a full turn takes 12 * 80 = 960 ms.
constexpr int kLoaderStepMs = 80;
constexpr int kLoaderRadius = 14;

} // namespace

GraffitiLoaderOverlay::GraffitiLoaderOverlay(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    // An explicit hide keeps Qt from showing this child together with its parent.
    hide();
    setGeometry(parent->rect());
    parent->installEventFilter(this);
}

bool GraffitiLoaderOverlay::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

void GraffitiLoaderOverlay::Present(bool busy, const QString& caption)
{
    busy_ = busy;
    caption_ = caption;
    // A visible widget gets no new show event, so the timer is started here; otherwise showEvent
    // starts it.
    if (!busy_)
        turn_.stop();
    else if (isVisible())
        turn_.start(kLoaderStepMs, this);
    show();
    raise();
    update();
}

void GraffitiLoaderOverlay::SetColors(const QColor& paper, const QColor& text)
{
    paper_ = paper;
    text_ = text;
    update();
}

void GraffitiLoaderOverlay::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QColor veil = paper_;
    veil.setAlpha(200);
    p.fillRect(rect(), veil);
    const QPointF centre = QRectF(rect()).center();
    if (busy_) {
        const tw::SpokeWheel wheel{.spokes = kLoaderSpokes, .inner = kLoaderRadius / 2.0, .outer = kLoaderRadius,
                                   .penWidth = 3, .fade = 0.85};
        tw::SpokeWheel_Draw(p, wheel, centre, text_, step_);
    }
    if (!caption_.isEmpty()) {
        p.setPen(text_);
        const QRectF below(0, centre.y() + kLoaderRadius + 8, width(), fontMetrics().height() * 2);
        // Without the wheel the caption is centred in the whole overlay.
        p.drawText(busy_ ? below : QRectF(rect()), Qt::AlignHCenter | (busy_ ? Qt::AlignTop : Qt::AlignVCenter),
                   caption_);
    }
}

void GraffitiLoaderOverlay::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != turn_.timerId()) {
        QWidget::timerEvent(event);
        return;
    }
    // Wraps from 11 to 0.
    step_ = (step_ + 1) % kLoaderSpokes;
    update();
}

// It turns only while it can be seen: a hidden page holds it still.
void GraffitiLoaderOverlay::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (busy_)
        turn_.start(kLoaderStepMs, this);
}

void GraffitiLoaderOverlay::hideEvent(QHideEvent* event)
{
    // step_ is kept, so the wheel resumes where it stopped.
    turn_.stop();
    QWidget::hideEvent(event);
}

} // namespace kits
