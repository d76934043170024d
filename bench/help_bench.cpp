// Composing one frame of the help scroller at the size the help window takes on a screen of a
// given height (design area 12000 x 8400 twips scaled to it, the picture 8415 x 4215 twips): the
// backdrop copied into the frame buffer, the lines drawn, the buffer copied onto the visible
// picture. Prints the median and the slowest of the frames of one whole pass.
//
//   metrivo-help-bench HELP_FILE [SCREEN_WIDTH SCREEN_HEIGHT]
#include "anim/HelpScroller.h"
#include "exercise/HelpWindow.h"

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
    scroller.readLines(QString::fromLocal8Bit(argv[1]));

    QWidget window;
    auto* picture = new HelpPicture(&window);
    picture->resize(
        static_cast<int>(std::lround(8415 * scale)), static_cast<int>(std::lround(4215 * scale)));
    picture->resizeSurfaces();
    picture->drawBackdrop();
    picture->setLines(scroller.lines());

    const int frames = HelpScroller::firstPassFrames(scroller.lineCount());
    // Each phase timed on its own: the two copies and the lines.
    std::vector<double> copies;
    std::vector<double> lines;
    copies.reserve(static_cast<std::size_t>(frames));
    lines.reserve(static_cast<std::size_t>(frames));
    QElapsedTimer clock;
    for (int i = 0; i < frames; ++i) {
        clock.start();
        picture->copyBackdrop();
        const qint64 t1 = clock.nsecsElapsed();
        picture->drawLines(scroller);
        const qint64 t2 = clock.nsecsElapsed();
        picture->present();
        const qint64 t3 = clock.nsecsElapsed();
        copies.push_back(static_cast<double>(t1 + t3 - t2) / 1000.0);
        lines.push_back(static_cast<double>(t2 - t1) / 1000.0);
        scroller.scrollOne();
    }
    std::vector<double> total(copies.size());
    for (std::size_t i = 0; i < total.size(); ++i)
        total[i] = copies[i] + lines[i];
    const QImage& frame = picture->frameBuffer();
    std::printf("screen %dx%d, frame buffer %dx%d px, %d lines, %d frames (one pass)\n",
        screenWidth, screenHeight, frame.width(), frame.height(), scroller.lineCount(), frames);
    const auto report = [](const char* what, std::vector<double> us) {
        std::sort(us.begin(), us.end());
        std::printf("  %-18s median %5.0f us, 90th percentile %5.0f us, slowest %6.0f us\n", what,
            us[us.size() / 2], us[us.size() * 90 / 100], us.back());
    };
    report("whole frame", total);
    report("the two copies", copies);
    report("the lines", lines);
    return 0;
}
