#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

class WavePlayer;
class MidiPlayer;
class SdlWavePlayer;
class FluidMidiPlayer;
class ServerSocketWatch;
struct MusicStream;
struct SdlDevice;

// How SdlAudio keeps its device. The program takes the defaults; tests change them.
struct SdlAudioOptions {
    // Whether a lost device is noticed (and closed, and opened again). Only the sound-server test
    // switches it off, to show that it notices a device that never comes back.
    bool detectLoss = true;
    // Attempts at SdlAudio::retryInterval before the slower pace. 0: the slow pace from the start,
    // as after a minute without sound.
    int quickRetries = 30;
};

// The program's one audio device, opened through SDL2_mixer and shared by the sound effects
// (WavePlayer, on the mixer's channels) and the MIDI music (MidiPlayer: one FluidSynth synthesizer
// rendered into the mixer's music stream). Build it once, after the first window is on the screen
// (LateAudio): the SoundFont starts loading
// at once on a thread of its own, and the device is opened on another one, so a slow or missing
// sound server never holds up the user-interface thread.
//
// The device comes and goes: when it is lost (the sound server has gone or restarted), it is closed
// and tried again, through the same SDL back-end that gave sound before; a program started without
// a device keeps trying too. A device counts as lost when SDL reports it removed, when SDL's status
// for it is anything but playing, or when the mixer's callback has not run for `stallLimit` (SDL's
// PipeWire back-end loses its server without a word and without another callback). A missing
// device is tried again as soon as a sound server's socket appears (ServerSocketWatch), and
// otherwise every `retryInterval`, later `slowRetryInterval`. A failure to open it is reported on
// stderr once, and only before it has ever been open: later ones are a server that is away. The
// players keep their state meanwhile: while there is no device everything is silent and nothing
// else changes, and when it is back the music that was playing is heard again and the effects
// sound again. While nothing sounds the audio thread sleeps (see SdlDevice) and costs nothing.
// Destroying it stops the music at once and closes the device.
class SdlAudio {
public:
    // Mixer volume of the effect channels (of 128). With the synthesizer's gain this keeps an
    // effect over the loudest passage of any of our tracks below full scale, so nothing clips.
    static constexpr int effectVolume = 96;
    // The device's sample rate: fixed, so the synthesizer keeps its rate across reopenings (SDL
    // converts where the hardware runs at another rate).
    static constexpr int sampleRate = 44100;
    // Pace of the attempts to open a missing device: every 2 s for the first minute after it went
    // (or after the start), then every 10 s (an attempt that goes through every SDL back-end costs
    // a few milliseconds, which a machine without sound would pay for good). An open device is
    // checked every second. (The first minute is SdlAudioOptions::quickRetries attempts.)
    static constexpr std::chrono::milliseconds retryInterval { 2000 };
    static constexpr std::chrono::milliseconds slowRetryInterval { 10000 };
    static constexpr std::chrono::milliseconds checkInterval { 1000 };
    // Once a server's socket has appeared, attempts follow each other this quickly for a while (the
    // server may not listen or have its sink yet).
    static constexpr std::chrono::milliseconds socketRetryInterval { 250 };
    static constexpr int socketRetries = 12;
    // The mixer's callback runs every 23 ms while sound plays and at least once a second while the
    // audio thread sleeps; this long without one is a device that no longer plays.
    static constexpr std::chrono::milliseconds stallLimit { 2000 };

    explicit SdlAudio(SdlAudioOptions options = {});
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    WavePlayer& wavePlayer();
    MidiPlayer& midiPlayer();

    // Whether the device is open now.
    bool deviceOpen() const;
    // Waits for the outcome of the first attempt to open the device and returns whether it is
    // open. The program never waits; tests and benchmarks that need the device from the start do.
    bool waitForDevice();

private:
    void keep();
    bool open();
    void close();
    bool lost();
    // Sleeps for `timeout`, or until the destructor calls; with `watch`, until a server's socket
    // appears too, which it then returns.
    bool sleep(std::chrono::milliseconds timeout, bool watch);

    const SdlAudioOptions options_;
    std::unique_ptr<SdlDevice> device_;
    std::unique_ptr<SdlWavePlayer> wave_;
    std::unique_ptr<FluidMidiPlayer> midi_;
    std::unique_ptr<MusicStream> stream_;
    bool events_ = false; // SDL's event queue, through which it reports a lost device
    std::string driver_; // the SDL back-end that opened the device last (keeper thread only)
    unsigned deviceId_ = 0; // SDL's id of the open device, 0 when not known (keeper thread only)
    std::unique_ptr<ServerSocketWatch> watch_;
    int stopFd_ = -1; // an eventfd that wakes the keeper to stop

    // The keeper thread opens, checks and closes the device.
    std::atomic<bool> stopping_ { false };
    mutable std::mutex keeperMutex_;
    std::condition_variable attemptedChanged_;
    bool attempted_ = false; // the first attempt is over; guarded by keeperMutex_
    std::thread keeper_;
};
