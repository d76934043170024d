#pragma once

#include <QString>
#include <exception>

// A failure that ends the program: thrown by readers of the program's files, caught once by the
// application's event dispatch, which shows the message in a modal box and ends the program with a
// non-zero exit status. The message names the file and what is wrong (line number, what was
// expected).
class FatalError : public std::exception {
public:
    explicit FatalError(QString message);

    const QString& message() const noexcept { return message_; }
    const char* what() const noexcept override { return utf8_.constData(); }

private:
    QString message_;
    QByteArray utf8_;
};
