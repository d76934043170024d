// loadSound: sound files read whole, byte for byte, from Geluid below the program folder.

#include "core/Folders.h"
#include "media/SoundLoader.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Each test builds a throwaway program folder, points a FixedFolders at it and asks loadSound for
// one name below Geluid. Qt Test runs a slot once per row of its _data slot, so a new case is a
// new row. One pair compares contents; the other expects an empty array on failure.
class SoundLoaderTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void loadsTheWholeFile_data();
    void loadsTheWholeFile();
    void unreadableGivesNoSound_data();
    void unreadableGivesNoSound();
};

void SoundLoaderTest::loadsTheWholeFile_data()
{
    QTest::addColumn<int>("size");
    // Around the 1024-byte blocks the file is read in.
    for (int size : { 0, 1, 2, 100, 1023, 1024, 1025, 2048, 3072, 70000 })
        QTest::addRow("%d bytes", size) << size;
}

void SoundLoaderTest::loadsTheWholeFile()
{
    QFETCH(int, size);
    QTemporaryDir program;
    QVERIFY(program.isValid());
    QVERIFY(QDir(program.path()).mkdir(QStringLiteral("Geluid")));
    // Every byte value, with 0 and 32 (NUL and blank, which text reading would lose) at both ends.
    QByteArray bytes(size, '\0');
    // 7 shares no factor with 256, so 256 bytes in a row all differ: i = 36 gives 255, i = 37
    // wraps to 6.
    for (int i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 7 + 3) % 256);
    // Below two bytes, size - 2 would be a negative index. At size 2 the later writes win, leaving
    // a blank, then NUL.
    if (size >= 2) {
        bytes[0] = '\0';
        bytes[1] = ' ';
        bytes[size - 2] = ' ';
        bytes[size - 1] = '\0';
    }
    writeFile(program.filePath(QStringLiteral("Geluid/goed.wav")), bytes);

    // The working folder plays no part.
    const FixedFolders folders(program.path(), QStringLiteral("/nonexistent"));
    const QByteArray sound = loadSound(folders, QStringLiteral("goed.wav"));
    QCOMPARE(sound.size(), qsizetype(size));
    QVERIFY(sound == bytes);
}

void SoundLoaderTest::unreadableGivesNoSound_data()
{
    QTest::addColumn<bool>("makeSoundFolder");
    QTest::addColumn<QString>("folderNamed");
    QTest::newRow("no Geluid folder") << false << QString();
    QTest::newRow("file missing") << true << QString();
    // The name exists here but is a directory, so finding the path is not enough.
    QTest::newRow("a folder by the name") << true << QStringLiteral("fout.wav");
}

void SoundLoaderTest::unreadableGivesNoSound()
{
    QFETCH(bool, makeSoundFolder);
    QFETCH(QString, folderNamed);
    QTemporaryDir program;
    QVERIFY(program.isValid());
    if (makeSoundFolder)
        QVERIFY(QDir(program.path()).mkdir(QStringLiteral("Geluid")));
    if (!folderNamed.isEmpty())
        QVERIFY(QDir(program.filePath(QStringLiteral("Geluid"))).mkdir(folderNamed));
    const FixedFolders folders(program.path(), program.path());
    // A file of 0 bytes gives the same empty result, so emptiness alone does not tell a failure.
    QVERIFY(loadSound(folders, QStringLiteral("fout.wav")).isEmpty());
}

QTEST_GUILESS_MAIN(SoundLoaderTest)
#include "sound_loader_test.moc"
