#pragma once

#include "media/MidiPlayer.h"

#include <QString>

class Folders;

// The hidden music host: the one MIDI player of the program and the number of the chosen track
// (chosenTrack, 7 at start). Every screen's music buttons act on it, so the music and the chosen
// track are the same everywhere. Tracks lie in Geluid below the working folder.
class MusicHost {
public:
    MusicHost(MidiPlayer& player, const Folders& folders);

    // The host's initialisation: StartMuziek, WisselMuziek, WisselMuziek.
    void load();
    // The host's closing (end of the program): stops the player if it plays.
    void close();

    // Gives the player track 8 (cooleys.mid) and plays it.
    void startMusic();
    // Stops the music if it plays, starts it if it is stopped, otherwise does nothing.
    void toggleMusic();
    // Stops, loads the track numbered by chosenTrack (1..8; any other number keeps the file),
    // sets the play count to 20 and plays.
    void playChosenTrack();

    // The chosen track; a chooser option sets it, the music changes only at playChosenTrack().
    int chosenTrack() const { return chosenTrack_; }
    void setChosenTrack(int track) { chosenTrack_ = track; }

    // File name of track k (1..8), e.g. "cooleys.mid" for 8; empty for any other k.
    static QString trackFile(int k);
    // Full path of track k below the working folder at the moment of the call.
    QString trackPath(int k) const;

    MidiPlayer& player() { return player_; }

private:
    MidiPlayer& player_;
    const Folders& folders_;
    int chosenTrack_ = 7;
};
