#include "media/SoundLoader.h"

#include "core/Folders.h"

#include <QFile>

QByteArray loadSound(const Folders& folders, const QString& name)
{
    QFile file(folders.programFile(QStringLiteral("Geluid"), name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray sound;
    // Read in blocks until the end; a read error part-way gives no sound rather than half a one.
    while (!file.atEnd()) {
        const QByteArray block = file.read(1024);
        if (block.isEmpty() && file.error() != QFileDevice::NoError)
            return {};
        sound.append(block);
    }
    return sound;
}
