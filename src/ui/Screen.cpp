#include "ui/Screen.h"

#include "ui/AccessibleRoles.h"
#include "ui/Palette.h"

#include "ui/KeyAccess.h"

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QHash>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QStyleHints>
#include <QTimer>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <utility>

namespace {

// The design area a control is placed on: the nearest one holding it.
DesignArea* areaOf(const QWidget* w)
{
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
        if (auto* area = qobject_cast<DesignArea*>(p))
            return area;
    }
    return nullptr;
}

int px(double twips, double scale)
{
    return static_cast<int>(std::lround(twips * scale));
}

// The one input gate of the program (see Screen). Qt delivers events already queued for a window
// after the program has hidden or closed it, and the window system delivers the second click of a
// double click to whatever appeared under the mouse after the first: decided here once, for every
// screen and every control, rather than in each handler. A filter rather than disabling controls:
// disabling would repaint them in their disabled look, take the keyboard focus off them and change
// what they report as enabled, which the screens themselves decide.
class InputGate final : public QObject {
public:
    using QObject::QObject;

    static InputGate* get()
    {
        static QPointer<InputGate> gate;
        if (!gate && qApp) {
            gate = new InputGate(qApp);
            qApp->installEventFilter(gate);
        }
        return gate;
    }

    // A function's own static: set from a test's static initialiser, it must exist by then.
    static std::function<qint64()>& clock()
    {
        static std::function<qint64()> set;
        return set;
    }
    static inline bool appearingRule = true;
    static inline bool timersHeld = false;

    // Whether a press on `w` counts now: its screen takes input, and nothing has just appeared.
    bool takesPress(const QWidget* w)
    {
        const Screen* screen = owner(w);
        return !(screen && !screen->takesInput()) && settled(w);
    }

    // Nothing between `w` and its window appeared less than the double-click interval ago. A
    // window floating above a screen is judged on its own.
    bool settled(const QWidget* w)
    {
        if (!appearingRule)
            return true;
        const qint64 t = now();
        for (const QWidget* c = w; c; c = c->parentWidget()) {
            const auto it = appeared_.constFind(c);
            if (it != appeared_.cend() && t - *it < interval())
                return false;
            if (c->isWindow())
                break;
        }
        return true;
    }

    // The innermost screen that holds `o` (a control, a timer, or the screen itself).
    static const Screen* owner(const QObject* o)
    {
        for (; o; o = o->parent()) {
            if (const auto* screen = qobject_cast<const Screen*>(o))
                return screen;
        }
        return nullptr;
    }

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Show:
            if (receiver->isWidgetType())
                appeared(receiver);
            return false;
        case QEvent::EnabledChange:
            if (receiver->isWidgetType() && static_cast<QWidget*>(receiver)->isEnabled())
                appeared(receiver);
            return false;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::TouchBegin:
        case QEvent::TabletPress:
            if (!receiver->isWidgetType())
                return false;
            // A refused press takes its release with it.
            pressRefused_ = !takesPress(static_cast<QWidget*>(receiver));
            return pressRefused_;
        case QEvent::MouseButtonRelease:
        case QEvent::TouchEnd:
        case QEvent::TabletRelease:
            if (std::exchange(pressRefused_, false))
                return true;
            return shut(receiver);
        case QEvent::KeyPress:
            if (shut(receiver))
                return true;
            return receiver->isWidgetType() && key(static_cast<QWidget*>(receiver), event);
        case QEvent::Wheel:
        case QEvent::TouchUpdate:
        case QEvent::KeyRelease:
        case QEvent::Shortcut:
        case QEvent::ShortcutOverride:
        case QEvent::ContextMenu:
            return shut(receiver);
        case QEvent::Timer:
            // A hidden screen's timers go on (its marquee and eyes); a closing screen's stop, and
            // every screen's while the program reports its error.
            if (const Screen* screen = owner(receiver))
                return timersHeld || screen->isClosing();
            return false;
        default:
            return false;
        }
    }

private:
    static qint64 now()
    {
        static QElapsedTimer monotonic;
        if (clock())
            return clock()();
        if (!monotonic.isValid())
            monotonic.start();
        return monotonic.elapsed();
    }

    static int interval() { return QGuiApplication::styleHints()->mouseDoubleClickInterval(); }

    // Input for a widget of a screen that is hidden or closing.
    static bool shut(const QObject* receiver)
    {
        if (!receiver->isWidgetType())
            return false;
        const Screen* screen = owner(receiver);
        return screen && !screen->takesInput();
    }

    void appeared(const QObject* o)
    {
        const qint64 t = now();
        // Only the appearances of the last interval count; older ones are forgotten.
        if (appeared_.size() > 64)
            appeared_.removeIf([t](const auto& it) { return t - it.value() >= interval(); });
        appeared_.insert(o, t);
    }

    // The screen's own keys, after the hidden-screen rule; a key that presses a button asks
    // takesPress() through KeyAccess.
    static bool key(QWidget* target, QEvent* event)
    {
        auto* screen = const_cast<Screen*>(owner(target));
        if (!screen || !screen->keyAccess())
            return false;
        return screen->keyAccess()->handle(target, *static_cast<QKeyEvent*>(event));
    }

    QHash<const QObject*, qint64> appeared_;
    bool pressRefused_ = false;
};

} // namespace

namespace Twips {

void place(QWidget* w, int left, int top, int width, int height)
{
    DesignArea::Placement& p = DesignArea::placementOf(w);
    p.twips = QRect(left, top, width, height);
    p.autoSize = false;
}

void place(QWidget* w, const QRect& twips)
{
    place(w, twips.x(), twips.y(), twips.width(), twips.height());
}

void placeAuto(QWidget* w, int left, int top)
{
    DesignArea::Placement& p = DesignArea::placementOf(w);
    p.twips = QRect(left, top, 0, 0);
    p.autoSize = true;
}

void setFont(QWidget* w, double points, bool bold, bool underline)
{
    QFont f(QStringLiteral("Arial"));
    f.setStyleHint(QFont::SansSerif);
    f.setBold(bold);
    f.setUnderline(underline);
    f.setPixelSize(std::max(1, px(points * perPoint, 1.0 / perPixel)));
    w->setFont(f);
    DesignArea::placementOf(w).points = points;
}

QRect rect(const QWidget* w)
{
    const DesignArea::Placement* p = DesignArea::findPlacement(w);
    return p && p->twips ? *p->twips : QRect();
}

double screenScale(const QWidget* w)
{
    const QScreen* s = w->screen();
    const QRect avail = s ? s->availableGeometry() : QRect(0, 0, 800, 560);
    return std::min(
        double(avail.width()) / designArea.width(), double(avail.height()) / designArea.height());
}

} // namespace Twips

DesignArea::DesignArea(QWidget* parent)
    : QWidget(parent)
{
}

DesignArea::~DesignArea()
{
    // The controls go while their placements are still here to be dropped.
    qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}

DesignArea::Placement& DesignArea::placementOf(QWidget* w)
{
    DesignArea* area = areaOf(w);
    if (!area) {
        // Only controls on a design area are laid out; a placement made elsewhere goes nowhere.
        static Placement nowhere;
        nowhere = {};
        return nowhere;
    }
    auto it = area->placements_.find(w);
    if (it == area->placements_.end()) {
        it = area->placements_.insert(w, {});
        connect(w, &QObject::destroyed, area,
            [area](QObject* gone) { area->placements_.remove(static_cast<QWidget*>(gone)); });
    }
    return *it;
}

const DesignArea::Placement* DesignArea::findPlacement(const QWidget* w)
{
    const DesignArea* area = areaOf(w);
    if (!area)
        return nullptr;
    const auto it = area->placements_.constFind(w);
    return it == area->placements_.cend() ? nullptr : &*it;
}

void DesignArea::setScale(double pixelsPerTwip)
{
    scale_ = pixelsPerTwip;
    relayout();
}

void DesignArea::setExtent(QSize twips)
{
    extent_ = twips.expandedTo(Twips::designArea);
    relayout();
}

void DesignArea::setBackground(const Picture& picture, QSize twips)
{
    background_ = picture;
    backgroundTwips_ = twips;
    update();
}

void DesignArea::setWorkingAreaLines(bool on)
{
    lines_ = on;
    update();
}

void DesignArea::relayout()
{
    // Copies: laying out a control may run code that places others.
    struct Placed {
        QWidget* w;
        Placement p;
    };
    QList<Placed> placed;
    for (QWidget* w : findChildren<QWidget*>()) {
        const auto it = placements_.constFind(w);
        if (it != placements_.cend())
            placed.append({ w, *it });
    }
    for (const auto& [w, p] : placed) {
        if (p.points) {
            QFont f = w->font();
            f.setPixelSize(std::max(1, px(*p.points * Twips::perPoint, scale_)));
            w->setFont(f);
        }
    }
    // Controls placed beyond the extent (panels right of the working area) are shifted in
    // together, by what the farthest of them needs, so they keep their places to each other.
    auto beyond = [this](const QRect& r) {
        return r.x() + r.width() > extent_.width() || r.y() + r.height() > extent_.height();
    };
    QPoint shift;
    for (const auto& [w, p] : placed) {
        if (!p.twips || w->parentWidget() != this || !beyond(*p.twips))
            continue;
        const QRect& r = *p.twips;
        shift.setX(std::min(shift.x(), extent_.width() - (r.x() + r.width())));
        shift.setY(std::min(shift.y(), extent_.height() - (r.y() + r.height())));
    }
    for (const auto& [w, p] : placed) {
        if (!p.twips)
            continue;
        QRect r = *p.twips;
        if (w->parentWidget() == this && beyond(r)) {
            r.translate(shift);
            r.moveTopLeft(QPoint(std::max(0, r.x()), std::max(0, r.y())));
        }
        const QPoint topLeft(px(r.x(), scale_), px(r.y(), scale_));
        if (p.autoSize)
            w->setGeometry(QRect(topLeft, w->sizeHint()));
        else
            w->setGeometry(QRect(topLeft,
                QPoint(px(r.x() + r.width(), scale_) - 1, px(r.y() + r.height(), scale_) - 1)));
    }
}

bool DesignArea::event(QEvent* e)
{
    // A label that sizes itself asks for a new layout when its text changes.
    if (e->type() == QEvent::LayoutRequest)
        relayout();
    return QWidget::event(e);
}

void DesignArea::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!background_.isNull())
        background_.paint(painter,
            QRectF(0, 0, backgroundTwips_.width() * scale_, backgroundTwips_.height() * scale_));
    if (lines_) {
        const double lineWidth = std::max(1.0, 2 * Twips::perPixel * scale_);
        const double right = Twips::designArea.width() * scale_;
        const double bottom = Twips::designArea.height() * scale_;
        painter.setPen(QPen(QColor(0xA0, 0xA0, 0xA0), lineWidth));
        painter.drawLine(QPointF(right, 0), QPointF(right, bottom));
        painter.setPen(QPen(Qt::white, lineWidth));
        painter.drawLine(QPointF(0, bottom), QPointF(right, bottom));
    }
}

Screen::Screen(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , area_(new DesignArea(this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Palette::lightGrey);
    setPalette(pal);
    setAutoFillBackground(true);
    InputGate::get();
    // A window to a screen reader, under the fixed name each screen gives it.
    AccessibleRoles::refresh(this);
}

Screen::~Screen()
{
    delete keyAccess_;
}

bool Screen::takesPress(const QWidget* control)
{
    InputGate* gate = InputGate::get();
    return !gate || gate->takesPress(control);
}

void Screen::setGateClock(std::function<qint64()> clock)
{
    InputGate::clock() = std::move(clock);
}

void Screen::setAppearingRule(bool on)
{
    InputGate::appearingRule = on;
}

void Screen::holdAllTimers(bool held)
{
    InputGate::timersHeld = held;
}

void Screen::showMaximizedScreen()
{
    fixed_ = false;
    if (const QScreen* s = screen())
        setGeometry(s->availableGeometry());
    showMaximized();
    fitArea();
}

void Screen::showFixed(QSize twips, bool centred)
{
    fixed_ = true;
    const double scale = Twips::screenScale(this);
    setFixedSize(px(twips.width(), scale), px(twips.height(), scale));
    if (centred) {
        if (const QScreen* s = screen()) {
            QRect r(QPoint(0, 0), size());
            r.moveCenter(s->availableGeometry().center());
            move(r.topLeft());
        }
    }
    show();
    fitArea();
}

void Screen::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    fitArea();
}

void Screen::refuseMinimise()
{
    // Qt writes _MOTIF_WM_HINTS with every function allowed for a window with no caption buttons,
    // so window managers still offer minimise (a button, a key) and maximise. Written again here
    // with the functions too: the window can be moved and sized, nothing else.
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection() || !windowHandle())
        return;
    xcb_connection_t* connection = x11->connection();
    static constexpr char name[] = "_MOTIF_WM_HINTS";
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, sizeof(name) - 1, name), nullptr);
    if (!atom)
        return;
    enum : quint32 {
        hintsFunctions = 1,
        hintsDecorations = 2,
        functionResize = 2,
        functionMove = 4,
        decorBorder = 2,
        decorResizeHandle = 4,
        decorTitle = 8,
    };
    // flags, functions, decorations, input mode, status
    const quint32 hints[5] = { hintsFunctions | hintsDecorations, functionResize | functionMove,
        decorBorder | decorResizeHandle | decorTitle, 0, 0 };
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(winId()),
        atom->atom, atom->atom, 32, 5, hints);
    std::free(atom);
    xcb_flush(connection);
}

void Screen::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    // Some window managers minimise all the same (openbox keeps its button and key whatever the
    // hints say): the screen comes straight back, so a pupil is never left with an empty desktop.
    // Until it is back, the rules for a minimised screen hold (an exercise's countdown goes on).
    if (e->type() == QEvent::WindowStateChange && isMinimized() && !closing_) {
        const Qt::WindowStates before
            = static_cast<QWindowStateChangeEvent*>(e)->oldState() & ~Qt::WindowMinimized;
        QTimer::singleShot(0, this, [this, before] {
            if (!isMinimized() || closing_)
                return;
            setWindowState(before);
            raise();
            activateWindow();
        });
    }
}

void Screen::showEvent(QShowEvent* e)
{
    if (!e->spontaneous())
        refuseMinimise();
    // A screen kept after its close (not deleted on close) takes input again once shown.
    if (!e->spontaneous())
        closing_ = false;
    QWidget::showEvent(e);
}

void Screen::closeEvent(QCloseEvent* e)
{
    // No close box: only the program's own buttons close a screen.
    if (e->spontaneous()) {
        e->ignore();
        return;
    }
    QWidget::closeEvent(e);
    // A closed screen is deleted only when control returns to the event loop; none of its timers
    // may tick on it in between. Its QTimers stop here (and read as stopped); the gate drops the
    // ticks of any other timer of a closing screen (see InputGate), and while the program reports
    // its fatal error, of every screen.
    closing_ = e->isAccepted();
    if (closing_) {
        for (QTimer* timer : findChildren<QTimer*>())
            timer->stop();
    }
}

void Screen::fitArea()
{
    if (fixed_) {
        area_->setGeometry(rect());
        area_->setScale(Twips::screenScale(this));
        return;
    }
    const QSize ext = area_->extent();
    const double scale = std::min(width() / double(ext.width()), height() / double(ext.height()));
    const int w = px(ext.width(), scale);
    const int h = px(ext.height(), scale);
    area_->setGeometry((width() - w) / 2, (height() - h) / 2, w, h);
    area_->setScale(scale);
}
