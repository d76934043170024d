#include "ui/Backgrounds.h"

#include <QLinearGradient>
#include <QPainter>

namespace {

// A strip a few pixels wide: the screen draws it stretched to its width, and a vertical gradient
// looks the same from it as from a picture of the full width, at a fraction of the memory.
Picture gradient(const QColor& top, const QColor& bottom)
{
    QPixmap pixmap(4, 580);
    QPainter painter(&pixmap);
    QLinearGradient g(0, 0, 0, 580);
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    painter.fillRect(pixmap.rect(), g);
    return Picture::fromPixmap(pixmap);
}

} // namespace

namespace Backgrounds {

Picture lightBlue()
{
    return gradient(QColor(0xB4, 0xD8, 0xF8), QColor(0xEE, 0xF6, 0xFF));
}

Picture seaGreen()
{
    return gradient(QColor(53, 198, 164), QColor(181, 241, 221));
}

} // namespace Backgrounds
