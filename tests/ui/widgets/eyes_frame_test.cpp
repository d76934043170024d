/*
 * Builds an EyesFrame on a Screen with a FakePointer in place of the real cursor, and ticks its
 * two timers by hand through fire(). The follow timer moves the pupils towards the pointer's place
 * and changes its own interval; the blink timer puts the pictures of the stored lid frames into
 * the overlay one by one. Places are compared in twips, which stay the same when the window
 * changes size, and in pixels where the scale matters. Drawings are compared as images rendered at
 * one equal size.
 */
#include "support/ShellFakes.h"
#include "support/WidgetDriving.h"
#include "ui/widgets/EyesFrame.h"

#include "ui/Controls.h"
#include "ui/Pointer.h"
#include "ui/Screen.h"

#include <QPainter>
#include <QTest>
#include <QTimer>

namespace {

// Counts the paint events of the widgets it watches.
class PaintCounter : public QObject {
public:
    // A widget that got no paint event has no entry here; value() then gives 0, so a test can ask
    // for it without checking first.
    QHash<const QObject*, int> paints;
    void watch(QWidget* w) { w->installEventFilter(this); }
    int total() const
    {
        int n = 0;
        for (int p : paints)
            n += p;
        return n;
    }

protected:
    // Returning false lets the event go on to the widget, so watching changes nothing in what is
    // painted.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints[watched];
        return false;
    }
};

// One fixed size makes drawings comparable whatever the size of the box that holds them: 1455 x
// 735 twips at 15 twips a pixel is 97 x 49.
QImage look(const Picture& picture)
{
    return picture.render(QSize(97, 49)).toImage();
}

} // namespace

class EyesFrameTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void layeredLidsOverPupilsOverEyeballs()
    {
        Screen screen;
        // The screen lives on the stack, so a close must not delete it.
        screen.setAttribute(Qt::WA_DeleteOnClose, false);
        FakePointer pointer;
        // Declared last, so destroyed first, while the pointer and the area it was given still
        // exist.
        EyesFrame eyes(screen.area(), pointer);

        QCOMPARE(eyes.eyesFrame->parentWidget(), screen.area());
        QCOMPARE(Twips::rect(eyes.eyesFrame), QRect(3840, 1200, 1455, 735));
        QCOMPARE(eyes.eyeballPicture->parentWidget(), eyes.eyesFrame);
        QCOMPARE(Twips::rect(eyes.eyeballPicture), QRect(120, 0, 1455, 735));
        QVERIFY(!eyes.eyeballPicture->isEnabled());
        QCOMPARE(Twips::rect(eyes.pupils[0]), QRect(120, 240, 375, 375));
        QCOMPARE(Twips::rect(eyes.pupils[1]), QRect(840, 240, 375, 375));
        QCOMPARE(Twips::rect(eyes.lidsOverlay), QRect(0, 0, 1455, 735));
        const QObjectList stack = eyes.eyeballPicture->children();
        for (const PictureBox* pupil : eyes.pupils) {
            QCOMPARE(pupil->parentWidget(), eyes.eyeballPicture);
            // Qt paints later children over earlier ones, so the order in this list is the
            // layering. indexOf() gives -1 for a widget that is no child, so this also fails if
            // the overlay has another parent.
            QVERIFY(stack.indexOf(pupil) < stack.indexOf(eyes.lidsOverlay));
        }
        // The four frames only store drawings; what is seen is the overlay with one of their
        // pictures.
        for (const PictureBox* frame : eyes.lidFrames)
            QVERIFY(frame->isHidden());
        QCOMPARE(look(eyes.lidsOverlay->picture()), look(eyes.lidFrames[0]->picture()));
        QVERIFY(look(eyes.lidFrames[0]->picture()) != look(eyes.lidFrames[3]->picture()));

        // setUp() has not been called here: both timers already run after construction.
        QCOMPARE(eyes.followTimer()->interval(), 100);
        QCOMPARE(eyes.blinkTimer()->interval(), 3000);
        QVERIFY(eyes.followTimer()->isActive());
        QVERIFY(eyes.blinkTimer()->isActive());
    }

    void pupilsRepaintOnlyTheEyes_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::newRow("1024x768") << QSize(1024, 768);
        QTest::newRow("1920x1080") << QSize(1920, 1080);
    }
    void pupilsRepaintOnlyTheEyes()
    {
        QFETCH(QSize, window);
        Screen screen;
        screen.setAttribute(Qt::WA_DeleteOnClose, false);
        FakePointer pointer;
        pointer.screen = window;
        EyesFrame eyes(screen.area(), pointer);
        eyes.setUp();
        screen.resize(window);
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));

        PaintCounter counter;
        for (QWidget* w : { static_cast<QWidget*>(screen.area()), eyes.eyesFrame,
                 static_cast<QWidget*>(eyes.eyeballPicture) })
            counter.watch(w);
        // Showing the window leaves paints of its own in the queue; they are let through before
        // the counts are cleared.
        QCoreApplication::processEvents();
        counter.paints.clear();

        pointer.at = { window.width() - 1, window.height() - 1 };
        fire(eyes.followTimer());
        // The same twips are expected for both window sizes, with the cursor in the last pixel of
        // each. From the resting places the left pupil goes from 120 to 320 and the right one from
        // 840 to 987, both 50 down.
        QCOMPARE(Twips::rect(eyes.pupils[0]), QRect(320, 290, 375, 375));
        QCOMPARE(Twips::rect(eyes.pupils[1]), QRect(987, 290, 375, 375));
        const double scale = screen.area()->scale();
        QCOMPARE(eyes.pupils[0]->pos(), QPoint(qRound(320 * scale), qRound(290 * scale)));
        // Painting comes later through the event loop. The zeros below mean something only once
        // this paint has arrived.
        QTRY_VERIFY(counter.paints.value(eyes.eyeballPicture) > 0);
        QCOMPARE(counter.paints.value(screen.area()), 0);
        QCOMPARE(counter.paints.value(eyes.eyesFrame), 0);

        // The cursor stands still: nothing to paint.
        QCoreApplication::processEvents();
        counter.paints.clear();
        fire(eyes.followTimer());
        QCoreApplication::processEvents();
        QCOMPARE(counter.total(), 0);

        // The pupils keep their twip places when the window changes size.
        screen.resize(window / 2);
        // Both sides are read anew on each try, so the scale may still change while waiting.
        QTRY_COMPARE(eyes.pupils[0]->pos(),
            QPoint(qRound(320 * screen.area()->scale()), qRound(290 * screen.area()->scale())));
    }

    // A still cursor over our windows slows the follow timer to a tick a second; a move (told by
    // the pointer) brings back 100 ms at once. A pointer that does not tell its changes keeps the
    // 100 ms.
    void slowsWhileTheCursorStandsStill()
    {
        Screen screen;
        screen.setAttribute(Qt::WA_DeleteOnClose, false);
        FakePointer pointer;
        pointer.tells = true;
        pointer.at = { 10, 10 };
        EyesFrame eyes(screen.area(), pointer);
        eyes.setUp();
        QTimer* timer = eyes.followTimer();
        QList<int> intervals;
        for (int tick = 1; tick <= 12; ++tick) {
            fire(timer);
            intervals << timer->interval();
        }
        // Ten ticks keep 100 ms and the eleventh sets 1000. That fits one tick that takes the
        // place as new and ten that find it unchanged, as in the loop further down, where ten
        // ticks follow a moved one.
        QCOMPARE(intervals,
            QList<int>({ 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 1000, 1000 }));
        QVERIFY(timer->isActive());

        const QRect before = Twips::rect(eyes.pupils[0]);
        pointer.at = { 1000, 700 };
        // The interval is compared before the next tick, so the signal itself must bring it back.
        Q_EMIT pointer.changed();
        QCOMPARE(timer->interval(), 100);
        fire(timer);
        QVERIFY(Twips::rect(eyes.pupils[0]) != before);
        QCOMPARE(timer->interval(), 100);

        // A slow tick that finds the cursor elsewhere (the pointer's own check found it moved with
        // no report) goes back to 100 ms.
        for (int tick = 0; tick < 10; ++tick)
            fire(timer);
        QCOMPARE(timer->interval(), 1000);
        // No changed() this time: only the tick can notice the new place.
        pointer.at = { 500, 300 };
        fire(timer);
        QCOMPARE(timer->interval(), 100);

        pointer.tells = false;
        // Three times the ten still ticks that were enough to slow down before.
        for (int tick = 0; tick < 30; ++tick)
            fire(timer);
        QCOMPARE(timer->interval(), 100);
    }

    void sharpAfterAChangeOfScale()
    {
        Screen screen;
        screen.setAttribute(Qt::WA_DeleteOnClose, false);
        FakePointer pointer;
        EyesFrame eyes(screen.area(), pointer);
        screen.resize(640, 480);
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        screen.resize(1920, 1080);
        // The boxes follow the window by events; this waits until the large size has reached them.
        QTRY_VERIFY(eyes.lidsOverlay->width() > 150);
        // Each box shows its drawing as drawn at its present size, not a stretched bitmap.
        const auto same = [](const PictureBox* box, const QString& drawing) {
            return box->picture().render(box->size()).toImage()
                == Picture::fromSvg(drawing).render(box->size()).toImage();
        };
        QVERIFY(same(eyes.eyeballPicture, QStringLiteral(":/icons/oogbollen.svg")));
        QVERIFY(same(eyes.pupils[1], QStringLiteral(":/icons/pupil.svg")));
        QVERIFY(same(eyes.lidsOverlay, QStringLiteral(":/icons/oogleden0.svg")));
        // The next lid drawing must be sharp at the new size too, not just the one on show during
        // the resize.
        fire(eyes.blinkTimer());
        QVERIFY(same(eyes.lidsOverlay, QStringLiteral(":/icons/oogleden1.svg")));
    }

    void blinksThroughTheStoredFrames()
    {
        Screen screen;
        screen.setAttribute(Qt::WA_DeleteOnClose, false);
        FakePointer pointer;
        EyesFrame eyes(screen.area(), pointer);
        eyes.setUp();
        // One blink closes through 1, 2, 3 and opens through 2, 1, 0; the last 1 shows that the
        // next blink starts over.
        const int frames[] = { 1, 2, 3, 2, 1, 0, 1 };
        for (int frame : frames) {
            fire(eyes.blinkTimer());
            QCOMPARE(look(eyes.lidsOverlay->picture()), look(eyes.lidFrames[frame]->picture()));
            // The interval set by a tick is the wait after the frame it shows: long with frame 0,
            // short during the blink.
            QCOMPARE(eyes.blinkTimer()->interval(), frame == 0 ? 3000 : 100);
        }
    }
};

QTEST_MAIN(EyesFrameTest)
#include "eyes_frame_test.moc"
