#pragma once

#include "info/UnitLadder.h"
#include "ui/Screen.h"
#include "ui/Services.h"

#include <array>

class MusicControls;
class PictureButton;
class QLabel;
class QPushButton;

// One unit ladder screen (frmSchaal1 ... frmSchaal3), fed by its quantity's row of the quantity
// table (core/Quantities.h). The ladder itself is a UnitLadder: each arrow click is forwarded to it
// and sync() brings the controls in line with it.
//
// Its load step runs in the constructor and throws FatalError when the ladder file
// is missing or short; every click handler runs behind the guard.
class LadderScreen : public Screen {
    Q_OBJECT
public:
    // `kind` is a row's ladder (LadderKinds::of); it and `services` outlive the screen.
    LadderScreen(const LadderKind& kind, const Services& services, QWidget* parent = nullptr);

    const LadderKind& kind() const { return kind_; }
    const UnitLadder& ladder() const { return ladder_; }

private:
    void build();
    void buildIcons();
    template <class Event> void act(Event event);
    void sync();
    // Focus order, Escape, and the line told to a screen reader after an arrow.
    void setUpKeys();
    // What a screen reader says: the line shown now, and the whole screen when it opens.
    QString spokenLine() const;
    QString spokenPage() const;

    const LadderKind& kind_;
    Services services_;
    UnitLadder ladder_;

    std::array<QWidget*, 7> unitBoxes {}; // Shape2 ... Shape17: the top row, kilo at the left
    PictureButton* upButton = nullptr;
    PictureButton* downButton = nullptr;
    QLabel* unitName = nullptr;
    QWidget* unitBar = nullptr;
    QLabel* rarelyUsed = nullptr;
    QLabel* endRemark = nullptr;
    std::array<QWidget*, 10> smallerBoxes {};
    QLabel* oneUnit = nullptr;
    QLabel* equalsSign = nullptr;
    QLabel* tenSmaller = nullptr;
    MusicControls* music_ = nullptr;
    PictureButton* backButton = nullptr;
    QPushButton* prefixButton = nullptr;
};
