#include "exercise/QuestionBank.h"

#include "core/Folders.h"
#include "core/TextFile.h"
#include "exercise/ExerciseKind.h"

QString QuestionBank::kiesBestand(const Folders& folders, const ExerciseKind& kind, Level level)
{
    return folders.workingFile(QStringLiteral("Data"), kind.questionFile(level));
}

Opgave QuestionBank::leesOpgave(const QString& strBestand, int n)
{
    const QStringList fields
        = TextFile::readFields(strBestand, n, 3, QStringLiteral("vraag|getal|eenheid"));
    return { fields.at(0), fields.at(1), fields.at(2) };
}
