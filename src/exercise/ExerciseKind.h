#pragma once

#include "core/Units.h"

#include <QRect>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

// The level of the questions: opt1 "gemakkelijk" (1) or opt2 "moeilijk" (2).
enum class Level { Easy = 1, Hard = 2 };

// The six exercise screens are one screen fed by one of these rows: quantity x mode.
struct ExerciseKind {
    QString name; // frmLengte1 ... frmMassa2, also the screen's objectName
    Quantity quantity; // also the unit ladder imgInfo opens (frmSchaal1..3)
    Mode mode; // Amount: build the number (digit keypad); Unit: pick the unit (unit keypad)
    QString caption; // window caption, e.g. "  METRIVO  :  LENGTEMATEN  1"
    QString picture; // img01, from Beeld
    QRect pictureTwips; // img01's box
    QString solutionPicture; // imgOplossing (peek hint), from Beeld
    QString instruction; // Label1
    QString fileEasy; // question file of the easy level, in Data below the working folder
    QString fileHard; // question file of the hard level
    QStringList keypad; // cmdCijfer captions by index
    // Keypad layout: the indices of each row, left to right; -1 is an empty place.
    std::vector<int> keypadTop;
    std::vector<int> keypadBottom;
    QPoint settingsAt; // top-left of fraInstellen; the other two frames stand below it
    QPoint musicChooserAt; // fraMuziek

    int quantityNumber() const { return number(quantity); }
    int modeNumber() const { return number(mode); }
    // The question file of a level: file "a" for the easy one, file "b" for the hard one.
    QString questionFile(Level level) const { return level == Level::Easy ? fileEasy : fileHard; }
    // The answer the pupil must build: getal (mode 1) or eenheid (mode 2).
    bool findsAmount() const { return mode == Mode::Amount; }
};

namespace ExerciseKinds {

// The six rows, in the order frmLengte1, frmLengte2, frmInhoud1, frmInhoud2, frmMassa1, frmMassa2.
const std::array<ExerciseKind, 6>& all();
// The row of a quantity and mode.
const ExerciseKind& of(Quantity quantity, Mode mode);
// The same by the numbers the screens hand over: quantity 1..3, mode 1..2.
const ExerciseKind& of(int quantity, int mode);

} // namespace ExerciseKinds
