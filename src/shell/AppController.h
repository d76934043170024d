#pragma once

#include "shell/AboutScreen.h"
#include "shell/IntroScreen.h"
#include "shell/MenuScreen.h"
#include "shell/Navigator.h"
#include "shell/Services.h"

#include <QObject>
#include <QPointer>

#include <functional>

// Builds the screens, wires them to the services and carries the program from the intro screen to
// the farewell screen. It is the program's Navigator; it keeps strNaam and the main menu.
class AppController : public QObject, public Navigator {
    Q_OBJECT
public:
    struct Platform {
        const Folders& folders;
        WavePlayer& wave;
        MusicHost& music;
        RandomSource& random;
        Dialogs& dialogs;
        AboutScreen::LinkOpener openLink;
        // Ends the program at once (farewell screen): stops the music, closes every window.
        std::function<void()> endProgram;
    };

    explicit AppController(Platform platform);
    ~AppController() override;

    // Shows the intro screen; its timer does the rest.
    void start();

    const QString& strNaam() const { return strNaam_; }
    MenuScreen* menu() const { return menu_; }
    IntroScreen* intro() const { return intro_; }
    Services& services() { return services_; }

    // Navigator
    void showMainMenu() override;
    void openChooser(int quantity) override;
    void openExercise(int quantity, int mode) override;
    void openAbout() override;
    void openFarewell() override;
    void openHelp(QWidget* exercise) override;
    void openLadder(int quantity, int mode, QWidget* exercise) override;

    static QString namePrompt();

private:
    void startUp();

    Platform platform_;
    Services services_;
    QString strNaam_;
    QPointer<IntroScreen> intro_;
    QPointer<MenuScreen> menu_;
};
