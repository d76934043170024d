#pragma once

#include "core/FatalError.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

// Writes a test's fixture file: `bytes` to `path`, whose folder must exist, replacing what was
// there; returns the path. A fixture that cannot be written ends the test program at once, so no
// test goes on to check a file that is not what it wrote.
inline QString writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()
        || !file.flush()) {
        std::fprintf(stderr, "cannot write the test file %s\n", qPrintable(path));
        std::abort();
    }
    return path;
}

// What a reader makes of a bad file: the message of the FatalError that `read` throws, or, when
// it throws none, what it returns (the bad-file tests return "read without error: " and what was
// read, which no message begins with).
template <class Read> QString fatalMessage(Read&& read)
{
    try {
        return read();
    } catch (const FatalError& error) {
        return error.message();
    }
}

// The same for `name` in `dir`.
inline QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    return writeFile(dir.filePath(name), bytes);
}
