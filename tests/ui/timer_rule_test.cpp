#include "ui/Guard.h"

#include <QProperty>
#include <QTest>
#include <QTimer>

// Switching on a timer that already runs leaves its period alone; a timer's stop and start are
// seen through its `active` property, so a restart shows as two changes.
class TimerRuleTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void switchingOnARunningTimerKeepsItsPeriod()
    {
        QTimer timer;
        timer.setInterval(60000);
        int changes = 0;
        const auto handler = timer.bindableActive().onValueChanged([&] { ++changes; });

        switchTimer(&timer, true);
        QVERIFY(timer.isActive());
        QCOMPARE(changes, 1);
        const int id = timer.timerId();
        switchTimer(&timer, true);
        QCOMPARE(changes, 1);
        QCOMPARE(timer.timerId(), id);

        // What the rule guards against: a plain start() stops the timer and starts it afresh.
        timer.start();
        QCOMPARE(changes, 3);

        switchTimer(&timer, false);
        QVERIFY(!timer.isActive());
        switchTimer(&timer, false);
        QCOMPARE(changes, 4);
    }
};

QTEST_GUILESS_MAIN(TimerRuleTest)
#include "timer_rule_test.moc"
