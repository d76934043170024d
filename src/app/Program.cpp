#include "app/Program.h"

#include "app/AppController.h"
#include "core/RandomSource.h"
#include "media/MusicHost.h"
#include "media/sdl/SdlAudio.h"
#include "ui/Application.h"
#include "ui/Dialogs.h"

#include <QDesktopServices>
#include <QWidget>

int runProgram(Application& app, const Folders& folders)
{
    SdlAudio audio;
    MusicHost music(audio.midiPlayer(), folders);
    ClockRandom random;
    QtDialogs dialogs;

    // The farewell screen and a fatal error both end the program at once: the music stops first,
    // every window goes, and no screen's closing step runs.
    auto stopEverything = [&music] {
        music.close();
        for (QWidget* w : QApplication::topLevelWidgets())
            w->hide();
    };
    app.setShutdown(stopEverything);

    AppController controller({ folders, audio.wavePlayer(), music, random, dialogs,
        [](const QUrl& url) { QDesktopServices::openUrl(url); },
        [&stopEverything] {
            stopEverything();
            QApplication::exit(0);
        } });
    controller.start();
    const int status = app.exec();
    music.close();
    app.setShutdown({});
    return status;
}
