#include "app/AppController.h"

#include "anim/HelpWindow.h"
#include "core/FatalError.h"
#include "exercise/ExerciseKind.h"
#include "exercise/ExerciseScreen.h"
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

#include <QLineEdit>

#ifndef METRIVO_MAKER_EMAIL
#define METRIVO_MAKER_EMAIL "info@example.org"
#endif
#ifndef METRIVO_MAKER_WEBSITE
#define METRIVO_MAKER_WEBSITE "http://www.example.org"
#endif

AppController::AppController(Platform platform)
    : platform_(std::move(platform))
    , services_ { platform_.folders, platform_.wave, platform_.music, platform_.random,
        platform_.dialogs, *this }
{
}

AppController::~AppController()
{
    delete intro_;
    delete menu_;
}

QString AppController::namePrompt()
{
    return QStringLiteral("Vul even je naam in. (maximum 15 tekens a.u.b.)\r\n\r\n"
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
    auto* intro = new IntroScreen;
    intro_ = intro;
    Guard::connect(intro, &IntroScreen::startUp, this, [this] { startUp(); });
    if (introShown)
        afterFirstFrame(intro, std::move(introShown));
    intro->showIntro();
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
    auto* menu = new MenuScreen(services_);
    menu_ = menu;
    menu->showMaximizedScreen();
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
    if (menu_)
        menu()->showMaximizedScreen();
}

void AppController::backToMenu(Screen& from)
{
    from.close();
    showMainMenu();
}

void AppController::openChooser(Quantity quantity)
{
    auto* chooser = new ChooserScreen(*this);
    chooser->showChooser();
    chooser->txtKeuze()->setText(QString::number(number(quantity)));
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
    auto* about = new AboutScreen(QStringLiteral(METRIVO_MAKER_EMAIL),
        QStringLiteral(METRIVO_MAKER_WEBSITE), platform_.openLink);
    Guard::connect(about, &AboutScreen::backToMenu, this, [this] { showMainMenu(); });
    about->showMaximizedScreen();
    if (menu_)
        menu_->hide();
}

void AppController::openFarewell()
{
    auto* farewell = new FarewellScreen(platform_.folders, strNaam_);
    Guard::connect(farewell, &FarewellScreen::endProgram, this, [this] {
        if (platform_.endProgram)
            platform_.endProgram();
    });
    farewell->showMaximizedScreen();
    if (menu_)
        menu_->close();
}

void AppController::openHelp(Screen& exercise, std::function<void()> closed)
{
    // The help floats above the exercise screen and goes with it when that screen closes.
    auto* help = new HelpWindow(platform_.folders, &exercise);
    QPointer<Screen> from(&exercise);
    Guard::connect(help, &HelpWindow::gesloten, this, [from, closed = std::move(closed)] {
        if (from && closed)
            closed();
    });
    try {
        help->openHelp();
    } catch (const FatalError&) {
        // Nothing half-done stays on screen while the error is reported.
        help->close();
        throw;
    }
}

void AppController::openLadder(Quantity quantity, Mode mode, Screen& exercise)
{
    // The ladder's load step runs before it shows; the mode is written right after.
    auto* ladder = new LadderScreen(LadderKinds::of(quantity), services_);
    ladder->showMaximizedScreen();
    ladder->txtKeuze()->setText(QString::number(number(mode)));
    hiddenExercise_ = &exercise;
    hiddenQuantity_ = quantity;
    hiddenMode_ = mode;
    exercise.hide();
}

void AppController::backFromLadder(Screen& ladder, Quantity quantity, Mode mode)
{
    // The very exercise screen that was left, as it was; should it be gone, a new one of that
    // quantity and mode, so the pupil is never left without a screen.
    if (hiddenExercise_ && hiddenQuantity_ == quantity && hiddenMode_ == mode) {
        hiddenExercise_->showMaximizedScreen();
        // Help windows opened over it come back on top of it.
        for (auto* help : hiddenExercise_->findChildren<HelpWindow*>(Qt::FindDirectChildrenOnly))
            help->raise();
        hiddenExercise_ = nullptr;
    } else {
        auto* screen = new ExerciseScreen(ExerciseKinds::of(quantity, mode), services_);
        screen->showMaximizedScreen();
    }
    ladder.close();
}

void AppController::openPrefix(Quantity quantity, Mode mode, Screen& ladder)
{
    auto* prefix = new PrefixScreen(services_);
    prefix->showMaximizedScreen();
    prefix->txtForm()->setText(QString::number(number(mode)));
    prefix->txtKeuze()->setText(QString::number(number(quantity)));
    hiddenLadder_ = &ladder;
    ladder.hide();
}

void AppController::backFromPrefix(Screen& prefix, Quantity quantity, Mode mode)
{
    auto* ladder = qobject_cast<LadderScreen*>(hiddenLadder_.data());
    if (ladder && ladder->kind().quantity == quantity) {
        ladder->showMaximizedScreen();
        ladder->txtKeuze()->setText(QString::number(number(mode)));
        hiddenLadder_ = nullptr;
        prefix.close();
    }
}
