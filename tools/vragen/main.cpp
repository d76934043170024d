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
#include <QSessionManager>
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

// The session's end (SIGTERM), Ctrl+C and a hang-up: unsaved changes go to a recovery copy (no
// one may be there to answer a question), then the window closes, so that the pupil's METRIVO
// started from it ends and its temporary folder goes.
void endOnSignals(QApplication& app, TeacherWindow& window)
{
    if (pipe(signalPipe) != 0)
        return;
    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, [&window] {
        window.endSession(false);
        QApplication::exit(0);
    });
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
    // A file size limit makes a write fail as an error rather than end the window.
    std::signal(SIGXFSZ, SIG_IGN);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("metrivo-vragen"));
    // Qt's own texts (Ja, Nee, Annuleren, the file dialog) in Dutch, like the rest of the window.
    QTranslator qtDutch;
    if (qtDutch.load(QLocale(QLocale::Dutch), QStringLiteral("qtbase"), QStringLiteral("_"),
            QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtDutch);
    // A school's own wording of the window, when there is one for this computer's language.
    QTranslator wording;
    if (wording.load(QLocale(), QStringLiteral("metrivo-vragen"), QStringLiteral("_"),
            QStringLiteral(":/i18n")))
        QApplication::installTranslator(&wording);
    const QDir here(QApplication::applicationDirPath());
    TeacherWindow window({ here.filePath(QStringLiteral("Data")),
        here.filePath(QStringLiteral("metrivo")), here.filePath(QStringLiteral("Geluid")) });
    endOnSignals(app, window);
    // The session manager's logout asks as closing does, or keeps a recovery copy when it may not
    // ask; a cancel stops the logout.
    QObject::connect(
        &app, &QGuiApplication::commitDataRequest, &window, [&window](QSessionManager& manager) {
            const bool mayAsk = manager.allowsInteraction();
            if (!window.endSession(mayAsk))
                manager.cancel();
            if (mayAsk)
                manager.release();
        });
    window.show();
    return QApplication::exec();
}
