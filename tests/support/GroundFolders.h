#pragma once

#include "support/ExerciseSupport.h"
#include "support/TestFiles.h"

#include "core/Folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

// Where a screen on the test ground finds its files.
enum class GroundFiles {
    // The shipped data: the build folder, with Data, Beeld and Geluid beside the test programs, is
    // the program and the working folder.
    Shipped,
    // A temporary program folder with stand-in pictures of the exercise screens in Beeld and
    // recognisable sounds in Geluid (ExerciseSupport.h); the working folder is
    // tests/fixtures/exercise with its small question files.
    Exercise,
    // A temporary folder, empty, as program and working folder: the test writes what it needs.
    Blank,
};

// The program and working folders of a test ground (QtCore only, so the logic tests stand on it
// too); the screen tests add the services (ScreenGround.h).
template <GroundFiles files> struct GroundFolders {
    QTemporaryDir program; // the program folder unless the files are the shipped ones
    FixedFolders folders { programFolder(), workingFolder() };

    GroundFolders()
    {
        if constexpr (files == GroundFiles::Exercise) {
            QDir(program.path()).mkpath(QStringLiteral("Geluid"));
            writeFile(program, QStringLiteral("Geluid/goed.wav"), rightSound);
            writeFile(program, QStringLiteral("Geluid/fout.wav"), wrongSound);
        }
    }

private:
    QString programFolder() const
    {
        return files == GroundFiles::Shipped ? QCoreApplication::applicationDirPath()
                                             : program.path();
    }
    QString workingFolder() const
    {
        return files == GroundFiles::Exercise ? exerciseFixtures() : programFolder();
    }
};
