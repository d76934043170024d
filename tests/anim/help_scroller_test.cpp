#include "anim/HelpScroller.h"
#include "core/FatalError.h"
#include "support/TestFiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

QString writeFile(const QTemporaryDir& dir, const QByteArray& bytes)
{
    return ::writeFile(dir, QStringLiteral("Help.txt"), bytes);
}

QByteArray numberedLines(int n)
{
    QByteArray bytes;
    for (int i = 1; i <= n; ++i)
        bytes += "regel " + QByteArray::number(i) + "\r\n";
    return bytes;
}

// Frames from the set-up until one ends the pass (the tick of the pass end included).
int framesOfPass(HelpScroller& scroller, int limit)
{
    for (int frame = 1; frame <= limit; ++frame) {
        if (scroller.passOver())
            return frame;
        scroller.scrollOne();
    }
    return -1;
}

} // namespace

class HelpScrollerTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void colourByHeight_data()
    {
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("r");
        QTest::addColumn<int>("b");
        QTest::newRow("low in the picture") << 250 << 255 << 255;
        QTest::newRow("245 white") << 245 << 255 << 255;
        QTest::newRow("244 capped to white") << 244 << 255 << 255;
        QTest::newRow("235 still white") << 235 << 255 << 255;
        QTest::newRow("234 first blue") << 234 << 254 << 255;
        QTest::newRow("100") << 100 << 109 << 255;
        QTest::newRow("31 just above the black") << 31 << 34 << 255;
        QTest::newRow("30 black") << 30 << 0 << 0;
        QTest::newRow("above the picture") << -10 << 0 << 0;
    }
    void colourByHeight()
    {
        QFETCH(int, y);
        QFETCH(int, r);
        QFETCH(int, b);
        QCOMPARE(HelpScroller::colourAtHeight(y), (HelpScroller::Rgb { r, r, b }));
    }

    // The first pass lasts 18 n + H + 27 frames, every later one a frame less; the last line's
    // top is just above -25 when it ends.
    void passLength_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("frames");
        QTest::newRow("one line") << 1 << 18 + 277 + 27;
        QTest::newRow("40 lines: 1024 frames") << 40 << 1024;
    }
    void passLength()
    {
        QFETCH(int, n);
        QFETCH(int, frames);
        QTemporaryDir dir;
        HelpScroller scroller;
        scroller.readLines(writeFile(dir, numberedLines(n)));
        QCOMPARE(scroller.lineCount(), n);
        QCOMPARE(HelpScroller::firstPassFrames(n), frames);
        QCOMPARE(scroller.offset(), HelpScroller::H);
        // The first line starts just below the bottom edge, 18 pixels further each line.
        QCOMPARE(scroller.lineY(1), HelpScroller::H + 18);
        QCOMPARE(scroller.lineY(n), HelpScroller::H + 18 * n);
        QCOMPARE(framesOfPass(scroller, 100000), frames);
        QCOMPARE(scroller.lineY(n), -26);

        // The pass end runs the set-up again, and the same frame moves the new pass up a pixel.
        scroller.readLines(writeFile(dir, numberedLines(n)));
        scroller.scrollOne();
        QCOMPARE(framesOfPass(scroller, 100000), frames - 1);
    }

    void linesAreKeptAsRead()
    {
        QTemporaryDir dir;
        HelpScroller scroller;
        // An empty line keeps its place; a lone LF ends a line too; the blanks stay.
        scroller.readLines(writeFile(dir, "  Titel \r\n\r\nna een lege regel\nlaatste"));
        QCOMPARE(scroller.lines(),
            (QStringList { QStringLiteral("  Titel "), QString(),
                QStringLiteral("na een lege regel"), QStringLiteral("laatste") }));
        QCOMPARE(scroller.lineY(3), HelpScroller::H + 54);
        QCOMPARE(HelpScroller::lineX(100), HelpScroller::W / 2.0 - 50);
        // Wider than the picture: centred, so cut at both sides.
        QCOMPARE(HelpScroller::lineX(HelpScroller::W + 40), -20.0);
    }

    void emptyFileNeverEndsAPass()
    {
        QTemporaryDir dir;
        HelpScroller scroller;
        scroller.readLines(writeFile(dir, QByteArray()));
        QCOMPARE(scroller.lineCount(), 0);
        QCOMPARE(framesOfPass(scroller, 5000), -1);
    }

    void atMost3000Lines()
    {
        QTemporaryDir dir;
        HelpScroller scroller;
        scroller.readLines(writeFile(dir, numberedLines(3000)));
        QCOMPARE(scroller.lineCount(), 3000);

        const QString path = writeFile(dir, numberedLines(3001));
        const QString message = fatalMessage([&] {
            scroller.readLines(path);
            return QStringLiteral("3001 lines were read");
        });
        QVERIFY2(message.contains(QStringLiteral("Regel 3001")), qPrintable(message));
        QVERIFY2(message.contains(QStringLiteral("Help.txt")), qPrintable(message));
        QCOMPARE(scroller.lineCount(), 0);
    }

    void missingFile()
    {
        QTemporaryDir dir;
        HelpScroller scroller;
        const QString message = fatalMessage([&] {
            scroller.readLines(dir.filePath(QStringLiteral("Help.txt")));
            return QStringLiteral("a missing file was read");
        });
        QVERIFY2(message.contains(QStringLiteral("Help.txt")), qPrintable(message));
    }

    // In twips on 557 x 277 pixels: bands 5 twips apart overlapping by one, from pure blue down to
    // black.
    void backdropRunsFromBlueToBlack()
    {
        const int w = HelpScroller::W * 15;
        const int h = HelpScroller::H * 15;
        const std::vector<HelpScroller::Band> bands = HelpScroller::gradientBands(w, h);
        QCOMPARE(static_cast<int>(bands.size()), h / 5 + 1);
        QCOMPARE(bands.front().top, -1);
        QCOMPARE(bands.front().bottom, 5);
        QCOMPARE(bands.front().blue, 255);
        QCOMPARE(bands[1].top, 4);
        QVERIFY(bands.back().top <= h && bands.back().bottom >= h);
        QCOMPARE(bands.back().blue, 0);
        // Halfway down about half the blue.
        QVERIFY(std::abs(bands[bands.size() / 2].blue - 128) <= 1);
        for (std::size_t i = 1; i < bands.size(); ++i)
            QVERIFY(bands[i].blue <= bands[i - 1].blue);
    }
};

QTEST_APPLESS_MAIN(HelpScrollerTest)
#include "help_scroller_test.moc"
