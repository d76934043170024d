/*
 * Walks a line number along one quantity's ladder file and turns each line read into a LadderView.
 * load() has to come before the first step, since it sets the path and the click sound. Line and
 * position are separate: the line decides the arrows, the position read from the file decides
 * colours and remarks.
 */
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
    // value() leaves a text empty when the design list is too short for it.
    view_.unitName = kind.designTexts.value(0);
    view_.oneUnit = kind.designTexts.value(1);
    view_.tenSmaller = kind.designTexts.value(2);
    view_.unitBar = paleYellow;
    view_.smallerBoxes = paleYellow;
    view_.endRemark = LadderView::End::Smallest;
}

std::optional<Rgb> UnitLadder::colourOf(int position)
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
    clickSound_ = click;
    ladderFile_ = folders_.workingFile(QStringLiteral("Data"), kind_.file);
    // Path and line must be set before the read, and the position must be read before the
    // colouring.
    line_ = 4;
    view_.position = 4;
    readUnitLadder();
    colourBar();
    colourBoxes();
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
    wave_.play(clickSound_);
    line_ = std::clamp(line_ + delta, 1, 7);
    readUnitLadder();
    colourBar();
    colourBoxes();
    showArrows();
}

void UnitLadder::readUnitLadder()
{
    // Opened, read and closed at every step: a teacher's edit shows at the next step.
    const QStringList f = TextFile::readFields(ladderFile_, line_, 4,
        QCoreApplication::translate("UnitLadder", "positie|naam|1 eenheid|10 kleinere eenheden",
            "the fields of a line of a ladder file, as an error message names them"));
    bool ok = false;
    const int position = f[0].toInt(&ok);
    view_.position = ok ? position : 0;
    view_.unitName = f[1];
    view_.oneUnit = f[2];
    view_.tenSmaller = f[3];
}

void UnitLadder::colourBar()
{
    if (const auto c = colourOf(view_.position))
        view_.unitBar = *c;
}

void UnitLadder::colourBoxes()
{
    const int p = view_.position;
    // Resetting the flags first clears the remark of an end just left.
    view_.smallerBoxesVisible = true;
    view_.tenSmallerVisible = true;
    view_.endRemarkVisible = false;
    view_.rarelyUsedVisible = false;
    // Position 5 gives the boxes the colour of position 4, cyan. Position 1 has no smaller unit.
    if (p >= 2 && p <= 7)
        view_.smallerBoxes = *colourOf(p - 1);
    if (p == 7) {
        view_.endRemarkVisible = true;
        view_.endRemark = LadderView::End::Largest;
    }
    if (!kind_.rarelyUsed.isEmpty() && kind_.rarelyUsedAt.contains(p))
        view_.rarelyUsedVisible = true;
    if (p == 1) {
        // The boxes keep their last colour while hidden.
        view_.smallerBoxesVisible = false;
        view_.tenSmallerVisible = false;
        view_.endRemarkVisible = true;
        view_.endRemark = LadderView::End::Smallest;
    }
}

void UnitLadder::showArrows()
{
    // Judged by the line, so the arrows keep working when the first field is no number.
    view_.upButton = line_ != 7;
    view_.downButton = line_ != 1;
}
