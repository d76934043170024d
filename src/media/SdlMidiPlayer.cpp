#include "media/SdlMidiPlayer.h"

#include <QFile>

#include <SDL_mixer.h>

#include <algorithm>

SdlMidiPlayer::SdlMidiPlayer(bool deviceOpen)
    : open_(deviceOpen)
{
}

SdlMidiPlayer::~SdlMidiPlayer()
{
    release();
}

void SdlMidiPlayer::release()
{
    if (!music_)
        return;
    Mix_HaltMusic();
    Mix_FreeMusic(music_);
    music_ = nullptr;
}

void SdlMidiPlayer::setFileName(const QString& path)
{
    // The same file again (start-up sets it twice, "O.K." replays the chosen track): start it
    // from its beginning without opening it anew, which would load the SoundFont again.
    if (music_ && path == fileName_) {
        Mix_HaltMusic();
        play();
        return;
    }
    release();
    fileName_ = path;
    if (!open_ || path.isEmpty())
        return;
    // Opening parses the file and loads the SoundFont (6 MB): about 0.1 s on the UI thread.
    music_ = Mix_LoadMUS(QFile::encodeName(path).constData());
    // Auto-start.
    play();
}

void SdlMidiPlayer::play()
{
    if (!music_ || Mix_PlayingMusic())
        return;
    // SDL_mixer's loops argument is the number of plays (0 also means once).
    Mix_PlayMusic(music_, std::max(playCount_, 1));
}

void SdlMidiPlayer::stop()
{
    if (music_)
        Mix_HaltMusic();
}

MidiPlayer::PlayState SdlMidiPlayer::playState() const
{
    if (music_ && Mix_PlayingMusic())
        return PlayState::Playing;
    return PlayState::Stopped;
}
