#pragma once

#include <QSet>
#include <QString>
#include <QTimer>

#include <functional>
#include <optional>

// Paces the display of transfer progress: the figures add up on every event,
// but the status line, the bar and the server rows are drawn at most ten
// times a second. What is held back is drawn when its time comes, or at once
// by a flush.
class TransferProgressPacer {
public:
    // 1/10 s in ticks of 1/60 s.
    static constexpr qint64 kIntervalTicks = 6;

    struct StatusDisplay {
        QString text;
        qint64 percent = 0;
    };

    // flush draws what is pending; it runs from the timer too.
    explicit TransferProgressPacer(std::function<void()> flush);

    void HoldStatus(const StatusDisplay& status) { status_ = status; }
    void HoldRow(qint64 row) { rows_.insert(row); }
    // Takes what is pending; the rows are given back with KeepRows when they
    // cannot be drawn now.
    std::optional<StatusDisplay> TakeStatus() { return std::exchange(status_, std::nullopt); }
    QSet<qint64> TakeRows() { return std::exchange(rows_, {}); }
    void KeepRows(const QSet<qint64>& rows) { rows_.unite(rows); }

    // Draws now when a display is due at that tick count, else makes sure
    // the timer draws later.
    void ShowWhenDue(qint64 nowTicks);
    // Marks a display as made at that tick count and stops the timer.
    void Shown(qint64 nowTicks);

private:
    std::function<void()> flush_;
    std::optional<StatusDisplay> status_;
    QSet<qint64> rows_;
    std::optional<qint64> lastShownTicks_;
    QTimer timer_;
};
