#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

// Shared by the fuzz targets: the input handed to a reader as the file it reads. Each target
// keeps one temporary folder for the whole run.
namespace Fuzz {

inline QByteArray bytes(const uint8_t* data, size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

// The process's scratch folder, removed at exit.
inline QTemporaryDir& scratch()
{
    static QTemporaryDir dir;
    return dir;
}

// Writes `bytes` to scratch()/<relative>, creating its folder; returns the full path.
inline QString write(const QString& relative, const QByteArray& bytes)
{
    const QString path = scratch().filePath(relative);
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
    return path;
}

} // namespace Fuzz
