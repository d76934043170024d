/*
 * Checks the pupils and the blinking of WatchingEyes without a running timer. setUp() takes the
 * design geometry and the screen size; follow() then places both pupils in proportion to the
 * cursor, while blink() steps the lids and sets the wait to the next tick. The tests play the
 * timer themselves, with blinks() adding up the intervals as simulated milliseconds. Some run
 * setUp() a second time, to pin what it resets and what it leaves alone.
 */
#include "anim/WatchingEyes.h"

#include <QTest>

namespace {

WatchingEyes setUp(QSize screen = { 1024, 768 })
{
    WatchingEyes eyes;
    eyes.setUp(WatchingEyes::Controls(), screen);
    return eyes;
}

// One blink tick: when it came (ms from the creation), the frame it showed, and for how long.
struct Blink {
    int at;
    int frame;
    int shownFor;
    bool operator==(const Blink&) const = default;
};

// Ticks tmrOgen2 by its own intervals from `from` up to and including `until` ms.
QList<Blink> blinks(WatchingEyes& eyes, int from, int until)
{
    QList<Blink> out;
    // The interval is added after blink() has changed it: 0 + 3000 gives the first tick at 3000,
    // then + 100 gives 3100. So `from` must be the creation or the time of the last tick.
    for (int at = from + eyes.interval(); at <= until; at += eyes.interval()) {
        eyes.blink();
        out << Blink { at, eyes.lidFrame(), eyes.interval() };
    }
    return out;
}

} // namespace

namespace QTest {
// QCOMPARE prints a differing Blink through this and frees the text with delete[], hence qstrdup.
template <> char* toString(const Blink& b)
{
    return qstrdup(QByteArray::number(b.at) + " ms: frame " + QByteArray::number(b.frame) + " for "
        + QByteArray::number(b.shownFor) + " ms");
}
} // namespace QTest

class EyesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void travelFromTheDesignGeometry()
    {
        const WatchingEyes eyes = setUp();
        QCOMPARE(eyes.pupilLeft(0), 92.5f);
        QCOMPARE(eyes.pupilLeft(1), 760.0f);
        QCOMPARE(eyes.pupilTop(), 62.5f);
        QCOMPARE(eyes.pupilTravel(), 227.5f);
        QCOMPARE(eyes.screenWidth(), 1024.0f);
        QCOMPARE(eyes.screenHeight(), 768.0f);
        // Until the first tick the pupils stand at their design places.
        QCOMPARE(eyes.pupil(0), QPointF(120, 240));
        QCOMPARE(eyes.pupil(1), QPointF(840, 240));

        // The travel moves with the lids and grows with their width.
        WatchingEyes moved;
        WatchingEyes::Controls c;
        c.lidsPos = { 100, 50 };
        c.lidsWidth = 2000;
        moved.setUp(c, { 1024, 768 });
        QCOMPARE(moved.pupilLeft(0), 192.5f);
        // The second eye also shifts by what the travel grew: 760 + 100 + (500 - 227.5) = 1132.5.
        QCOMPARE(moved.pupilLeft(1), 1132.5f);
        QCOMPARE(moved.pupilTop(), 112.5f);
        QCOMPARE(moved.pupilTravel(), 500.0f);
    }

    void pupilsFollowTheCursor_data()
    {
        QTest::addColumn<QPoint>("cursor");
        QTest::addColumn<double>("left0");
        QTest::addColumn<double>("left1");
        QTest::addColumn<double>("top");
        QTest::newRow("top left") << QPoint(0, 0) << 92.5 << 760.0 << 62.5;
        // Start plus travel times cursor / screen size: 92.5 + 227.5 * 1023 / 1024 = 319.78.
        QTest::newRow("bottom right") << QPoint(1023, 767) << 319.78 << 987.28 << 289.70;
        QTest::newRow("middle") << QPoint(512, 384) << 206.25 << 873.75 << 176.25;
        // A second monitor beyond either side: not clamped to the travel.
        QTest::newRow("monitor right") << QPoint(2048, 0) << 547.5 << 1215.0 << 62.5;
        QTest::newRow("monitor left") << QPoint(-1024, 768) << -135.0 << 532.5 << 290.0;
    }
    void pupilsFollowTheCursor()
    {
        QFETCH(QPoint, cursor);
        QFETCH(double, left0);
        QFETCH(double, left1);
        QFETCH(double, top);
        WatchingEyes eyes = setUp();
        QVERIFY(eyes.follow(cursor));
        // The table holds two decimals, so the pupils are rounded likewise before comparing.
        const auto two = [](double v) { return std::round(v * 100) / 100; };
        QCOMPARE(two(eyes.pupil(0).x()), left0);
        QCOMPARE(two(eyes.pupil(1).x()), left1);
        QCOMPARE(two(eyes.pupil(0).y()), top);
        QCOMPARE(two(eyes.pupil(1).y()), top);
    }

    void aStillCursorMovesNothing()
    {
        WatchingEyes eyes = setUp();
        QVERIFY(eyes.follow({ 10, 10 }));
        QVERIFY(!eyes.follow({ 10, 10 }));
        QVERIFY(eyes.follow({ 11, 10 }));
    }

    void resolutionCountsFromTheNextSetUp()
    {
        WatchingEyes eyes = setUp();
        eyes.follow({ 1023, 767 });
        const QPointF before = eyes.pupil(0);
        // The same cursor on a larger screen: nothing moves until the set-up runs again.
        eyes.setUp(WatchingEyes::Controls(), { 2048, 1536 });
        // The same cursor counts as a move again after a set-up, and now lies about halfway
        // across: x goes from 319.78 to about 206.14.
        QVERIFY(eyes.follow({ 1023, 767 }));
        QVERIFY(eyes.pupil(0).x() < before.x());
    }

    void blinkCycleFromCreation()
    {
        WatchingEyes eyes = setUp();
        QCOMPARE(eyes.lidFrame(), 0);
        QCOMPARE(eyes.interval(), 3000);
        const QList<Blink> expected { { 3000, 1, 100 }, { 3100, 2, 100 }, { 3200, 3, 100 },
            { 3300, 2, 100 }, { 3400, 1, 100 }, { 3500, 0, 3000 }, { 6500, 1, 100 } };
        QCOMPARE(blinks(eyes, 0, 6500), expected);
        QCOMPARE(eyes.lidStep(), 1);
    }

    void setUpWhileOpeningClosesFirst()
    {
        // At 3300 the lids are opening. Without the second set-up the next tick would show frame
        // 1; with it they close to frame 3 first and are open at 3700 instead of 3500.
        WatchingEyes eyes = setUp();
        blinks(eyes, 0, 3300);
        QCOMPARE(eyes.lidFrame(), 2);
        QCOMPARE(eyes.lidStep(), -1);
        eyes.setUp(WatchingEyes::Controls(), { 1024, 768 });
        // Frame and interval stay; only the direction turns back to closing.
        QCOMPARE(eyes.lidFrame(), 2);
        QCOMPARE(eyes.interval(), 100);
        const QList<Blink> expected { { 3400, 3, 100 }, { 3500, 2, 100 }, { 3600, 1, 100 },
            { 3700, 0, 3000 } };
        QCOMPARE(blinks(eyes, 3300, 3700), expected);
    }

    void setUpWhileOpenChangesNothing()
    {
        WatchingEyes eyes = setUp();
        blinks(eyes, 0, 3500);
        // An open lid keeps the opening direction until the next tick turns it, so the set-up's
        // own turn to closing makes no difference.
        QCOMPARE(eyes.lidStep(), -1);
        eyes.setUp(WatchingEyes::Controls(), { 1024, 768 });
        QCOMPARE(blinks(eyes, 3500, 6600), (QList<Blink> { { 6500, 1, 100 }, { 6600, 2, 100 } }));
    }
};

QTEST_GUILESS_MAIN(EyesTest)
#include "eyes_test.moc"
