#pragma once

#include "ui/Screen.h"
#include "ui/Services.h"

#include <vector>

class CaptionMarquee;
class MusicControls;
class PictureBox;
class PictureButton;
class QPushButton;
class QTimer;

// frmMenu: the main menu with a button for each quantity row, the about and close buttons and the
// music controls. Hidden (not closed) while the chooser, an exercise screen or the about screen is
// up.
class MenuScreen : public Screen {
    Q_OBJECT
public:
    explicit MenuScreen(const Services& services, QWidget* parent = nullptr);

    MusicControls* music() const { return music_; }
    QTimer* captionTimer() const;

private:
    void setUpKeys();
    Services services_;
    MusicControls* music_;
    std::vector<QWidget*> exercises_; // cmdOefening1 ... cmdOefening3
    CaptionMarquee* marquee_;
};
