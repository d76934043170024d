// Fuzz target: the ladder line reader. The input is the ladder file of a quantity; the ladder is
// loaded and walked up to the top and down to the bottom, reading the file afresh at every step. A
// refused file throws FatalError naming it and the line; nothing else may go wrong.

#include "FuzzSupport.h"

#include "core/FatalError.h"
#include "core/Folders.h"
#include "info/LadderKind.h"
#include "info/UnitLadder.h"
#include "media/SoundLoader.h"
#include "support/LogicFakes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const LadderKind& kind = Quantities::all()[size % Quantities::count].ladder;
    Fuzz::write(QStringLiteral("Data/") + kind.file, Fuzz::bytes(data, size));
    const FixedFolders folders(Fuzz::scratch().path(), Fuzz::scratch().path());
    FakeWavePlayer wave;
    UnitLadder ladder(kind, folders, wave);
    try {
        ladder.load(loadSound(folders, QStringLiteral("klik.wav")));
        for (int step = 0; step < 4; ++step)
            ladder.up();
        for (int step = 0; step < 7; ++step)
            ladder.down();
    } catch (const FatalError&) {
    }
    return 0;
}
