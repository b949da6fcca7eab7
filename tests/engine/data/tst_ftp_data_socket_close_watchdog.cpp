#include "data_socket_rig.h"
#include "engine/activity_limit.h"
#include "engine/data/ftp_activity_watchdog.h"
#include "engine/data/ftp_data_socket_close_watchdog.h"

#include <QtTest>

#include "support/test_main.h"

namespace {

// A data socket whose connection state the test sets, counting what the watchdog asks of it.
class ScriptedDataSocket : public FTP_DataSocket {
public:
    using FTP_DataSocket::FTP_DataSocket;
    bool connected = false;
    int finishes = 0;
    int silentEnds = 0;
    bool IsConnected() const override { return connected; }
    void Finish() override { ++finishes; }
    void FinishSilent() override { ++silentEnds; }
};

} // namespace

// The close watchdog's numbers, tick by tick (the ticks are driven by hand).
class TestFtpDataSocketCloseWatchDog : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A closed connection is finished at the 10th tick; one still open is
    // waited for, and given up as silent only at the 300th; never twice.
    void finishesAtItsTick_data()
    {
        QTest::addColumn<bool>("connected");
        QTest::addColumn<int>("tick");
        QTest::newRow("closed") << false << 10;
        QTest::newRow("still open") << true << 300;
    }
    void finishesAtItsTick()
    {
        QFETCH(bool, connected);
        QFETCH(int, tick);
        twtest::DataSocketRig rig;
        auto data = rig.Make<ScriptedDataSocket>();
        data->connected = connected;
        FTP_DataSocketCloseWatchDog watchdog(data.get());
        QVERIFY(watchdog.IsTicking());
        for (int i = 1; i < tick; ++i)
            watchdog.Action();
        QCOMPARE(data->finishes + data->silentEnds, 0);
        QCOMPARE(watchdog.TotalTime(), qint64(tick - 1) * 100);
        watchdog.Action();
        QCOMPARE(data->finishes, connected ? 0 : 1);
        QCOMPARE(data->silentEnds, connected ? 1 : 0);
        QVERIFY(!watchdog.IsTicking());
        for (int i = 0; i < 400; ++i)
            watchdog.Action();
        QCOMPARE(data->finishes + data->silentEnds, 1);
    }

    // Arriving data starts the count again.
    void resetStartsTheCountAgain()
    {
        twtest::DataSocketRig rig;
        auto data = rig.Make<ScriptedDataSocket>();
        FTP_DataSocketCloseWatchDog watchdog(data.get());
        for (int i = 0; i < 9; ++i)
            watchdog.Action();
        watchdog.Reset();
        QCOMPARE(watchdog.TotalTime(), 0);
        for (int i = 0; i < 9; ++i)
            watchdog.Action();
        QCOMPARE(data->finishes, 0);
        watchdog.Action();
        QCOMPARE(data->finishes, 1);
    }

    // A watchdog that has finished its transfer stays spent: the resets that
    // the next transfer's data brings never make it finish that transfer.
    void spentWatchdogNeverActsAgain()
    {
        twtest::DataSocketRig rig;
        auto data = rig.Make<ScriptedDataSocket>();
        FTP_DataSocketCloseWatchDog watchdog(data.get());
        for (int i = 0; i < 10; ++i)
            watchdog.Action();
        QCOMPARE(data->finishes, 1);
        watchdog.Reset();
        QVERIFY(!watchdog.IsTicking());
        for (int i = 0; i < 40; ++i)
            watchdog.Action();
        QCOMPARE(data->finishes, 1);
    }

    // A watchdog replaced by a newer transfer's ticks no more.
    void stoppedWatchdogNeverActs()
    {
        twtest::DataSocketRig rig;
        auto data = rig.Make<ScriptedDataSocket>();
        FTP_DataSocketCloseWatchDog watchdog(data.get());
        watchdog.Stop();
        watchdog.Reset();
        for (int i = 0; i < 40; ++i)
            watchdog.Action();
        QCOMPARE(data->finishes, 0);
        QVERIFY(!watchdog.IsTicking());
    }

    // Without its data socket a watchdog switches itself off at its first tick.
    void withoutDataSocketItSwitchesOff()
    {
        twtest::DataSocketRig rig;
        auto data = rig.Make<ScriptedDataSocket>();
        FTP_DataSocketCloseWatchDog watchdog(data.get());
        data.reset();
        watchdog.Action();
        QVERIFY(!watchdog.IsTicking());
    }

    void activityWatchdogCountsFifteenMinutes()
    {
        FTP_ActivityWatchDog watchdog;
        QCOMPARE(watchdog.Period(), 900'000);
        QVERIFY(watchdog.IsCounting());
        watchdog.Stop();
        QVERIFY(!watchdog.IsCounting());
        watchdog.Reset();
        QVERIFY(watchdog.IsCounting());
    }

    // A countdown takes the limit in force as it starts: one running keeps its period.
    void activityWatchdogTakesTheLimitInForce()
    {
        FTP_ActivityWatchDog watchdog;
        {
            const twtest::ActivityLimit limit(2000);
            QCOMPARE(watchdog.Period(), 900'000);
            watchdog.Reset();
            QCOMPARE(watchdog.Period(), 2000);
        }
        watchdog.Reset();
        QCOMPARE(watchdog.Period(), 900'000);
    }
};

TW_TEST_GUILESS_MAIN(TestFtpDataSocketCloseWatchDog)
#include "tst_ftp_data_socket_close_watchdog.moc"
