// The program's audio from the module beside it (app/AudioModuleLoader), as runProgram builds it
// through LateAudio: with the module in the folder the device is the module's, and without a
// usable one (missing, not a library, a module of another build) the program goes on silent with
// one line on stderr. Either way the effects and the music host's calls go through without a crash.

#include "app/AudioModuleLoader.h"
#include "media/LateAudio.h"
#include "media/MidiPlayer.h"
#include "media/WavePlayer.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>

#include <cstdio>
#include <unistd.h>

namespace {

// What `run` writes on stderr (file descriptor 2, where the loader and the dynamic loader write).
template <typename Run> QByteArray stderrOf(Run run)
{
    QTemporaryFile file;
    if (!file.open())
        return "cannot capture stderr";
    std::fflush(stderr);
    const int saved = dup(2);
    dup2(file.handle(), 2);
    run();
    std::fflush(stderr);
    dup2(saved, 2);
    close(saved);
    file.seek(0);
    return file.readAll();
}

} // namespace

class AudioModuleTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void opensTheModuleInTheFolderOrGoesOnSilent_data()
    {
        QTest::addColumn<QString>("module"); // copied in as metrivo-audio.so; empty: none
        QTest::addColumn<QByteArray>("text"); // written as metrivo-audio.so when there is no module
        QTest::addColumn<QByteArray>("line"); // what the one stderr line says; empty: no line
        QTest::newRow("the module")
            << QStringLiteral(METRIVO_AUDIO_MODULE) << QByteArray() << QByteArray();
        QTest::newRow("missing") << QString() << QByteArray()
                                 << QByteArray("metrivo-audio.so: cannot open shared object file");
        QTest::newRow("not a library")
            << QString() << QByteArray("geen ELF\n") << QByteArray("metrivo-audio.so: ");
        QTest::newRow("of another build") << QStringLiteral(METRIVO_OTHER_MODULE) << QByteArray()
                                          << QByteArray("metrivo_open_audio_1");
    }

    void opensTheModuleInTheFolderOrGoesOnSilent()
    {
        QFETCH(QString, module);
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, line);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString target = folder.filePath(QStringLiteral("metrivo-audio.so"));
        if (!module.isEmpty())
            QVERIFY(QFile::copy(module, target));
        if (!text.isEmpty()) {
            QFile file(target);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(text);
        }
        QFile wav(QStringLiteral(METRIVO_GELUID "/fout.wav"));
        QVERIFY(wav.open(QIODevice::ReadOnly));
        const QByteArray sound = wav.readAll();
        const QString track = QStringLiteral(METRIVO_GELUID "/ballet.mid");

        // The calls the program makes: an effect opens everything, the music host sets a track.
        QString fileName;
        auto state = MidiPlayer::PlayState::Playing;
        const QByteArray said = stderrOf([&] {
            LateAudio audio([&folder] { return openAudioModule(folder.path()); });
            audio.midiPlayer().setPlayCount(20);
            audio.wavePlayer().play(sound);
            audio.midiPlayer().setFileName(track);
            audio.midiPlayer().play();
            fileName = audio.midiPlayer().fileName();
            audio.midiPlayer().stop();
            state = audio.midiPlayer().playState();
        });

        QCOMPARE(fileName, track);
        QVERIFY(state != MidiPlayer::PlayState::Playing);
        if (line.isEmpty()) {
            QVERIFY2(!said.contains("metrivo: geen geluid"), said.constData());
        } else {
            QVERIFY2(said.startsWith("metrivo: geen geluid: "), said.constData());
            QVERIFY2(said.contains(line), said.constData());
            QCOMPARE(said.count('\n'), 1);
            QVERIFY(said.endsWith('\n'));
        }
    }
};

QTEST_GUILESS_MAIN(AudioModuleTest)
#include "audio_module_test.moc"
