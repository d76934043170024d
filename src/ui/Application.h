#pragma once

#include <QApplication>

#include <functional>

class FatalError;

// The program's application object: the desktop session settled first (ui/DesktopSession.h),
// Fusion style, Arial, Dutch dialog buttons, and the one place where a FatalError ends the program
// (fail()). A FatalError reaches fail() from one of two catch points: the guard of a signal handler
// (ui/Guard.h), or notify() here for what an event handler of a widget throws. The screens are
// hidden, the message is shown in a modal error box, and the event loop ends with exit status 1.
// No further timer of the program runs meanwhile.
// SIGTERM (the session ending, a package test), SIGINT (Ctrl+C) and SIGHUP end the event loop with
// status 0 instead of cutting the program off, so that the caller stops the music and closes the
// sound device as on a normal end.
class Application : public QApplication {
    Q_OBJECT
public:
    Application(int& argc, char** argv);
    ~Application() override;

    bool notify(QObject* receiver, QEvent* event) override;

    // Run before the program ends on a failure (stops the music).
    void setShutdown(std::function<void()> shutdown) { shutdown_ = std::move(shutdown); }

    // Reports the failure and ends the event loop with status 1.
    void fail(const FatalError& error);
    bool failing() const { return failing_; }

private:
    void endOnSignals();

    std::function<void()> shutdown_;
    bool failing_ = false;
};
