#pragma once

#include "info/LadderKind.h"

#include <QByteArray>
#include <QString>

#include <optional>

class Folders;
class WavePlayer;

// A colour as red, green, blue (0..255), so the logic names colours without QtGui.
struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;
    bool operator==(const Rgb&) const = default;
};

// What a ladder screen shows: every control that the ladder changes.
struct LadderView {
    // txtNummer: the shown line's first field read as a number, the unit's place on the ladder
    // (1 smallest ... 7 largest); 0 when the field is no number, and before the first read.
    int position = 0;
    QString unitName;
    QString oneUnit;
    QString tenSmaller;
    Rgb unitBar; // the bar: one of the shown unit
    Rgb smallerBoxes; // the ten boxes: the next smaller unit
    bool smallerBoxesVisible = true; // the ten boxes
    bool tenSmallerVisible = true; // also lblGelijk
    // lblKleinst: the shown unit is the smallest (line 1) or the largest (line 7); the screen says
    // which. It keeps the last while hidden.
    enum class End { Smallest, Largest };
    bool endRemarkVisible = false;
    End endRemark = End::Smallest;
    bool rarelyUsedVisible = false;
    bool upButton = true; // shown and enabled
    bool downButton = true;
};

// The unit ladder of one quantity: the line line (1 smallest ... 7 largest unit) of its ladder
// file, read afresh at every step, and the colours and end remarks that follow the line's first
// field, the position. One step up or down sounds the click first, always.
//
// A missing ladder file, one shorter than line, or a line with fewer than four fields throws
// FatalError naming the file and the line. A first field that is not a number from 1 to 7 is no
// error: the colours stay as they were and no end remark is shown.
class UnitLadder {
public:
    // `kind`, `folders` and `wave` outlive the ladder.
    UnitLadder(const LadderKind& kind, const Folders& folders, WavePlayer& wave);

    // The load step: the click sound (klik.wav as the screen loaded it; empty is silence), the
    // file's path below the working folder, line 4, readUnitLadder, colourBar, colourBoxes. The
    // arrows stay as designed (both shown).
    void load(const QByteArray& click);
    // One step up (imgB1) or down (imgO1): the click, then the line, then every control.
    void up();
    void down();

    int line() const { return line_; }
    const QString& ladderFile() const { return ladderFile_; }
    const LadderView& view() const { return view_; }

    // The colour of a ladder position 1..7 (the unit's box on the top row); nothing for others.
    static std::optional<Rgb> colourOf(int position);
    // The bar and boxes before the first colouring.
    static constexpr Rgb paleYellow { 255, 255, 192 };

private:
    void step(int delta);
    void readUnitLadder();
    void colourBar();
    void colourBoxes();
    void showArrows();

    const LadderKind& kind_;
    const Folders& folders_;
    WavePlayer& wave_;
    QByteArray clickSound_;
    QString ladderFile_;
    int line_ = 4;
    LadderView view_;
};
