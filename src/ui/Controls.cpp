/*
 * Makes the widgets that screens are built from and paints those that Qt's style does not draw as
 * wanted. A screen calls a factory in Controls, which creates the widget under the given parent,
 * names it, places it by a rectangle or point in twips and returns it; the parent owns it from
 * then on. The classes local to this file come back as plain Qt types, so callers work with
 * QPushButton, QCheckBox or QWidget. Focusable controls that paint themselves here finish with
 * FocusRing, so that the ring lies over the rest of the drawing.
 */
#include "ui/Controls.h"

#include "ui/FocusRing.h"
#include "ui/Screen.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>

PictureBox::PictureBox(QWidget* parent)
    : QWidget(parent)
{
    // Clicks pass through to whatever lies beneath, so a picture that overlaps a control does not
    // block it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void PictureBox::setPicture(const Picture& picture)
{
    picture_ = picture;
    update();
}

void PictureBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    picture_.paint(painter, QRectF(rect()));
}

PictureButton::PictureButton(QWidget* parent)
    : QAbstractButton(parent)
{
    // Reached with Tab; a mouse click leaves the focus where it was.
    setFocusPolicy(Qt::TabFocus);
}

void PictureButton::setPicture(const Picture& picture)
{
    picture_ = picture;
    update();
}

// An icon button has no caption, so the tip doubles as the name a screen reader tells.
void PictureButton::setTip(const QString& tip)
{
    setToolTip(tip);
    setAccessibleName(tip);
}

// Paints the picture itself, with the focus ring on top, while the button is enabled. The disabled
// path returns early without a picture or an area to render, and draws no ring, since Qt takes the
// focus from a disabled widget.
void PictureButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (isEnabled()) {
        picture_.paint(painter, QRectF(rect()));
        FocusRing::paint(painter, this, rect());
        return;
    }
    // Disabled: greyed out the way the style greys a disabled icon.
    if (picture_.isNull() || size().isEmpty())
        return;
    // Rendered in device pixels to stay sharp on a scaled display: at ratio 1.5 a button of 32 x
    // 32 gives a pixmap of 48 x 48. Setting the ratio on the pixmap afterwards makes it count as
    // 32 x 32 again when it is drawn.
    const qreal ratio = devicePixelRatioF();
    QPixmap pixmap = picture_.render((QSizeF(size()) * ratio).toSize());
    pixmap.setDevicePixelRatio(ratio);
    QStyleOption option;
    option.initFrom(this);
    painter.drawPixmap(rect(), style()->generatedIconPixmap(QIcon::Disabled, pixmap, &option));
}

namespace {

// A push button whose caption wraps onto more lines when it is wider than the button, as a
// command button's caption does; "&" marks the access key, shown underlined. Its face is flat in
// its own colour (a style would shade it), a shade darker while held down, with a thin dark edge.
class WrapButton final : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // Read from the Active group, so the face keeps its colour when the window loses the focus
        // or the button is disabled; the caption alone turns grey.
        const QColor face = palette().color(QPalette::Active, QPalette::Button);
        painter.fillRect(rect(), isDown() ? face.darker(115) : face);
        painter.setPen(QColor(0x40, 0x40, 0x40));
        // A one-pixel pen draws a rectangle one pixel wider and higher than its size. Without the
        // adjustment the right and bottom edges would fall outside the button.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
        QStyleOptionButton option;
        initStyleOption(&option);
        // The style's contents rectangle is the width at which the caption wraps.
        const QRect box = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
        painter.setPen(palette().color(
            isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
        painter.setFont(font());
        painter.drawText(box, Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic, text());
        FocusRing::paint(painter, this, rect());
    }
};

// Tick box and option button with the focus ring over the style's drawing.
template <class Base> class RingButton final : public Base {
public:
    using Base::Base;

protected:
    void paintEvent(QPaintEvent* e) override
    {
        // The base class has ended its own painter by the time it returns; a second one can be
        // opened on the widget after that, not during it.
        Base::paintEvent(e);
        QPainter painter(this);
        FocusRing::paint(painter, this, this->rect());
    }
};

} // namespace

namespace Controls {

const QColor disabledText { 0x80, 0x80, 0x80 };

// Colours text and, when `background` is valid, the ground of any kind of widget by setting the
// palette roles that different kinds read. setColor() without a group fills Active, Inactive and
// Disabled alike, so calling this on a button from button() also replaces its grey disabled
// caption.
void setColors(QWidget* w, const QColor& text, const QColor& background)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, text);
    pal.setColor(QPalette::ButtonText, text);
    pal.setColor(QPalette::Text, text);
    if (background.isValid()) {
        pal.setColor(QPalette::Window, background);
        pal.setColor(QPalette::Button, background);
        pal.setColor(QPalette::Base, background);
        // A child widget does not paint its Window colour by itself; without this the parent would
        // show through.
        w->setAutoFillBackground(true);
    }
    w->setPalette(pal);
}

// A label of fixed size: text too long for the width wraps, and what does not fit the height is
// cut off. Plain text format shows markup characters as they are.
QLabel* label(QWidget* parent, const QString& name, const QString& text, const QRect& twips,
    double points, const QColor& color)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Twips::place(l, twips);
    Twips::setFont(l, points);
    setColors(l, color);
    return l;
}

// Takes a point instead of a rectangle and leaves word wrap off, so line breaks come from the text
// alone.
QLabel* autoLabel(QWidget* parent, const QString& name, const QString& text, QPoint twips,
    double points, const QColor& color)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setTextFormat(Qt::PlainText);
    Twips::placeAuto(l, twips.x(), twips.y());
    Twips::setFont(l, points);
    setColors(l, color);
    return l;
}

QPushButton* button(QWidget* parent, const QString& name, const QString& text, const QRect& twips,
    double points, const QColor& face)
{
    auto* b = new WrapButton(text, parent);
    b->setObjectName(name);
    // Qt's default for push buttons also takes the focus on a click; this keeps it to the Tab key.
    b->setFocusPolicy(Qt::TabFocus);
    Twips::place(b, twips);
    Twips::setFont(b, points);
    QPalette pal = b->palette();
    pal.setColor(QPalette::Button, face);
    pal.setColor(QPalette::ButtonText, Qt::black);
    // Has to follow the line above, which sets the caption colour for the Disabled group as well.
    pal.setColor(QPalette::Disabled, QPalette::ButtonText, disabledText);
    b->setPalette(pal);
    return b;
}

PictureButton* iconButton(QWidget* parent, const QString& name, const QString& icon,
    const QString& tip, const QRect& twips)
{
    auto* b = new PictureButton(parent);
    b->setObjectName(name);
    // `icon` is the bare file name in the program's resources: "info" becomes ":/icons/info.svg".
    b->setPicture(Picture::fromSvg(QStringLiteral(":/icons/%1.svg").arg(icon)));
    b->setTip(tip);
    Twips::place(b, twips);
    return b;
}

PictureBox* picture(QWidget* parent, const QString& name, const QRect& twips)
{
    auto* p = new PictureBox(parent);
    p->setObjectName(name);
    Twips::place(p, twips);
    return p;
}

// Qt passes a palette on to child widgets, so tick boxes and options put in the frame, which get
// no colours of their own here, take its black text and background.
QGroupBox* frame(QWidget* parent, const QString& name, const QString& caption, const QRect& twips,
    double points, const QColor& background)
{
    auto* f = new QGroupBox(caption, parent);
    f->setObjectName(name);
    Twips::place(f, twips);
    Twips::setFont(f, points);
    setColors(f, Qt::black, background);
    return f;
}

QCheckBox* checkBox(
    QWidget* parent, const QString& name, const QString& text, const QRect& twips, double points)
{
    auto* c = new RingButton<QCheckBox>(text, parent);
    c->setObjectName(name);
    c->setFocusPolicy(Qt::TabFocus);
    Twips::place(c, twips);
    Twips::setFont(c, points);
    return c;
}

QRadioButton* option(
    QWidget* parent, const QString& name, const QString& text, const QRect& twips, double points)
{
    auto* o = new RingButton<QRadioButton>(text, parent);
    o->setObjectName(name);
    o->setFocusPolicy(Qt::TabFocus);
    Twips::place(o, twips);
    Twips::setFont(o, points);
    return o;
}

namespace {

// Has no Q_OBJECT macro, so the two functions below recognise it with dynamic_cast; qobject_cast
// would not compile for it.
class Shape final : public QWidget {
public:
    using QWidget::QWidget;
    QColor fill;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), fill);
        p.setPen(Qt::black);
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};

} // namespace

QWidget* shape(QWidget* parent, const QString& name, const QRect& twips, const QColor& fill)
{
    auto* s = new Shape(parent);
    s->setObjectName(name);
    s->fill = fill;
    Twips::place(s, twips);
    return s;
}

void setShapeFill(QWidget* s, const QColor& fill)
{
    // A null pointer or a widget that shape() did not make fails the cast and is left alone. The
    // repaint has to be asked for, as `fill` is a plain field.
    if (auto* shape = dynamic_cast<Shape*>(s)) {
        shape->fill = fill;
        shape->update();
    }
}

QColor shapeFill(const QWidget* s)
{
    const auto* shape = dynamic_cast<const Shape*>(s);
    // An invalid colour tells the caller that the widget is no shape; isValid() tests for it.
    return shape ? shape->fill : QColor();
}

} // namespace Controls
