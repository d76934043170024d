/*
 * Finds the question file for a screen and level, and turns one line of it into a Question.
 */
#include "exercise/QuestionBank.h"

#include "core/Folders.h"
#include "core/TextFile.h"
#include "exercise/ExerciseKind.h"

#include <QCoreApplication>

QString QuestionBank::chooseQuestionFile(
    const Folders& folders, const ExerciseKind& kind, Level level)
{
    return folders.workingFile(QStringLiteral("Data"), kind.questionFile(level));
}

Question QuestionBank::readQuestion(const QString& questionFile, int n)
{
    // Asks for three fields, so a shorter line fails inside readFields and the at() calls below
    // stay in range.
    const QStringList fields = TextFile::readFields(questionFile, n, 3,
        QCoreApplication::translate("QuestionBank", "vraag|getal|eenheid",
            "the fields of a line of a question file, as an error message names them"));
    return { fields.at(0), fields.at(1), fields.at(2) };
}
