#pragma once

#include "support/LogicFakes.h"
#include "support/TestFiles.h"

#include "core/Folders.h"
#include "exercise/ExerciseKind.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// Test ground of the exercise engine: a program folder (temporary) with recognisable "sounds" in
// Geluid (a widget test adds the pictures of Beeld with exercisePictures()), and the working folder
// tests/fixtures/exercise whose Data holds small question files (line n of lengte1a.txt is "Opgave
// n|n|cm", line 5 "...|0,5|m").
inline QString exerciseFixtures()
{
    return qEnvironmentVariable("METRIVO_FIXTURES") + QStringLiteral("/exercise");
}

const QByteArray goedSound = QByteArrayLiteral("RIFF goed");
const QByteArray foutSound = QByteArrayLiteral("RIFF fout");

struct ExerciseGround {
    QTemporaryDir program;
    FixedFolders folders { program.path(), exerciseFixtures() };

    explicit ExerciseGround(bool withSounds = true)
    {
        if (!withSounds)
            return;
        QDir(program.path()).mkpath(QStringLiteral("Geluid"));
        write(QStringLiteral("Geluid/goed.wav"), goedSound);
        write(QStringLiteral("Geluid/fout.wav"), foutSound);
    }

    void write(const QString& relative, const QByteArray& bytes) const
    {
        writeFile(program.path() + u'/' + relative, bytes);
    }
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
