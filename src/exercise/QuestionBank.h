#pragma once

#include <QString>

class Folders;
struct ExerciseKind;
enum class Level;

// One question: the three fields of a line of a question file.
struct Opgave {
    QString vraag; // the question text
    QString getal; // the amount: the expected answer in mode 1
    QString eenheid; // the unit: the expected answer in mode 2
};

// The question files of the exercise screens: 60 lines "vraag|getal|eenheid" (further fields are
// ignored), two files a screen (one a level), in Data below the working folder. Every question is
// read afresh from the file; nothing is cached.
class QuestionBank {
public:
    // KiesBestand's file part: working folder + "/Data/" + the screen's file for the level, read
    // at the moment of the call (the working folder at the start of the series).
    static QString kiesBestand(const Folders& folders, const ExerciseKind& kind, Level level);

    // LeesOpgave's read: line n (1-based) of the file split at every "|", fields taken as they
    // stand (no trimming). Missing file, fewer than n lines or fewer than three fields on the
    // line: FatalError naming the file and the line.
    static Opgave leesOpgave(const QString& strBestand, int n);
};

// Where a series gets its questions. The program's source is QuestionFiles; a test may put a
// recording one in its place.
class QuestionSource {
public:
    virtual ~QuestionSource() = default;
    // The full path of the question file of `kind` at `level`.
    virtual QString kiesBestand(const ExerciseKind& kind, Level level) const = 0;
    // Line n (1-based) of that file; FatalError when it cannot be read.
    virtual Opgave leesOpgave(const QString& strBestand, int n) const = 0;
};

// The question files in Data below the working folder, through QuestionBank.
class QuestionFiles final : public QuestionSource {
public:
    // `folders` outlives this.
    explicit QuestionFiles(const Folders& folders)
        : folders_(folders)
    {
    }
    QString kiesBestand(const ExerciseKind& kind, Level level) const override
    {
        return QuestionBank::kiesBestand(folders_, kind, level);
    }
    Opgave leesOpgave(const QString& strBestand, int n) const override
    {
        return QuestionBank::leesOpgave(strBestand, n);
    }

private:
    const Folders& folders_;
};
