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
#include <QTranslator>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("metrivo-vragen"));
    // Qt's own texts (Ja, Nee, Annuleren, the file dialog) in Dutch, like the rest of the window.
    QTranslator qtDutch;
    if (qtDutch.load(QLocale(QLocale::Dutch), QStringLiteral("qtbase"), QStringLiteral("_"),
            QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtDutch);
    const QDir here(QApplication::applicationDirPath());
    TeacherWindow window({ here.filePath(QStringLiteral("Data")),
        here.filePath(QStringLiteral("metrivo")), here.filePath(QStringLiteral("Geluid")) });
    window.show();
    return QApplication::exec();
}
