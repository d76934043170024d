#pragma once

#include "ui/Picture.h"

#include <QAbstractButton>
#include <QColor>
#include <QRect>
#include <QWidget>

class QLabel;
class QPushButton;
class QGroupBox;
class QCheckBox;
class QRadioButton;

// A picture stretched to its box (an Image control). Transparent where the picture is; shows
// nothing without one. Takes no input unless made clickable by a PictureButton.
class PictureBox : public QWidget {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent);
    void setPicture(const Picture& picture);
    const Picture& picture() const { return picture_; }
    void clear() { setPicture(Picture()); }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    Picture picture_;
};

// A picture button: a stretched picture with a click, its tooltip doubling as its accessible name
// so a screen reader (and a test through the accessibility bus) finds it. Disabled, it is drawn
// greyed out and ignores clicks.
class PictureButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit PictureButton(QWidget* parent);
    void setPicture(const Picture& picture);
    const Picture& picture() const { return picture_; }
    void setTip(const QString& tip);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    Picture picture_;
};

// Builders for the controls of a screen: each sets the objectName to the control's given name,
// places it in twips on parent and sets Arial in points, bold unless said otherwise. Labels show
// their text as plain text (a name or a line of a data file is never read as markup); disabled
// buttons draw their caption grey.
namespace Controls {

QLabel* label(QWidget* parent, const QString& name, const QString& text, const QRect& twips,
    double points, const QColor& color);
// A label that sizes itself to its text; only its top-left corner is given.
QLabel* autoLabel(QWidget* parent, const QString& name, const QString& text, QPoint twips,
    double points, const QColor& color);
QPushButton* button(QWidget* parent, const QString& name, const QString& text, const QRect& twips,
    double points, const QColor& face);
// A picture button with a built-in vector picture (":/icons/<icon>.svg") and a tooltip.
PictureButton* iconButton(QWidget* parent, const QString& name, const QString& icon,
    const QString& tip, const QRect& twips);
PictureBox* picture(QWidget* parent, const QString& name, const QRect& twips);
// A frame with a caption; its children are placed relative to its top-left corner.
QGroupBox* frame(QWidget* parent, const QString& name, const QString& caption, const QRect& twips,
    double points, const QColor& background);
QCheckBox* checkBox(
    QWidget* parent, const QString& name, const QString& text, const QRect& twips, double points);
QRadioButton* option(
    QWidget* parent, const QString& name, const QString& text, const QRect& twips, double points);

// Text colour (and, when valid, a filled background) of a control.
void setColors(QWidget* w, const QColor& text, const QColor& background = QColor());
// A filled rectangle with a black border (Shape control).
QWidget* shape(QWidget* parent, const QString& name, const QRect& twips, const QColor& fill);
// The fill colour of a shape made by shape(); setting it repaints the shape.
void setShapeFill(QWidget* shape, const QColor& fill);
QColor shapeFill(const QWidget* shape);

} // namespace Controls
