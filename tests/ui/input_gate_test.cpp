#include "ui/Screen.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTest>

// Input queued for a screen reaches it only while it is shown and not closing: a click or a key
// that arrives after the screen was hidden or closed changes nothing, and neither does a timer tick
// of a closing screen. A window that floats above a shown screen takes input as well as the
// screen beneath it.
namespace {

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
    void onlyAShownScreenTakesInput_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<bool>("key");
        QTest::addColumn<bool>("taken");
        for (const bool key : { false, true }) {
            const char* how = key ? "key" : "click";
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
        QFETCH(bool, key);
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

        // Queued first, then the screen leaves, as with the second click of a double click.
        post(button, key);
        if (state == QStringLiteral("hidden"))
            screen->hide();
        if (state == QStringLiteral("closed"))
            screen->close();
        QCoreApplication::processEvents();
        QCOMPARE(clicks, taken ? 1 : 0);

        if (state == QStringLiteral("hidden")) {
            // Shown again, it takes input again.
            screen->show();
            post(button, key);
            QCoreApplication::processEvents();
            QCOMPARE(clicks, 1);
        }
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
