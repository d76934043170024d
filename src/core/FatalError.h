#pragma once

#include <QString>
#include <exception>

// A failure that ends the program: thrown by readers of the program's files. It is caught at one of
// two places, which both hand it to Application::fail (a modal box with the message, then the end
// of the program with a non-zero exit status): at the edge of a click or tick handler, by the
// guard it is connected through (ui/Guard.h), before it could unwind through Qt's signal
// emission; and, for a throw from an event handler of a widget itself (a key press, a paint),
// by the application's event dispatch (Application::notify). The message names the file and what
// is wrong (line number, what was expected).
class FatalError : public std::exception {
public:
    explicit FatalError(QString message);

    const QString& message() const noexcept { return message_; }
    const char* what() const noexcept override { return utf8_.constData(); }

private:
    QString message_;
    QByteArray utf8_;
};
