#pragma once

#include "support/FakeMidiPlayer.h"
#include "support/LogicFakes.h"
#include "support/ShellFakes.h"

#include "core/Folders.h"
#include "media/MusicHost.h"
#include "ui/Services.h"

#include <QCoreApplication>

// The services of one screen on the shipped data: the build folder, with Data, Beeld and Geluid
// beside the test programs, is the program and the working folder; recording players, dialogs and
// navigator.
struct ShippedScreenGround {
    QString folder = QCoreApplication::applicationDirPath();
    FixedFolders folders { folder, folder };
    FakeWavePlayer wave;
    FakeMidiPlayer midi;
    MusicHost music { midi, folders };
    FakeRandom random;
    FakeDialogs dialogs;
    FakeNavigator navigator;
    FakePointer pointer;
    Services services { folders, wave, music, random, dialogs, navigator, pointer };
};
