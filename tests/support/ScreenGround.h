#pragma once

#include "support/ExerciseSupport.h"
#include "support/FakeMidiPlayer.h"
#include "support/GroundFolders.h"
#include "support/ShellFakes.h"

#include "media/MusicHost.h"
#include "ui/Services.h"

// The one ground of the screen tests: the folders of `files` (GroundFolders.h) and the services of
// one screen under test over them: recording players, dialogs (the kind a test chooses), navigator
// and a still mouse cursor.
template <GroundFiles files, class DialogsT = FakeDialogs>
struct ScreenGround : GroundFolders<files> {
    using GroundFolders<files>::program;
    using GroundFolders<files>::folders;

    FakeWavePlayer wave;
    FakeMidiPlayer midi;
    MusicHost music { midi, folders };
    FakeRandom random;
    DialogsT dialogs;
    FakeNavigator navigator;
    FakePointer pointer;
    Services services { folders, wave, music, random, dialogs, navigator, pointer };

    ScreenGround()
    {
        if constexpr (files == GroundFiles::Exercise)
            writePictures(program, exercisePictures());
    }
};
