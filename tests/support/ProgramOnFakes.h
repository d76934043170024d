#pragma once

#include "support/FakeMidiPlayer.h"
#include "support/LogicFakes.h"
#include "support/ShellFakes.h"

#include "app/AppController.h"
#include "core/Folders.h"
#include "core/RandomSource.h"
#include "media/MusicHost.h"

#include <QCoreApplication>

// The real controller on stand-in services: the whole program without a display server's dialogs,
// sound card or synthesizer. The defaults record what they are asked (dialogs, sounds, music); a
// soak that must keep its memory flat takes stand-ins that keep no record.
template <class Wave = FakeWavePlayer, class Midi = FakeMidiPlayer, class Asking = FakeDialogs,
    class Random = ClockRandom>
struct ProgramOnFakes {
    // Data, Beeld and Geluid lie beside the test programs: the build folder is both the program
    // folder and, unless told otherwise, the working folder.
    explicit ProgramOnFakes(QString program = QCoreApplication::applicationDirPath(),
        const QString& working = QString())
        : folders(program, working.isEmpty() ? program : working)
    {
    }

    FixedFolders folders;
    Asking dialogs;
    Midi midi;
    MusicHost music { midi, folders };
    Wave wave;
    Random random;
    FakePointer pointer;
    bool ended = false;
    AppController app { { folders, wave, music, random, dialogs, pointer, [](const QUrl&) {},
        [this] { ended = true; } } };
};
