#include "support/PlainChecks.h"
#include "ui/Application.h"

#include <QEventLoop>
#include <QTimer>

#include <csignal>
#include <cstdio>

// SIGTERM, SIGINT and SIGHUP end the program's event loop with status 0, a nested one (a modal
// box) included, instead of killing the process.
int main(int argc, char** argv)
{
    Application app(argc, argv);
    PlainChecks check;

    const struct {
        int signal;
        const char* name;
    } cases[] = { { SIGTERM, "SIGTERM" }, { SIGINT, "SIGINT" }, { SIGHUP, "SIGHUP" } };
    for (const auto& c : cases) {
        bool nestedEnded = false;
        QTimer::singleShot(0, &app, [&] {
            QEventLoop nested; // as a modal box runs one
            QTimer::singleShot(0, &nested, [&c] { std::raise(c.signal); });
            nested.exec();
            nestedEnded = true;
        });
        const int status = app.exec();
        std::fprintf(stderr, "%s: status %d\n", c.name, status);
        check(status == 0, c.name);
        check(nestedEnded, "the nested event loop ended too");
    }
    return check.exitStatus();
}
