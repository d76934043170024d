#pragma once

// Small WAV and MIDI images written in code, for the audio tests and the audio benchmark.

#include <QByteArray>
#include <QtEndian>

#include <cmath>
#include <cstdint>

namespace GeneratedAudio {

inline void appendLe16(QByteArray& b, quint16 v)
{
    char bytes[2];
    qToLittleEndian(v, bytes);
    b.append(bytes, 2);
}

inline void appendLe32(QByteArray& b, quint32 v)
{
    char bytes[4];
    qToLittleEndian(v, bytes);
    b.append(bytes, 4);
}

inline void appendBe16(QByteArray& b, quint16 v)
{
    char bytes[2];
    qToBigEndian(v, bytes);
    b.append(bytes, 2);
}

inline void appendBe32(QByteArray& b, quint32 v)
{
    char bytes[4];
    qToBigEndian(v, bytes);
    b.append(bytes, 4);
}

// A 16-bit mono PCM WAV file: a sine of `hertz` for `milliseconds`, starting at full swing on its
// first sample (so its first sample is not silent).
inline QByteArray wav(int milliseconds, int rate = 22050, double hertz = 660.0)
{
    const int frames = static_cast<int>(static_cast<long long>(rate) * milliseconds / 1000);
    QByteArray data;
    data.reserve(frames * 2);
    for (int i = 0; i < frames; ++i) {
        const double v = 12000.0 * std::cos(2.0 * M_PI * hertz * i / rate);
        appendLe16(data, static_cast<quint16>(static_cast<qint16>(v)));
    }
    QByteArray file("RIFF");
    appendLe32(file, static_cast<quint32>(36 + data.size()));
    file.append("WAVEfmt ");
    appendLe32(file, 16);
    appendLe16(file, 1); // PCM
    appendLe16(file, 1); // mono
    appendLe32(file, static_cast<quint32>(rate));
    appendLe32(file, static_cast<quint32>(rate * 2));
    appendLe16(file, 2);
    appendLe16(file, 16);
    file.append("data");
    appendLe32(file, static_cast<quint32>(data.size()));
    file.append(data);
    return file;
}

// A standard MIDI file (format 0) of `notes` piano notes, each sounding `noteMs` and starting
// every `stepMs`; the track ends `stepMs` after the last note started. One tick is 1 ms.
inline QByteArray midi(int notes, int noteMs, int stepMs)
{
    QByteArray track;
    auto delta = [&track](quint32 ticks) {
        // Variable-length quantity, most significant group first.
        QByteArray groups;
        groups.prepend(static_cast<char>(ticks & 0x7F));
        while (ticks >>= 7)
            groups.prepend(static_cast<char>((ticks & 0x7F) | 0x80));
        track.append(groups);
    };
    auto event = [&track](std::initializer_list<int> bytes) {
        for (int b : bytes)
            track.append(static_cast<char>(b));
    };
    delta(0);
    event({ 0xFF, 0x51, 0x03, 0x0F, 0x42, 0x40 }); // 1,000,000 us a quarter note
    delta(0);
    event({ 0xC0, 0x00 }); // acoustic grand piano
    int now = 0;
    for (int i = 0; i < notes; ++i) {
        const int start = i * stepMs;
        delta(static_cast<quint32>(start - now));
        event({ 0x90, 60 + (i * 4) % 12, 100 });
        delta(static_cast<quint32>(noteMs));
        event({ 0x80, 60 + (i * 4) % 12, 0 });
        now = start + noteMs;
    }
    delta(static_cast<quint32>(notes * stepMs - now));
    event({ 0xFF, 0x2F, 0x00 });

    QByteArray file("MThd");
    appendBe32(file, 6);
    appendBe16(file, 0); // format 0
    appendBe16(file, 1); // one track
    appendBe16(file, 1000); // ticks a quarter note
    file.append("MTrk");
    appendBe32(file, static_cast<quint32>(track.size()));
    file.append(track);
    return file;
}

} // namespace GeneratedAudio
