#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// The arithmetic of the help scroller (frmHelp), in the scroller's own pixels: a frame buffer of
// W x H pixels at 96 dpi, lines 18 pixels apart (the 12-point font size plus 6), rising one pixel a
// frame. The window draws with it at whatever size it is shown; everything here stays in these
// design pixels, so the look and the timing are the same on every screen.
class HelpScroller {
public:
    // Inner size of the 8415 x 4215-twip picture boxes (2-pixel sunken border) at 96 dpi.
    static constexpr int W = 557;
    static constexpr int H = 277;
    static constexpr int fontPoints = 12; // also used as a number of pixels
    static constexpr int lineStep = fontPoints + 6;
    static constexpr int maxLines = 3000;
    // The pass is over once the last line's top is above this y.
    static constexpr int passEndY = -25;

    struct Rgb {
        int r = 0;
        int g = 0;
        int b = 0;
        friend bool operator==(const Rgb&, const Rgb&) = default;
    };

    // One band of TekenVerloop: the rectangle from (-1, top) to (w, bottom), border included, in
    // the surface's own unit, filled with (0, 0, blue).
    struct Band {
        int top = 0;
        int bottom = 0;
        int blue = 0;
    };

    // The text colour of a line whose top is at y: white from 245 down, black from 30 up, and in
    // between (r, r, b) with r = 255 y / 235 and b = 255 y / 25 (halves to even, capped at 255).
    static Rgb colourAtHeight(int y);
    // TekenVerloop on a surface of w x h units: blue at the top running to black at the bottom.
    static std::vector<Band> gradientBands(int w, int h);
    // Frames from opening until "Sluiten" shows, for n lines: 18 n + H + 27. Later passes last one
    // frame less.
    static int firstPassFrames(int n) { return lineStep * n + H + 27; }

    // The file part of the set-up: every line of the help file (the program folder's
    // Data/Help.txt), kept as read; the scroll position back to H. A missing or unreadable file, or
    // one longer than 3000 lines, throws FatalError naming the file (and line 3001). On a failure
    // the lines read before are gone and nothing is drawn.
    void readLines(const QString& path);

    int lineCount() const { return static_cast<int>(lines_.size()); }
    // Line i, 1-based.
    const QString& lineAt(int i) const { return lines_.at(i - 1); }
    const QStringList& lines() const { return lines_; }
    int offset() const { return offset_; }

    // Top of line i (1-based) in this frame.
    int lineY(int i) const { return lineStep * i + offset_; }
    // Left edge of a line `width` pixels wide: centred, cut at both sides when wider than W.
    static double lineX(double width) { return W / 2.0 - width / 2.0; }
    // Whether this frame ends the pass: the last line has risen more than 25 pixels above the top.
    // Never with an empty text.
    bool passOver() const
    {
        const int n = lineCount();
        return n > 0 && lineY(n) < passEndY;
    }
    // The end of a frame: the text rises one pixel.
    void scrollOne() { --offset_; }

private:
    QStringList lines_;
    int offset_ = H;
};
