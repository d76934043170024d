#include "core/FatalError.h"
#include "support/PlainChecks.h"
#include "ui/Application.h"
#include "ui/Screen.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <cstdio>

// A FatalError thrown by any event handler ends the program: the error box names the failure, no
// timer of a screen runs meanwhile, and the event loop ends with status 1.
int main(int argc, char** argv)
{
    Application app(argc, argv);
    PlainChecks check;

    bool shutdownRan = false;
    app.setShutdown([&shutdownRan] { shutdownRan = true; });
    int otherTicks = 0;
    Screen screen;
    screen.setAttribute(Qt::WA_DeleteOnClose, false);
    QTimer other(&screen);
    QObject::connect(&other, &QTimer::timeout, [&otherTicks] { ++otherTicks; });
    other.start(1);

    QString shown;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&shown, &otherTicks] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown = box->text();
            otherTicks = -1000; // any tick from here on would show
            box->button(QMessageBox::Ok)->click();
        }
    });
    QTimer::singleShot(20, [&closer] {
        closer.start(10);
        throw FatalError(QStringLiteral("Regel 61 van het bestand \"lengte1a.txt\" ontbreekt."));
    });
    const int status = app.exec();

    check(status == 1, "exit status 1");
    check(shutdownRan, "shutdown ran");
    check(shown.startsWith(QStringLiteral("Regel 61 van het bestand \"lengte1a.txt\"")),
        "message shown");
    check(otherTicks == -1000, "no timer ran while the error box was up");
    std::printf("%d passed, %d failed\n", check.passed() ? 1 : 0, check.passed() ? 0 : 1);
    return check.exitStatus();
}
