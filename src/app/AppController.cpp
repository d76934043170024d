#include "app/AppController.h"

#include "core/FatalError.h"
#include "exercise/ExerciseKind.h"
#include "exercise/ExerciseScreen.h"
#include "exercise/HelpWindow.h"
#include "info/LadderKind.h"
#include "info/LadderScreen.h"
#include "info/PrefixScreen.h"
#include "media/MusicHost.h"
#include "shell/AboutScreen.h"
#include "shell/ChooserScreen.h"
#include "shell/FarewellScreen.h"
#include "shell/IntroScreen.h"
#include "shell/MenuScreen.h"
#include "ui/Dialogs.h"
#include "ui/FirstFrame.h"
#include "ui/Guard.h"

#include <algorithm>
#include <utility>

#ifndef METRIVO_MAKER_EMAIL
#define METRIVO_MAKER_EMAIL "info@example.org"
#endif
#ifndef METRIVO_MAKER_WEBSITE
#define METRIVO_MAKER_WEBSITE "http://www.example.org"
#endif

AppController::AppController(Platform platform)
    : platform_(std::move(platform))
    , services_ { platform_.folders, platform_.wave, platform_.music, platform_.random,
        platform_.dialogs, *this, platform_.pointer }
{
}

AppController::~AppController()
{
    delete intro_;
    delete menu_;
}

QString AppController::namePrompt()
{
    return tr("Vul even je naam in. (maximum 15 tekens a.u.b.)\r\n\r\n"
              "Gebruik in dit scherm even de knop 'HELP'\r\n"
              "voor iets meer uitleg bij dit programma.");
}

MenuScreen* AppController::menu() const
{
    return static_cast<MenuScreen*>(menu_.data());
}

IntroScreen* AppController::intro() const
{
    return static_cast<IntroScreen*>(intro_.data());
}

void AppController::start(std::function<void()> introShown)
{
    auto* intro = new IntroScreen(*this);
    intro_ = intro;
    if (introShown)
        afterFirstFrame(intro, std::move(introShown));
    intro->showIntro();
}

void AppController::startUp()
{
    // 1. The hidden music host: loading it starts the music.
    platform_.music.load();
    // 2. Once more from here.
    platform_.music.startMusic();
    platform_.music.toggleMusic();
    platform_.music.toggleMusic();
    // 3. The main menu.
    auto* menu = new MenuScreen(services_);
    menu_ = menu;
    menu->showMaximizedScreen();
    // 4, 5. The name; empty or cancelled gives "vriendje". The length is not limited.
    const QString name = platform_.dialogs.askText(menu_, tr("JE NAAM IS ..."), namePrompt());
    pupilName_ = name.isEmpty() ? FarewellScreen::defaultName() : name;
    // 6. The intro screen goes.
    if (intro_)
        intro_->close();
}

void AppController::showMainMenu()
{
    if (menu_)
        menu()->showMaximizedScreen();
}

void AppController::backToMenu(Screen& from)
{
    from.close();
    // Nothing of a side trip outlives the screen it left from.
    if (path_.exercise == &from)
        closePath();
    showMainMenu();
}

void AppController::closePath()
{
    const Path path = std::exchange(path_, {});
    for (Screen* s : { static_cast<Screen*>(path.prefix), static_cast<Screen*>(path.ladder),
             static_cast<Screen*>(path.exercise) }) {
        if (s)
            s->close();
    }
}

void AppController::openChooser(Quantity quantity)
{
    auto* chooser = new ChooserScreen(quantity, *this);
    chooser->showChooser();
    if (menu_)
        menu_->hide();
}

void AppController::openExercise(Quantity quantity, Mode mode, Screen& from)
{
    auto* screen = new ExerciseScreen(ExerciseKinds::of(quantity, mode), services_);
    screen->showMaximizedScreen();
    from.close();
}

void AppController::openAbout()
{
    auto* about = new AboutScreen(*this, QStringLiteral(METRIVO_MAKER_EMAIL),
        QStringLiteral(METRIVO_MAKER_WEBSITE), platform_.openLink);
    about->showMaximizedScreen();
    if (menu_)
        menu_->hide();
}

void AppController::openFarewell()
{
    auto* farewell = new FarewellScreen(platform_.folders, *this, pupilName_);
    farewell->showMaximizedScreen();
    if (menu_)
        menu_->close();
}

void AppController::endProgram()
{
    if (platform_.endProgram)
        platform_.endProgram();
}

void AppController::openHelp(Screen& exercise, std::function<void()> closed)
{
    // One help window per exercise screen: asked again, the open one comes to the front (and takes
    // the keyboard), and the first one opened stays.
    for (HelpWindow* open : exercise.findChildren<HelpWindow*>(Qt::FindDirectChildrenOnly)) {
        if (!open->isClosing()) {
            open->raise();
            open->activateWindow();
            return;
        }
    }
    // The help floats above the exercise screen and goes with it when that screen closes.
    auto* help = new HelpWindow(platform_.folders, *this, &exercise);
    std::erase_if(helps_, [](const OpenHelp& h) { return !h.help; });
    helps_.push_back({ help, &exercise, std::move(closed) });
    try {
        help->openHelp();
    } catch (const FatalError&) {
        // Nothing half-done stays on screen while the error is reported.
        help->close();
        throw;
    }
}

void AppController::backFromHelp(Screen& help)
{
    const auto it = std::find_if(
        helps_.begin(), helps_.end(), [&help](const OpenHelp& h) { return h.help == &help; });
    if (it == helps_.end())
        return;
    const OpenHelp closing = std::move(*it);
    helps_.erase(it);
    if (closing.exercise && closing.closed)
        closing.closed();
}

void AppController::dropClosed()
{
    auto gone = [](const Screen* s) { return !s || s->isClosing(); };
    if (gone(path_.prefix))
        path_.prefix = nullptr;
    if (!path_.prefix && gone(path_.ladder))
        path_.ladder = nullptr;
    if (!path_.ladder && gone(path_.exercise))
        path_.exercise = nullptr;
}

void AppController::openLadder(Quantity quantity, Screen& exercise)
{
    dropClosed();
    // One ladder at a time, opened from a standing exercise screen.
    auto* screen = qobject_cast<ExerciseScreen*>(&exercise);
    if (path_.ladder || !screen || screen->isClosing())
        return;
    // The ladder's load step runs before it shows (and may throw: then nothing has changed).
    auto* ladder = new LadderScreen(LadderKinds::of(quantity), services_);
    ladder->showMaximizedScreen();
    path_ = { screen, ladder, nullptr };
    exercise.hide();
}

void AppController::backFromLadder(Screen& ladder)
{
    dropClosed();
    // Only the ladder on top of the path goes back, and only once.
    if (path_.ladder != &ladder || path_.prefix)
        return;
    ExerciseScreen* exercise = path_.exercise;
    if (!exercise || exercise->isClosing()) {
        // The screen below is gone (nothing the pupil can do leads here): nothing is built in its
        // place; the pupil lands on the main menu.
        closePath();
        showMainMenu();
        return;
    }
    // The very exercise screen that was left, as it was; the help windows opened over it come
    // back on top of it.
    exercise->showMaximizedScreen();
    for (auto* help : exercise->findChildren<HelpWindow*>(Qt::FindDirectChildrenOnly))
        help->raise();
    path_ = {};
    ladder.close();
}

void AppController::openPrefix(Screen& ladder)
{
    dropClosed();
    // One prefix page at a time, over the ladder on top of the path.
    if (path_.ladder != &ladder || path_.prefix)
        return;
    auto* prefix = new PrefixScreen(services_);
    prefix->showMaximizedScreen();
    path_.prefix = prefix;
    ladder.hide();
}

void AppController::backFromPrefix(Screen& prefix)
{
    dropClosed();
    if (path_.prefix != &prefix)
        return;
    path_.prefix = nullptr;
    dropClosed();
    if (!path_.ladder) {
        // As above: the screen below is gone; back to the main menu, nothing built.
        closePath();
        showMainMenu();
        prefix.close();
        return;
    }
    path_.ladder->showMaximizedScreen();
    prefix.close();
}
