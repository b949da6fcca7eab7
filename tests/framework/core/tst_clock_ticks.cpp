#include "framework/core/clock.h"

#include "support/test_clock.h"

#include <QThread>
#include <QtTest>

#include "support/test_main.h"

class TestClockTicks : public QObject {
    Q_OBJECT

private slots:
    // A test's clock moves the ticks with its time: 60 to the second.
    void aTestClockMovesTheTicks()
    {
        QDateTime now(QDate(2026, 12, 16), QTime(9, 30), Qt::UTC);
        const twtest::TestClock clock([&now] { return now; });
        const qint64 start = tw::Clock_Ticks();
        QCOMPARE(start, now.toMSecsSinceEpoch() * 60 / 1000);
        now = now.addMSecs(1500);
        QCOMPARE(tw::Clock_Ticks() - start, 90);
        now = now.addSecs(-1);
        QCOMPARE(tw::Clock_Ticks() - start, 30);
    }

    // The system's ticks count real time and never go back.
    void theSystemTicksCountOnward()
    {
        const qint64 first = tw::Clock_Ticks();
        QThread::msleep(120);
        const qint64 second = tw::Clock_Ticks();
        QVERIFY2(second - first >= 6, qPrintable(QString::number(second - first)));
        QVERIFY(second - first < 6000);
    }
};

TW_TEST_APPLESS_MAIN(TestClockTicks)
#include "tst_clock_ticks.moc"
