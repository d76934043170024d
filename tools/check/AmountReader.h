#pragma once

#include "Decimal.h"
#include "Report.h"
#include "core/QuestionGrammar.h"

#include <QSet>
#include <QStringList>

#include <optional>

// Reading what a question line says: the amount of its question, recomputed exactly in the base
// unit, and the number of its getal field as a teacher may have written it.
namespace DataCheck {

// A number as a teacher may have written it, and what to write instead.
struct NumberAdvice {
    QString fault; // empty when the number is written as the program's answers are
    std::optional<Decimal> value; // what the teacher meant, when that is plain to see
};

// typed: the pupil types it on the keypad (mode 1), else it is only shown beside the answer box
// (mode 2).
NumberAdvice adviseNumber(const QString& number, bool typed);

// A unit as a teacher may write it in a question: one of the quantity's seven, or a unit from
// daily life or a cubic unit (QuestionGrammar::everydayUnit).
struct Unit {
    Decimal factor; // in the base unit: 1 for l, 5 x 10^2 for pond
    QString key; // the symbol of the same size ("kg" for kilo), else the word in small letters
    std::optional<int> ladder; // its place on the ladder when it has one (exponent of the symbol)
    bool rare = false; // for the level: not one of the everyday units of the easy files
    bool everyday = false; // from daily life or cubic: "4 dm³ = 4 l" is still a conversion
    // A kitchen measure (rule of thumb): the other values in common use, as factors.
    QList<Decimal> otherFactors {};
    QString meaning {}; // a unit from daily life: "15 ml" for an eetlepel
    QString name {}; // a unit from daily life in the singular: "eetlepel" for "eetlepels"

    bool ruleOfThumb() const { return !otherFactors.isEmpty(); }
};

struct Term {
    Decimal number;
    Unit unit;
    Decimal count { 1, 0 }; // "8 x 25 g": 8
    bool minus = false; // taken away: "2 l min 350 ml"

    // In the base unit with the unit at factor, counted and signed; nullopt when too large.
    std::optional<Decimal> value(const Decimal& factor) const;
};

struct Amount {
    QString written; // as in the question, blanks made single, without the thing counted
    QString asked; // the unit a "Hoeveel ..." question asks for, else empty
    std::optional<Decimal> askedFactor;
    QList<Term> terms;
    Decimal total; // in the base unit (m, l, g)
    bool sum = false; // added up, counted or taken away: any order of units

    // The same amount whatever its wording, to find the same question twice.
    QString key() const;
    // Whether a kitchen measure is in it: the total holds by rule of thumb.
    bool ruleOfThumb() const;
    // The total with one kitchen measure reckoned at another value in common use.
    struct OtherTotal {
        QString unit; // the measure as written, in small letters: "eetlepel"
        Decimal factor; // its other value in the base unit
        Decimal total;
    };
    QList<OtherTotal> otherTotals() const;
};

// One question file as it is read: its screen, its level and what has been told once already.
struct QuestionFile {
    const ExerciseKind& kind;
    Level level;
    const QuantityUnits& units;
    QStringList keypadUnits; // mode 2: the unit captions of the screen's keypad
    QSet<QString> readAs; // the other spellings of a unit already told ("cL")

    QuestionFile(const ExerciseKind& kind, Level level);
};

// How a question was read.
struct QuestionReading {
    std::optional<Amount> amount; // nullopt when it could not be recomputed (after a warning)
    bool estimate = false; // an everyday estimate: not recomputed
    bool estimateHasNumber = false; // an estimate with a number in it: not judged on its level
};

// The amount a question names, read through the grammar.
QuestionReading readQuestion(
    QuestionFile& f, const QString& questionField, int line, Report& report);

// The symbol of the line's eenheid field: as written, or in any letter case where the quantity
// allows it ("cL" is cl, told once a file); empty when it is no unit of the quantity.
QString unitSymbol(QuestionFile& f, const QString& unitField, int line, Report& report);

// The advice for a unit that is none of the quantity's.
QString unitAdvice(const QuantityUnits& units, const QString& word);

} // namespace DataCheck
