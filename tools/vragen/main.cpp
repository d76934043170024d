// metrivo-vragen: the teacher's window for METRIVO's question sets.
//
// Installed in <prefix>/lib/metrivo beside the program (started through the launcher as
// metrivo-vragen); in a build folder beside build/metrivo. Both have the installed set in Data
// below the program's folder and the music in Geluid.

#include "TeacherWindow.h"

#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QSocketNotifier>
#include <QTranslator>

#include <csignal>
#include <unistd.h>

namespace {

int signalPipe[2] = { -1, -1 };

void onSignal(int)
{
    const char byte = 1;
    (void)!write(signalPipe[1], &byte, 1);
}

// The session's end (SIGTERM), Ctrl+C and a hang-up close the window as its own button does, so
// the pupil's METRIVO started from it ends and its temporary folder goes.
void endOnSignals(QApplication& app)
{
    if (pipe(signalPipe) != 0)
        return;
    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, [] { QApplication::exit(0); });
    struct sigaction action { };
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int s : { SIGTERM, SIGINT, SIGHUP })
        sigaction(s, &action, nullptr);
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("metrivo-vragen"));
    // Qt's own texts (Ja, Nee, Annuleren, the file dialog) in Dutch, like the rest of the window.
    QTranslator qtDutch;
    if (qtDutch.load(QLocale(QLocale::Dutch), QStringLiteral("qtbase"), QStringLiteral("_"),
            QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtDutch);
    endOnSignals(app);
    const QDir here(QApplication::applicationDirPath());
    TeacherWindow window({ here.filePath(QStringLiteral("Data")),
        here.filePath(QStringLiteral("metrivo")), here.filePath(QStringLiteral("Geluid")) });
    window.show();
    return QApplication::exec();
}
