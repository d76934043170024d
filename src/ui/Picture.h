#pragma once

#include <QPixmap>
#include <QString>

#include <memory>

class Folders;
class QPainter;
class QSvgRenderer;

// A picture that is drawn stretched to any box: a bitmap (GIF from Beeld) or a vector drawing
// built into the program (SVG in the Qt resources, stays sharp at every scale).
class Picture {
public:
    Picture() = default;
    static Picture fromPixmap(const QPixmap& pixmap);
    // resource: a path such as ":/icons/help.svg".
    static Picture fromSvg(const QString& resource);

    bool isNull() const { return pixmap_.isNull() && !svg_; }
    // Draws the picture stretched to box; transparent pixels stay transparent.
    void paint(QPainter& painter, const QRectF& box) const;
    // Renders the picture to a bitmap of the given size in device pixels.
    QPixmap render(QSize size) const;

private:
    QPixmap pixmap_;
    std::shared_ptr<QSvgRenderer> svg_;
};

// Loads a picture from the folder Beeld below the program's folder. A missing file or one that is
// not a picture throws FatalError naming the file.
Picture loadPicture(const Folders& folders, const QString& name);

// The hand-shaped mouse pointer over keypads and links.
class QCursor;
QCursor handCursor();
