#pragma once

#include "ui/Screen.h"

class QTimer;

// frmIntro: the first window, a small fixed window without caption buttons or task-bar entry,
// centred on the screen. 3000 ms after it is shown its timer fires once and starts the program
// proper (startUp).
class IntroScreen : public Screen {
    Q_OBJECT
public:
    explicit IntroScreen(QWidget* parent = nullptr);

    void showIntro();
    QTimer* timer1() const { return timer1_; }

Q_SIGNALS:
    void startUp();

private:
    QTimer* timer1_;
};
