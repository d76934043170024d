// Measures the music as the program drives it, in two parts.
//
//   metrivo-music-bench levels GELUID-FOLDER
//     Renders every track of the folder once through the program's synthesizer (as fast as the
//     machine can, sample-exact) and mixes every effect over it at the program's volumes, as
//     SDL_mixer mixes them: peak of each track and effect, and the number of clipped samples with
//     the effect started at every device buffer of the track.
//
//   metrivo-music-bench live GELUID-FOLDER
//     Opens the real audio stack on the user-interface thread of a Qt event loop, with a 1 ms
//     timer whose longest gap shows every stall of that thread: the 3 s intro timer and the
//     start-up calls, ten track changes while the music plays, and ten "O.K."s after the music
//     was switched off (time from the call to the first sound of the new track handed to the
//     device).
//
//   metrivo-music-bench room GELUID-FOLDER [TRACK...]
//     What FluidSynth's reverb and chorus cost and what they add: renders tracks (default
//     cooleys.mid, ballet.mid, furelise2.mid) with the program's synthesizer settings, once dry,
//     with reverb (as the program plays), with chorus, and with both, as fast as the machine can;
//     prints the CPU time of the rendering thread per second of music (the share of a core at
//     real time) and how loud each adds to the dry sound (RMS of the difference, in dB against
//     the dry RMS).
//
// METRIVO_SOUNDFONT chooses the SoundFont as it does for the program. Exit status 1 when a figure
// misses its budget.

#include "media/MidiPlayer.h"
#include "media/sdl/FluidMidiPlayer.h"
#include "media/sdl/SdlAudio.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <QTimer>

#include <SDL.h>
#include <SDL_mixer.h>
#include <fluidsynth.h>

#include <ctime>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <mutex>
#include <vector>

namespace {

constexpr int rate = 44100;
constexpr int block = 1024;

double dbfs(int peak)
{
    return peak > 0 ? 20.0 * std::log10(peak / 32768.0) : -999.0;
}

// The track order of the chooser (tracks 1 to 8).
const char* const tracks[] = { "wilucome.mid", "ballet.mid", "highreel.mid", "furelise2.mid",
    "duits.mid", "singingrain.mid", "pipeswed.mid", "cooleys.mid" };
const char* const effects[] = { "goed.wav", "fout.wav", "klik.wav" };

// The 16-bit mono samples of one of our effect files (44.1 kHz PCM, as tools/sounds writes them).
std::vector<int> effectSamples(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray b = f.readAll();
    const int data = static_cast<int>(b.indexOf("data"));
    if (data < 0)
        return {};
    std::vector<int> s;
    for (int i = data + 8; i + 1 < b.size(); i += 2)
        s.push_back(static_cast<std::int16_t>(
            static_cast<std::uint8_t>(b[i]) | (static_cast<std::uint8_t>(b[i + 1]) << 8)));
    return s;
}

int levels(const QDir& geluid)
{
    const QString soundFont = FluidMidiPlayer::chosenSoundFont();
    std::printf("Levels: each track rendered once through FluidMidiPlayer (gain %.2f, SoundFont "
                "%s) at %d Hz; each effect at mixer volume %d/128, mixed as SDL_mixer does "
                "(sample * volume / 128, added, clamped to 16 bits).\n\n",
        static_cast<double>(FluidMidiPlayer::gain), qPrintable(soundFont), rate,
        SdlAudio::effectVolume);
    std::vector<std::vector<int>> fx;
    int fxPeak = 0;
    for (const char* name : effects) {
        std::vector<int> s = effectSamples(geluid.filePath(QString::fromLatin1(name)));
        double sum = 0;
        int peak = 0;
        for (int& v : s) {
            v = v * SdlAudio::effectVolume / 128;
            peak = std::max(peak, std::abs(v));
            sum += static_cast<double>(v) * v;
        }
        const double rms = s.empty() ? 0 : std::sqrt(sum / static_cast<double>(s.size()));
        std::printf("  effect %-10s peak %6.1f dBFS, RMS %6.1f dBFS at the mixer's volume\n", name,
            dbfs(peak), rms > 0 ? 20 * std::log10(rms / 32768.0) : -999.0);
        fxPeak = std::max(fxPeak, peak);
        fx.push_back(std::move(s));
    }
    std::printf("\n");
    long long clippedTotal = 0;
    int musicPeak = 0;
    for (const char* name : tracks) {
        FluidMidiPlayer player(rate, soundFont, FluidMidiPlayer::Loading::Deferred);
        if (!player.finishLoading()) {
            std::printf("SoundFont %s does not load\n", qPrintable(soundFont));
            return 1;
        }
        player.setPlayCount(1);
        player.setFileName(geluid.filePath(QString::fromLatin1(name)));
        std::vector<std::int16_t> music;
        std::vector<std::int16_t> buffer(block * 2);
        while (player.playState() == MidiPlayer::PlayState::Playing) {
            player.render(buffer.data(), block);
            music.insert(music.end(), buffer.begin(), buffer.end());
        }
        int peak = 0;
        for (std::int16_t v : music)
            peak = std::max(peak, std::abs(static_cast<int>(v)));
        musicPeak = std::max(musicPeak, peak);
        // Loudest music in the window an effect started at buffer b would cover.
        const long long frames = static_cast<long long>(music.size() / 2);
        long long clipped = 0;
        for (const std::vector<int>& e : fx) {
            const long long len = static_cast<long long>(e.size());
            for (long long start = 0; start < frames; start += block) {
                const long long end = std::min(frames, start + len);
                for (long long f = start; f < end; ++f) {
                    const int add = e[static_cast<size_t>(f - start)];
                    for (int c = 0; c < 2; ++c) {
                        const int v = music[static_cast<size_t>(2 * f + c)] + add;
                        if (v > 32767 || v < -32768)
                            ++clipped;
                    }
                }
            }
        }
        clippedTotal += clipped;
        std::printf("  track %-16s %6.1f s, peak %6.1f dBFS; clipped samples with the three "
                    "effects started at each of its %lld buffers: %lld\n",
            name, static_cast<double>(frames) / rate, dbfs(peak), (frames + block - 1) / block,
            clipped);
    }
    const bool ok = clippedTotal == 0 && musicPeak + fxPeak <= 32767;
    std::printf("\n  loudest track %.1f dBFS + loudest effect %.1f dBFS: sum of peaks %d of 32767 "
                "(%s: no start point can clip)\n  clipped samples in all: %lld (budget 0) %s\n",
        dbfs(musicPeak), dbfs(fxPeak), musicPeak + fxPeak,
        musicPeak + fxPeak <= 32767 ? "below full scale" : "OVER full scale", clippedTotal,
        ok ? "OK" : "OVER");
    return ok ? 0 : 1;
}

// The post-mix hook's record: when each buffer went to the device and where its first loud
// frame lay.
struct Probe {
    std::mutex mutex;
    qint64 armedAt = -1; // ns on `clock`; -1 when not looking
    qint64 heardAt = -1;
    QElapsedTimer clock;
};

Probe probe;

void postMix(void*, Uint8* stream, int bytes)
{
    std::lock_guard lock(probe.mutex);
    if (probe.armedAt < 0 || probe.heardAt >= 0)
        return;
    const qint64 now = probe.clock.nsecsElapsed();
    const auto* s = reinterpret_cast<const std::int16_t*>(stream);
    for (int i = 0; i < bytes / 2; ++i) {
        if (std::abs(static_cast<int>(s[i])) > 64) {
            probe.heardAt = now + static_cast<qint64>(i / 2) * 1000000000LL / rate;
            return;
        }
    }
}

// The track's own leading rest: time to its first sample above -54 dBFS, rendered offline.
double leadMs(const QString& track)
{
    FluidMidiPlayer player(
        rate, FluidMidiPlayer::chosenSoundFont(), FluidMidiPlayer::Loading::Deferred);
    player.finishLoading();
    player.setFileName(track);
    std::vector<std::int16_t> buffer(block * 2);
    for (long long frames = 0; frames < 10LL * rate; frames += block) {
        player.render(buffer.data(), block);
        for (int i = 0; i < block * 2; ++i) {
            if (std::abs(static_cast<int>(buffer[static_cast<size_t>(i)])) > 64)
                return static_cast<double>(frames + i / 2) * 1000.0 / rate;
        }
    }
    return 0;
}

int live(const QDir& geluid, int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Before the launch: the tracks' own leading rests.
    std::vector<double> leads;
    for (int k = 1; k <= 7; ++k)
        leads.push_back(leadMs(geluid.filePath(QString::fromLatin1(tracks[k - 1]))));
    probe.clock.start();
    QElapsedTimer clock;
    clock.start();
    // Launch: the audio stack, its SoundFont loading on its own thread.
    SdlAudio audio;
    const double launchMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    MidiPlayer& midi = audio.midiPlayer();
    Mix_SetPostMix(postMix, nullptr);

    // The user-interface thread's pulse.
    qint64 lastTick = clock.nsecsElapsed();
    double longestGapMs = 0;
    QTimer pulse;
    pulse.setTimerType(Qt::PreciseTimer);
    pulse.setInterval(1);
    // The gap that spans a music call: from the pulse's last tick before it to the first after.
    qint64 callSpanFrom = -1;
    std::vector<double> spanGapsMs;
    QObject::connect(&pulse, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        longestGapMs = std::max(longestGapMs, static_cast<double>(now - lastTick) / 1e6);
        lastTick = now;
        if (callSpanFrom >= 0) {
            spanGapsMs.push_back(static_cast<double>(now - callSpanFrom) / 1e6);
            callSpanFrom = -1;
        }
    });
    pulse.start();

    const auto path
        = [&geluid](int k) { return geluid.filePath(QString::fromLatin1(tracks[k - 1])); };
    // The music host's procedures, as the program calls them.
    const auto startMusic = [&] {
        midi.setFileName(path(8));
        midi.play();
    };
    const auto toggleMusic = [&] {
        if (midi.playState() == MidiPlayer::PlayState::Playing)
            midi.stop();
        else if (midi.playState() == MidiPlayer::PlayState::Stopped)
            midi.play();
    };
    const auto playChosenTrack = [&](int k) {
        midi.stop();
        midi.setFileName(path(k));
        midi.setPlayCount(20);
        midi.play();
    };

    double introMs = 0;
    double startUpGapMs = 0;
    double changesGapMs = 0;
    double longestCallMs = 0;
    std::vector<double> soundsAfterMs;
    bool ok = true;

    // Waits `ms` with the event loop running.
    const auto wait = [&app](int ms) {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms)
            app.processEvents(QEventLoop::WaitForMoreEvents, 5);
    };
    const auto timedCall = [&](const std::function<void()>& call) {
        callSpanFrom = lastTick;
        const qint64 t0 = clock.nsecsElapsed();
        call();
        longestCallMs
            = std::max(longestCallMs, static_cast<double>(clock.nsecsElapsed() - t0) / 1e6);
    };

    QTimer::singleShot(0, [&] {
        // The intro's 3 s timer, then the start-up calls.
        QElapsedTimer intro;
        intro.start();
        QTimer introTimer;
        introTimer.setSingleShot(true);
        // Precise: a default (coarse) timer may fire up to 5 % early or late by Qt's own
        // rounding, which would hide or fake a stall of this thread.
        introTimer.setTimerType(Qt::PreciseTimer);
        bool fired = false;
        QObject::connect(&introTimer, &QTimer::timeout, [&] { fired = true; });
        introTimer.start(3000);
        while (!fired)
            app.processEvents(QEventLoop::WaitForMoreEvents, 5);
        introMs = static_cast<double>(intro.nsecsElapsed()) / 1e6;
        timedCall([&] {
            startMusic();
            toggleMusic();
            toggleMusic();
            startMusic();
            toggleMusic();
            toggleMusic();
        });
        wait(2000);
        startUpGapMs = longestGapMs;
        const bool playing = midi.playState() == MidiPlayer::PlayState::Playing;

        // The same time of music without changes: what this machine's load alone costs the pulse.
        longestGapMs = 0;
        wait(8000);
        const double baselineGapMs = longestGapMs;

        // Ten track changes while the music plays.
        longestGapMs = 0;
        spanGapsMs.clear();
        for (int i = 0; i < 10; ++i) {
            timedCall([&] { playChosenTrack(1 + i % 7); });
            wait(800);
        }
        changesGapMs = longestGapMs;
        std::sort(spanGapsMs.begin(), spanGapsMs.end());
        const double spanWorstMs = spanGapsMs.empty() ? 1e9 : spanGapsMs.back();
        const double spanMedianMs = spanGapsMs.empty() ? 1e9 : spanGapsMs[spanGapsMs.size() / 2];

        // Ten "O.K."s with the music switched off: the new track's first sound.
        for (int i = 0; i < 10; ++i) {
            midi.stop();
            wait(2500); // the last notes and the room die away
            {
                std::lock_guard lock(probe.mutex);
                probe.heardAt = -1;
                probe.armedAt = probe.clock.nsecsElapsed();
            }
            timedCall([&] { playChosenTrack(1 + i % 7); });
            wait(1500); // one track begins with a rest of almost a second
            std::lock_guard lock(probe.mutex);
            soundsAfterMs.push_back(probe.heardAt < 0
                    ? 1e9
                    : static_cast<double>(probe.heardAt - probe.armedAt) / 1e6
                        - leads[static_cast<size_t>(i % 7)]);
            probe.armedAt = -1;
        }
        std::vector<double> inOrder = soundsAfterMs;
        std::sort(soundsAfterMs.begin(), soundsAfterMs.end());

        std::printf("Live: the real SdlAudio on this thread, SoundFont %s, SDL audio driver %s\n",
            qPrintable(FluidMidiPlayer::chosenSoundFont()), SDL_GetCurrentAudioDriver());
        std::printf(
            "  opening the device and starting the SoundFont's load took %.1f ms\n", launchMs);
        const bool introOk = std::abs(introMs - 3000) <= 100;
        std::printf("  the intro's 3000 ms timer (started at launch, precise) fired after %.1f ms "
                    "(budget 3000 +- 100) %s; music after start-up: %s\n",
            introMs, introOk ? "OK" : "OVER", playing ? "playing" : "NOT PLAYING");
        std::printf("  longest gap of the 1 ms pulse from launch to 2 s after start-up: %.1f ms\n",
            startUpGapMs);
        std::printf("  the pulse's gap across each of ten track changes while playing (last tick "
                    "before the call to the first after it): median %.1f ms, worst %.1f ms "
                    "(budget 20) %s\n",
            spanMedianMs, spanWorstMs, spanWorstMs <= 20 ? "OK" : "OVER");
        std::printf(
            "  longest gap of the 1 ms pulse over the whole 8 s of the ten changes: %.1f ms\n",
            changesGapMs);
        std::printf(
            "  the same 8 s of music without changes: longest gap %.1f ms (the machine's own "
            "load)\n",
            baselineGapMs);
        std::printf("  longest music call (start-up or track change) on this thread: %.2f ms\n",
            longestCallMs);
        std::printf("  \"O.K.\" to the new track's first sound handed to the device (post-mix "
                    "hook, first sample above -54 dBFS, less the track's own leading rest as "
                    "rendered offline), ten changes: median %.1f ms, worst %.1f ms (budget 100) "
                    "%s\n",
            soundsAfterMs[soundsAfterMs.size() / 2], soundsAfterMs.back(),
            soundsAfterMs.back() <= 100 ? "OK" : "OVER");
        std::printf("    per change (tracks 1-7, 1-3):");
        for (double v : inOrder)
            std::printf(" %.1f", v);
        std::printf("\n");
        ok = introOk && playing && spanWorstMs <= 20 && soundsAfterMs.back() <= 100;
        app.quit();
    });
    app.exec();
    Mix_SetPostMix(nullptr, nullptr);
    return ok ? 0 : 1;
}

// One rendering of a track with the program's synthesizer settings and the given effects.
struct Room {
    double cpuSeconds = 0;
    std::vector<float> samples; // interleaved stereo
};

double threadCpuSeconds()
{
    timespec t {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

Room renderRoom(const QString& soundFont, const QString& track, bool reverb, bool chorus)
{
    Room room;
    fluid_settings_t* settings = new_fluid_settings();
    fluid_settings_setnum(settings, "synth.sample-rate", rate);
    fluid_settings_setnum(settings, "synth.gain", FluidMidiPlayer::gain);
    fluid_settings_setint(settings, "synth.polyphony", 96);
    fluid_settings_setint(settings, "synth.reverb.active", reverb ? 1 : 0);
    fluid_settings_setint(settings, "synth.chorus.active", chorus ? 1 : 0);
    fluid_settings_setstr(settings, "player.timing-source", "sample");
    fluid_synth_t* synth = new_fluid_synth(settings);
    if (fluid_synth_sfload(synth, QFile::encodeName(soundFont).constData(), 1) != FLUID_FAILED) {
        fluid_player_t* player = new_fluid_player(synth);
        fluid_player_add(player, QFile::encodeName(track).constData());
        fluid_player_play(player);
        std::vector<float> buffer(block * 2);
        const double start = threadCpuSeconds();
        while (fluid_player_get_status(player) == FLUID_PLAYER_PLAYING) {
            fluid_synth_write_float(synth, block, buffer.data(), 0, 2, buffer.data(), 1, 2);
            room.samples.insert(room.samples.end(), buffer.begin(), buffer.end());
        }
        room.cpuSeconds = threadCpuSeconds() - start;
        delete_fluid_player(player);
    }
    delete_fluid_synth(synth);
    delete_fluid_settings(settings);
    return room;
}

int room(const QDir& geluid, const QStringList& names)
{
    const QString soundFont = FluidMidiPlayer::chosenSoundFont();
    std::printf("Reverb and chorus: each track rendered dry and with FluidSynth's effects (default "
                "settings), SoundFont %s, gain %.2f, %d Hz; best of three renderings each.\n"
                "CPU = the rendering thread's CPU time per second of music (share of one core at "
                "real time); 'adds' = RMS of (with - dry) against the dry RMS.\n\n",
        qPrintable(soundFont), static_cast<double>(FluidMidiPlayer::gain), rate);
    const char* const variants[] = { "dry", "reverb (as played)", "chorus", "reverb + chorus" };
    double cpuTotal[4] = {};
    double musicTotal = 0;
    double addedWorst[4] = { -999, -999, -999, -999 };
    double addedBest[4] = { 999, 999, 999, 999 };
    for (const QString& name : names) {
        const QString track = geluid.filePath(name);
        std::vector<float> dry;
        double drySum = 0;
        double seconds = 0;
        for (int v = 0; v < 4; ++v) {
            Room best;
            for (int i = 0; i < 3; ++i) {
                Room r = renderRoom(soundFont, track, v == 1 || v == 3, v >= 2);
                if (i == 0 || r.cpuSeconds < best.cpuSeconds)
                    best = std::move(r);
            }
            if (best.samples.empty()) {
                std::printf("  %s: does not render\n", qPrintable(name));
                return 1;
            }
            if (v == 0) {
                dry = best.samples;
                for (float x : dry)
                    drySum += static_cast<double>(x) * x;
                seconds = static_cast<double>(dry.size() / 2) / rate;
                musicTotal += seconds;
            }
            double diffSum = 0;
            const size_t n = std::min(dry.size(), best.samples.size());
            for (size_t i = 0; i < n; ++i) {
                const double d = static_cast<double>(best.samples[i]) - dry[i];
                diffSum += d * d;
            }
            const double added
                = v == 0 || diffSum <= 0 ? -999.0 : 10 * std::log10(diffSum / drySum);
            if (v > 0) {
                addedWorst[v] = std::max(addedWorst[v], added);
                addedBest[v] = std::min(addedBest[v], added);
            }
            cpuTotal[v] += best.cpuSeconds;
            std::printf("  %-16s %-20s CPU %5.2f %% of a core", qPrintable(name), variants[v],
                100 * best.cpuSeconds / seconds);
            if (v > 0 && added > -200)
                std::printf(", adds %6.1f dB", added);
            else if (v > 0)
                std::printf(", adds nothing (the track sends nothing to it)");
            std::printf("\n");
        }
    }
    std::printf("\n  all tracks (%.0f s of music):", musicTotal);
    for (int v = 0; v < 4; ++v)
        std::printf(" %s %.2f %%;", variants[v], 100 * cpuTotal[v] / musicTotal);
    const double reverbCost = 100 * (cpuTotal[1] - cpuTotal[0]) / musicTotal;
    const double chorusCost = 100 * (cpuTotal[2] - cpuTotal[0]) / musicTotal;
    std::printf("\n  reverb: %.2f %% of a core while the music plays, for a room %.1f to %.1f dB "
                "below the dry sound on every track",
        reverbCost, -addedWorst[1], -addedBest[1]);
    const bool reverbEarns = reverbCost < 0.5 && addedWorst[1] > -30 && addedBest[1] > -200;
    std::printf(" - %s\n",
        reverbEarns ? "cheap and plainly heard: it earns its place (the program keeps it)"
                    : "it does not earn its place here");
    std::printf("  chorus: %.2f %% of a core; it changes only the tracks that send to it "
                "(a moving delay, so the difference is large in RMS whatever it sounds like) - the "
                "program leaves it off: the cost would be paid on every track for a change on "
                "few\n",
        chorusCost);
    // The CPU figures are noisy on a loaded machine: compare totals, not single tracks.
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: metrivo-music-bench levels|live|room GELUID-FOLDER\n");
        return 2;
    }
    const QString mode = QString::fromLocal8Bit(argv[1]);
    const QDir geluid(QString::fromLocal8Bit(argv[2]));
    if (mode == QStringLiteral("levels"))
        return levels(geluid);
    if (mode == QStringLiteral("room")) {
        QStringList names;
        for (int i = 3; i < argc; ++i)
            names << QString::fromLocal8Bit(argv[i]);
        if (names.isEmpty())
            names = { QStringLiteral("cooleys.mid"), QStringLiteral("ballet.mid"),
                QStringLiteral("furelise2.mid") };
        return room(geluid, names);
    }
    return live(geluid, argc, argv);
}
