#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QSize>

#include <functional>

class QWindow;

// Where the mouse cursor is and how large the screen is, in pixels: read by the watching eyes.
// The program uses the window system's; tests put a fake in its place.
class Pointer : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // The cursor in screen pixels, origin at the top-left corner of the primary screen; beyond the
    // primary screen (a second monitor) it lies outside 0 .. screenSize() - 1.
    virtual QPoint cursor() const = 0;
    // The size of the primary screen in pixels.
    virtual QSize screenSize() const = 0;
    // Whether cursor() keeps its answer until changed() is emitted, so that a caller may ask less
    // often meanwhile. False by default: only asking again tells.
    virtual bool tellsChanges() const { return false; }

Q_SIGNALS:
    // The cursor moved, or cursor() no longer keeps its answer (see tellsChanges()).
    void changed();
};

// The window system's cursor, asked as seldom as can be. Asking costs a round trip to the display
// server, and the eyes ask ten times a second. While the cursor is over one of the program's
// windows the window system reports every move there, so the place of the last report is where
// the cursor is: no need to ask. Elsewhere (over another program, on another screen) nothing is
// reported and every call asks. Trust starts when the cursor enters one of our windows or moves
// over it with no button held, and ends when it leaves that window, the window goes, or a button
// is let go outside it. As a safety net against a missed report, every `checkEvery`-th call
// asks anyway and takes that answer: a different place with no report since the last check ends
// the trust. Every report, and the end of the trust, is announced by changed().
class TrackedPointer final : public Pointer {
public:
    // Where the window system says the cursor is, in global coordinates.
    using Ask = std::function<QPoint()>;
    static constexpr int checkEvery = 10;

    // Watches the mouse events of every window of the application (an application event filter).
    TrackedPointer(Ask ask, QObject* parent);

    QPoint cursor() const override;
    QSize screenSize() const override;
    bool tellsChanges() const override { return trusted(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void trust(QWindow* window, QPoint global);
    void distrust();
    bool trusted() const;
    // Asks the window system and takes its answer (global); a place that differs with no report
    // since the last check ends the trust.
    QPoint check() const;

    Ask ask_;
    mutable QPointer<QWindow> over_; // the window the cursor is over while trusted
    mutable QPoint last_; // global place of the last report (or check)
    mutable int untilCheck_ = checkEvery;
    mutable bool reportSinceCheck_ = false;
};
