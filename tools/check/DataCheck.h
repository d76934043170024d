#pragma once

#include "exercise/ExerciseKind.h"
#include "exercise/ExerciseSeries.h"

#include <QList>
#include <QString>

#include <functional>

// metrivo-check: checks the data folder of METRIVO (the twelve question files, the three ladder
// files and Help.txt) against the rules of their formats and recomputes every conversion
// exactly. It never stops at the first fault: every problem becomes one Problem. The question
// grammar it reads is core/QuestionGrammar, described for teachers in tools/check/README.md.
namespace DataCheck {

// Fout: what breaks the program or the pupil (a file the program refuses, an answer that cannot
// be typed or is wrong). Warning: what the program reads fine (house style, level policy,
// UTF-8 or LF, a question that could not be recomputed).
enum class Severity { Error, Warning };

struct Problem {
    QString file; // as shown to the teacher, e.g. "Data/lengte1a.txt"
    int line; // 1-based; 0 when the problem is the file as a whole (missing, wrong encoding)
    Severity severity;
    QString message; // Dutch, for a teacher: what is wrong and what to write instead

    // "file:line: fout: message" or "file:line: waarschuwing: message"
    QString text() const;
};

// How many of each severity.
int count(const QList<Problem>& problems, Severity severity);

// Width in pixels of one help line in the help window's font (Arial 12 pt bold).
using LineWidth = std::function<int(const QString&)>;

// The program reads lines 1 to 60 and cuts an answer at 7 characters.
constexpr int questionLines = ExerciseSeries::linesPerFile;
constexpr int answerMaxChars = ExerciseSeries::maxAnswerLength;
// The question label in the left column holds about two lines of this many characters.
constexpr int questionMaxChars = 50;
constexpr int ladderLines = 7;
constexpr int helpMaxLines = 3000;
// The help scroller is 8415 twips (561 pixels) wide; a line must fit with a small margin.
constexpr int helpMaxWidth = 540;

// One question file of an exercise screen at level 1 (file "a") or 2 (file "b").
QList<Problem> checkQuestionFile(
    const QString& path, const QString& shown, const ExerciseKind& kind, Level level);
// One ladder file of a quantity.
QList<Problem> checkLadderFile(const QString& path, const QString& shown, Quantity quantity);
QList<Problem> checkHelpFile(const QString& path, const QString& shown, const LineWidth& width);
// All sixteen files of a data folder, in a fixed order, as the program reads them when started
// in the folder above it; then the files there that it does not read.
QList<Problem> checkFolder(const QString& folder, const LineWidth& width);

// One file to check: where it lies and how it is named to the teacher.
struct Source {
    QString path;
    QString shown;
};
// The sixteen files (workingDataFiles() and Help.txt) in the fixed order of the check; source
// gives each by its name.
QList<Problem> checkFiles(
    const std::function<Source(const QString&)>& source, const LineWidth& width);
// The waarschuwing for a file that the program does not read: "wordt niet gebruikt: why".
Problem unusedFile(const QString& shown, const QString& why);

// The files the program reads from Data below its working folder: the twelve question files and
// the three ladder files (Help.txt comes from the program's own folder).
QStringList workingDataFiles();
// Those files as a teacher reads them in a sentence, from the quantity rows: the question files
// "lengte1a.txt ... massa2b.txt", the ladder files "schaal1.txt ... schaal3.txt".
QString questionFileRange();
QString ladderFileRange();

// A teacher's own Data folder laid over the installed one, as the installed launcher lays it:
// a file there whose name is one of workingDataFiles() is used in its place, also when only the
// letter case differs (Lengte1a.txt for lengte1a.txt; the name in exactly our case goes first).
// Every other file there is not read. The one rule for both the launcher (metrivo-check --eigen)
// and the check of what a class gets (checkOverlay).
struct Overlay {
    struct Own {
        QString ours; // lengte1a.txt
        QString theirs; // the teacher's file name: lengte1a.txt or Lengte1a.txt
    };
    struct Unused {
        QString name;
        QString why; // Dutch, for the teacher
    };
    QList<Own> own; // in the order of workingDataFiles()
    QList<Unused> unused; // by name
};
Overlay overlay(const QString& teacherData);

// What the program reads when started in the folder above teacherData: the teacher's own files
// of overlay(teacherData), the other files from installedData, then a waarschuwing for each file
// of the teacher's that is not read. Findings name the teacher's own file.
QList<Problem> checkOverlay(
    const QString& teacherData, const QString& installedData, const LineWidth& width);

// The width of a help line in Arial 12 pt bold (Liberation Sans Bold where Arial is missing),
// 16 pixels high as at 96 dots per inch. Needs a QGuiApplication.
int helpLineWidth(const QString& line);

} // namespace DataCheck
