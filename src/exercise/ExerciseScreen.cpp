#include "exercise/ExerciseScreen.h"

#include "exercise/Keypad.h"
#include "exercise/SettingsPanel.h"
#include "media/SoundLoader.h"
#include "ui/Announcer.h"
#include "ui/Controls.h"
#include "ui/Dialogs.h"
#include "ui/Guard.h"
#include "ui/KeyAccess.h"
#include "ui/Navigator.h"
#include "ui/Palette.h"
#include "ui/QuantityText.h"
#include "ui/widgets/CaptionMarquee.h"
#include "ui/widgets/EyesFrame.h"
#include "ui/widgets/MusicControls.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace {

const QColor green { 0x80, 0xE0, 0x80 };

// Twips of the left column and the icon strip.
constexpr int column = exerciseColumn;
constexpr int iconSize = Twips::iconSize;
constexpr int iconTop = 7560;
constexpr int answerTop = 2040;
constexpr int answerHeight = 600;

QRect icon(int left)
{
    return { left, iconTop, iconSize, iconSize };
}

void setShown(QWidget* w, const Shown& shown)
{
    w->setVisible(shown.visible);
    w->setEnabled(shown.enabled);
}

// The design area shared by the exercise screens: the working area and what every screen of it
// always shows (its picture reaches a little beyond 12000 twips on some). All exercise screens are
// drawn at one scale; the settings panel and the music chooser, placed right of the working area on
// some, are drawn shifted in when opened.
QSize familyExtent()
{
    QRect all(QPoint(0, 0), Twips::designArea);
    for (const ExerciseKind& k : ExerciseKinds::all())
        all = all.united(k.pictureTwips);
    return { all.x() + all.width(), all.y() + all.height() };
}

// The words the screen builds from the series' numbers and states, on screen and for a screen
// reader.
namespace Words {

QString secondsLeft(int seconds)
{
    return seconds == 1 ? ExerciseScreen::tr("seconde over") : ExerciseScreen::tr("seconden over");
}

QString endTitle()
{
    return ExerciseScreen::tr("EINDE VAN DE OEFENING !");
}

QString endText()
{
    return ExerciseScreen::tr(
        "De 20 oefeningen werden gemaakt.\r\nKlik op 'Starten' of keer terug naar het Menu.");
}

QString question(int number, const QString& question, const QString& beside)
{
    return ExerciseScreen::tr("Oefening %1 : %2 %3")
        .arg(QString::number(number), question, beside)
        .trimmed();
}

QString countdown(int seconds)
{
    if (seconds == 0)
        return ExerciseScreen::tr("De tijd is om.");
    return seconds == 1 ? ExerciseScreen::tr("Nog 1 seconde.")
                        : ExerciseScreen::tr("Nog %1 seconden.").arg(seconds);
}

// The answer being built, as the answer box shows it.
QString answer(const QString& answer)
{
    return answer.isEmpty() ? ExerciseScreen::tr("antwoord leeg")
                            : ExerciseScreen::tr("antwoord: %1").arg(answer);
}

// What closing the settings panel did: the settings changed since it opened, and the new start.
QString settingsClosed(const QStringList& changes)
{
    return changes.isEmpty()
        ? ExerciseScreen::tr("Instellingen gesloten, niets veranderd. De reeks begint opnieuw.")
        : ExerciseScreen::tr("Instellingen gesloten: %1. De reeks begint opnieuw.")
              .arg(changes.join(QStringLiteral(", ")));
}

QString timeLimit(bool on)
{
    return on ? ExerciseScreen::tr("20 seconden aan") : ExerciseScreen::tr("20 seconden uit");
}

QString sounds(bool on)
{
    return on ? ExerciseScreen::tr("geluiden aan") : ExerciseScreen::tr("geluiden uit");
}

QString level(bool hard)
{
    return hard ? ExerciseScreen::tr("moeilijk") : ExerciseScreen::tr("gemakkelijk");
}

QString judgement(ExerciseView::Mark mark, const QString& rightAnswer)
{
    const QString said = ExerciseScreen::tr("Het juiste antwoord is : %1").arg(rightAnswer);
    if (mark == ExerciseView::Mark::None)
        return said;
    return (mark == ExerciseView::Mark::Right ? ExerciseScreen::tr("Goed !")
                                              : ExerciseScreen::tr("Fout !"))
        + u' ' + said;
}

QString score(int score)
{
    return ExerciseScreen::tr("Je score is %1.").arg(score);
}

// What the peek hint's measure bar shows; `symbols` smallest first, as the unit table lists them.
QString peek(const QStringList& symbols)
{
    QStringList bigFirst(symbols.rbegin(), symbols.rend());
    return ExerciseScreen::tr("De maten van groot naar klein: %1. Naar rechts telkens maal 10, "
                              "naar links telkens gedeeld door 10.")
        .arg(bigFirst.join(QStringLiteral(", ")));
}

QString peekCost()
{
    return ExerciseScreen::tr("Spieken kost 1 punt.");
}

QString peekOver(bool charged, int score)
{
    return charged ? ExerciseScreen::tr("Na het spieken is je score %1.").arg(score)
                   : ExerciseScreen::tr("Het spieken is voorbij.");
}

QString finalScore(int score)
{
    return ExerciseScreen::tr("%1 Je eindscore is %2.").arg(endTitle()).arg(score);
}

} // namespace Words

} // namespace

ExerciseScreen::ExerciseScreen(const ExerciseKind& kind, const Services& services, QWidget* parent)
    : Screen(parent)
    , kind_(kind)
    , services_(services)
    , questions_(services.folders)
    , series_(kind, questions_, services.random, services.wave)
    , rightMark_(Picture::fromSvg(QStringLiteral(":/icons/goed.svg")))
    , wrongMark_(Picture::fromSvg(QStringLiteral(":/icons/fout.svg")))
{
    setObjectName(kind.name);
    setWindowTitle(QuantityText::shown(kind.caption));
    setAccessibleName((kind.findsAmount() ? tr("Oefenen met %1: de afmetingen zoeken")
                                          : tr("Oefenen met %1: de maten zoeken"))
                          .arg(QuantityText::shown(Units::of(kind.quantity).name)));
    area()->setWorkingAreaLines(true);
    area()->setExtent(familyExtent());
    build();
    area()->installEventFilter(this);
    series_.load();
    sync();
    setUpKeys();
}

template <class Event> void ExerciseScreen::act(Event event)
{
    Guard::run([&] {
        event(series_);
        sync();
        announce();
        if (series_.view().seriesEnded) {
            // The last mark, the final score and "20" stay on screen while the box is open; the
            // load step follows its close. A screen reader reads the box; the last judgement and
            // the final score follow when the screen is active again.
            const QString said = announcer_ ? announcer_->takeQueued() : QString();
            services_.dialogs.information(this, Words::endTitle(), Words::endText());
            series_.endAcknowledged();
            sync();
            if (announcer_)
                announcer_->sayWhenActive(said);
        }
    });
}

void ExerciseScreen::build()
{
    buildQuestion();
    buildAnswerRow();
    buildCountdown();
    buildMainButtons();
    eyes_ = new EyesFrame(area(), services_.pointer);
    buildKeypad();
    buildRightAnswer();
    buildScore();
    exercisePicture = Controls::picture(area(), QStringLiteral("img01"), kind_.pictureTwips);
    exercisePicture->lower();
    buildIcons();
    buildSettings();
    // Over the middle of the screen, above everything else while shown.
    solutionHint
        = Controls::picture(area(), QStringLiteral("imgOplossing"), QRect(3720, 2400, 8235, 1890));
    solutionHint->setAccessibleName(Words::peek(Units::of(kind_.quantity).symbols));
    buildTimers();
}

void ExerciseScreen::buildQuestion()
{
    QWidget* a = area();
    seriesIntro = Controls::label(a, QStringLiteral("Label2"),
        tr("Je krijgt 20 oefeningen. Lees eerst goed de opgave."), QRect(column, 120, 5040, 285),
        9.75, Qt::black);
    instruction = Controls::label(a, QStringLiteral("Label1"),
        QuantityText::shown(kind_.instruction), QRect(column, 420, 5040, 285), 9.75, Qt::black);

    questionCaption = Controls::label(a, QStringLiteral("lblVraag2"), tr("Dit is de opgave :"),
        QRect(column, 840, 3000, 285), 9.75, Qt::black);
    Twips::setFont(questionCaption, 9.75, true, true);
    // Narrower than the column: the watching eyes stand right of the question.
    questionText = Controls::label(a, QStringLiteral("lblVraag"), QString(),
        QRect(column, 1140, 3480, 780), 12, Palette::darkRed);
}

void ExerciseScreen::buildAnswerRow()
{
    // In mode 1 the unit stands right of the answer box; in mode 2 the amount stands right-aligned
    // left of a narrower box.
    QWidget* a = area();
    const bool amount = kind_.findsAmount();
    const QRect box = amount ? QRect(column, answerTop, 2400, answerHeight)
                             : QRect(2280, answerTop, 1800, answerHeight);
    const QRect beside = amount ? QRect(2760, answerTop, 2520, answerHeight)
                                : QRect(column, answerTop, 1920, answerHeight);
    answerText
        = Controls::label(a, QStringLiteral("lblAntwoord"), QString(), box, 21.75, Qt::black);
    answerText->setWordWrap(false);
    answerText->setAlignment(Qt::AlignCenter);
    answerText->setFrameStyle(QFrame::Box | QFrame::Plain);
    Controls::setColors(answerText, Qt::black, Palette::lightYellow);
    answerUnitText
        = Controls::label(a, QStringLiteral("lblVraag3"), QString(), beside, 18, Qt::black);
    answerUnitText->setWordWrap(false);
    answerUnitText->setAlignment((amount ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
}

void ExerciseScreen::buildCountdown()
{
    QWidget* a = area();
    secondsBefore = Controls::label(a, QStringLiteral("lblTijd3"), tr("Je hebt nog"),
        QRect(column, 2760, 1440, 540), 12, Qt::black);
    secondsLabel = Controls::label(
        a, QStringLiteral("lblTijd"), QString(), QRect(1680, 2760, 720, 540), 24, Palette::red);
    secondsAfter = Controls::label(
        a, QStringLiteral("lblTijd2"), QString(), QRect(2460, 2760, 2400, 540), 12, Qt::black);
    for (QLabel* l : { secondsBefore, secondsLabel, secondsAfter })
        l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    secondsLabel->setAlignment(Qt::AlignCenter);
}

void ExerciseScreen::buildMainButtons()
{
    // Starten, Juist ? and Volgende share one place; exactly one of them is shown.
    QWidget* a = area();
    const QRect main(column, 3420, 2040, 600);
    startButton
        = Controls::button(a, QStringLiteral("cmdStarten"), tr("Starten"), main, 13.5, green);
    checkButton = Controls::button(
        a, QStringLiteral("cmdControle"), tr("Juist ?"), main, 13.5, Palette::yellow);
    nextButton
        = Controls::button(a, QStringLiteral("cmdVolgende"), tr("Volgende"), main, 13.5, green);
    checkButton->setDefault(true);
    connect(startButton, &QPushButton::clicked, this, [this] { act([](auto& s) { s.start(); }); });
    connect(checkButton, &QPushButton::clicked, this, [this] { act([](auto& s) { s.check(); }); });
    connect(nextButton, &QPushButton::clicked, this, [this] { act([](auto& s) { s.next(); }); });
}

void ExerciseScreen::buildKeypad()
{
    keypad_ = new Keypad(area(), kind_,
        { [this](int i) { act([i](auto& s) { s.pressKey(i); }); },
            [this] { act([](auto& s) { s.erase(); }); },
            [this] { act([](auto& s) { s.eraseLast(); }); } });
}

void ExerciseScreen::buildRightAnswer()
{
    QWidget* a = area();
    rightAnswerCaption = Controls::label(a, QStringLiteral("lblAntwoord2"),
        tr("Het juiste antwoord is :"), QRect(column, 6120, 3000, 285), 9.75, Qt::black);
    Twips::setFont(rightAnswerCaption, 9.75, true, true);
    rightAnswer = Controls::label(a, QStringLiteral("lblAntwoord3"), QString(),
        QRect(column, 6420, 4800, 540), 18, Palette::darkRed);
    rightAnswer->setWordWrap(false);
    rightAnswer->setAlignment(Qt::AlignCenter);
}

void ExerciseScreen::buildScore()
{
    // Score and mark at the bottom right.
    QWidget* a = area();
    markPicture = Controls::picture(a, QStringLiteral("imgControle"), QRect(5760, 7500, 735, 735));
    scoreCaption = Controls::label(
        a, QStringLiteral("lbl1"), tr("JE SCORE IS"), QRect(6840, 7560, 2160, 330), 12, Qt::black);
    scoreLabel = Controls::label(a, QStringLiteral("lblScore"), QString(),
        QRect(9000, 7440, 1080, 600), 24, Palette::darkRed);
    questionNumberCaption = Controls::label(a, QStringLiteral("lbl2"), tr("OEFENING NR."),
        QRect(6840, 7980, 2160, 300), 9.75, Qt::black);
    answeredLabel = Controls::label(
        a, QStringLiteral("lblMaxScore"), QString(), QRect(9000, 7980, 1080, 300), 9.75, Qt::black);
}

void ExerciseScreen::buildSettings()
{
    settings_ = new SettingsPanel(area(), kind_.settingsAt,
        { [this](bool ticked) { act([ticked](auto& s) { s.setTimeLimit(ticked); }); },
            [this](bool ticked) { act([ticked](auto& s) { s.setSounds(ticked); }); },
            [this](Level level) { act([level](auto& s) { s.chooseLevel(level); }); },
            [this] { act([](auto& s) { s.closeSettings(); }); } });
}

void ExerciseScreen::buildTimers()
{
    countdownTimer = new QTimer(this);
    countdownTimer->setObjectName(QStringLiteral("tmrTijd"));
    countdownTimer->setInterval(1000);
    connect(countdownTimer, &QTimer::timeout, this,
        [this] { act([](auto& s) { s.tickCountdown(); }); });
    marquee_ = new CaptionMarquee(this);
    marquee_->start();
    peekTimer = new QTimer(this);
    peekTimer->setObjectName(QStringLiteral("tmrSpieken"));
    peekTimer->setInterval(6000);
    connect(peekTimer, &QTimer::timeout, this, [this] { act([](auto& s) { s.tickPeek(); }); });
}

void ExerciseScreen::buildIcons()
{
    QWidget* a = area();
    music_ = new MusicControls(a, services_.music, { 360, iconTop }, { 1080, iconTop },
        kind_.musicChooserAt, MusicControls::ChooserOrder::ExerciseScreen);

    helpButton = Controls::iconButton(
        a, QStringLiteral("imgHelp"), QStringLiteral("help"), tr("HELP : Uitleg"), icon(1800));
    connect(helpButton, &PictureButton::clicked, this, [this] {
        act([](auto& s) { s.pauseForHelp(); });
        Guard::run([this] { services_.navigator.openHelp(*this, [this] { resumeCountdown(); }); });
    });

    ladderButton = Controls::iconButton(a, QStringLiteral("imgInfo"), QStringLiteral("info"),
        tr("INFORMATIE over deze MATEN"), icon(2520));
    connect(ladderButton, &PictureButton::clicked, this, [this] {
        act([](auto& s) { s.pauseForInfo(); });
        Guard::run([this] { services_.navigator.openLadder(kind_.quantity, *this); });
    });

    const QString peekTip = tr("SPIEKEN : een beetje hulp");
    // The crossed-out twin takes clicks and does nothing with them.
    noPeekButton = Controls::iconButton(
        a, QStringLiteral("imgSpieken2"), QStringLiteral("spieken2"), peekTip, icon(3240));
    peekButton = Controls::iconButton(
        a, QStringLiteral("imgSpieken"), QStringLiteral("spieken"), peekTip, icon(3240));
    connect(peekButton, &PictureButton::clicked, this, [this] { act([](auto& s) { s.peek(); }); });

    settingsButton = Controls::iconButton(a, QStringLiteral("imgInstellen"),
        QStringLiteral("instellen"), tr("INSTELLINGEN"), icon(3960));
    connect(settingsButton, &PictureButton::clicked, this,
        [this] { act([](auto& s) { s.openSettings(); }); });

    backButton = Controls::iconButton(a, QStringLiteral("imgVerder"), QStringLiteral("verder"),
        tr("TERUG : naar het HOOFDMENU"), icon(4680));
    Guard::connect(backButton, &PictureButton::clicked, this,
        [this] { services_.navigator.backToMenu(*this); });
}

void ExerciseScreen::resumeCountdown()
{
    act([](auto& s) { s.helpClosed(); });
}

bool ExerciseScreen::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == area() && event->type() == QEvent::MouseButtonPress
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        // Only a free part of the background counts: not a control, not a picture.
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        bool free = area()->childAt(at) == nullptr;
        for (const PictureBox* p : { exercisePicture, markPicture, solutionHint }) {
            if (p->isVisible() && p->geometry().contains(at))
                free = false;
        }
        if (free)
            act([](auto& s) { s.backgroundClicked(); });
    }
    return Screen::eventFilter(watched, event);
}

void ExerciseScreen::mousePressEvent(QMouseEvent* event)
{
    // The bands beside (or above and below) the scaled design area are background too. A press
    // inside the area that nothing took comes here as well; the filter above has dealt with it.
    if (event->button() == Qt::LeftButton
        && !area()->geometry().contains(event->position().toPoint()))
        act([](auto& s) { s.backgroundClicked(); });
    Screen::mousePressEvent(event);
}

// Only the program's own hide (the unit ladder is up) and show count: the window system's hide and
// show around a minimise and restore arrive as spontaneous events and leave the countdown running.
void ExerciseScreen::showEvent(QShowEvent* event)
{
    Screen::showEvent(event);
    if (!event->spontaneous())
        act([](auto& s) { s.setHidden(false); });
}

void ExerciseScreen::hideEvent(QHideEvent* event)
{
    if (!event->spontaneous())
        act([](auto& s) { s.setHidden(true); });
    Screen::hideEvent(event);
}

void ExerciseScreen::sync()
{
    const ExerciseView& v = series_.view();
    // A judgement (the check or a time-out) brings Volgende: the keyboard goes there, so the next
    // Enter goes on rather than typing into the answer just judged.
    const bool judged = v.nextButton.visible && !nextButton->isVisibleTo(this);
    setShown(startButton, v.startButton);
    setShown(checkButton, v.checkButton);
    setShown(nextButton, v.nextButton);
    if (judged && nextButton->isEnabled())
        nextButton->setFocus(Qt::OtherFocusReason);
    if (v.loadCount != loadCount_) {
        // The load step ran: the pictures from Beeld (a missing one throws FatalError), the
        // scrolling caption from what the window shows now, and the answer sounds from Geluid (a
        // missing one is silence).
        loadCount_ = v.loadCount;
        eyes_->setUp(); // comes first in the load step
        exercisePicture->setPicture(loadPicture(services_.folders, kind_.picture));
        solutionHint->setPicture(loadPicture(services_.folders, kind_.solutionPicture));
        marquee_->rebuild();
        series_.setSoundBuffers(loadSound(services_.folders, QStringLiteral("goed.wav")),
            loadSound(services_.folders, QStringLiteral("fout.wav")));
    }
    keypad_->setEnabled(v.keypadEnabled);
    setShown(peekButton, v.peekButton);
    noPeekButton->setVisible(v.noPeekVisible);

    for (QLabel* w : { questionCaption, questionText, answerUnitText, answerText })
        w->setVisible(v.questionVisible);
    questionText->setText(v.questionText);
    answerUnitText->setText(v.answerUnitText);
    answerText->setText(v.answerText);
    rightAnswerCaption->setVisible(v.rightAnswerVisible);
    rightAnswer->setVisible(v.rightAnswerVisible);
    rightAnswer->setText(v.rightAnswer);

    for (QLabel* l : { secondsBefore, secondsLabel, secondsAfter })
        l->setVisible(v.countdownVisible);
    secondsLabel->setText(QString::number(v.secondsLeft));
    secondsAfter->setText(Words::secondsLeft(v.secondsLeft));

    scoreLabel->setText(QString::number(v.score));
    answeredLabel->setText(QString::number(v.answered));
    answeredLabel->setVisible(v.answeredVisible);
    markPicture->setPicture(v.markPicture == ExerciseView::Mark::Right ? rightMark_
            : v.markPicture == ExerciseView::Mark::Wrong               ? wrongMark_
                                                                       : Picture());
    markPicture->setVisible(v.markVisible);

    settings_->show(v.settingsVisible, v.timeLimitCheck, v.soundsCheck, v.hardLevel);

    solutionHint->setVisible(v.solutionHintVisible);
    if (v.solutionHintVisible)
        solutionHint->raise();

    switchTimer(countdownTimer, v.countdownTimer);
    switchTimer(peekTimer, v.peekTimer);
}

void ExerciseScreen::setUpKeys()
{
    announcer_ = new Announcer(area());
    // Back from the help or the unit ladder: the open question, as the pupil left it.
    announcer_->setOnReturn([this] { return openQuestionWords(); });
    setFocusOrder();
    auto* keys = new KeyAccess(this);
    keys->setEscape({ settings_->closeSettingsButton, music_->chooserOk });
    keys->setGrid(keypad_->rows());
    keys->setKeys([this](const QKeyEvent& key) { return typeKey(key); });
    setUpFocusMoves();
}

void ExerciseScreen::setFocusOrder()
{
    // Reading order: the main button, the settings panel over the keypad, the keypad row by row,
    // the icon strip, the music chooser.
    std::vector<QWidget*> order { startButton, checkButton, nextButton, settings_->timeLimitCheck,
        settings_->soundsCheck, settings_->easyLevel, settings_->hardLevel,
        settings_->closeSettingsButton };
    for (const auto& row : keypad_->rows())
        order.insert(order.end(), row.begin(), row.end());
    order.insert(order.end(),
        { music_->musicButton, music_->chooserButton, helpButton, ladderButton, noPeekButton,
            peekButton, settingsButton, backButton });
    order.insert(order.end(), music_->trackOptions.begin(), music_->trackOptions.end());
    order.push_back(music_->chooserOk);
    KeyAccess::setOrder(order);
}

bool ExerciseScreen::onKeypad(const QWidget* focus) const
{
    for (const auto& row : keypad_->rows()) {
        if (std::find(row.begin(), row.end(), focus) != row.end())
            return true;
    }
    return false;
}

bool ExerciseScreen::typeKey(const QKeyEvent& key)
{
    if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) {
        keypad_->finishTyping();
        // Enter is "Juist ?" whenever it is offered, wherever the focus was put by a click, by the
        // program or by a window coming back; only a button the pupil chose with the keyboard (or
        // the open music chooser) keeps Enter for itself, as Space does.
        const QWidget* focus = focusWidget();
        const bool elsewhere = focus && focus != checkButton && !onKeypad(focus)
            && qobject_cast<const QAbstractButton*>(focus)
            && (focus == keyAccess()->chosenByKeys() || music_->chooserFrame->isAncestorOf(focus));
        const bool offered = checkButton->isVisibleTo(this) && checkButton->isEnabled();
        if (offered && !elsewhere) {
            if (!key.isAutoRepeat())
                KeyAccess::press(checkButton);
            return true;
        }
        // On the keypad with nothing to check, Enter does nothing; elsewhere it presses the
        // focused button.
        return focus == checkButton || onKeypad(focus);
    }
    return keypad_->type(key);
}

QWidget* ExerciseScreen::mainButton() const
{
    for (QPushButton* b : { startButton, checkButton, nextButton }) {
        if (b->isVisibleTo(this) && b->isEnabled())
            return b;
    }
    return nullptr;
}

void ExerciseScreen::setUpFocusMoves()
{
    // The focus stays on the main button as it changes (Starten, Juist ?, Volgende), also when
    // the answer was typed on the keypad.
    auto onMainOrKeypad = [this](const QWidget* focus) {
        return onKeypad(focus) || focus == startButton || focus == checkButton
            || focus == nextButton;
    };
    auto main = [this] { return mainButton(); };
    for (QPushButton* b : { startButton, checkButton, nextButton })
        KeyAccess::focusAfter(b, main, onMainOrKeypad);
    auto inPanel = [this](const QWidget* focus) {
        return settings_->settingsFrame->isAncestorOf(focus)
            || settings_->levelFrame->isAncestorOf(focus)
            || settings_->optionsFrame->isAncestorOf(focus);
    };
    // The panel takes the focus however it was opened, so Enter never types behind it.
    connect(settingsButton, &PictureButton::clicked, this, [this] {
        if (settings_->timeLimitCheck->isVisibleTo(this) && settings_->timeLimitCheck->isEnabled())
            settings_->timeLimitCheck->setFocus(Qt::OtherFocusReason);
    });
    KeyAccess::focusAfter(
        settings_->closeSettingsButton, [this] { return settingsButton; }, inPanel);
    // After a peek the question is still open: on to its main button, "Juist ?".
    KeyAccess::focusAfter(peekButton, main);
}

void ExerciseScreen::announce()
{
    if (!announcer_)
        return;
    const ExerciseView& v = series_.view();
    QStringList said;
    // Closing the settings panel starts the screen afresh: said first, with what was changed.
    if (v.settingsVisible && !spoken_.settingsOpen)
        spoken_.settingsAtOpen = { v.timeLimitCheck, v.soundsCheck, v.hardLevel };
    if (!v.settingsVisible && spoken_.settingsOpen) {
        const auto& [timeLimit, sounds, hard] = spoken_.settingsAtOpen;
        QStringList changes;
        if (v.timeLimitCheck != timeLimit)
            changes << Words::timeLimit(v.timeLimitCheck);
        if (v.soundsCheck != sounds)
            changes << Words::sounds(v.soundsCheck);
        if (v.hardLevel != hard)
            changes << Words::level(v.hardLevel);
        said << Words::settingsClosed(changes);
    }
    spoken_.settingsOpen = v.settingsVisible;
    const int question = v.checkButton.visible ? v.questionNumber : 0;
    if (question != 0 && question != spoken_.question)
        said << Words::question(question, v.questionText, v.answerUnitText);
    spoken_.question = question;
    const int seconds = v.countdownVisible ? v.secondsLeft : -1;
    if (seconds != spoken_.seconds && (seconds == 10 || seconds == 5 || seconds == 0))
        said << Words::countdown(seconds);
    spoken_.seconds = seconds;
    // The answer box after a key of the keypad; not when a new question or the load step empties
    // it.
    if (v.answerText != spoken_.answerText && v.questionNumber == spoken_.questionNumber
        && v.keypadEnabled)
        said << Words::answer(v.answerText);
    spoken_.answerText = v.answerText;
    spoken_.questionNumber = v.questionNumber;
    // The score follows every judgement, also a wrong one that leaves it as it was.
    const bool judged = v.rightAnswerVisible && !spoken_.answer;
    if (judged)
        said << Words::judgement(v.markPicture, v.rightAnswer.simplified());
    spoken_.answer = v.rightAnswerVisible;
    // The peek says what it costs with what it shows, and at its end the score it left; a load
    // step ends it without charge.
    const bool loaded = v.loadCount != spoken_.loadCount;
    spoken_.loadCount = v.loadCount;
    if (v.solutionHintVisible && !spoken_.peek)
        said << solutionHint->accessibleName() + u' ' + Words::peekCost();
    const bool peekOver = !v.solutionHintVisible && spoken_.peek && !loaded && !judged;
    spoken_.peek = v.solutionHintVisible;
    if (peekOver)
        said << Words::peekOver(v.score != spoken_.score, v.score);
    else if (judged || v.score != spoken_.score)
        said << Words::score(v.score);
    spoken_.score = v.score;
    if (v.seriesEnded)
        said << Words::finalScore(v.score);
    announcer_->say(said.join(u' '));

    // "Where am I" on "Juist ?" or on the focused key of the keypad reads the answer being built
    // with the button (and so does the focus coming to one; not while the answer is empty). Only
    // those carry it: a change on every key at each key press floods a screen reader's events, and
    // it drops the announcement.
    const QString built
        = v.questionVisible && !v.answerText.isEmpty() ? Words::answer(v.answerText) : QString();
    answerText->setAccessibleName(built);
    std::vector<QAbstractButton*> keys { keypad_->eraseButton };
    keys.insert(keys.end(), keypad_->keys.begin(), keypad_->keys.end());
    keys.push_back(checkButton);
    for (QAbstractButton* b : keys) {
        const QString tip = b->toolTip();
        const QString answer = b == checkButton || b->hasFocus() ? built : QString();
        const QString description
            = tip.isEmpty() || answer.isEmpty() ? answer : tip + QStringLiteral(". ") + answer;
        if (b->accessibleDescription() != description)
            b->setAccessibleDescription(description);
    }
}

QString ExerciseScreen::openQuestionWords() const
{
    const ExerciseView& v = series_.view();
    if (!v.checkButton.visible || v.questionNumber == 0)
        return {};
    QString said = Words::question(v.questionNumber, v.questionText, v.answerUnitText) + u'.';
    if (v.countdownVisible)
        said += u' ' + Words::countdown(v.secondsLeft);
    if (!v.answerText.isEmpty())
        said += u' ' + Words::answer(v.answerText);
    return said;
}
