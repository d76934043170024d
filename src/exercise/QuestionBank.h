#pragma once

#include <QString>

class Folders;
struct ExerciseKind;

// One question: the three fields of a line of a question file.
struct Opgave {
    QString vraag; // the question text
    QString getal; // the amount: the expected answer in mode 1
    QString eenheid; // the unit: the expected answer in mode 2
};

// The question files of the exercise screens: 60 lines "vraag|getal|eenheid" (further fields are
// ignored), two files a screen (level 1 easy, any other level hard), in Data below the working
// folder. Every question is read afresh from the file; nothing is cached.
class QuestionBank {
public:
    // KiesBestand's file part: working folder + "/Data/" + the screen's file for the level, read
    // at the moment of the call (the working folder at the start of the series).
    static QString kiesBestand(const Folders& folders, const ExerciseKind& kind, int level);

    // LeesOpgave's read: line n (1-based) of the file split at every "|", fields taken as they
    // stand (no trimming). Missing file, fewer than n lines or fewer than three fields on the
    // line: FatalError naming the file and the line.
    static Opgave leesOpgave(const QString& strBestand, int n);
};
