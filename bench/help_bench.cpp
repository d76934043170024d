// Composing one frame of the help scroller at the size the help window takes on a screen of a
// given height (design area 12000 x 8400 twips scaled to it, the picture 8415 x 4215 twips): the
// backdrop copied into the frame buffer, the lines drawn, the buffer copied onto the visible
// picture. Prints the median and the slowest of the frames of one whole pass.
//
//   metrivo-help-bench HELP_FILE [SCREEN_WIDTH SCREEN_HEIGHT]
#include "anim/HelpScroller.h"
#include "anim/HelpWindow.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: metrivo-help-bench HELP_FILE [WIDTH HEIGHT]\n");
        return 2;
    }
    const int screenWidth = argc > 3 ? std::atoi(argv[2]) : 1920;
    const int screenHeight = argc > 3 ? std::atoi(argv[3]) : 1080;
    const double scale = std::min(screenWidth / 12000.0, screenHeight / 8400.0);

    HelpScroller scroller;
    scroller.leesRegels(QString::fromLocal8Bit(argv[1]));
    const QFontMetricsF metrics(HelpPicture::bufferFont());
    std::vector<double> widths;
    for (const QString& line : scroller.strRegels())
        widths.push_back(metrics.horizontalAdvance(line));

    QWidget window;
    auto* picture = new HelpPicture(&window);
    picture->resize(
        static_cast<int>(std::lround(8415 * scale)), static_cast<int>(std::lround(4215 * scale)));
    picture->resizeSurfaces();
    picture->tekenVerloop();

    const int frames = HelpScroller::eerstePassage(scroller.intAantalRegels());
    std::vector<double> micros;
    micros.reserve(static_cast<std::size_t>(frames));
    QElapsedTimer clock;
    for (int i = 0; i < frames; ++i) {
        clock.start();
        picture->kopieerAchtergrond();
        picture->tekenRegels(scroller, widths);
        picture->toon();
        micros.push_back(static_cast<double>(clock.nsecsElapsed()) / 1000.0);
        scroller.schuif();
    }
    std::vector<double> sorted = micros;
    std::sort(sorted.begin(), sorted.end());
    const QImage& frame = picture->picBuffer();
    std::printf("screen %dx%d, frame buffer %dx%d px, %d lines, %d frames (one pass)\n",
        screenWidth, screenHeight, frame.width(), frame.height(), scroller.intAantalRegels(),
        frames);
    std::printf("compose one frame: median %.0f us, 95th percentile %.0f us, slowest %.0f us\n",
        sorted[sorted.size() / 2], sorted[sorted.size() * 95 / 100], sorted.back());
    return 0;
}
