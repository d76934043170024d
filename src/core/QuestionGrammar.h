#pragma once

#include <QList>
#include <QString>

#include <optional>

// The phrasings of a question that the data checker can recompute: the ways a teacher writes
// "this amount in that unit". The program itself asks any text; a question outside these forms is
// shown to the pupil all the same, only the checker cannot recompute it.
//
// Blanks do not matter (before or after "=" and "?", between a number and its unit, several in a
// row), nor the case of the words; units are read as written and judged against the unit table
// (Units.h) by the caller. A worksheet's gap (a run of dots, "…" or underscores, with or without a
// unit after it) stands for the answer. tools/check/README.md lists the forms for teachers.
namespace QuestionGrammar {

// A Dutch number: digits with at most one decimal comma; the whole part may be grouped in
// thousands with points ("1.000", "12.500,5"). Also a simple fraction that ends as a decimal
// number ("1/2", "2 3/4", "¾", "2½") and the words "een", "één", "een half", "een halve",
// "een kwart", "driekwart", "anderhalf", "anderhalve". plain is the number as digits and at most
// one comma, without the points and without trailing zeros after the comma for a fraction
// ("0,5" for "1/2").
struct Number {
    QString plain;
    bool grouped = false; // written with thousands points
    bool fraction = false; // written as a fraction or in words
};
// nullopt when text is no such number ("2.5", "1,2,3", "", "12a", "1/3").
std::optional<Number> readNumber(const QString& text);

// One "<number> <unit>" piece of an amount, both as written.
struct Term {
    QString number;
    QString unit;
};

enum class Form {
    Statement, // "<amount> =", "<amount> is evenveel als", ...: the line's getal and eenheid
               // complete it
    Question, // "Hoeveel <unit> is <amount> ?", "<amount> = ... <unit>" and the like: asks for
              // one unit
    Estimate, // a line with "ongeveer", "schat", ...: an everyday estimate, not recomputed
};

struct Reading {
    Form form = Form::Statement;
    QString asked; // Form::Question: the unit asked for
    QString amount; // the amount, blanks made single: "3 m 5 cm"; empty for an estimate
    QList<Term> terms; // its pieces ("3 m en 5 cm" also gives two); empty for an estimate
    bool estimateHasNumber = false; // Form::Estimate: the line holds a number
};

// The reading of a question text, or nullopt when it follows none of the forms.
std::optional<Reading> read(const QString& vraag);

} // namespace QuestionGrammar
