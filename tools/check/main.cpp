// metrivo-check: checks a METRIVO data folder for teachers who write their own question files.
//
//   metrivo-check [map]      (default: Data under the working folder)
//
// Prints one line per problem as "file:line: message" (line 0: the file as a whole), then a
// summary. Exit status 0 when nothing is wrong, 1 when something is, 2 on a wrong command line.

#include "DataCheck.h"

#include <QDir>
#include <QGuiApplication>
#include <QTextStream>

#include <cstdio>

int main(int argc, char* argv[])
{
    // Only fonts are needed (to measure help lines): no window, no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);

    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args.size() > 1 || (!args.isEmpty() && args[0].startsWith(u'-'))) {
        err << "Gebruik: metrivo-check [map]\n"
               "Controleert de vragenbestanden, de ladderbestanden en Help.txt in de map\n"
               "(zonder map: Data in de huidige map).\n";
        return args.size() == 1 && (args[0] == u"-h" || args[0] == u"--help") ? 0 : 2;
    }
    const QString folder = args.isEmpty() ? QStringLiteral("Data") : args[0];

    const QList<DataCheck::Problem> problems
        = DataCheck::checkFolder(folder, DataCheck::helpLineWidth);
    for (const DataCheck::Problem& p : problems)
        out << p.text() << '\n';
    if (problems.isEmpty())
        out << QStringLiteral("%1: alles in orde.").arg(QDir::toNativeSeparators(folder)) << '\n';
    else
        out << QStringLiteral("%1: %2 %3 gevonden.")
                   .arg(QDir::toNativeSeparators(folder))
                   .arg(problems.size())
                   .arg(problems.size() == 1 ? QStringLiteral("fout") : QStringLiteral("fouten"))
            << '\n';
    return problems.isEmpty() ? 0 : 1;
}
