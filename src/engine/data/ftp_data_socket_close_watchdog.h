#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

class FTP_DataSocket;

// Decides when a transfer whose "226" has arrived is over on the data side.
// It ticks every 100 ms and finishes the transfer once the data connection has
// closed and 1 s has been counted, or after 3 s in any case. Arriving data sets
// the count back to 0. The count grows by the period at each tick, not by the
// time measured, so a busy event loop stretches the limits instead of cutting
// them short.
//
// Once it has finished its transfer it is spent: a reset no longer starts it,
// so a watchdog left over from one transfer can never finish the next one
// before that transfer's own "226".
class FTP_DataSocketCloseWatchDog : public QObject {
    Q_OBJECT

public:
    static constexpr int kPeriodMs = 100;
    static constexpr qint64 kClosedAfterMs = 1000;
    static constexpr qint64 kOpenAfterMs = 3000;

    explicit FTP_DataSocketCloseWatchDog(FTP_DataSocket* dataSocket, QObject* parent = nullptr);

    // Starts the count again from 0 while the watchdog is ticking.
    void Reset();
    // One tick; the timer calls it every period.
    void Action();

    bool IsTicking() const;
    qint64 TotalTime() const;

private:
    void SwitchOff();

    QPointer<FTP_DataSocket> DataSocket;
    QTimer Timer;
    qint64 Elapsed = 0;
    bool Spent = false;
};
