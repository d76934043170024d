#include "support/LogicFakes.h"
#include "support/TestFiles.h"

#include "core/FatalError.h"
#include "core/Folders.h"
#include "info/LadderKind.h"
#include "info/UnitLadder.h"
#include "media/SoundLoader.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

// The unit ladder on small ladder files in a temporary working folder: the walk from line 4 to both
// ends with its colours, remarks and arrows per quantity; the click before every step; the file
// read afresh; first fields that are no position; and the files that end the program.

namespace {

const Rgb paleYellow { 255, 255, 192 };
const Rgb lightYellow { 255, 255, 128 };
const Rgb paleGreen { 192, 255, 192 };
const Rgb lightRed { 255, 192, 192 };
const Rgb cyan { 0, 255, 255 };
const Rgb lightPink { 255, 192, 255 };
const Rgb lightGreen { 128, 255, 128 };
const Rgb lightBlue { 192, 192, 255 };

// The colour of each position 1..7 as the screen's top row shows it.
const Rgb byPosition[8]
    = { {}, lightYellow, paleGreen, lightRed, cyan, lightPink, lightGreen, lightBlue };

QString standardLine(int n)
{
    return QStringLiteral("%1|unit %1 = name %1|1 u%1|10 u%2").arg(n).arg(n - 1);
}

// A working folder with Data/<file> holding `lines` (CR LF) and Geluid/klik.wav in the program
// folder (the same folder).
struct Folder {
    QTemporaryDir dir;
    FixedFolders folders { dir.path(), dir.path() };

    explicit Folder(const QString& file, const QStringList& lines)
    {
        QDir(dir.path()).mkpath(QStringLiteral("Data"));
        QDir(dir.path()).mkpath(QStringLiteral("Geluid"));
        write(file, lines);
        writeFile(dir.path() + QStringLiteral("/Geluid/klik.wav"), "RIFF-klik");
    }
    void write(const QString& file, const QStringList& lines)
    {
        QByteArray bytes;
        for (const QString& l : lines)
            bytes += (l + QStringLiteral("\r\n")).toLatin1();
        writeFile(dir.path() + QStringLiteral("/Data/") + file, bytes);
    }
};

QStringList standardFile()
{
    QStringList lines;
    for (int n = 1; n <= 7; ++n)
        lines << standardLine(n);
    return lines;
}

// Records the line the ladder stood on when each click sounded.
class ClickWatch final : public WavePlayer {
public:
    const UnitLadder* ladder = nullptr;
    QList<int> linesAtClick;
    QList<QByteArray> played;
    void play(const QByteArray& wav) override
    {
        played << wav;
        linesAtClick << ladder->line();
    }
};

} // namespace

class UnitLadderTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void walksToBothEnds_data()
    {
        QTest::addColumn<int>("quantity");
        QTest::addColumn<QList<int>>("rarelyUsedAt");
        QTest::newRow("length") << 1 << QList<int> {};
        QTest::newRow("volume") << 2 << QList<int> { 7 };
        QTest::newRow("weight") << 3 << QList<int> { 6, 5 };
    }
    void walksToBothEnds()
    {
        QFETCH(int, quantity);
        QFETCH(QList<int>, rarelyUsedAt);
        const LadderKind& kind = LadderKinds::of(static_cast<Quantity>(quantity));
        Folder folder(kind.file, standardFile());
        ClickWatch wave;
        UnitLadder ladder(kind, folder.folders, wave);
        wave.ladder = &ladder;

        // Before the load step: the design texts and pale yellow.
        QCOMPARE(ladder.view().unitName, kind.designTexts.value(0));
        QCOMPARE(ladder.view().unitBar, paleYellow);

        ladder.load(loadSound(folder.folders, QStringLiteral("klik.wav")));
        QCOMPARE(ladder.ladderFile(), folder.dir.path() + QStringLiteral("/Data/") + kind.file);
        QVERIFY(wave.played.isEmpty());

        // Line 4, three up to 7, six down to 1, one up to 2; a further click at an end stays.
        const QList<int> walk { 4, 5, 6, 7, 7, 6, 5, 4, 3, 2, 1, 1, 2 };
        for (int i = 0; i < walk.size(); ++i) {
            const int line = walk[i];
            if (i > 0) {
                if (line > walk[i - 1] || (line == 7 && walk[i - 1] == 7))
                    ladder.up();
                else
                    ladder.down();
            }
            const LadderView& v = ladder.view();
            const QString at = QStringLiteral("step %1, line %2").arg(i).arg(line);
            QVERIFY2(ladder.line() == line, qPrintable(at));
            QCOMPARE(v.position, line);
            QCOMPARE(v.unitName, QStringLiteral("unit %1 = name %1").arg(line));
            QCOMPARE(v.oneUnit, QStringLiteral("1 u%1").arg(line));
            QCOMPARE(v.tenSmaller, QStringLiteral("10 u%1").arg(line - 1));
            QCOMPARE(v.unitBar, byPosition[line]);
            // At 1 the boxes keep the colour of line 2's boxes while hidden.
            QCOMPARE(v.smallerBoxes, byPosition[std::max(line - 1, 1)]);
            QCOMPARE(v.smallerBoxesVisible, line != 1);
            QCOMPARE(v.tenSmallerVisible, line != 1);
            QCOMPARE(v.endRemarkVisible, line == 1 || line == 7);
            if (line == 1 || line == 7) {
                QCOMPARE(
                    v.endRemark, line == 1 ? LadderView::End::Smallest : LadderView::End::Largest);
            }
            QCOMPARE(v.rarelyUsedVisible, rarelyUsedAt.contains(line));
            // The load step leaves both arrows as designed; steps hide the one at an end.
            QCOMPARE(v.upButton, line != 7);
            QCOMPARE(v.downButton, line != 1);
        }
        // One click a step, always the same klik.wav, sounded before the line moved.
        QCOMPARE(wave.played.size(), walk.size() - 1);
        QCOMPARE(wave.played.first(), QByteArray("RIFF-klik"));
        QCOMPARE(wave.linesAtClick, walk.mid(0, walk.size() - 1));
    }

    void readsTheFileAtEveryStep()
    {
        const LadderKind& kind = LadderKinds::of(Quantity::Length);
        Folder folder(kind.file, standardFile());
        FakeWavePlayer wave;
        UnitLadder ladder(kind, folder.folders, wave);
        ladder.load(loadSound(folder.folders, QStringLiteral("klik.wav")));
        QStringList edited = standardFile();
        edited[4] = QStringLiteral("5|dam = decameter|1 dam|10 m|extra field");
        folder.write(kind.file, edited);
        ladder.up();
        QCOMPARE(ladder.view().unitName, QStringLiteral("dam = decameter"));
        QCOMPARE(ladder.view().tenSmaller, QStringLiteral("10 m"));
    }

    void firstFieldThatIsNoPosition_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("position");
        QTest::newRow("0") << QStringLiteral("0") << 0;
        QTest::newRow("8") << QStringLiteral("8") << 8;
        QTest::newRow("text") << QStringLiteral("vier") << 0;
        QTest::newRow("empty") << QString() << 0;
    }
    void firstFieldThatIsNoPosition()
    {
        // Lines 4 and 7 carry the odd field: on the first read the bar and boxes stay pale yellow;
        // at the top the colours stay those of line 6, no remark shows, the arrows follow the line.
        QFETCH(QString, field);
        QFETCH(int, position);
        const LadderKind& kind = LadderKinds::of(Quantity::Weight);
        QStringList lines = standardFile();
        lines[3] = field + QStringLiteral("|g = gram|1 g|10 dg");
        lines[6] = field + QStringLiteral("|kg = kilogram|1 kg|10 hg");
        Folder folder(kind.file, lines);
        FakeWavePlayer wave;
        UnitLadder ladder(kind, folder.folders, wave);
        ladder.load(loadSound(folder.folders, QStringLiteral("klik.wav")));
        QCOMPARE(ladder.view().position, position);
        QCOMPARE(ladder.view().unitName, QStringLiteral("g = gram"));
        QCOMPARE(ladder.view().unitBar, paleYellow);
        QCOMPARE(ladder.view().smallerBoxes, paleYellow);
        QVERIFY(ladder.view().smallerBoxesVisible);

        ladder.up();
        ladder.up();
        QCOMPARE(ladder.view().rarelyUsedVisible, true); // line 6 reads "6"
        ladder.up();
        const LadderView& v = ladder.view();
        QCOMPARE(ladder.line(), 7);
        QCOMPARE(v.unitBar, lightGreen);
        QCOMPARE(v.smallerBoxes, lightPink);
        QVERIFY(v.smallerBoxesVisible && v.tenSmallerVisible);
        QVERIFY(!v.endRemarkVisible);
        QVERIFY(!v.rarelyUsedVisible);
        QVERIFY(!v.upButton);
        QVERIFY(v.downButton);
    }

    void brokenFileEndsTheProgram_data()
    {
        QTest::addColumn<bool>("present");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("ups"); // steps up after the load step
        QTest::addColumn<QString>("named"); // in the message besides the file's name

        QStringList shortFile = standardFile().mid(0, 5);
        QStringList threeFields = standardFile();
        threeFields[5] = QStringLiteral("6|hm = hectometer|1 hm");
        QStringList emptyLine4 = standardFile();
        emptyLine4[3] = QString();
        QTest::newRow("missing") << false << QStringList() << 0 << QString();
        QTest::newRow("too short for line 4")
            << true << standardFile().mid(0, 3) << 0 << QStringLiteral("Regel 4");
        QTest::newRow("too short for line 6")
            << true << shortFile << 2 << QStringLiteral("Regel 6");
        QTest::newRow("three fields on line 6")
            << true << threeFields << 2 << QStringLiteral("Regel 6");
        QTest::newRow("empty line 4") << true << emptyLine4 << 0 << QStringLiteral("Regel 4");
    }
    void brokenFileEndsTheProgram()
    {
        QFETCH(bool, present);
        QFETCH(QStringList, lines);
        QFETCH(int, ups);
        QFETCH(QString, named);
        const LadderKind& kind = LadderKinds::of(Quantity::Length);
        Folder folder(kind.file, lines);
        if (!present)
            QFile::remove(folder.dir.path() + QStringLiteral("/Data/") + kind.file);
        FakeWavePlayer wave;
        UnitLadder ladder(kind, folder.folders, wave);
        std::optional<int> lineBeforeLastUp;
        const QString message = fatalMessage([&] {
            ladder.load(loadSound(folder.folders, QStringLiteral("klik.wav")));
            for (int i = 0; i < ups; ++i) {
                if (i == ups - 1)
                    lineBeforeLastUp = ladder.line();
                ladder.up();
            }
            return QStringLiteral("read without error");
        });
        if (lineBeforeLastUp)
            QCOMPARE(*lineBeforeLastUp, 3 + ups);
        QVERIFY2(message.contains(QStringLiteral("schaal1.txt")), qPrintable(message));
        QVERIFY2(message.contains(named), qPrintable(message));
    }

    void emptyClickStillSteps()
    {
        // No klik.wav: the click is an empty buffer and the step goes on.
        const LadderKind& kind = LadderKinds::of(Quantity::Volume);
        Folder folder(kind.file, standardFile());
        QFile::remove(folder.dir.path() + QStringLiteral("/Geluid/klik.wav"));
        FakeWavePlayer wave;
        UnitLadder ladder(kind, folder.folders, wave);
        ladder.load(loadSound(folder.folders, QStringLiteral("klik.wav")));
        ladder.down();
        QCOMPARE(wave.played, QList<QByteArray> { QByteArray() });
        QCOMPARE(ladder.line(), 3);
    }
};

QTEST_GUILESS_MAIN(UnitLadderTest)
#include "unit_ladder_test.moc"
