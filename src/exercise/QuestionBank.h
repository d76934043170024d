#pragma once

#include <QString>

class Folders;
struct ExerciseKind;
enum class Level;

// One question: the three fields of a line of a question file.
struct Question {
    QString text; // the question text
    QString amount; // the amount: the expected answer in mode 1
    QString unit; // the unit: the expected answer in mode 2
};

// The question files of the exercise screens: 60 lines "vraag|getal|eenheid" (further fields are
// ignored), two files a screen (one a level), in Data below the working folder. Every question is
// read afresh from the file; nothing is cached.
class QuestionBank {
public:
    // KiesBestand's file part: working folder + "/Data/" + the screen's file for the level, read
    // at the moment of the call (the working folder at the start of the series).
    static QString chooseQuestionFile(
        const Folders& folders, const ExerciseKind& kind, Level level);

    // LeesOpgave's read: line n (1-based) of the file split at every "|", fields taken as they
    // stand (no trimming). Missing file, fewer than n lines or fewer than three fields on the
    // line: FatalError naming the file and the line.
    static Question readQuestion(const QString& questionFile, int n);
};

// Where a series gets its questions. The program's source is QuestionFiles; a test may put a
// recording one in its place.
class QuestionSource {
public:
    virtual ~QuestionSource() = default;
    // The full path of the question file of `kind` at `level`.
    virtual QString chooseQuestionFile(const ExerciseKind& kind, Level level) const = 0;
    // Line n (1-based) of that file; FatalError when it cannot be read.
    virtual Question readQuestion(const QString& questionFile, int n) const = 0;
};

// The question files in Data below the working folder, through QuestionBank.
class QuestionFiles final : public QuestionSource {
public:
    // `folders` outlives this.
    explicit QuestionFiles(const Folders& folders)
        : folders_(folders)
    {
    }
    QString chooseQuestionFile(const ExerciseKind& kind, Level level) const override
    {
        return QuestionBank::chooseQuestionFile(folders_, kind, level);
    }
    Question readQuestion(const QString& questionFile, int n) const override
    {
        return QuestionBank::readQuestion(questionFile, n);
    }

private:
    const Folders& folders_;
};
