#include "info/UnitLadder.h"

#include "core/Folders.h"
#include "core/TextFile.h"
#include "media/WavePlayer.h"

#include <QCoreApplication>

#include <algorithm>
#include <array>

UnitLadder::UnitLadder(const LadderKind& kind, const Folders& folders, WavePlayer& wave)
    : kind_(kind)
    , folders_(folders)
    , wave_(wave)
{
    view_.lblMaat1 = kind.designTexts.value(0);
    view_.lblMaat2 = kind.designTexts.value(1);
    view_.lblMaat3 = kind.designTexts.value(2);
    view_.shpMaat1 = paleYellow;
    view_.shpMaat2 = paleYellow;
    view_.lblKleinst = LadderView::End::Smallest;
}

std::optional<Rgb> UnitLadder::kleur(int position)
{
    static constexpr std::array<Rgb, 7> colours { {
        { 255, 255, 128 }, // 1 milli: light yellow
        { 192, 255, 192 }, // 2 centi: pale green
        { 255, 192, 192 }, // 3 deci: light red
        { 0, 255, 255 }, // 4 base unit: cyan
        { 255, 192, 255 }, // 5 deca: light pink
        { 128, 255, 128 }, // 6 hecto: light green
        { 192, 192, 255 }, // 7 kilo: light blue
    } };
    if (position < 1 || position > 7)
        return std::nullopt;
    return colours[static_cast<std::size_t>(position - 1)];
}

void UnitLadder::load(const QByteArray& click)
{
    strKlik_ = click;
    strSchaalBestand_ = folders_.workingFile(QStringLiteral("Data"), kind_.file);
    lngRegel_ = 4;
    view_.position = 4;
    LeesMaat();
    KleurBalk();
    KleurVakjes();
}

void UnitLadder::up()
{
    step(+1);
}

void UnitLadder::down()
{
    step(-1);
}

void UnitLadder::step(int delta)
{
    // The click has ended before anything changes on screen; an empty buffer is silence.
    wave_.play(strKlik_);
    lngRegel_ = std::clamp(lngRegel_ + delta, 1, 7);
    LeesMaat();
    KleurBalk();
    KleurVakjes();
    ToonPijlen();
}

void UnitLadder::LeesMaat()
{
    // Opened, read and closed at every step: a teacher's edit shows at the next step.
    const QStringList f = TextFile::readFields(strSchaalBestand_, lngRegel_, 4,
        QCoreApplication::translate("UnitLadder", "positie|naam|1 eenheid|10 kleinere eenheden",
            "the fields of a line of a ladder file, as an error message names them"));
    bool ok = false;
    const int position = f[0].toInt(&ok);
    view_.position = ok ? position : 0;
    view_.lblMaat1 = f[1];
    view_.lblMaat2 = f[2];
    view_.lblMaat3 = f[3];
}

void UnitLadder::KleurBalk()
{
    if (const auto c = kleur(view_.position))
        view_.shpMaat1 = *c;
}

void UnitLadder::KleurVakjes()
{
    const int p = view_.position;
    view_.shpMaat2Visible = true;
    view_.lblMaat3Visible = true;
    view_.lblKleinstVisible = false;
    view_.lblGebruiktVisible = false;
    if (p >= 2 && p <= 7)
        view_.shpMaat2 = *kleur(p - 1);
    if (p == 7) {
        view_.lblKleinstVisible = true;
        view_.lblKleinst = LadderView::End::Largest;
    }
    if (!kind_.lblGebruikt.isEmpty() && kind_.lblGebruiktAt.contains(p))
        view_.lblGebruiktVisible = true;
    if (p == 1) {
        // The boxes keep their last colour while hidden.
        view_.shpMaat2Visible = false;
        view_.lblMaat3Visible = false;
        view_.lblKleinstVisible = true;
        view_.lblKleinst = LadderView::End::Smallest;
    }
}

void UnitLadder::ToonPijlen()
{
    view_.imgB1 = lngRegel_ != 7;
    view_.imgO1 = lngRegel_ != 1;
}
