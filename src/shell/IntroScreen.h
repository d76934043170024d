#pragma once

#include "ui/Screen.h"

class Navigator;
class QTimer;

// frmIntro: the first window, a small fixed window without caption buttons or task-bar entry,
// centred on the screen. 3000 ms after it is shown its timer fires once and starts the program
// proper (the navigator's startUp).
class IntroScreen : public Screen {
    Q_OBJECT
public:
    // `navigator` outlives the screen.
    explicit IntroScreen(Navigator& navigator, QWidget* parent = nullptr);

    void showIntro();
    QTimer* showTimer() const { return showTimer_; }

private:
    QTimer* showTimer_;
};
