#pragma once

#include "media/LateAudio.h"

#include <QString>

#include <memory>

// Loads the audio module (media/sdl/AudioModule.h) from `folder`, and from there only, and builds
// its device. When the module is missing, cannot be loaded or lacks the entry of this build, or the
// device cannot be built, the program goes on without sound: one line "metrivo: geen geluid: ..."
// on stderr, and a device whose players are silent. The program passes the folder of its own
// executable: never the current folder, a search path or anything from the environment.
std::unique_ptr<LateAudio::Device> openAudioModule(const QString& folder);
