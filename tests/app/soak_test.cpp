// Soak: every screen opened and closed 1000 times offscreen, on the shipped pictures, sounds and
// question files, through the program's own navigator. After every close the screen must be gone
// with all its timers (none still running once it is closed) and no window may be left over;
// resident memory after cycle 1000 must be within 1 MiB of that after cycle 50. Under the
// sanitizer build the memory figure is left out (AddressSanitizer keeps freed memory in its
// quarantine) and the leak checker does that part.
//
// A new screen is one line in screens(): its name and how one cycle opens, uses and closes it.

#include "app/AppController.h"
#include "core/Folders.h"
#include "exercise/ExerciseKind.h"
#include "exercise/ExerciseScreen.h"
#include "exercise/HelpWindow.h"
#include "info/LadderScreen.h"
#include "info/PrefixScreen.h"
#include "media/MidiPlayer.h"
#include "media/MusicHost.h"
#include "media/WavePlayer.h"
#include "shell/AboutScreen.h"
#include "shell/ChooserScreen.h"
#include "shell/MenuScreen.h"
#include "support/ProgramOnFakes.h"
#include "support/WidgetDriving.h"
#include "ui/Dialogs.h"
#include "ui/widgets/MusicControls.h"

#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define METRIVO_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define METRIVO_ASAN 1
#endif
#endif

namespace {

constexpr int cycles = 1000;
constexpr int settled = 50;
constexpr qint64 allowedGrowth = 1024 * 1024;

// Quiet stand-ins that keep no record, so the soak measures the screens alone (with the silent
// players of media/).
class QuietDialogs final : public Dialogs {
public:
    void information(QWidget*, const QString&, const QString&) override { }
    QString askText(QWidget*, const QString&, const QString&) override { return {}; }
};

qint64 residentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLongLong() * sysconf(_SC_PAGESIZE) : -1;
}

// The program on the shipped data beside the test (the build folder), with the quiet stand-ins.
struct Ground : ProgramOnFakes<SilentWavePlayer, SilentMidiPlayer, QuietDialogs, FakeRandom> {
    Ground()
        : ProgramOnFakes(QStringLiteral(METRIVO_BUILD_DIR))
    {
    }
};

// Finds the one visible top-level screen of a class, as the navigator opened it.
template <class T> T* openedScreen()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* s = qobject_cast<T*>(w); s && s->isVisible())
            return s;
    }
    return nullptr;
}

// The one screen of a class, shown or waiting hidden behind a side trip.
template <class T> T* anyScreen()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* s = qobject_cast<T*>(w))
            return s;
    }
    return nullptr;
}

using Cycle = std::function<void(Ground&)>;

// One cycle of a screen: `open` shows it, `use` works it, then the screen is closed and must be
// gone, with its timers.
template <class T>
Cycle screenCycle(std::function<T*(Ground&)> open, std::function<void(T&)> use = {})
{
    return [open, use](Ground& g) {
        QPointer<T> screen = open(g);
        QVERIFY(screen);
        if (use)
            use(*screen);
        QList<QPointer<QTimer>> timers;
        for (QTimer* t : screen->template findChildren<QTimer*>())
            timers << t;
        screen->close();
        for (const QPointer<QTimer>& t : std::as_const(timers))
            QVERIFY2(!t || !t->isActive(), "a timer runs on a closed screen");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY2(!screen, "the closed screen is not deleted");
        for (const QPointer<QTimer>& t : std::as_const(timers))
            QVERIFY(!t);
    };
}

Cycle exerciseCycle(Quantity quantity, Mode mode)
{
    return screenCycle<ExerciseScreen>(
        [quantity, mode](Ground& g) {
            // Opened from the chooser, as in the program; the chooser closes itself.
            g.app.openChooser(quantity);
            g.app.openExercise(quantity, mode, *openedScreen<ChooserScreen>());
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return openedScreen<ExerciseScreen>();
        },
        [](ExerciseScreen& s) {
            // A series in progress: a question answered, the next one open and counting down.
            click(s, QStringLiteral("cmdStarten"));
            click(s, QStringLiteral("cmdCijfer_1"));
            click(s, QStringLiteral("cmdControle"));
            click(s, QStringLiteral("cmdVolgende"));
            QTimer* countdownTimer = s.findChild<QTimer*>(QStringLiteral("tmrTijd"));
            QVERIFY(countdownTimer);
            fire(countdownTimer);
        });
}

// An exercise screen of a quantity with a question open, for the side trips to start from.
void openExercise(Ground& g, Quantity quantity)
{
    g.app.openChooser(quantity);
    g.app.openExercise(quantity, Mode::Unit, *openedScreen<ChooserScreen>());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    click(*openedScreen<ExerciseScreen>(), QStringLiteral("cmdStarten"));
}

// The ladder of a quantity over its hidden exercise screen, walked a step up and down.
Cycle ladderCycle(Quantity quantity)
{
    return screenCycle<LadderScreen>(
        [quantity](Ground& g) {
            g.app.openLadder(quantity, *anyScreen<ExerciseScreen>());
            return openedScreen<LadderScreen>();
        },
        [](LadderScreen& s) {
            click(s, QStringLiteral("imgB1"));
            click(s, QStringLiteral("imgO1"));
        });
}

struct SoakScreen {
    const char* name;
    Cycle cycle;
    // Runs once before the cycles (e.g. a screen the cycles need behind them).
    Cycle before = {};
};

std::vector<SoakScreen> screens()
{
    return {
        { "menu", screenCycle<MenuScreen>([](Ground& g) {
             auto* menu = new MenuScreen(g.app.services());
             menu->showMaximizedScreen();
             return menu;
         }) },
        { "chooser", screenCycle<ChooserScreen>([](Ground& g) {
             g.app.openChooser(Quantity::Weight);
             return openedScreen<ChooserScreen>();
         }) },
        { "frmLengte1", exerciseCycle(Quantity::Length, Mode::Amount) },
        { "frmLengte2", exerciseCycle(Quantity::Length, Mode::Unit) },
        { "frmInhoud1", exerciseCycle(Quantity::Volume, Mode::Amount) },
        { "frmInhoud2", exerciseCycle(Quantity::Volume, Mode::Unit) },
        { "frmMassa1", exerciseCycle(Quantity::Weight, Mode::Amount) },
        { "frmMassa2", exerciseCycle(Quantity::Weight, Mode::Unit) },
        { "about", screenCycle<AboutScreen>([](Ground& g) {
             g.app.openAbout();
             return openedScreen<AboutScreen>();
         }) },
        // The two panels open and close on a screen that stays.
        { "settings panel",
            [](Ground&) {
                auto* s = openedScreen<ExerciseScreen>();
                QVERIFY(s);
                click(*s, QStringLiteral("imgInstellen"));
                click(*s, QStringLiteral("cmdInstellen"));
            },
            [](Ground& g) {
                g.app.openChooser(Quantity::Volume);
                g.app.openExercise(Quantity::Volume, Mode::Unit, *openedScreen<ChooserScreen>());
                click(*openedScreen<ExerciseScreen>(), QStringLiteral("cmdStarten"));
            } },
        { "music panel",
            [](Ground&) {
                auto* s = openedScreen<MenuScreen>();
                QVERIFY(s);
                click(*s, QStringLiteral("imgMuziek2"));
                QVERIFY(s->findChild<QGroupBox*>(QStringLiteral("fraMuziek"))->isVisible());
                click(*s, QStringLiteral("cmdMuziekKeuze"));
            },
            [](Ground& g) { (new MenuScreen(g.app.services()))->showMaximizedScreen(); } },
        { "frmSchaal1", ladderCycle(Quantity::Length),
            [](Ground& g) { openExercise(g, Quantity::Length); } },
        { "frmSchaal2", ladderCycle(Quantity::Volume),
            [](Ground& g) { openExercise(g, Quantity::Volume); } },
        { "frmSchaal3", ladderCycle(Quantity::Weight),
            [](Ground& g) { openExercise(g, Quantity::Weight); } },
        // The prefix page over a ladder that waits hidden, the exercise screen behind that one.
        { "frmSchaal0c", screenCycle<PrefixScreen>([](Ground& g) {
             g.app.openPrefix(*anyScreen<LadderScreen>());
             return openedScreen<PrefixScreen>();
         }),
            [](Ground& g) {
                openExercise(g, Quantity::Weight);
                g.app.openLadder(Quantity::Weight, *anyScreen<ExerciseScreen>());
            } },
        // A help window over a running question, a few frames scrolled.
        { "frmHelp",
            screenCycle<HelpWindow>(
                [](Ground& g) {
                    g.app.openHelp(*anyScreen<ExerciseScreen>(), [] {});
                    return openedScreen<HelpWindow>();
                },
                [](HelpWindow& help) {
                    for (int frame = 0; frame < 3; ++frame)
                        fire(help.frameTimer());
                }),
            [](Ground& g) { openExercise(g, Quantity::Length); } },
    };
}

} // namespace

class SoakTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // One cycle of every screen first: what the process loads once for all screens (image and
    // platform plugins, fonts and glyph caches) is then no screen's growth.
    void initTestCase()
    {
        for (const SoakScreen& soak : screens()) {
            Ground g;
            if (soak.before)
                soak.before(g);
            soak.cycle(g);
            closeAll();
        }
    }

    void openAndCloseEveryScreen_data()
    {
        QTest::addColumn<int>("index");
        const std::vector<SoakScreen> all = screens();
        for (size_t i = 0; i < all.size(); ++i)
            QTest::newRow(all[i].name) << int(i);
    }

    void openAndCloseEveryScreen()
    {
        QFETCH(int, index);
        const SoakScreen soak = screens().at(size_t(index));
        Ground g;
        if (soak.before)
            soak.before(g);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const int windows = int(QApplication::topLevelWidgets().size());
        qint64 atSettled = 0;
        for (int i = 1; i <= cycles; ++i) {
            soak.cycle(g);
            if (QTest::currentTestFailed())
                QFAIL(qPrintable(QStringLiteral("cycle %1").arg(i)));
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            if (i == settled)
                atSettled = residentBytes();
        }
        QCOMPARE(int(QApplication::topLevelWidgets().size()), windows);
        const qint64 atEnd = residentBytes();
        qInfo("soak %s: resident %.2f MiB at cycle %d, %.2f MiB at cycle %d (%+lld KiB)", soak.name,
            double(atSettled) / 1048576.0, settled, double(atEnd) / 1048576.0, cycles,
            (atEnd - atSettled) / 1024);
#ifndef METRIVO_ASAN
        QVERIFY2(atEnd - atSettled <= allowedGrowth, "resident memory grew by more than 1 MiB");
#endif
        // Whatever the cycles left behind (the screens kept for `before`) goes with the test.
        closeAll();
    }

private:
    static void closeAll()
    {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (qobject_cast<Screen*>(w))
                w->close();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

QTEST_MAIN(SoakTest)
#include "soak_test.moc"
