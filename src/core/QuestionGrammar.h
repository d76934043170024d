#pragma once

#include "core/Units.h"

#include <QList>
#include <QString>

#include <optional>

// The phrasings of a question that the data checker can recompute: the ways a teacher writes
// "this amount in that unit". The program itself asks any text; a question outside these forms is
// shown to the pupil all the same, only the checker cannot recompute it.
//
// Blanks do not matter (before or after "=" and "?", between a number and its unit, several in a
// row, a thin space), nor the case of the words, brackets around an amount or a dot after a unit
// ("250 gr. boter"); units are read as written and judged against the unit table
// (Units.h) and everydayUnit by the caller. Words after the amount that name no number, unit or
// sum are the thing counted ("6 dl melk =") and are left alone. A worksheet's gap (a run of dots,
// "…" or underscores, with or without a unit after it) stands for the answer. tools/check/README.md
// lists the forms for teachers.
namespace QuestionGrammar {

// A Dutch number: digits with at most one decimal comma; the whole part may be grouped in
// thousands with points or blanks ("1.000", "12.500,5", "4 250"). Also a simple fraction that ends
// as a decimal number ("1/2", "2 3/4", "¾", "2½") and a number in words: a whole number below a
// million
// ("een", "twaalf", "vijfentwintig", "tweehonderd"), a half or a quarter ("half", "een halve",
// "een kwart", "driekwart", "drie kwart", "anderhalf"), or both ("twee en een half",
// "tweeënhalve", "vijf en driekwart"). plain is the number as digits and at most one comma,
// without the points and without trailing zeros after the comma for a fraction ("0,5" for
// "1/2").
struct Number {
    QString plain;
    bool grouped = false; // written with thousands points or blanks
    bool fraction = false; // written as a fraction or in words
};
// nullopt when text is no such number ("2.5", "1,2,3", "", "12a", "1/3").
std::optional<Number> readNumber(const QString& text);

// One "<number> <unit>" piece of an amount, both as written, perhaps counted ("8 x 25 g", "vier
// bekers van 20 cl") or taken away ("2 l min 350 ml").
struct Term {
    QString number;
    QString unit;
    QString count {}; // how many times, as written ("8", "vier"); empty for once
    bool minus = false; // taken away from the pieces before it
};

// A unit from daily life or a cubic unit, as a multiple of the base unit of its quantity, from
// the quantity rows (core/Quantities.h, EverydayUnitRow): "ons" is 1 x 10^2 g, "pond" 5 x 10^2 g,
// "m³" 1 x 10^3 l, "eetlepel" 15 x 10^-3 l by rule of thumb. Words in any letter case, also as
// diminutive or plural ("onsje", "pondjes", "kilo's"); the cubic symbols and "t" as written
// ("cm³", "cm3"), or "kubieke centimeter".
struct EverydayUnit {
    Quantity quantity;
    int multiple;
    int exponent;
    QString meaning; // for messages: "100 g", "1 l"
    QList<int> otherMultiples; // a rule of thumb: other values in common use; else empty
    QString name; // the unit's first word in its row, in the singular: "pond" for "pondjes"
};
std::optional<EverydayUnit> everydayUnit(const QString& word);

enum class Form {
    Statement, // "<amount> =", "<amount> is evenveel als", ...: the line's getal and eenheid
               // complete it
    Question, // "Hoeveel <unit> is <amount> ?", "<amount> = ... <unit>" and the like: asks for
              // one unit
    Estimate, // a line with "ongeveer", "schat", ...: an everyday estimate, not recomputed
    Range, // "tussen 30 en 40 cm", "acht tot tien kilo": no one amount, not recomputed
    Figure, // an omtrek or an oppervlakte: arithmetic on a figure, not a conversion
};

struct Reading {
    Form form = Form::Statement;
    QString asked; // Form::Question: the unit asked for
    QString amount; // the amount, blanks made single: "3 m 5 cm"; empty for an estimate
    QList<Term> terms; // its pieces ("3 m en 5 cm" also gives two); empty for an estimate
    bool estimateHasNumber = false; // Form::Estimate: the line holds a number
    // Words after the amount, the thing counted: "melk" in "6 dl melk ="; left alone.
    QString thing;
    // The word at which the amount could not be read further (terms holds the pieces before
    // it): "45" in "3 m 45 =", "ruim" in "ruim 3 m =". Empty when the whole amount was read.
    QString stop;
    // A sum rather than one amount in several units: pieces joined by "+", "plus" or "min",
    // counted ("3 keer 250 ml"), or added up ("samen", "in totaal"); any order of units is fine.
    bool sum = false;
};

// The reading of a question text, or nullopt when it follows none of the forms.
std::optional<Reading> read(const QString& vraag);

// True when the text holds no number at all, in digits or in words (an article "een" aside).
bool namesNoNumber(const QString& text);

} // namespace QuestionGrammar
