#pragma once

#include "core/Units.h"

#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

// Everything the program has once per quantity, as one row per quantity: its units, its button on
// the main menu, its unit ladder screen and its two exercise screens. The screens and the data
// checker all read these rows; a quantity is added or changed here and in its data files.
// Colours are plain 0xRRGGBB values and pictures are file names in Beeld: this table lies below
// every screen library. The words a pupil sees (captions, instructions, the ladder's texts) are
// kept in their Dutch source form, marked for translation in the context "Quantities"; a screen
// shows them through QuantityText::shown (ui/QuantityText.h). Names, files and unit symbols are
// not translated.

// The level of the questions: opt1 "gemakkelijk" (1) or opt2 "moeilijk" (2).
enum class Level { Easy = 1, Hard = 2 };

// One exercise screen: every exercise screen is one screen class fed by one of these (quantity x
// mode).
struct ExerciseKind {
    QString name; // frmLengte1 ... frmMassa2, also the screen's objectName
    Quantity quantity {}; // also the unit ladder imgInfo opens (frmSchaal1..3); set from the row
    // Set from the row. Amount: build the number (digit keypad); Unit: pick the unit (unit keypad).
    Mode mode {};
    QString caption; // window caption, e.g. "  METRIVO  :  LENGTEMATEN  1"
    QString picture; // img01, from Beeld
    QRect pictureTwips; // img01's box
    QString solutionPicture; // imgOplossing (peek hint), from Beeld
    QString instruction; // Label1
    QString fileEasy; // question file of the easy level, in Data below the working folder
    QString fileHard; // question file of the hard level
    QStringList keypad {}; // keys captions by index, set from the row: the digits or the units
    // Keypad layout: the indices of each row, left to right; -1 is an empty place.
    std::vector<int> keypadTop;
    std::vector<int> keypadBottom;
    QPoint settingsAt; // top-left of fraInstellen; the other two frames stand below it
    QPoint musicChooserAt; // fraMuziek

    // The question file of a level: file "a" for the easy one, file "b" for the hard one.
    QString questionFile(Level level) const { return level == Level::Easy ? fileEasy : fileHard; }
    // The answer the pupil must build: getal (mode 1) or eenheid (mode 2).
    bool findsAmount() const { return mode == Mode::Amount; }
};

// One unit ladder screen (frmSchaal1 ... frmSchaal3). "VERDER" goes back to the exercise screen
// beneath, whichever of the quantity's two it is.
struct LadderKind {
    QString name; // frmSchaal1 ... frmSchaal3, also the screen's objectName
    Quantity quantity {}; // set from the row
    QString caption; // window caption
    QString file; // ladder file, in Data below the working folder
    QStringList topRow; // the unit symbols on the row of boxes, left (kilo) to right (milli)
    QStringList designTexts; // lblMaat1, lblMaat2, lblMaat3 as designed (position 5)
    QString whatIsMeasured; // Label10
    QString example; // Label13
    QString stepRule; // Label18
    QString rarelyUsed {}; // empty: the screen has no such label
    QRect rarelyUsedTwips {};
    QList<int> rarelyUsedAt {}; // the positions at which lblGebruikt is shown
};

// The quantity's button on the main menu (frmMenu), left to right in the order of the rows.
struct MenuButton {
    QString name; // cmdOefening1 ... cmdOefening3
    QString caption; // "lengte"
    std::uint32_t face; // 0xRRGGBB
};

// Examples in the quantity's own units, for the data checker's advice to a teacher.
struct UnitExamples {
    QString amount; // "3 m"
    QString asked; // a unit to ask for: "cm"
    QString twoUnits; // "3 m 5 cm"
};

// A unit from daily life or a cubic unit, as a multiple of the base unit of its quantity: "ons" is
// 1 x 10^2 g, "pond" 5 x 10^2 g, "m³" 1 x 10^3 l. For the data checker's reading of a teacher's
// questions (core/QuestionGrammar.h).
struct EverydayUnitRow {
    QStringList words; // in small letters; any letter case matches unless keepsCase
    int multiple; // multiple x 10^exponent base units
    int exponent;
    QString meaning; // for messages: "100 g", "1 l"
    bool keepsCase = false; // symbols whose case tells units apart ("Mm³" is no mm³)
    // A kitchen measure is a rule of thumb: multiple x 10^exponent is the convention the checker
    // reckons with, and a teacher may use one of these other values in common use (same
    // exponent) just as well.
    QList<int> otherMultiples {};

    bool ruleOfThumb() const { return !otherMultiples.isEmpty(); }
};

struct QuantityRow {
    Quantity quantity;
    QuantityUnits units;
    // Whether a teacher's symbol in another letter case is still the unit ("L", "cL" for volume);
    // the checker reads it so and says so. False where the case tells units apart ("Mm" is no mm).
    bool symbolsInAnyCase;
    MenuButton menu;
    LadderKind ladder;
    std::array<ExerciseKind, 2> exercises; // Mode::Amount, then Mode::Unit
    UnitExamples examples;
    std::vector<EverydayUnitRow> everydayUnits;
};

namespace Quantities {

constexpr std::size_t count = 3;

// Length, volume, weight: the order of the main menu.
const std::array<QuantityRow, count>& all();
const QuantityRow& of(Quantity quantity);

} // namespace Quantities
