#pragma once

#include "core/Units.h"

#include <functional>

class Screen;

// How a screen asks for another screen. Only the application implements it: it creates each
// screen anew, wires it to the services, hides and shows the screens, and knows which screen waits
// for which. A screen names the screen it leaves (`from`) and the program's own values; it never
// includes another screen's header.
class Navigator {
public:
    virtual ~Navigator() = default;

    // The intro has had its time: the music starts, the main menu shows and asks the pupil's name,
    // and the intro closes.
    virtual void startUp() = 0;

    // Closes `from` (the about screen, or an exercise screen with any ladder or prefix page over
    // it) and shows the hidden main menu again.
    virtual void backToMenu(Screen& from) = 0;
    // Creates and shows the mode chooser of a quantity over the hidden main menu; the chooser is
    // told the quantity as it is built.
    virtual void openChooser(Quantity quantity) = 0;
    // Creates and shows the exercise screen of a quantity and mode; closes the chooser `from`.
    virtual void openExercise(Quantity quantity, Mode mode, Screen& from) = 0;
    virtual void openAbout() = 0;
    virtual void openFarewell() = 0;
    // The farewell screen has had its time: the program ends.
    virtual void endProgram() = 0;

    // Side trips of an exercise screen. The pupil's path is one stack: exercise screen, ladder,
    // prefix page. At most one ladder and one prefix page exist at a time: a request for a second
    // one, or one from a screen that is not on top of the stack, is ignored. Each way back shows
    // the screen below and closes the one on top; nothing is ever built in its place.
    //
    // A further help window over `exercise`, which stays shown and usable beneath it. `closed`
    // runs when that help window closes, unless `exercise` is gone by then.
    virtual void openHelp(Screen& exercise, std::function<void()> closed) = 0;
    // The help window `help` has closed ("Sluiten"): the `closed` it was opened with runs.
    virtual void backFromHelp(Screen& help) = 0;
    // The unit ladder of `quantity` over `exercise`, which is hidden with everything it holds.
    virtual void openLadder(Quantity quantity, Screen& exercise) = 0;
    // The ladder's way back: the exercise screen below it is shown again as it was left, and the
    // ladder closes.
    virtual void backFromLadder(Screen& ladder) = 0;
    // The prefix page over `ladder`, which is hidden with its state.
    virtual void openPrefix(Screen& ladder) = 0;
    // The prefix page's way back: the ladder below it is shown again as it was left, and the
    // prefix page closes.
    virtual void backFromPrefix(Screen& prefix) = 0;
};
