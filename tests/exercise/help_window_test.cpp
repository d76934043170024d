#include "support/ScreenGround.h"
#include "support/TestFiles.h"
#include "support/WidgetDriving.h"

#include "exercise/HelpWindow.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

// The help window on a small help text in a temporary program folder, its clock fired by hand.
namespace {

struct HelpGround : ScreenGround<GroundFiles::Blank> {
    Screen over; // the exercise screen the help floats above

    explicit HelpGround(const QByteArray& text)
    {
        QDir(program.path()).mkpath(QStringLiteral("Data"));
        write(text);
        over.setAttribute(Qt::WA_DeleteOnClose, false);
        over.showMaximizedScreen();
    }
    QString helpFile() const { return program.filePath(QStringLiteral("Data/Help.txt")); }
    void write(const QByteArray& text) const { writeFile(helpFile(), text); }
    // A new help window over `over`, opened; deleted with `over` at the latest.
    HelpWindow* open()
    {
        auto* help = new HelpWindow(folders, navigator, &over);
        help->openHelp();
        return help;
    }
};

void ticks(HelpWindow* help, int count)
{
    for (int i = 0; i < count && !QTest::currentTestFailed(); ++i)
        fire(help->frameTimer());
}

bool allBlack(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if ((image.pixel(x, y) & 0xFFFFFF) != 0)
                return false;
        }
    }
    return true;
}

// Whether the rows of design pixels [top, top + 18) of the picture hold a pixel of exactly `c`.
bool rowsHold(const HelpPicture* picture, int top, QColor c)
{
    const QImage& image = picture->visibleImage();
    const double s = picture->scale();
    for (int y = std::max(0, int(top * s)); y < std::min(image.height(), int((top + 18) * s));
         ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (QColor(image.pixel(x, y)) == c)
                return true;
        }
    }
    return false;
}

} // namespace

class HelpWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void opensWithTheBackdropAndNoButton()
    {
        HelpGround g("WWWW\r\nWWWW\r\n");
        HelpWindow* help = g.open();
        QCOMPARE(help->objectName(), QStringLiteral("frmHelp"));
        QCOMPARE(help->windowTitle(), QStringLiteral("   UITLEG  BIJ  METRIVO"));
        QVERIFY(help->windowFlags().testFlag(Qt::Tool));
        QVERIFY(!help->windowFlags().testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(help->isVisible());
        QCOMPARE(help->pos(), help->startPlace());
        QCOMPARE(help->frameTimer()->interval(), 100);
        QVERIFY(!help->closeButton()->isVisible());
        QCOMPARE(help->closeButton()->text(), QStringLiteral("Sluiten"));
        // The picture is black until the first frame; that frame is the backdrop alone.
        HelpPicture* picture = help->helpPicture();
        QVERIFY(allBlack(picture->visibleImage()));
        ticks(help, 1);
        QCOMPARE(picture->visibleImage(), picture->backdrop());
        const QImage& frame = picture->visibleImage();
        QCOMPARE(QColor(frame.pixel(frame.width() / 2, 0)), QColor(0, 0, 255));
        QVERIFY(QColor(frame.pixel(frame.width() / 2, frame.height() - 1)).blue() <= 2);
        QVERIFY(std::abs(QColor(frame.pixel(0, frame.height() / 2)).blue() - 128) <= 3);
        // The top of the first line reaches the bottom edge in the 20th frame; its letters show a
        // few frames later.
        ticks(help, 18);
        QCOMPARE(picture->visibleImage(), picture->backdrop());
        QCOMPARE(help->scroller().lineY(1), HelpScroller::H - 1);
        ticks(help, 10);
        QVERIFY(picture->visibleImage() != picture->backdrop());
    }

    // Lines change colour as they climb; after 18 n + H + 27 frames the pass ends on a black frame,
    // the window is back at its place and "Sluiten" shows; the next pass starts on the backdrop.
    void aWholePass()
    {
        HelpGround g("WWWW\r\nWWWW\r\n");
        HelpWindow* help = g.open();
        HelpPicture* picture = help->helpPicture();
        // Frame k puts line 1 at 18 + H + 1 - k: y = 100 in frame 196, line 2 at 118.
        ticks(help, 196);
        QVERIFY(rowsHold(picture, 100, QColor(109, 109, 255)));
        QVERIFY(rowsHold(picture, 118, QColor(128, 128, 255)));
        QVERIFY(!rowsHold(picture, 100, Qt::white));
        // Line 1 in the black top rows, line 2 still blue below it.
        ticks(help, 80);
        QVERIFY(rowsHold(picture, 20, Qt::black));
        QVERIFY(rowsHold(picture, 38, QColor(41, 41, 255)));

        const int pass = 18 * 2 + 277 + 27;
        ticks(help, pass - 1 - 196 - 80);
        QVERIFY(!help->closeButton()->isVisible());
        help->move(help->startPlace() + QPoint(40, 30));
        ticks(help, 1);
        QVERIFY(help->closeButton()->isVisible());
        QVERIFY(allBlack(picture->visibleImage()));
        QCOMPARE(help->pos(), help->startPlace());
        QVERIFY(help->frameTimer()->isActive());
        QCOMPARE(help->scroller().offset(), 277 - 1);
        ticks(help, 1);
        QCOMPARE(picture->visibleImage(), picture->backdrop());
        // "Sluiten" stays from now on.
        ticks(help, pass);
        QVERIFY(help->closeButton()->isVisible());

        help->closeButton()->click();
        QCOMPARE(g.navigator.log, QStringList { QStringLiteral("back from help") });
        QVERIFY(!help->isVisible());
    }

    void fileGoneAtThePassEnd()
    {
        HelpGround g("WWWW\r\n");
        HelpWindow* help = g.open();
        ticks(help, 18 + 277 + 27 - 1);
        QVERIFY(QFile::remove(g.helpFile()));
        ticks(help, 1);
        QVERIFY(!help->frameTimer()->isActive());
        QVERIFY(allBlack(help->helpPicture()->visibleImage()));
        QVERIFY(help->closeButton()->isVisible());
        help->closeButton()->click();
        QCOMPARE(g.navigator.log, QStringList { QStringLiteral("back from help") });
    }

    void emptyFileShowsSluitenAtOnce()
    {
        HelpGround g { QByteArray() };
        HelpWindow* help = g.open();
        QVERIFY(help->closeButton()->isVisible());
        ticks(help, 400);
        QCOMPARE(help->helpPicture()->visibleImage(), help->helpPicture()->backdrop());
    }

    void brokenHelpFileIsFatal_data()
    {
        QTest::addColumn<bool>("present");
        QTest::addColumn<int>("lines");
        QTest::addColumn<QString>("named");
        QTest::newRow("missing") << false << 0 << QStringLiteral("Help.txt");
        QTest::newRow("3001 lines") << true << 3001 << QStringLiteral("Regel 3001");
    }
    void brokenHelpFileIsFatal()
    {
        QFETCH(bool, present);
        QFETCH(int, lines);
        QFETCH(QString, named);
        HelpGround g(QByteArray("x\r\n").repeated(lines));
        if (!present)
            QFile::remove(g.helpFile());
        auto* help = new HelpWindow(g.folders, g.navigator, &g.over);
        const QString message = fatalMessage([help] {
            help->openHelp();
            return QStringLiteral("opened without error");
        });
        QVERIFY2(message.contains(named), qPrintable(message));
        QVERIFY2(message.contains(QStringLiteral("Help.txt")), qPrintable(message));
    }
};

QTEST_MAIN(HelpWindowTest)
#include "help_window_test.moc"
