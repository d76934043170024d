#pragma once

#include "support/LogicFakes.h"
#include "support/TestFiles.h"

#include "core/Folders.h"
#include "exercise/ExerciseKind.h"
#include "exercise/QuestionBank.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// What the exercise engine's tests stand on: the working folder tests/fixtures/exercise whose Data
// holds small question files (line n of lengte1a.txt is "Opgave n|n|cm", line 5 "...|0,5|m"), the
// recognisable "sounds" a test ground writes into Geluid (GroundFolders.h) and the pictures of
// Beeld that a widget test adds (exercisePictures()).
inline QString exerciseFixtures()
{
    return qEnvironmentVariable("METRIVO_FIXTURES") + QStringLiteral("/exercise");
}

const QByteArray rightSound = QByteArrayLiteral("RIFF goed");
const QByteArray wrongSound = QByteArrayLiteral("RIFF fout");

// The question files below a working folder, recording what a series reads: the file and line of
// every question, and the question itself.
class RecordingQuestions final : public QuestionSource {
public:
    explicit RecordingQuestions(const Folders& folders)
        : files_(folders)
    {
    }
    QString chooseQuestionFile(const ExerciseKind& kind, Level level) const override
    {
        return files_.chooseQuestionFile(kind, level);
    }
    Question readQuestion(const QString& questionFile, int n) const override
    {
        file = questionFile;
        lines << n;
        last = files_.readQuestion(questionFile, n);
        return last;
    }
    int line() const { return lines.isEmpty() ? 0 : lines.last(); }

    mutable QString file; // of the last question read
    mutable QList<int> lines; // every line read, in order
    mutable Question last; // the last question read

private:
    QuestionFiles files_;
};

// The pictures of Beeld that the six exercise screens load.
inline QStringList exercisePictures()
{
    QStringList pictures;
    for (const ExerciseKind& k : ExerciseKinds::all())
        pictures << k.picture << k.solutionPicture;
    return pictures;
}

// r for a draw: the step int(r * 4 + 2) and the start line int(r * 60 + 1).
inline double stepDraw(int step)
{
    return (step - 2 + 0.5) / 4.0;
}
inline double lineDraw(int line)
{
    return (line - 1 + 0.5) / 60.0;
}
