/*
 * Draws held progress at once when it is due and otherwise leaves it to a one-shot timer, relying
 * on the flush to call Shown, without which each event would count as due.
 */
#include "mainwindow/shell/transfer_progress_pacer.h"

TransferProgressPacer::TransferProgressPacer(std::function<void()> flush) : flush_(std::move(flush))
{
    timer_.setSingleShot(true);
    QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] { flush_(); });
}

void TransferProgressPacer::ShowWhenDue(qint64 nowTicks)
{
    // A clock that went back counts as due.
    if (!lastShownTicks_ || nowTicks - *lastShownTicks_ >= kIntervalTicks || nowTicks < *lastShownTicks_) {
        flush_();
        return;
    }
    // A running timer is left alone: restarting it on each event would keep putting the drawing
    // off.
    if (!timer_.isActive()) {
        const qint64 remaining = kIntervalTicks - (nowTicks - *lastShownTicks_);
        // Ticks become milliseconds: 2 ticks after the last display 4 remain, which gives 66 ms.
        timer_.start(int(remaining * 1000 / 60));
    }
}

void TransferProgressPacer::Shown(qint64 nowTicks)
{
    lastShownTicks_ = nowTicks;
    timer_.stop();
}
