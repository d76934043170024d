/*
 * Joins folder, subfolder and name into a path with forward slashes, without checking that it
 * exists.
 */
#include "core/Folders.h"

#include <QCoreApplication>
#include <QDir>

QString Folders::programFile(const QString& sub, const QString& name) const
{
    return programFolder() + u'/' + sub + u'/' + name;
}

QString Folders::workingFile(const QString& sub, const QString& name) const
{
    return workingFolder() + u'/' + sub + u'/' + name;
}

QString SystemFolders::programFolder() const
{
    // Qt needs the application object to exist before this call.
    return QCoreApplication::applicationDirPath();
}

QString SystemFolders::workingFolder() const
{
    return QDir::currentPath();
}
