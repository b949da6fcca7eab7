#pragma once

#include <QObject>
#include <QTimer>

// A countdown of the activity period (FTP_EngineLimits, 15 minutes) per control
// connection, restarted by the socket events of the control and the data
// connection and stopped when the connection ends.
// Expired tells the control connection that the whole period went by without
// an event: whether that is a stalled transfer is for it to decide.
//
// A reply gets the same period from its first byte to its last line, however
// its bytes come: ReplyExpired tells that one has not ended within it.
class FTP_ActivityWatchDog : public QObject {
    Q_OBJECT

public:
    explicit FTP_ActivityWatchDog(QObject* parent = nullptr);

    // Starts the countdown again.
    void Reset();
    void Stop();
    bool IsCounting() const;
    // The period the countdown last started with.
    int Period() const;

    // A reply is under way: its countdown starts, unless it runs already.
    void StartReply();
    void EndReply();

Q_SIGNALS:
    void Expired();
    void ReplyExpired();

private:
    QTimer Timer;
    QTimer ReplyTimer;
};
