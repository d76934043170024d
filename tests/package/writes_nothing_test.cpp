#include "support/FakeMidiPlayer.h"
#include "support/ShellFakes.h"
#include "support/WidgetDriving.h"

#include "app/AppController.h"
#include "core/Folders.h"
#include "exercise/ExerciseKind.h"
#include "exercise/ExerciseScreen.h"
#include "media/MusicHost.h"
#include "media/sdl/SdlAudio.h"
#include "shell/ChooserScreen.h"
#include "shell/FarewellScreen.h"
#include "shell/IntroScreen.h"
#include "shell/MenuScreen.h"
#include "ui/DesktopSession.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdlib>

// The program writes nothing: no settings, scores or logs. A pupil's session on the real wiring
// (the folders of the process, SDL2_mixer with FluidSynth for effects and music) with HOME in a
// fresh folder: the name, a whole series of 20 questions, the help, back to the menu and the
// farewell. Afterwards HOME is still empty, the data folders beside the program are unchanged and
// no process started from the session is left (such as a D-Bus daemon that libdbus launches when
// there is no session bus), so removing the package leaves nothing of the program behind. CTest
// runs it on an X display with and without a session bus.
namespace {

// Every file and folder below `root` with its size and modification time.
QStringList snapshot(const QString& root)
{
    QStringList out;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
        QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        out << QStringLiteral("%1 %2 %3")
                   .arg(info.filePath())
                   .arg(info.size())
                   .arg(info.lastModified().toMSecsSinceEpoch());
    }
    out.sort();
    return out;
}

QStringList dataSnapshot(const QString& programFolder)
{
    QStringList out;
    for (const char* sub : { "Data", "Beeld", "Geluid" })
        out += snapshot(programFolder + u'/' + QLatin1String(sub));
    return out;
}

// Processes other than this one whose environment holds our HOME: started from this session.
QStringList processesOfHome(const QString& homePath)
{
    const QByteArray mark = "HOME=" + QFile::encodeName(homePath);
    const QString self = QString::number(QCoreApplication::applicationPid());
    QStringList found;
    const QStringList pids = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString& pid : pids) {
        if (pid == self || !pid.front().isDigit())
            continue;
        QFile environ(QStringLiteral("/proc/%1/environ").arg(pid));
        if (!environ.open(QIODevice::ReadOnly))
            continue;
        if (environ.readAll().split('\0').contains(mark)) {
            QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
            found << pid + u' '
                    + (comm.open(QIODevice::ReadOnly)
                            ? QString::fromLocal8Bit(comm.readAll().trimmed())
                            : QString());
        }
    }
    return found;
}

QTemporaryDir* home = nullptr;

} // namespace

class WritesNothingTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aSeriesWritesNoFile()
    {
        const QString program = QCoreApplication::applicationDirPath();
        QVERIFY(QFile::exists(program + QStringLiteral("/Data/lengte1a.txt")));
        QVERIFY(QDir::setCurrent(program)); // as the launcher starts it: working folder = data
        const QStringList homeBefore = snapshot(home->path());
        const QStringList dataBefore = dataSnapshot(program);
        QVERIFY(homeBefore.isEmpty());
        QVERIFY(!dataBefore.isEmpty());

        {
            SystemFolders folders;
            SdlAudio audio;
            MusicHost music(audio.midiPlayer(), folders);
            ClockRandom random;
            FakeDialogs dialogs; // the name prompt and the end-of-series box answer at once
            dialogs.answers.push_back(QStringLiteral("Sam"));
            bool ended = false;
            FakePointer pointer;
            AppController app({ folders, audio.wavePlayer(), music, random, dialogs, pointer,
                [](const QUrl&) {}, [&ended] { ended = true; } });

            app.start();
            fire(app.intro()->showTimer()); // the music starts
            press(app.menu(), QStringLiteral("cmdOefening1"));
            auto* chooser = topLevel<ChooserScreen>(QStringLiteral("frmMenu2"));
            QVERIFY(chooser);
            press(chooser, QStringLiteral("cmdEinde"));
            const ExerciseKind& kind = ExerciseKinds::all().front();
            auto* screen = topLevel<ExerciseScreen>(kind.name);
            QVERIFY(screen);

            press(screen, QStringLiteral("cmdStarten"));
            for (int question = 1; question <= 20; ++question) {
                // The right answer "getal    (eenheid)" waits, hidden, until the check.
                const QString answer = kind.findsAmount()
                    ? screen->series().view().rightAnswer.section(QStringLiteral("    ("), 0, 0)
                    : QString();
                for (const QChar c : answer) {
                    const auto index = kind.keypad.indexOf(QString(c));
                    QVERIFY(index >= 0);
                    press(screen, QStringLiteral("cmdCijfer_%1").arg(index));
                }
                press(screen, QStringLiteral("cmdControle")); // with the right answer's sound
                if (question < 20)
                    press(screen, QStringLiteral("cmdVolgende"));
            }
            QCOMPARE(dialogs.log.size(), 2); // the name prompt and the end of the series
            press(screen, QStringLiteral("imgHelp"));
            press(screen, QStringLiteral("imgVerder"));
            QTRY_VERIFY(app.menu()->isVisible());
            press(app.menu(), QStringLiteral("imgSluiten"));
            auto* farewell = topLevel<FarewellScreen>(QStringLiteral("frmEinde"));
            QVERIFY(farewell);
            fire(farewell->showTimer());
            QVERIFY(ended);
            music.close();
            for (QWidget* w : QApplication::topLevelWidgets())
                w->close();
        }
        QCoreApplication::processEvents();

        QCOMPARE(snapshot(home->path()), homeBefore);
        QCOMPARE(dataSnapshot(program), dataBefore);
        QCOMPARE(processesOfHome(home->path()), QStringList());
    }
};

// HOME and the XDG folders below it point into a fresh folder before Qt starts, so that anything
// the program or its libraries would keep there shows up; the session is settled as the program
// does it.
int main(int argc, char** argv)
{
    QTemporaryDir homeDir;
    QTemporaryDir runtimeDir; // a desktop session has one; Qt makes its own otherwise
    if (!homeDir.isValid() || !runtimeDir.isValid())
        return 2;
    home = &homeDir;
    qputenv("HOME", homeDir.path().toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", runtimeDir.path().toLocal8Bit());
    for (const char* name :
        { "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME" })
        qunsetenv(name);
    prepareDesktopSession();
    QApplication app(argc, argv);
    WritesNothingTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "writes_nothing_test.moc"
