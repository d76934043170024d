#include "ui/Picture.h"

#include "core/FatalError.h"
#include "core/Folders.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QHash>
#include <QImageReader>
#include <QList>
#include <QPainter>
#include <QSvgRenderer>

Picture Picture::fromPixmap(const QPixmap& pixmap)
{
    Picture p;
    p.pixmap_ = pixmap;
    return p;
}

namespace {

// The image with a colour table of at most 256 colours, pixel for pixel the same, when it has no
// more colours than that (every GIF, which Qt reads as 32-bit); otherwise the image itself.
QImage withColourTable(const QImage& image)
{
    if (image.format() != QImage::Format_ARGB32 && image.format() != QImage::Format_RGB32)
        return image;
    QImage indexed(image.size(), QImage::Format_Indexed8);
    QList<QRgb> colours;
    QHash<QRgb, uchar> index;
    // Runs of one colour are the rule in our pictures: the last colour's index is at hand.
    QRgb last = 0;
    uchar lastIndex = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        uchar* out = indexed.scanLine(y);
        for (int x = 0; x < image.width(); ++x) {
            const QRgb colour
                = image.format() == QImage::Format_RGB32 ? in[x] | 0xff000000U : in[x];
            if (colour != last || colours.isEmpty()) {
                const auto found = index.constFind(colour);
                if (found != index.constEnd()) {
                    lastIndex = *found;
                } else {
                    if (colours.size() == 256)
                        return image;
                    lastIndex = static_cast<uchar>(colours.size());
                    index.insert(colour, lastIndex);
                    colours.append(colour);
                }
                last = colour;
            }
            out[x] = lastIndex;
        }
    }
    indexed.setColorTable(colours);
    return indexed;
}

} // namespace

Picture Picture::fromImage(const QImage& image)
{
    Picture p;
    p.bitmap_ = std::make_shared<Bitmap>();
    p.bitmap_->image = withColourTable(image);
    return p;
}

// The built-in pictures live in a static library; this pulls them into every program that draws.
// (Outside any namespace: the resource's init function is declared where this is called.)
static void ensureIcons()
{
    static const bool loaded = [] {
        Q_INIT_RESOURCE(icons);
        return true;
    }();
    Q_UNUSED(loaded);
}

Picture Picture::fromSvg(const QString& resource)
{
    ensureIcons();
    Picture p;
    p.svg_ = std::make_shared<QSvgRenderer>(resource);
    if (!p.svg_->isValid())
        p.svg_.reset();
    return p;
}

void Picture::paint(QPainter& painter, const QRectF& box) const
{
    if (svg_) {
        svg_->render(&painter, box);
    } else if (bitmap_) {
        paintBitmap(painter, box);
    } else if (!pixmap_.isNull()) {
        painter.save();
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(box, pixmap_, QRectF(pixmap_.rect()));
        painter.restore();
    }
}

void Picture::paintBitmap(QPainter& painter, const QRectF& box) const
{
    const QTransform& toDevice = painter.deviceTransform();
    if (toDevice.type() > QTransform::TxScale) {
        // Rotated or sheared (nothing of ours): drawn from the image itself.
        painter.save();
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(box, bitmap_->image);
        painter.restore();
        return;
    }
    const QSize size = toDevice.mapRect(box).size().toSize();
    if (size.isEmpty())
        return;
    if (bitmap_->scaled.size() != size) {
        bitmap_->scaled = QPixmap::fromImage(
            bitmap_->image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }
    painter.drawPixmap(box, bitmap_->scaled, QRectF(bitmap_->scaled.rect()));
}

QPixmap Picture::render(QSize size) const
{
    QPixmap out(size);
    out.fill(Qt::transparent);
    QPainter painter(&out);
    paint(painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return out;
}

Picture loadPicture(const Folders& folders, const QString& name)
{
    const QString path = folders.programFile(QStringLiteral("Beeld"), name);
    QImageReader reader(path);
    const QImage image = reader.read();
    if (image.isNull())
        throw FatalError(QCoreApplication::translate(
            "Picture", "Het plaatje \"%1\" kan niet geladen worden: %2.")
                             .arg(QDir::toNativeSeparators(path), reader.errorString()));
    return Picture::fromImage(image);
}

QCursor handCursor()
{
    // The drawing is 32 x 32 with the tip of the index finger at (11, 1).
    const QPixmap hand = Picture::fromSvg(QStringLiteral(":/icons/hand.svg")).render(QSize(32, 32));
    return QCursor(hand, 11, 1);
}
