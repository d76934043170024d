#include "media/MusicHost.h"
#include "media/SdlAudio.h"
#include "shell/AppController.h"
#include "shell/ui/Application.h"
#include "shell/ui/Dialogs.h"
#include "shell/ui/Folders.h"
#include "shell/ui/RandomSource.h"

#include <QDesktopServices>
#include <QWidget>

int main(int argc, char** argv)
{
    Application app(argc, argv);

    SystemFolders folders;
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
    return status;
}
