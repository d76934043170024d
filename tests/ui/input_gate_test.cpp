#include "ui/KeyAccess.h"
#include "ui/Screen.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QStyleHints>
#include <QTest>

// Input queued for a screen reaches it only while it is shown and not closing: a click or a key
// that arrives after the screen was hidden or closed changes nothing, and neither does a timer tick
// of a closing screen. A window that floats above a shown screen takes input as well as the
// screen beneath it. The second press of a double press onto a control that the first brought up
// is refused, by click or by key; a first press counts at once. The gate's clock is the test's own.
namespace {

qint64 now = 0;

int interval()
{
    return QGuiApplication::styleHints()->mouseDoubleClickInterval();
}

// Escape, queued for `w`: the key the screen's KeyAccess turns into a press of its close button.
void postEscape(QWidget* w)
{
    QCoreApplication::postEvent(w, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, {}));
    QCoreApplication::postEvent(w, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Escape, {}));
}

// A click on `b`, or the space bar on it, queued as the window system would deliver it.
void post(QPushButton* b, bool key)
{
    if (key) {
        QCoreApplication::postEvent(b, new QKeyEvent(QEvent::KeyPress, Qt::Key_Space, {}, u" "_qs));
        QCoreApplication::postEvent(
            b, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Space, {}, u" "_qs));
        return;
    }
    const QPointF at = QRectF(b->rect()).center();
    const QPointF global = b->mapToGlobal(at);
    QCoreApplication::postEvent(b,
        new QMouseEvent(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, {}));
    QCoreApplication::postEvent(b,
        new QMouseEvent(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, {}));
}

// Counts the ticks of a timer of its own.
class Ticker : public QObject {
public:
    using QObject::QObject;
    int ticks = 0;

protected:
    void timerEvent(QTimerEvent*) override { ++ticks; }
};

} // namespace

class InputGateTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // Long after the presses of the row before.
        now += 100'000;
        Screen::setGateClock([] { return now; });
        Screen::setAppearingRule(true);
    }

    void onlyAShownScreenTakesInput_data()
    {
        // `key`: 0 a click, 1 the space bar on the button, 2 Escape through the screen's KeyAccess.
        QTest::addColumn<QString>("state");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("taken");
        for (const int key : { 0, 1, 2 }) {
            const char* how = key == 0 ? "click" : key == 1 ? "space" : "Escape";
            QTest::addRow("%s on a shown screen", how) << QStringLiteral("shown") << key << true;
            QTest::addRow("%s after a hide", how) << QStringLiteral("hidden") << key << false;
            QTest::addRow("%s after a close", how) << QStringLiteral("closed") << key << false;
            QTest::addRow("%s on a window above a shown screen", how)
                << QStringLiteral("above") << key << true;
        }
    }
    void onlyAShownScreenTakesInput()
    {
        QFETCH(QString, state);
        QFETCH(int, key);
        QFETCH(bool, taken);
        QPointer<Screen> screen = new Screen;
        screen->showFixed(QSize(3000, 2000), true);
        Screen* holder = screen;
        if (state == QStringLiteral("above")) {
            holder = new Screen(screen);
            holder->setWindowFlags(Qt::Tool);
            holder->showFixed(QSize(2000, 1000), false);
        }
        auto* button = new QPushButton(QStringLiteral("VERDER"), holder->area());
        button->setGeometry(10, 10, 80, 30);
        button->show();
        int clicks = 0;
        connect(button, &QPushButton::clicked, this, [&clicks] { ++clicks; });
        (new KeyAccess(holder))->setEscape({ button });
        auto queue = [button, key] {
            if (key == 2)
                postEscape(button);
            else
                post(button, key == 1);
        };
        // The pupil has looked at the screen a while.
        now += 10'000;

        // Queued first, then the screen leaves, as with the second click of a double click.
        queue();
        if (state == QStringLiteral("hidden"))
            screen->hide();
        if (state == QStringLiteral("closed"))
            screen->close();
        QCoreApplication::processEvents();
        QCOMPARE(clicks, taken ? 1 : 0);

        if (state == QStringLiteral("hidden")) {
            // Shown again, it takes input again.
            screen->show();
            now += 10'000;
            queue();
            QCoreApplication::processEvents();
            QCOMPARE(clicks, 1);
        }
        delete screen;
    }

    // A double press: a first press on a button makes another appear at its place (shown, enabled,
    // or given the focus; or on a screen of its own shown over the first), and the same press
    // follows `after` ms later. Within the double-click interval the second press is refused, by
    // click and by key; at a pupil's pace, or with the rule switched off, it counts. A press on a
    // button that appeared with no press before it counts at once.
    void theSecondPressOfAPairIsRefused_data()
    {
        QTest::addColumn<QString>("appears");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("after");
        QTest::addColumn<bool>("rule");
        QTest::addColumn<bool>("taken");
        const int paced = interval() + 20;
        for (const char* appears : { "shown", "enabled", "focused", "with its screen" }) {
            for (const int key : { 0, 1, 2 }) {
                const char* how = key == 0 ? "click" : key == 1 ? "space" : "Escape";
                // The focus matters to a key on the focused button only: Escape presses the
                // screen's close button, a click the button under the mouse.
                if (key != 1 && QByteArray(appears) == "focused")
                    continue;
                for (const int after : { 0, 5, 30, 120, 300, interval() - 1 })
                    QTest::addRow("%s, %s %d ms after", appears, how, after)
                        << appears << key << after << true << false;
                QTest::addRow("%s, %s at a pupil's pace", appears, how)
                    << appears << key << paced << true << true;
                QTest::addRow("%s, %s at once with the rule off", appears, how)
                    << appears << key << 0 << false << true;
                QTest::addRow("%s with no press before it, %s at once", appears, how)
                    << QStringLiteral("%1 alone").arg(QLatin1StringView(appears)) << key << 0
                    << true << true;
            }
        }
    }
    void theSecondPressOfAPairIsRefused()
    {
        QFETCH(QString, appears);
        QFETCH(int, key);
        QFETCH(int, after);
        QFETCH(bool, rule);
        QFETCH(bool, taken);
        Screen::setAppearingRule(rule);
        const bool alone = appears.endsWith(QStringLiteral(" alone"));
        if (alone)
            appears.chop(6);
        const bool ownScreen = appears == QStringLiteral("with its screen");
        auto* screen = new Screen;
        auto* second = ownScreen ? new Screen(screen) : screen;
        if (ownScreen)
            second->setWindowFlags(Qt::Tool);
        auto* first = new QPushButton(QStringLiteral("Starten"), screen->area());
        auto* button = new QPushButton(QStringLiteral("Juist ?"), second->area());
        for (QPushButton* b : { first, button }) {
            b->setGeometry(10, 10, 80, 30);
            b->setFocusPolicy(Qt::StrongFocus);
        }
        (new KeyAccess(screen))->setEscape({ first, button });
        if (ownScreen)
            (new KeyAccess(second))->setEscape({ button });
        int clicks = 0;
        connect(button, &QPushButton::clicked, this, [&clicks] { ++clicks; });
        // The first press brings the button up.
        auto bringUp = [=] {
            if (appears == QStringLiteral("shown")) {
                button->show();
            } else if (appears == QStringLiteral("enabled")) {
                button->setEnabled(true);
            } else if (ownScreen) {
                second->showFixed(QSize(3000, 2000), true);
                second->activateWindow();
            }
            button->setFocus();
            if (!ownScreen && appears != QStringLiteral("focused"))
                first->hide();
        };
        connect(first, &QPushButton::clicked, this, bringUp);
        screen->showFixed(QSize(3000, 2000), true);
        // The focus moves within the window that has the keyboard.
        screen->activateWindow();
        QTRY_VERIFY(screen->isActiveWindow());
        if (appears == QStringLiteral("shown"))
            button->hide();
        if (appears == QStringLiteral("enabled"))
            button->setEnabled(false);
        first->setFocus();
        now += 10'000;
        if (alone) {
            bringUp();
        } else {
            // Escape presses the first close button that is shown and enabled.
            if (key == 2)
                postEscape(first);
            else
                post(first, key == 1);
            QCoreApplication::processEvents();
            QCOMPARE(clicks, 0);
        }
        if (ownScreen && !second->isVisible())
            QSKIP("the first press brought up nothing");
        now += after;
        if (key == 2)
            postEscape(button);
        else
            post(button, key == 1);
        QCoreApplication::processEvents();
        QCOMPARE(clicks, taken ? 1 : 0);
        delete screen;
    }

    void aClosingScreensTimersStop()
    {
        QPointer<Screen> screen = new Screen;
        screen->show();
        auto* ticker = new Ticker(screen);
        const int id = ticker->startTimer(1000);
        QTimerEvent tick(id);
        QCoreApplication::sendEvent(ticker, &tick);
        QCOMPARE(ticker->ticks, 1);
        // Hidden, its timers go on (a marquee, the eyes).
        screen->hide();
        QCoreApplication::sendEvent(ticker, &tick);
        QCOMPARE(ticker->ticks, 2);
        screen->close();
        QCoreApplication::sendEvent(ticker, &tick);
        QCOMPARE(ticker->ticks, 2);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!screen);
    }
};

QTEST_MAIN(InputGateTest)
#include "input_gate_test.moc"
