// The catalogue of broken ladder files a teacher can leave in Data: the ladder's load step (line 4)
// gives one FatalError naming the file and, where it is a line's fault, the line; readable text (a
// byte-order mark, bytes that are not UTF-8) is read as the teacher meant it.

#include "core/FatalError.h"
#include "core/Folders.h"
#include "info/LadderKind.h"
#include "info/UnitLadder.h"
#include "media/SoundLoader.h"
#include "support/LogicFakes.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

QByteArray ladder(int lines)
{
    QByteArray bytes;
    for (int i = 1; i <= lines; ++i)
        bytes += QByteArray::number(i) + "|m = meter|1 m|10 dm\r\n";
    return bytes;
}

} // namespace

class BadLadderFilesTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;
    // Built from dir_.path(), so it must stay declared after dir_: members are initialised in
    // order of declaration.
    FixedFolders folders_ { dir_.path(), dir_.path() };
    const LadderKind& kind_ = LadderKinds::of(Quantity::Length);

    QString path() const { return dir_.filePath(QStringLiteral("Data/") + kind_.file); }
    // The rows and tests share dir_, so whatever an earlier one left at the path goes first:
    // remove() clears a file, rmdir() an empty folder, and the call that does not fit simply
    // fails.
    void write(const QByteArray& bytes)
    {
        QDir().mkpath(dir_.filePath(QStringLiteral("Data")));
        QFile::remove(path());
        QDir().rmdir(path());
        writeFile(path(), bytes);
    }
    // The message of the FatalError of the load step, or what it showed instead.
    QString failure()
    {
        FakeWavePlayer wave;
        UnitLadder l(kind_, folders_, wave);
        return fatalMessage([&] {
            l.load(loadSound(folders_, QStringLiteral("klik.wav")));
            return QStringLiteral("read without error: ") + l.view().unitName;
        });
    }

private Q_SLOTS:
    void brokenFileNamesFileAndLine_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("says");
        const QString missingLine4 = QStringLiteral(
            "Regel 4 van het bestand \"%1\" ontbreekt: het bestand heeft maar %2 regels.");
        // The two-argument arg() fills both places in one pass, so the "%1" it puts in stays for
        // the test to replace with the path.
        QTest::newRow("empty") << QByteArray() << missingLine4.arg(QStringLiteral("%1"), u"0");
        QTest::newRow("short") << ladder(3) << missingLine4.arg(QStringLiteral("%1"), u"3");
        QTest::newRow("three fields")
            << ladder(3) + "4|m = meter|1 m\r\n" + ladder(3)
            << QStringLiteral("Regel 4 van het bestand \"%1\" heeft 3 velden; verwacht werd 4 "
                              "velden gescheiden door \"|\": ");
        QTest::newRow("binary") << QByteArray("GIF89a\x01\x00\x01\x00|||\r\n", 15) + ladder(6)
                                << QStringLiteral("Regel 1 van het bestand \"%1\" bevat een "
                                                  "nul-byte: dit is geen tekstbestand.");
        QTest::newRow("CR-only line ends")
            << QByteArray(ladder(7)).replace("\r\n", "\r")
            << QStringLiteral("Regel 1 van het bestand \"%1\" bevat een los CR-teken: sla het "
                              "bestand op met CR LF als regeleinde.");
    }
    void brokenFileNamesFileAndLine()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, says);
        write(bytes);
        QVERIFY2(failure().startsWith(says.arg(QDir::toNativeSeparators(path()))),
            qPrintable(failure()));
    }

    void missingAndDirectory()
    {
        QFile::remove(path());
        QCOMPARE(failure(), QStringLiteral("Het bestand \"%1\" is niet gevonden.").arg(path()));
        QVERIFY(QDir().mkpath(path()));
        QCOMPARE(failure(), QStringLiteral("\"%1\" is een map, geen bestand.").arg(path()));
        QDir().rmdir(path());
    }

    void readableTextIsReadAsMeant_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("UTF-8 byte order mark") << QByteArray("\xef\xbb\xbf") + ladder(7);
        // In UTF-8 the byte 0xE8 opens a three-byte sequence that "t" cannot continue; in Latin-1
        // it is an e with a grave accent.
        QTest::newRow("bytes that are not UTF-8")
            << QByteArray(ladder(7)).replace("meter", "m\xe8ter");
    }
    void readableTextIsReadAsMeant()
    {
        QFETCH(QByteArray, bytes);
        write(bytes);
        QVERIFY2(
            failure().startsWith(QStringLiteral("read without error: ")), qPrintable(failure()));
    }
};

QTEST_GUILESS_MAIN(BadLadderFilesTest)
#include "bad_ladder_files_test.moc"
