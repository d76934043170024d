// Fuzz target: the help text reader (at most 3000 lines) and a whole pass of the scroller over what
// it read. A refused file throws FatalError naming it; nothing else may go wrong.

#include "FuzzSupport.h"

#include "anim/HelpScroller.h"
#include "core/FatalError.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = Fuzz::write(QStringLiteral("Data/Help.txt"), Fuzz::bytes(data, size));
    HelpScroller scroller;
    try {
        scroller.readLines(path);
    } catch (const FatalError&) {
        return 0;
    }
    // Every line's place and colour in each frame of the first pass.
    const int frames = HelpScroller::firstPassFrames(scroller.lineCount());
    for (int frame = 0; frame < frames && !scroller.passOver(); ++frame) {
        for (int i = 1; i <= scroller.lineCount(); ++i)
            (void)HelpScroller::colourAtHeight(scroller.lineY(i));
        scroller.scrollOne();
    }
    return 0;
}
