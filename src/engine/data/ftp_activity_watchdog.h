#pragma once

#include <QObject>
#include <QTimer>

// A 15-minute countdown per control connection, restarted by the socket events
// of the control and the data connection and stopped when the connection ends.
// Its expiry does nothing: it only tells whether the connection has been quiet.
class FTP_ActivityWatchDog : public QObject {
    Q_OBJECT

public:
    static constexpr int kPeriodMs = 900'000;

    explicit FTP_ActivityWatchDog(QObject* parent = nullptr);

    // Starts the countdown again.
    void Reset();
    void Stop();
    bool IsCounting() const;

private:
    QTimer Timer;
};
