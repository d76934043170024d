#include "app/Program.h"

#include "app/AppController.h"
#include "app/AudioModuleLoader.h"
#include "core/RandomSource.h"
#include "media/LateAudio.h"
#include "media/MusicHost.h"
#include "ui/Application.h"
#include "ui/Dialogs.h"
#include "ui/Pointer.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDesktopServices>
#include <QWidget>

int runProgram(Application& app, const Folders& folders)
{
    // The audio module is loaded, the device opens and the SoundFont starts loading once the intro
    // is on the screen; the module lies beside the program.
    LateAudio audio([] { return openAudioModule(QCoreApplication::applicationDirPath()); });
    MusicHost music(audio.midiPlayer(), folders);
    ClockRandom random;
    QtDialogs dialogs;
    // The window system's cursor, asked as seldom as can be; it outlives every screen.
    TrackedPointer pointer([] { return QCursor::pos(); }, nullptr);

    // The farewell screen and a fatal error both end the program at once: the music stops first,
    // every window goes, and no screen's closing step runs.
    auto stopEverything = [&music] {
        music.close();
        for (QWidget* w : QApplication::topLevelWidgets())
            w->hide();
    };
    app.setShutdown(stopEverything);

    AppController controller({ folders, audio.wavePlayer(), music, random, dialogs, pointer,
        [](const QUrl& url) { QDesktopServices::openUrl(url); },
        [&stopEverything] {
            stopEverything();
            QApplication::exit(0);
        } });
    controller.start([&audio] { audio.open(); });
    const int status = app.exec();
    music.close();
    app.setShutdown({});
    return status;
}
