// metrivo-check: checks a METRIVO data folder for teachers who write their own question files.
//
//   metrivo-check [--streng] [map]      (default map: Data under the working folder)
//
// Prints one line per finding as "file:line: fout: message" or "file:line: waarschuwing:
// message" (line 0: the file as a whole), then a summary that counts both. Exit status 1 when
// there is a fout (with --streng also when there is a waarschuwing), 0 otherwise, 2 on a wrong
// command line. Standard error stays empty apart from the usage text.

#include "DataCheck.h"

#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTextStream>

#include <memory>

namespace {

QString counted(int n, const char* one, const char* more)
{
    return QStringLiteral("%1 %2").arg(n).arg(QString::fromUtf8(n == 1 ? one : more));
}

} // namespace

int main(int argc, char* argv[])
{
    // Only fonts are needed (to measure help lines): no window, no display. Without a runtime
    // folder Qt would warn on standard error; a private one for this run keeps it quiet.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    std::unique_ptr<QTemporaryDir> runtime;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        runtime = std::make_unique<QTemporaryDir>();
        if (runtime->isValid())
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime->path()));
    }
    QGuiApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);

    QStringList args = QCoreApplication::arguments().mid(1);
    const bool strict = args.removeAll(QStringLiteral("--streng")) > 0;
    if (args.size() > 1 || (!args.isEmpty() && args[0].startsWith(u'-'))) {
        err << "Gebruik: metrivo-check [--streng] [map]\n"
               "Controleert de vragenbestanden, de ladderbestanden en Help.txt in de map\n"
               "(zonder map: Data in de huidige map). Een fout hindert het programma of de\n"
               "leerling; een waarschuwing niet. --streng telt waarschuwingen als fouten.\n";
        return args.size() == 1 && (args[0] == u"-h" || args[0] == u"--help") ? 0 : 2;
    }
    const QString folder = args.isEmpty() ? QStringLiteral("Data") : args[0];

    const QList<DataCheck::Problem> problems
        = DataCheck::checkFolder(folder, DataCheck::helpLineWidth);
    for (const DataCheck::Problem& p : problems)
        out << p.text() << '\n';
    const int errors = DataCheck::count(problems, DataCheck::Severity::Fout);
    const int warnings = DataCheck::count(problems, DataCheck::Severity::Waarschuwing);
    const QString shown = QDir::toNativeSeparators(folder);
    if (problems.isEmpty())
        out << QStringLiteral("%1: alles in orde.").arg(shown) << '\n';
    else
        out << QStringLiteral("%1: %2, %3%4.")
                   .arg(shown, counted(errors, "fout", "fouten"),
                       counted(warnings, "waarschuwing", "waarschuwingen"),
                       strict && warnings > 0
                           ? QStringLiteral(" (--streng: waarschuwingen tellen als fouten)")
                           : QString())
            << '\n';
    return errors > 0 || (strict && warnings > 0) ? 1 : 0;
}
