// A bitmap picture drawn through its scaled copy looks as the image itself drawn stretched: pixel
// for pixel at its own size (within rounding when scaled), with its transparent pixels, whether it
// fits a colour table or not.

#include "ui/Picture.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTest>

#include <algorithm>
#include <cstdlib>

namespace {

// A picture as Qt reads a GIF: 32-bit with a few colours and a transparent margin; or with many
// colours (a gradient).
QImage testImage(bool manyColours)
{
    QImage image(60, 40, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (int y = 5; y < 35; ++y) {
        for (int x = 5; x < 55; ++x) {
            image.setPixel(x, y,
                manyColours ? qRgb(x * 4, y * 6, (x * y) % 256)
                            : (x < 30 ? qRgb(200, 30, 30) : qRgba(20, 20, 220, 255)));
        }
    }
    return image;
}

// The picture drawn into `box` on a grey ground of `size`.
QImage drawn(const Picture& picture, QSize size, const QRect& box)
{
    QImage out(size, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::gray);
    QPainter painter(&out);
    picture.paint(painter, QRectF(box));
    return out;
}

QImage drawnImage(const QImage& image, QSize size, const QRect& box)
{
    QImage out(size, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::gray);
    QPainter painter(&out);
    painter.drawImage(
        QRectF(box), image.scaled(box.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    return out;
}

// The largest difference of one colour channel between two images of one size; a scaled copy of
// a picture with a colour table is scaled by Qt from premultiplied colours, which rounds edges by
// a level or two.
int largestDifference(const QImage& a, const QImage& b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            largest
                = std::max({ largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                    std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q)) });
        }
    }
    return largest;
}

} // namespace

class PictureTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void drawnAsTheImage_data();
    void drawnAsTheImage();
};

void PictureTest::drawnAsTheImage_data()
{
    QTest::addColumn<bool>("manyColours");
    QTest::newRow("a colour table") << false;
    QTest::newRow("too many colours for one") << true;
}

void PictureTest::drawnAsTheImage()
{
    QFETCH(bool, manyColours);
    const QImage image = testImage(manyColours);
    const Picture picture = Picture::fromImage(image);
    QVERIFY(!picture.isNull());
    const QSize ground(80, 60);
    // At its own size, then smaller and larger (a new scaled copy each time), then at its own
    // size again.
    for (const QRect& box : { QRect(10, 10, 60, 40), QRect(3, 4, 30, 20), QRect(0, 0, 80, 60),
             QRect(10, 10, 60, 40) }) {
        const int off
            = largestDifference(drawn(picture, ground, box), drawnImage(image, ground, box));
        QVERIFY2(off <= (box.size() == image.size() ? 0 : 2), qPrintable(QString::number(off)));
    }
    // Pixel for pixel at its own size: the transparent margin shows the ground.
    const QImage own = drawn(picture, ground, QRect(10, 10, 60, 40));
    QCOMPARE(own.pixel(12, 12), QColor(Qt::gray).rgb());
    QCOMPARE(own.pixel(20, 20), image.pixel(10, 10));
}

QTEST_MAIN(PictureTest)
#include "picture_test.moc"
