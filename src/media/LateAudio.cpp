#include "media/LateAudio.h"

LateAudio::LateAudio(Opener opener)
    : opener_(std::move(opener))
{
}

LateAudio::~LateAudio() = default;

void LateAudio::open()
{
    if (device_)
        return;
    device_ = opener_();
    // The count the music host gave its player as it was built.
    if (playCount_)
        device_->midiPlayer().setPlayCount(*playCount_);
}

void LateAudio::LateWave::play(const QByteArray& wavImage)
{
    audio_.open();
    audio_.device_->wavePlayer().play(wavImage);
}

MidiPlayer& LateAudio::LateMidi::opened()
{
    audio_.open();
    return audio_.device_->midiPlayer();
}

void LateAudio::LateMidi::setFileName(const QString& path)
{
    opened().setFileName(path);
}

QString LateAudio::LateMidi::fileName() const
{
    return audio_.device_ ? audio_.device_->midiPlayer().fileName() : QString();
}

void LateAudio::LateMidi::setPlayCount(int count)
{
    if (!audio_.device_) {
        audio_.playCount_ = count;
        return;
    }
    audio_.device_->midiPlayer().setPlayCount(count);
}

void LateAudio::LateMidi::play()
{
    opened().play();
}

void LateAudio::LateMidi::stop()
{
    // Nothing plays before the opening.
    if (audio_.device_)
        audio_.device_->midiPlayer().stop();
}

MidiPlayer::PlayState LateAudio::LateMidi::playState() const
{
    // Not opened yet: like a player still opening, which no switch acts on.
    return audio_.device_ ? audio_.device_->midiPlayer().playState() : PlayState::Other;
}
