#include "exercise/ExerciseScreen.h"
#include "support/FakeMidiPlayer.h"
#include "support/ScreenGround.h"
#include "support/ShellFakes.h"
#include "support/WidgetDriving.h"

#include "media/MusicHost.h"
#include "ui/Controls.h"
#include "ui/widgets/EyesFrame.h"

#include <QAbstractButton>
#include <QTest>
#include <QTimer>

namespace {

using Ground = ScreenGround<GroundFiles::Exercise>;

} // namespace

// The watching eyes on the exercise screens: built on every one of the six, set up by each load
// step, and running from the creation of the screen to its end, hidden or not.
class ExerciseEyesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void onEveryScreen_data()
    {
        QTest::addColumn<Quantity>("quantity");
        QTest::addColumn<Mode>("mode");
        for (const ExerciseKind& k : ExerciseKinds::all())
            QTest::newRow(qPrintable(k.name)) << k.quantity << k.mode;
    }
    void onEveryScreen()
    {
        QFETCH(Quantity, quantity);
        QFETCH(Mode, mode);
        Ground g;
        ExerciseScreen screen(ExerciseKinds::of(quantity, mode), g.services);
        const EyesFrame* eyes = screen.eyes();
        QCOMPARE(screen.findChild<QWidget*>(QStringLiteral("fraOgen")), eyes->eyesFrame);
        QCOMPARE(eyes->eyesFrame->parentWidget(), screen.area());
        QCOMPARE(Twips::rect(eyes->eyesFrame).topLeft(), QPoint(3840, 1200));
        // The set-up ran at the creation.
        QCOMPARE(eyes->logic().pupilTravel(), 227.5f);
        QVERIFY(eyes->logic().screenWidth() > 0);
    }

    void loadStepTurnsTheBlinkBackToClosing()
    {
        Ground g;
        ExerciseScreen screen(ExerciseKinds::of(Quantity::Volume, Mode::Amount), g.services);
        screen.show();
        const EyesFrame* eyes = screen.eyes();
        for (int i = 0; i < 4; ++i)
            fire(eyes->blinkTimer());
        QCOMPARE(eyes->logic().lidFrame(), 2);
        QCOMPARE(eyes->logic().lidStep(), -1);

        // Closing the settings panel runs the load step.
        click(screen, QStringLiteral("imgInstellen"));
        click(screen, QStringLiteral("cmdInstellen"));
        QCOMPARE(eyes->logic().lidStep(), 1);
        QCOMPARE(eyes->logic().lidFrame(), 2);
        QCOMPARE(eyes->blinkTimer()->interval(), 100);
        fire(eyes->blinkTimer());
        QCOMPARE(eyes->logic().lidFrame(), 3);

        // Hidden behind another screen, the eyes go on.
        screen.hide();
        QVERIFY(eyes->followTimer()->isActive());
        QVERIFY(eyes->blinkTimer()->isActive());
    }
};

QTEST_MAIN(ExerciseEyesTest)
#include "exercise_eyes_test.moc"
