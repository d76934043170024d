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

    // Closes `from` (an exercise screen, the about screen) and shows the hidden main menu again.
    virtual void backToMenu(Screen& from) = 0;
    // Creates and shows the mode chooser of a quantity over the hidden main menu.
    virtual void openChooser(Quantity quantity) = 0;
    // Creates and shows the exercise screen of a quantity and mode; closes the chooser `from`.
    virtual void openExercise(Quantity quantity, Mode mode, Screen& from) = 0;
    virtual void openAbout() = 0;
    virtual void openFarewell() = 0;

    // Side trips of an exercise screen.
    // A further help window over `exercise`, which stays shown and usable beneath it. `closed`
    // runs when that help window closes, unless `exercise` is gone by then.
    virtual void openHelp(Screen& exercise, std::function<void()> closed) = 0;
    // The unit ladder of `quantity`, told the mode of the exercise screen to return to; the
    // exercise screen is hidden with everything it holds.
    virtual void openLadder(Quantity quantity, Mode mode, Screen& exercise) = 0;
    // The ladder's way back: the hidden exercise screen of the ladder's quantity and `mode` is
    // shown again as it was left, and the ladder closes.
    virtual void backFromLadder(Screen& ladder, Quantity quantity, Mode mode) = 0;
    // The prefix page over the ladder of `quantity`, which is hidden with its state; `mode` is
    // carried there and back.
    virtual void openPrefix(Quantity quantity, Mode mode, Screen& ladder) = 0;
    // The prefix page's way back: the hidden ladder of `quantity` is shown again as it was left,
    // with `mode` handed back to it, and the prefix page closes.
    virtual void backFromPrefix(Screen& prefix, Quantity quantity, Mode mode) = 0;
};
