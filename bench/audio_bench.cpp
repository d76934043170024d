// Measures the audio stack as the program uses it: how soon an effect is heard after the click,
// how much CPU the MIDI music costs, and how much memory the SoundFont and the player add.
// METRIVO_SOUNDFONT chooses the SoundFont as it does for the program.
//
//   metrivo-audio-bench [--wav goed.wav] [--midi track.mid] [--seconds 10]
//
// Without --wav / --midi it plays generated stand-ins. Every figure is printed with how it was
// measured. Exit status 1 when a figure misses its budget.

#include "audio/GeneratedAudio.h"
#include "media/MidiPlayer.h"
#include "media/WavePlayer.h"
#include "media/sdl/SdlAudio.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double ms(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

// Resident set size in MB, from /proc/self/statm.
double rssMb()
{
    FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f)
        return -1;
    long pages = 0;
    long resident = 0;
    const int n = std::fscanf(f, "%ld %ld", &pages, &resident);
    std::fclose(f);
    if (n != 2)
        return -1;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1048576.0;
}

// CPU seconds (user + system) of the whole process, all threads.
double cpuSeconds()
{
    rusage u {};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec)
        + static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Share of one core used by the whole process over `seconds` of wall time, the main thread asleep.
double cpuPercent(double seconds)
{
    const double cpu0 = cpuSeconds();
    const auto t0 = Clock::now();
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    const double wall = std::chrono::duration<double>(Clock::now() - t0).count();
    return 100.0 * (cpuSeconds() - cpu0) / wall;
}

// Filled by the post-mix hook on the audio thread: the moment the first non-silent sample was
// handed to the device, and where it lay in its buffer.
struct FirstSample {
    std::atomic<bool> armed { false };
    std::atomic<bool> seen { false };
    Clock::time_point at;
    int frameInBuffer = 0;
    int frameBytes = 4;
    // Callback intervals, to see whether the audio thread ever falls behind (a stutter).
    Clock::time_point lastCallback;
    std::atomic<double> maxGapMs { 0 };
    std::atomic<bool> trackGaps { false };
};

FirstSample probe;

void postMix(void*, Uint8* stream, int bytes)
{
    const auto now = Clock::now();
    if (probe.trackGaps) {
        if (probe.lastCallback != Clock::time_point {})
            probe.maxGapMs = std::max(probe.maxGapMs.load(), ms(now - probe.lastCallback));
        probe.lastCallback = now;
    }
    if (!probe.armed || probe.seen)
        return;
    const auto* samples = reinterpret_cast<const Sint16*>(stream);
    const int count = bytes / 2;
    for (int i = 0; i < count; ++i) {
        if (samples[i] != 0) {
            probe.at = now;
            probe.frameInBuffer = i * 2 / probe.frameBytes;
            probe.seen = true;
            return;
        }
    }
}

// Frames of leading digital silence in the sound as the device plays it.
int leadingSilentFrames(const QByteArray& wav, int frameBytes)
{
    Mix_Chunk* chunk
        = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.constData(), static_cast<int>(wav.size())), 1);
    if (!chunk)
        return -1;
    const auto* samples = reinterpret_cast<const Sint16*>(chunk->abuf);
    const int count = static_cast<int>(chunk->alen / 2);
    int first = 0;
    while (first < count && samples[first] == 0)
        ++first;
    Mix_FreeChunk(chunk);
    return first * 2 / frameBytes;
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
        std::exit(2);
    }
    return f.readAll();
}

} // namespace

int main(int argc, char** argv)
{
    QString wavPath;
    QString midiPath;
    double seconds = 10;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--wav"))
            wavPath = QString::fromLocal8Bit(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--midi"))
            midiPath = QString::fromLocal8Bit(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--seconds"))
            seconds = std::atof(argv[i + 1]);
    }
    const QTemporaryDir tmp;
    if (midiPath.isEmpty()) {
        // A 32-second melody of single notes.
        midiPath = tmp.filePath(QStringLiteral("bench.mid"));
        QFile f(midiPath);
        if (!f.open(QIODevice::WriteOnly) || f.write(GeneratedAudio::midi(128, 200, 250)) < 0)
            return 2;
    }
    const QByteArray wav = wavPath.isEmpty() ? GeneratedAudio::wav(400) : readAll(wavPath);
    const QByteArray driver = qgetenv("SDL_AUDIODRIVER");

    std::printf("METRIVO audio benchmark\n");
    std::printf("  effect: %s (%lld bytes)\n",
        wavPath.isEmpty() ? "generated 400 ms tone" : qPrintable(wavPath),
        static_cast<long long>(wav.size()));
    std::printf("  music:  %s\n", qPrintable(midiPath));
    std::printf(
        "  SDL audio driver: %s\n\n", driver.isEmpty() ? "(SDL's choice)" : driver.constData());

    bool ok = true;
    const double rssStart = rssMb();
    double rssDevice = 0;
    {
        const auto openStart = Clock::now();
        SdlAudio audio;
        audio.waitForDevice(); // opened on a thread of its own
        const double openMs = ms(Clock::now() - openStart);
        rssDevice = rssMb();
        int rate = 0;
        Uint16 format = 0;
        int channels = 0;
        if (!Mix_QuerySpec(&rate, &format, &channels)) {
            std::printf("No audio device could be opened: nothing to measure.\n");
            return 1;
        }
        std::printf("Device: %d Hz, %d channels, %d-bit, buffer 1024 frames (%.1f ms); opened in "
                    "%.1f ms (SDL_InitSubSystem + Mix_OpenAudioDevice)\n\n",
            rate, channels, SDL_AUDIO_BITSIZE(format), 1024.0 * 1000 / rate, openMs);
        probe.frameBytes = SDL_AUDIO_BITSIZE(format) / 8 * channels;
        Mix_SetPostMix(postMix, nullptr);

        // (a) Latency of an effect.
        const int lead = leadingSilentFrames(wav, probe.frameBytes);
        std::vector<double> latencies;
        std::vector<double> returns;
        double length = 0;
        {
            Mix_Chunk* c = Mix_LoadWAV_RW(
                SDL_RWFromConstMem(wav.constData(), static_cast<int>(wav.size())), 1);
            if (c) {
                length = 1000.0 * c->alen / probe.frameBytes / rate;
                Mix_FreeChunk(c);
            }
        }
        for (int i = 0; i < 20 && lead >= 0; ++i) {
            probe.seen = false;
            probe.armed = true;
            const auto called = Clock::now();
            audio.wavePlayer().play(wav);
            const auto returned = Clock::now();
            probe.armed = false;
            if (!probe.seen)
                continue;
            // The buffer is handed to the device when the post-mix hook has run; the sample plays
            // its offset into the buffer later. The sound's own leading silence is not latency.
            latencies.push_back(
                ms(probe.at - called) + 1000.0 * (probe.frameInBuffer - lead) / rate);
            returns.push_back(ms(returned - called) - length);
            // Clicks come at random moments relative to the audio buffer.
            std::this_thread::sleep_for(std::chrono::milliseconds(37 + 11 * i));
        }
        std::sort(latencies.begin(), latencies.end());
        std::sort(returns.begin(), returns.end());
        if (latencies.empty()) {
            std::printf("(a) latency: the effect never reached the device\n");
            ok = false;
        } else {
            const double median = latencies[latencies.size() / 2];
            const double worst = latencies.back();
            std::printf("(a) Effect latency, play call (\"Juist ?\" click) to the effect's first "
                        "non-silent sample handed to the audio device, %zu plays:\n"
                        "    median %.1f ms, worst %.1f ms (budget 50 ms) %s\n"
                        "    how: a Mix_SetPostMix hook timestamps the mixed buffer that holds the "
                        "first non-zero sample, plus that sample's offset in the buffer, minus the "
                        "sound's own leading silence (%d frames)\n",
                latencies.size(), median, worst, worst < 50 ? "OK" : "OVER", lead);
            std::printf("    play() returned %.1f ms (median) / %.1f ms (worst) after the sound's "
                        "length of %.0f ms (the last buffer still going to the device)\n\n",
                returns[returns.size() / 2], returns.back(), length);
            ok = ok && worst < 50;
        }

        // (b) CPU while the music plays, and with the music off.
        const double idleBefore = cpuPercent(std::min(seconds, 5.0));
        const double rssBeforeMusic = rssMb();
        const auto loadStart = Clock::now();
        audio.midiPlayer().setFileName(midiPath);
        const double loadMs = ms(Clock::now() - loadStart);
        // The SoundFont loads on its own thread from the device's opening on; by now it is in.
        while (audio.midiPlayer().playState() == MidiPlayer::PlayState::Other)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        const double rssMusic = rssMb();
        if (audio.midiPlayer().playState() != MidiPlayer::PlayState::Playing) {
            std::printf("(b) the music does not play: %s\n", qPrintable(midiPath));
            return 1;
        }
        const double playing = cpuPercent(seconds);
        // An effect during the music: the audio thread must keep its pace.
        probe.trackGaps = true;
        for (int i = 0; i < 3; ++i)
            audio.wavePlayer().play(wav);
        probe.trackGaps = false;
        const bool stillPlaying = audio.midiPlayer().playState() == MidiPlayer::PlayState::Playing;
        const double rssPeak = rssMb();
        audio.midiPlayer().stop();
        const double idleAfter = cpuPercent(std::min(seconds, 5.0));
        std::printf("(b) CPU, share of one core (getrusage user + system of the whole process over "
                    "wall time, main thread asleep):\n"
                    "    music playing %.2f %% over %.0f s (budget 5 %%) %s\n"
                    "    device open, before any music %.2f %%; music switched off again %.2f %%\n"
                    "    giving the player the track (read and parse; the SoundFont stays) took "
                    "%.1f ms on the calling thread\n"
                    "    three effects during the music: music %s, longest gap between audio "
                    "callbacks %.1f ms (one buffer is %.1f ms)\n\n",
            playing, seconds, playing < 5 ? "OK" : "OVER", idleBefore, idleAfter, loadMs,
            stillPlaying ? "kept playing" : "STOPPED", probe.maxGapMs.load(), 1024.0 * 1000 / rate);
        ok = ok && playing < 5 && stillPlaying;

        // (c) Memory.
        const double added = std::max(rssMusic, rssPeak) - rssStart;
        std::printf("(c) Memory, resident set size from /proc/self/statm:\n"
                    "    at start %.1f MB; device open %.1f MB; before the track %.1f MB; track "
                    "open and playing %.1f MB; after playing and effects %.1f MB\n"
                    "    added by the device, the SoundFont and the player: %.1f MB (budget 40 MB) "
                    "%s\n\n",
            rssStart, rssDevice, rssBeforeMusic, rssMusic, rssPeak, added,
            added < 40 ? "OK" : "OVER");
        ok = ok && added < 40;

        Mix_SetPostMix(nullptr, nullptr);
        // ~SdlAudio at the end of this block: music stopped, device closed.
    }
    std::printf("%s\n", ok ? "All figures within budget." : "Some figures over budget.");
    return ok ? 0 : 1;
}
