#pragma once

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

// The same for `name` in `dir`.
inline QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    return writeFile(dir.filePath(name), bytes);
}
