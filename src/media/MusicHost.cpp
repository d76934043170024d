/*
 * Drives the program's one MIDI player, turning track numbers into paths under Geluid. Toggling
 * and closing ask the player for its state, so no playing flag is kept here.
 */
#include "media/MusicHost.h"

#include "core/Folders.h"

#include <array>

namespace {

// Ordered by track number: track k is entry k - 1, so 8 gives entry 7.
constexpr std::array<const char16_t*, 8> trackFiles {
    u"wilucome.mid",
    u"ballet.mid",
    u"highreel.mid",
    u"furelise2.mid",
    u"duits.mid",
    u"singingrain.mid",
    u"pipeswed.mid",
    u"cooleys.mid",
};

} // namespace

MusicHost::MusicHost(MidiPlayer& player, const Folders& folders)
    : player_(player)
    , folders_(folders)
{
    // The player's initial play count.
    player_.setPlayCount(20);
}

void MusicHost::load()
{
    startMusic();
    // If track 8 is already playing, this stops it and the next call restarts it; in state Other
    // both do nothing.
    toggleMusic();
    toggleMusic();
}

void MusicHost::close()
{
    if (player_.playState() == MidiPlayer::PlayState::Playing)
        player_.stop();
}

QString MusicHost::trackFile(int k)
{
    if (k < 1 || k > 8)
        return {};
    return QString::fromUtf16(trackFiles[static_cast<std::size_t>(k - 1)]);
}

QString MusicHost::trackPath(int k) const
{
    return folders_.workingFile(QStringLiteral("Geluid"), trackFile(k));
}

void MusicHost::startMusic()
{
    player_.setFileName(trackPath(8));
    player_.play();
}

void MusicHost::toggleMusic()
{
    if (player_.playState() == MidiPlayer::PlayState::Playing) {
        player_.stop();
        return;
    }
    if (player_.playState() == MidiPlayer::PlayState::Stopped)
        player_.play();
}

void MusicHost::playChosenTrack()
{
    // With chosenTrack_ outside 1..8 no file is set, so this stop is what makes play() below
    // restart the current one.
    player_.stop();
    for (int track = 1; track <= 8; ++track) {
        if (chosenTrack_ == track)
            player_.setFileName(trackPath(track));
    }
    player_.setPlayCount(20);
    player_.play();
}
