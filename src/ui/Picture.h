#pragma once

#include <QImage>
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
    // A bitmap kept as it was read (a GIF: one byte a pixel), drawn through a copy scaled to the
    // box it was last drawn in: a picture larger than its box (ours are, on most screens) holds
    // a quarter of the memory of a full-size 32-bit copy, and is not scaled again at each repaint.
    static Picture fromImage(const QImage& image);
    // resource: a path such as ":/icons/help.svg".
    static Picture fromSvg(const QString& resource);

    bool isNull() const { return pixmap_.isNull() && !svg_ && !bitmap_; }
    // Draws the picture stretched to box; transparent pixels stay transparent.
    void paint(QPainter& painter, const QRectF& box) const;
    // Renders the picture to a bitmap of the given size in device pixels.
    QPixmap render(QSize size) const;

private:
    struct Bitmap {
        QImage image;
        QPixmap scaled; // the image at the size, in device pixels, it was last drawn at
    };
    void paintBitmap(QPainter& painter, const QRectF& box) const;

    QPixmap pixmap_;
    std::shared_ptr<QSvgRenderer> svg_;
    std::shared_ptr<Bitmap> bitmap_; // shared by the copies, with its scaled copy
};

// Loads a picture from the folder Beeld below the program's folder. A missing file or one that is
// not a picture throws FatalError naming the file.
Picture loadPicture(const Folders& folders, const QString& name);

// The hand-shaped mouse pointer over keypads and links.
class QCursor;
QCursor handCursor();
