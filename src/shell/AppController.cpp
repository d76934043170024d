/*
 * Carries the program from screen to screen. start() shows the intro, startUp() brings on the
 * music, the menu and the question for the name, and the open... methods then create a new screen
 * at each call. The menu is the exception: it is made once, kept in menu_, and hidden or shown
 * again as other screens come and go.
 */
#include "shell/AppController.h"

#include "exercise/ExerciseKind.h"
#include "exercise/ExerciseScreen.h"
#include "media/MusicHost.h"
#include "shell/ChooserScreen.h"
#include "shell/FarewellScreen.h"
#include "shell/IntroScreen.h"
#include "shell/MenuScreen.h"
#include "shell/ui/Dialogs.h"

#include <QLineEdit>

#ifndef METRIVO_MAKER_EMAIL
// A build may define both macros itself; each has to be a quoted string literal, because
// QStringLiteral takes nothing else.
#define METRIVO_MAKER_EMAIL "info@example.org"
#endif
#ifndef METRIVO_MAKER_WEBSITE
// Give it without a closing slash, since AboutScreen::siteLink() adds one.
#define METRIVO_MAKER_WEBSITE "http://www.example.org"
#endif

// services_ is built from platform_, not from the moved-from parameter, so platform_ has to stay
// declared before it in the class.
AppController::AppController(Platform platform)
    : platform_(std::move(platform))
    , services_ { platform_.folders, platform_.wave, platform_.music, platform_.random,
        platform_.dialogs, *this }
{
}

AppController::~AppController()
{
    // Both are QPointers, which turn null when their widget is destroyed elsewhere. Deleting null
    // does nothing, so no screen is deleted twice.
    delete intro_;
    delete menu_;
}

QString AppController::namePrompt()
{
    return QStringLiteral("Vul even je naam in. (maximum 15 tekens a.u.b.)\r\n\r\n"
                          "Gebruik in dit scherm even de knop 'HELP'\r\n"
                          "voor iets meer uitleg bij dit programma.");
}

void AppController::start()
{
    intro_ = new IntroScreen;
    // Connected before the intro is shown, so the signal cannot come too early to be heard.
    connect(intro_, &IntroScreen::startUp, this, &AppController::startUp);
    intro_->showIntro();
}

void AppController::startUp()
{
    // 1. The hidden music host: loading it starts the music.
    platform_.music.load();
    // 2. Once more from here.
    platform_.music.startMuziek();
    platform_.music.wisselMuziek();
    platform_.music.wisselMuziek();
    // 3. The main menu.
    menu_ = new MenuScreen(services_);
    // The menu comes before the question because it is the parent passed to askText().
    menu_->showMaximizedScreen();
    // 4, 5. The name; empty or cancelled gives "vriendje". The length is not limited.
    const QString name
        = platform_.dialogs.askText(menu_, QStringLiteral("JE NAAM IS ..."), namePrompt());
    strNaam_ = name.isEmpty() ? QStringLiteral("vriendje") : name;
    // 6. The intro screen goes.
    if (intro_)
        intro_->close();
}

void AppController::showMainMenu()
{
    // Before startUp() has made the menu, or after it was destroyed, this does nothing.
    if (menu_)
        menu_->showMaximizedScreen();
}

void AppController::openChooser(int quantity)
{
    auto* chooser = new ChooserScreen(*this);
    chooser->showChooser();
    chooser->txtKeuze()->setText(QString::number(quantity));
    if (menu_)
        menu_->hide();
}

void AppController::openExercise(int quantity, int mode)
{
    auto* screen = new ExerciseScreen(ExerciseKinds::of(quantity, mode), services_);
    screen->showMaximizedScreen();
}

void AppController::openAbout()
{
    auto* about = new AboutScreen(QStringLiteral(METRIVO_MAKER_EMAIL),
        QStringLiteral(METRIVO_MAKER_WEBSITE), platform_.openLink);
    connect(about, &AboutScreen::backToMenu, this, &AppController::showMainMenu);
    about->showMaximizedScreen();
    // Hidden and not closed, so that showMainMenu() can bring the same window back.
    if (menu_)
        menu_->hide();
}

void AppController::openFarewell()
{
    auto* farewell = new FarewellScreen(platform_.folders, strNaam_);
    connect(farewell, &FarewellScreen::endProgram, this, [this] {
        // endProgram is optional here: calling an empty std::function would throw.
        if (platform_.endProgram)
            platform_.endProgram();
    });
    farewell->showMaximizedScreen();
    if (menu_)
        menu_->close();
}

void AppController::openHelp(QWidget*)
{
    // The help window comes with its own screen.
}

void AppController::openLadder(int, int, QWidget*)
{
    // The unit ladder comes with its own screen.
}
