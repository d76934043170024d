#include "anim/HelpScroller.h"

#include "core/FatalError.h"
#include "core/TextFile.h"

#include <QCoreApplication>
#include <QDir>

#include <algorithm>
#include <cmath>

namespace {

// Round to the nearest integer, halves to even (the default rounding mode).
int roundEven(double v)
{
    return static_cast<int>(std::nearbyint(v));
}

} // namespace

HelpScroller::Rgb HelpScroller::colourAtHeight(int y)
{
    if (y >= 245)
        return { 255, 255, 255 };
    if (y <= 30)
        return { 0, 0, 0 };
    const int r = std::min(255, roundEven(255.0 * y / 235.0));
    const int b = std::min(255, roundEven(255.0 * y / 25.0));
    return { r, r, b };
}

std::vector<HelpScroller::Band> HelpScroller::gradientBands(int w, int h)
{
    (void)w; // every band spans the whole width
    std::vector<Band> bands;
    if (h <= 0)
        return bands;
    float l = 255.0F;
    const float s = -1275.0F / static_cast<float>(h);
    bands.reserve(static_cast<std::size_t>(h / 5 + 1));
    for (int y = 0; y <= h; y += 5) {
        bands.push_back({ y - 1, y + 5, std::clamp(roundEven(l), 0, 255) });
        l += s;
    }
    return bands;
}

void HelpScroller::readLines(const QString& path)
{
    lines_.clear();
    offset_ = H;
    // One line past the limit is enough to refuse a file; a huge one is read no further.
    QStringList lines = TextFile::readLines(path, maxLines + 1);
    if (lines.size() > maxLines)
        throw FatalError(QCoreApplication::translate("HelpScroller",
            "Regel %1 van het bestand \"%2\" kan niet gelezen worden: "
            "de helptekst heeft hoogstens %3 regels.")
                             .arg(maxLines + 1)
                             .arg(QDir::toNativeSeparators(path))
                             .arg(maxLines));
    lines_ = std::move(lines);
}
