#include "app/Program.h"

#include "app/AppController.h"
#include "core/RandomSource.h"
#include "media/LateAudio.h"
#include "media/MusicHost.h"
#include "media/sdl/SdlAudio.h"
#include "ui/Application.h"
#include "ui/Dialogs.h"

#include <QDesktopServices>
#include <QWidget>

namespace {

// The real device for LateAudio.
class RealAudio final : public LateAudio::Device {
public:
    WavePlayer& wavePlayer() override { return audio_.wavePlayer(); }
    MidiPlayer& midiPlayer() override { return audio_.midiPlayer(); }

private:
    SdlAudio audio_;
};

} // namespace

int runProgram(Application& app, const Folders& folders)
{
    // The audio device opens and the SoundFont starts loading once the intro is on the screen.
    LateAudio audio([] { return std::make_unique<RealAudio>(); });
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
    controller.start([&audio] { audio.open(); });
    const int status = app.exec();
    music.close();
    app.setShutdown({});
    return status;
}
