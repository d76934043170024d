#include "ui/Pointer.h"

#include <QEnterEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

#include <vector>

namespace {

// One step of a row: an event for window 0 or 1, or a call of cursor().
struct Step {
    enum Kind { Enter, Leave, Hide, Move, Press, Release, Call } kind;
    int window = 0;
    QPoint at; // the event's global place; for Call the place the window system reports
    QPoint local { 10, 10 }; // the event's place in its window
    bool held = false; // a button held during a move
};

Step enter(int w, QPoint at)
{
    return { Step::Enter, w, at };
}
Step leave(int w)
{
    return { Step::Leave, w, {} };
}
Step hide(int w)
{
    return { Step::Hide, w, {} };
}
Step move(int w, QPoint at, bool held = false)
{
    return { Step::Move, w, at, { 10, 10 }, held };
}
Step press(int w, QPoint at)
{
    return { Step::Press, w, at };
}
Step release(int w, QPoint at, QPoint local)
{
    return { Step::Release, w, at, local };
}
Step call(QPoint system)
{
    return { Step::Call, 0, system };
}

} // namespace

class PointerTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each row: the steps, then the places the calls returned and how often the window system was
    // asked. The window system's cursor is a place of the row's own, so a call that answers from
    // the reports instead of asking shows in what it returns.
    void answersFromReportsWhileOverOurWindow_data()
    {
        QTest::addColumn<std::vector<Step>>("steps");
        QTest::addColumn<QList<QPoint>>("returned");
        QTest::addColumn<int>("asked");

        const QPoint s(500, 400); // where the window system says the cursor is
        const QPoint a(100, 100), b(120, 90);
        QTest::newRow("nothing reported: every call asks")
            << std::vector<Step> { call(s), call(s) } << QList<QPoint> { s, s } << 2;
        QTest::newRow("entered: the reported place, not asked")
            << std::vector<Step> { enter(0, a), call(s), move(0, b), call(s) }
            << QList<QPoint> { a, b } << 0;
        QTest::newRow("left the window: asked again")
            << std::vector<Step> { enter(0, a), leave(0), call(s) } << QList<QPoint> { s } << 1;
        QTest::newRow("into the other window: its reports")
            << std::vector<Step> { enter(0, a), leave(0), enter(1, b), call(s) }
            << QList<QPoint> { b } << 0;
        QTest::newRow("the window hidden under the cursor: asked again")
            << std::vector<Step> { enter(0, a), hide(0), call(s) } << QList<QPoint> { s } << 1;
        QTest::newRow("a move with no button held starts the trust")
            << std::vector<Step> { call(s), move(1, b), call(s) } << QList<QPoint> { s, b } << 1;
        QTest::newRow("a dragged move goes to the window it started in: not trusted")
            << std::vector<Step> { call(s), move(1, b, true), call(s) } << QList<QPoint> { s, s }
            << 2;
        QTest::newRow("let go inside: still trusted") << std::vector<Step> { enter(0, a),
            press(0, a), move(0, b, true), release(0, b, QPoint(20, 20)), call(s) }
                                                      << QList<QPoint> { b } << 0;
        QTest::newRow("let go outside the window: asked again")
            << std::vector<Step> { enter(0, a), press(0, a), move(0, QPoint(900, 700), true),
                   release(0, QPoint(900, 700), QPoint(700, 500)), call(s) }
            << QList<QPoint> { s } << 1;
    }
    void answersFromReportsWhileOverOurWindow()
    {
        QFETCH(std::vector<Step>, steps);
        QFETCH(QList<QPoint>, returned);
        QFETCH(int, asked);

        QWindow windows[2];
        for (QWindow& w : windows) {
            w.resize(200, 150);
            w.show();
        }
        QPoint system;
        int asks = 0;
        TrackedPointer pointer(
            [&] {
                ++asks;
                return system;
            },
            nullptr);
        const QPoint origin = QGuiApplication::primaryScreen()->geometry().topLeft();
        QList<QPoint> got;
        for (const Step& step : steps) {
            QWindow& w = windows[step.window];
            switch (step.kind) {
            case Step::Enter: {
                QEnterEvent e(step.local, step.local, step.at);
                QCoreApplication::sendEvent(&w, &e);
                break;
            }
            case Step::Leave: {
                QEvent e(QEvent::Leave);
                QCoreApplication::sendEvent(&w, &e);
                break;
            }
            case Step::Hide:
                w.hide();
                break;
            case Step::Move:
            case Step::Press:
            case Step::Release: {
                const QEvent::Type type = step.kind == Step::Move ? QEvent::MouseMove
                    : step.kind == Step::Press                    ? QEvent::MouseButtonPress
                                                                  : QEvent::MouseButtonRelease;
                const Qt::MouseButton button
                    = step.kind == Step::Move ? Qt::NoButton : Qt::LeftButton;
                const Qt::MouseButtons held
                    = step.kind == Step::Press || step.held ? Qt::LeftButton : Qt::NoButton;
                QMouseEvent e(type, step.local, step.at, button, held, Qt::NoModifier);
                QCoreApplication::sendEvent(&w, &e);
                break;
            }
            case Step::Call:
                system = step.at;
                got << pointer.cursor() + origin;
                break;
            }
        }
        QCOMPARE(got, returned);
        QCOMPARE(asks, asked);
    }

    // Reports that never came (the cursor moves on elsewhere without a word): each regular check
    // takes the window system's answer; the first one after the entry still trusts, the next one
    // that finds the cursor moved with no report since ends the trust, and from then on every
    // call asks.
    void checkFindsMissedReports()
    {
        QWindow window;
        window.resize(200, 150);
        window.show();
        const QPoint reported(100, 100);
        QPoint real(600, 300);
        int asks = 0;
        TrackedPointer pointer(
            [&] {
                ++asks;
                return real;
            },
            nullptr);
        const QPoint origin = QGuiApplication::primaryScreen()->geometry().topLeft();
        QEnterEvent e(QPointF(10, 10), QPointF(10, 10), reported);
        QCoreApplication::sendEvent(&window, &e);

        const int n = TrackedPointer::checkEvery;
        QList<int> askedAt;
        QList<QPoint> got;
        for (int call = 1; call <= 2 * n + 2; ++call) {
            real.rx() += 1;
            const int before = asks;
            got << pointer.cursor() + origin;
            if (asks > before)
                askedAt << call;
        }
        QCOMPARE(askedAt, QList<int>({ n, 2 * n, 2 * n + 1, 2 * n + 2 }));
        QCOMPARE(got.at(n - 2), reported); // call n - 1
        QCOMPARE(got.at(n - 1), QPoint(600 + n, 300)); // the check's answer is taken at once
        QCOMPARE(got.at(2 * n - 2), QPoint(600 + n, 300));
        QCOMPARE(got.last(), real);
    }

    // Every report and the end of the trust are told.
    void tellsReportsAndTheEndOfTrust()
    {
        QWindow window;
        window.resize(200, 150);
        window.show();
        TrackedPointer pointer([] { return QPoint(100, 100); }, nullptr);
        QSignalSpy told(&pointer, &Pointer::changed);
        QVERIFY(!pointer.tellsChanges());
        QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), QPointF(100, 100));
        QCoreApplication::sendEvent(&window, &enter);
        QVERIFY(pointer.tellsChanges());
        QMouseEvent move(QEvent::MouseMove, QPointF(12, 10), QPointF(102, 100), Qt::NoButton,
            Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &move);
        QCOMPARE(told.count(), 2);
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(&window, &leave);
        QCOMPARE(told.count(), 3);
        QVERIFY(!pointer.tellsChanges());
    }

    // A cursor that stands still needs no report: the checks find it where it was.
    void stillCursorStaysTrusted()
    {
        QWindow window;
        window.resize(200, 150);
        window.show();
        const QPoint at(100, 100);
        int asks = 0;
        TrackedPointer pointer(
            [&] {
                ++asks;
                return at;
            },
            nullptr);
        QEnterEvent e(QPointF(10, 10), QPointF(10, 10), at);
        QCoreApplication::sendEvent(&window, &e);
        for (int call = 0; call < 5 * TrackedPointer::checkEvery; ++call)
            pointer.cursor();
        QCOMPARE(asks, 5);
    }
};

QTEST_MAIN(PointerTest)
#include "pointer_test.moc"
