#include "ui/Picture.h"

#include "core/FatalError.h"
#include "core/Folders.h"

#include <QCursor>
#include <QDir>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>

Picture Picture::fromPixmap(const QPixmap& pixmap)
{
    Picture p;
    p.pixmap_ = pixmap;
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
    } else if (!pixmap_.isNull()) {
        painter.save();
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(box, pixmap_, QRectF(pixmap_.rect()));
        painter.restore();
    }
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
        throw FatalError(QStringLiteral("Het plaatje \"%1\" kan niet geladen worden: %2.")
                             .arg(QDir::toNativeSeparators(path), reader.errorString()));
    return Picture::fromPixmap(QPixmap::fromImage(image));
}

QCursor handCursor()
{
    // The drawing is 32 x 32 with the tip of the index finger at (11, 1).
    const QPixmap hand = Picture::fromSvg(QStringLiteral(":/icons/hand.svg")).render(QSize(32, 32));
    return QCursor(hand, 11, 1);
}
