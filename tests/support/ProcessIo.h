#pragma once

#include <QByteArray>
#include <QFile>

// Bytes this process has read from files so far (Linux); -1 where that is not known. The bad-file
// tests use it to show that a huge file is not read whole.
inline qint64 bytesRead()
{
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : io.readAll().split('\n')) {
        if (line.startsWith("rchar:"))
            return line.mid(6).trimmed().toLongLong();
    }
    return -1;
}
