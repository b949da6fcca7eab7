#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

class FTP_DataSocket;

// Decides when a transfer whose "226" has arrived is over on the data side.
// The "226" does not mean the data is in: it may overtake data still on its
// way, so the transfer ends when its data connection does, however late.
// The server's close finishes it at once (the data socket sees to that); a
// connection not open for another reason (never made, or lost) once 1 s has
// been counted. One that stays open without a byte for the limit of silence
// has been given up by the server: the transfer ends as failed. Arriving data sets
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
    static constexpr qint64 kSilentLimitMs = 30'000;

    explicit FTP_DataSocketCloseWatchDog(FTP_DataSocket* dataSocket, QObject* parent = nullptr);

    // Starts the count again from 0 while the watchdog is ticking.
    void Reset();
    // One tick; the timer calls it every period.
    void Action();
    // Switches it off for good: a newer transfer has replaced it.
    void Stop();

    bool IsTicking() const;
    qint64 TotalTime() const;

private:
    void SwitchOff();

    QPointer<FTP_DataSocket> DataSocket;
    QTimer Timer;
    qint64 Elapsed = 0;
    bool Spent = false;
};
