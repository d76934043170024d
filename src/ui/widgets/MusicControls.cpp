#include "ui/widgets/MusicControls.h"

#include "media/MusicHost.h"
#include "ui/Announcer.h"
#include "ui/Controls.h"
#include "ui/KeyAccess.h"
#include "ui/Screen.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace {

struct Option {
    const char* caption; // marked for translation; shown through tr()
    int tag; // the track it chooses
};

// By index: caption and the track number in its Tag.
constexpr std::array<Option, 7> options { {
    { .caption = QT_TRANSLATE_NOOP("MusicControls", "even dansen ?"), .tag = 5 },
    { .caption = QT_TRANSLATE_NOOP("MusicControls", "Iers deuntje 1"), .tag = 1 },
    { .caption = QT_TRANSLATE_NOOP("MusicControls", "kleine symfonie"), .tag = 2 },
    { .caption = QT_TRANSLATE_NOOP("MusicControls", "Iers deuntje 2"), .tag = 7 },
    { .caption = QT_TRANSLATE_NOOP("MusicControls", "piano-muziek"), .tag = 4 },
    { .caption = QT_TRANSLATE_NOOP("MusicControls", "Iers deuntje 3"), .tag = 3 },
    { .caption = QT_TRANSLATE_NOOP("MusicControls", "regendansje"), .tag = 6 },
} };

constexpr int iconSize = Twips::iconSize;

} // namespace

MusicControls::MusicControls(QWidget* area, MusicHost& host, QPoint musicButtonAt)
    : QObject(area)
    , host_(host)
{
    musicButton = Controls::iconButton(area, QStringLiteral("imgMuziek"), QStringLiteral("muziek"),
        tr("MUZIEK : aan / uit"), QRect(musicButtonAt, QSize(iconSize, iconSize)));
    connect(musicButton, &PictureButton::clicked, this, [this] { host_.toggleMusic(); });
    // The button looks the same either way: a screen reader says what it did.
    auto* announcer = new Announcer(area);
    connect(musicButton, &PictureButton::clicked, this, [this, announcer] {
        const MidiPlayer::PlayState state = host_.player().playState();
        if (state != MidiPlayer::PlayState::Other)
            announcer->say(
                state == MidiPlayer::PlayState::Playing ? tr("muziek aan") : tr("muziek uit"));
    });
}

MusicControls::MusicControls(QWidget* area, MusicHost& host, QPoint musicButtonAt,
    QPoint chooserButtonAt, QPoint chooserFrameAt, ChooserOrder order)
    : MusicControls(area, host, musicButtonAt)
{
    buildChooser(area, chooserButtonAt, chooserFrameAt, order);
}

void MusicControls::buildChooser(
    QWidget* area, QPoint chooserButtonAt, QPoint chooserFrameAt, ChooserOrder order)
{
    chooserButton = Controls::iconButton(area, QStringLiteral("imgMuziek2"),
        QStringLiteral("muziek2"), tr("ACHTERGRONDMUZIEK : maak je keuze"),
        QRect(chooserButtonAt, QSize(iconSize, iconSize)));
    chooserFrame = Controls::frame(area, QStringLiteral("fraMuziek"), tr(" Kies de muziek :"),
        QRect(chooserFrameAt, QSize(2295, 3495)), 9.75, QColor(0xFF, 0xFF, 0xC0));
    chooserFrame->hide();
    for (int i = 0; i < 7; ++i) {
        // The two screens list "Iers deuntje 3" (5) and "regendansje" (6) in opposite order.
        int top = 360 + 360 * i;
        if (order == ChooserOrder::ExerciseScreen && i == 5)
            top = 2520;
        if (order == ChooserOrder::ExerciseScreen && i == 6)
            top = 2160;
        const Option& option = options[static_cast<std::size_t>(i)];
        auto* opt = Controls::option(chooserFrame, QStringLiteral("optMuziek_%1").arg(i),
            tr(option.caption), QRect(120, top, 2055, 345), 9.75);
        // The Tag stays on the control for whoever looks it up; the click hands on the number.
        opt->setProperty("Tag", option.tag);
        opt->setAutoExclusive(true);
        connect(opt, &QRadioButton::clicked, this,
            [this, track = option.tag] { host_.setChosenTrack(track); });
        trackOptions[static_cast<std::size_t>(i)] = opt;
    }
    // The arrow keys choose the track above or below, as a click on it would; top to bottom as
    // the pupil sees them (the screens differ).
    std::vector<QAbstractButton*> shown(trackOptions.begin(), trackOptions.end());
    std::stable_sort(shown.begin(), shown.end(),
        [](const QWidget* a, const QWidget* b) { return Twips::rect(a).y() < Twips::rect(b).y(); });
    KeyAccess::chooseWithArrows(shown);
    chooserOk = Controls::button(chooserFrame, QStringLiteral("cmdMuziekKeuze"), tr("O.K."),
        QRect(720, 3000, 855, 375), 9.75, QColor(0xE0, 0xE0, 0xE0));
    connect(chooserButton, &PictureButton::clicked, this, [this] {
        chooserButton->setEnabled(false);
        chooserFrame->show();
        chooserFrame->raise();
    });
    connect(chooserOk, &QPushButton::clicked, this, [this] {
        chooserFrame->hide();
        chooserButton->setEnabled(true);
        host_.playChosenTrack();
    });
    // From the keyboard: into the chooser at its chosen (or first) option, and back to its button.
    KeyAccess::focusAfter(chooserButton, [this]() -> QWidget* {
        for (QRadioButton* o : trackOptions) {
            if (o->isChecked())
                return o;
        }
        return trackOptions[0];
    });
    KeyAccess::focusAfter(
        chooserOk, [this] { return chooserButton; },
        [this](const QWidget* focus) { return chooserFrame->isAncestorOf(focus); });
}
