#pragma once

#include <QElapsedTimer>
#include <QtGlobal>

#include <utility>

// The bytes a transfer has moved since its last progress report. A report is
// due once a step of them has gone in or out, or a moment after the last one:
// often enough for a slow transfer, not once per read or write of a fast one.
class FTP_ProgressPace {
public:
    static constexpr qint64 kStep = 512 * 1024;
    static constexpr qint64 kEveryMs = 100;

    void Add(qint64 bytes) { Unreported += bytes; }
    bool Due() const { return Unreported >= kStep || !Since.isValid() || Since.hasExpired(kEveryMs); }
    // The bytes to report now; the next report is due a step or a moment later.
    qint64 Take()
    {
        Since.start();
        return std::exchange(Unreported, 0);
    }
    // The bytes left at the transfer's end; the next transfer's first report is due at once.
    qint64 TakeLast()
    {
        Since.invalidate();
        return std::exchange(Unreported, 0);
    }

private:
    qint64 Unreported = 0;
    QElapsedTimer Since;
};
