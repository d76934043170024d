#pragma once

#include <QByteArray>
#include <QString>

class Folders;

// loadSound: the whole content of the sound file `name` (e.g. "goed.wav") from the folder Geluid
// below the program's folder, byte for byte. Any failure (folder or file missing, unreadable) gives
// an empty buffer, which plays as silence; nothing is shown.
QByteArray loadSound(const Folders& folders, const QString& name);
