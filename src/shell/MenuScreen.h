#pragma once

#include "anim/TitleMarquee.h"
#include "shell/ui/Screen.h"

#include <array>

struct Services;
class MusicControls;
class PictureBox;
class PictureButton;
class QPushButton;
class QTimer;

// frmMenu: the main menu with the three quantities, the about and close buttons and the music
// controls. Hidden (not closed) while the chooser, an exercise screen or the about screen is up.
class MenuScreen : public Screen {
    Q_OBJECT
public:
    explicit MenuScreen(Services& services, QWidget* parent = nullptr);

    QTimer* tmrTitel() const { return tmrTitel_; }
    MusicControls* music() const { return music_; }

private:
    Services& services_;
    TitleMarquee marquee_;
    QTimer* tmrTitel_;
    MusicControls* music_;
};
