#pragma once

#include "ui/Navigator.h"
#include "ui/Services.h"

#include <QObject>
#include <QPointer>
#include <QUrl>

#include <functional>
#include <vector>

class Dialogs;
class ExerciseScreen;
class Folders;
class IntroScreen;
class LadderScreen;
class MenuScreen;
class PrefixScreen;
class MusicHost;
class Pointer;
class RandomSource;
class WavePlayer;

// Builds the screens, wires them to the services and carries the pupil from the intro screen to the
// farewell screen: the one place that knows every screen. It is the program's Navigator; it keeps
// pupilName, the main menu, and the pupil's path through the side trips of an exercise screen.
class AppController : public QObject, public Navigator {
    Q_OBJECT
public:
    struct Platform {
        const Folders& folders;
        WavePlayer& wave;
        MusicHost& music;
        RandomSource& random;
        Dialogs& dialogs;
        const Pointer& pointer;
        // Hands a link (mail, web site) to the desktop.
        std::function<void(const QUrl&)> openLink;
        // Ends the program at once (farewell screen): stops the music, closes every window.
        std::function<void()> endProgram;
    };

    explicit AppController(Platform platform);
    ~AppController() override;

    // Shows the intro screen; its timer does the rest. `introShown` runs once the intro's first
    // frame is on the screen: the start-up work the intro does not need.
    void start(std::function<void()> introShown = {});

    const QString& pupilName() const { return pupilName_; }
    MenuScreen* menu() const;
    IntroScreen* intro() const;
    Services& services() { return services_; }

    // Navigator
    void startUp() override;
    void backToMenu(Screen& from) override;
    void openChooser(Quantity quantity) override;
    void openExercise(Quantity quantity, Mode mode, Screen& from) override;
    void openAbout() override;
    void openFarewell() override;
    void endProgram() override;
    void openHelp(Screen& exercise, std::function<void()> closed) override;
    void backFromHelp(Screen& help) override;
    void openLadder(Quantity quantity, Screen& exercise) override;
    void backFromLadder(Screen& ladder) override;
    void openPrefix(Screen& ladder) override;
    void backFromPrefix(Screen& prefix) override;

    // The pupil's path away from an exercise screen, bottom to top: the exercise screen that waits
    // hidden, the ladder over it, the prefix page over that. A level is empty until it is opened;
    // only the top one is shown.
    struct Path {
        QPointer<ExerciseScreen> exercise;
        QPointer<LadderScreen> ladder;
        QPointer<PrefixScreen> prefix;
    };
    const Path& path() const { return path_; }

    static QString namePrompt();

private:
    void showMainMenu();
    // Empties the levels whose screen is gone or closing, from the top down to the first that
    // stands.
    void dropClosed();
    // Closes every screen on the path and empties it.
    void closePath();

    Platform platform_;
    Services services_;
    QString pupilName_;
    QPointer<Screen> intro_;
    QPointer<Screen> menu_;
    Path path_;
    // Every help window open, with the exercise screen beneath it and what runs when it closes.
    struct OpenHelp {
        QPointer<Screen> help;
        QPointer<Screen> exercise;
        std::function<void()> closed;
    };
    std::vector<OpenHelp> helps_;
};
