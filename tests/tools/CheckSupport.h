#pragma once

// Shared by the checker's tests: the shipped data and a teacher's files built from it.

#include "DataCheck.h"
#include "exercise/ExerciseKind.h"
#include "support/TestFiles.h"

#include <QByteArrayList>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace CheckSupport {

// The shipped data folder copied into dir.
inline bool copyShippedData(const QString& dir)
{
    const QDir source(QStringLiteral(METRIVO_DATA_DIR));
    for (const QString& name : source.entryList(QDir::Files)) {
        if (!QFile::copy(source.filePath(name), QDir(dir).filePath(name)))
            return false;
    }
    return true;
}

inline QByteArray readBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The lines of a shipped file, without line ends.
inline QByteArrayList shippedLines(const QString& name)
{
    QByteArrayList lines = readBytes(QDir(QStringLiteral(METRIVO_DATA_DIR)).filePath(name))
                               .replace("\r\n", "\n")
                               .split('\n');
    lines.removeLast();
    return lines;
}

// A teacher's lengte1a.txt: the given lines first, then the shipped lines after them up to 60.
inline QByteArray teacherLines(const QByteArrayList& own, const QByteArray& end = "\r\n")
{
    QByteArrayList lines = own;
    lines += shippedLines(QStringLiteral("lengte1a.txt")).mid(own.size());
    return lines.join(end) + end;
}

inline QList<DataCheck::Problem> checkLengthEasyFile(const QByteArray& bytes)
{
    QTemporaryDir dir;
    const QString path = writeFile(dir, QStringLiteral("lengte1a.txt"), bytes);
    return DataCheck::checkQuestionFile(path, QStringLiteral("lengte1a.txt"),
        ExerciseKinds::of(Quantity::Length, Mode::Amount), Level::Easy);
}

// A teacher's question file `name` with `line` as its first line and the shipped lines after it,
// with CR LF line ends; the findings of line 1 only.
inline QStringList lineFindings(const QString& name, const QByteArray& line)
{
    const ExerciseKind* kind = nullptr;
    Level level = Level::Easy;
    for (const ExerciseKind& k : ExerciseKinds::all()) {
        for (const Level l : { Level::Easy, Level::Hard }) {
            if (k.questionFile(l) == name) {
                kind = &k;
                level = l;
            }
        }
    }
    if (!kind)
        return { QStringLiteral("no such question file: ") + name };
    QByteArrayList lines = shippedLines(name);
    lines[0] = line;
    QTemporaryDir dir;
    const QString path = writeFile(dir, name, lines.join("\r\n") + "\r\n");
    QStringList out;
    for (const DataCheck::Problem& p : DataCheck::checkQuestionFile(path, name, *kind, level)) {
        if (p.line == 1)
            out << (p.severity == DataCheck::Severity::Error ? QStringLiteral("fout: ")
                                                             : QStringLiteral("waarschuwing: "))
                    + p.message;
    }
    return out;
}

inline QStringList texts(const QList<DataCheck::Problem>& problems)
{
    QStringList out;
    for (const DataCheck::Problem& p : problems)
        out << p.text();
    return out;
}

} // namespace CheckSupport
