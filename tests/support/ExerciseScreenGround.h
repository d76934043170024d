#pragma once

#include "support/ExerciseSupport.h"
#include "support/FakeMidiPlayer.h"
#include "support/ShellFakes.h"

#include "media/MusicHost.h"
#include "ui/Services.h"

// The services of one exercise screen on the test ground: stand-in pictures in Beeld, recording
// players, and the dialogs a test chooses (the end-of-series box is one).
template <class DialogsT = FakeDialogs> struct ExerciseScreenGround {
    ExerciseGround ground;
    bool pictures = (writePictures(ground.program, exercisePictures()), true);
    FakeWavePlayer wave;
    FakeMidiPlayer midi;
    MusicHost music { midi, ground.folders };
    FakeRandom random;
    DialogsT dialogs;
    FakeNavigator navigator;
    FakePointer pointer;
    Services services { ground.folders, wave, music, random, dialogs, navigator, pointer };
};
