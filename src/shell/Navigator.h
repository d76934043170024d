#pragma once

class QWidget;

// How screens open other screens. The application implements it: it creates each screen anew,
// wires it to the services and keeps the main menu, which is hidden (not closed) while another
// screen is up.
class Navigator {
public:
    virtual ~Navigator() = default;
    // Shows the hidden main menu again (back button of an exercise screen, about screen's button).
    virtual void showMainMenu() = 0;
    // Creates and shows the mode chooser for quantity 1 (length), 2 (volume) or 3 (weight) and
    // writes the quantity into its txtKeuze.
    virtual void openChooser(int quantity) = 0;
    // Creates and shows the exercise screen of a quantity (1..3) and mode (1 amount, 2 unit).
    virtual void openExercise(int quantity, int mode) = 0;
    virtual void openAbout() = 0;
    virtual void openFarewell() = 0;
    // Side trips of an exercise screen: the help window (non-blocking, on top of `exercise`) and
    // the unit ladder of its quantity, which returns to `exercise` with its state.
    virtual void openHelp(QWidget* exercise) = 0;
    virtual void openLadder(int quantity, int mode, QWidget* exercise) = 0;
};
