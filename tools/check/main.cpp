// metrivo-check: checks a METRIVO data folder for teachers who write their own question files.
//
//   metrivo-check [--streng] [--] [MAP]                  (MAP: Data under the working folder)
//   metrivo-check [--streng] --over BASIS [--] [MAP]     (MAP as a teacher's Data over BASIS)
//   metrivo-check [--streng] --over BASIS                (what an installed METRIVO reads here)
//   metrivo-check --eigen MAP                            (the teacher's files the program uses)
//   metrivo-check --lagen BASIS                          (the files laid over BASIS, see Layers.h)
//   metrivo-check --help
//
// Prints one line per finding as "file:line: fout: message" or "file:line: waarschuwing:
// message" (line 0: the file as a whole), then a summary that counts both. Exit status 1 when
// there is a fout (with --streng also when there is a waarschuwing), 0 otherwise, also with
// warnings only; 2 on a wrong command line. --help prints the usage on standard output; a wrong
// command line prints it on standard error, which stays empty otherwise.
//
// The installed launcher (metrivo-check without a folder) uses --over BASIS to check what the
// program reads when started here (the school's, the user's and this folder's files over BASIS),
// and --lagen BASIS to lay the same files over the installed ones for the program: one rule,
// Layers, for both.

#include "DataCheck.h"
#include "Layers.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTextStream>

#include <memory>
#include <optional>

namespace {

QString counted(int n, const char* one, const char* more)
{
    return QStringLiteral("%1 %2").arg(n).arg(QString::fromUtf8(n == 1 ? one : more));
}

const char* const usage
    = "Gebruik: metrivo-check [--streng] [--] [MAP]\n"
      "\n"
      "Controleert de vragenbestanden (lengte1a.txt ... massa2b.txt), de ladderbestanden\n"
      "(schaal1.txt ... schaal3.txt) en Help.txt, en rekent elke vraag na die het kan lezen.\n"
      "\n"
      "Zonder MAP: precies wat METRIVO leest als je het in deze map start: de geïnstalleerde\n"
      "bestanden, daarover die van de school (/etc/metrivo/Data), daarover je eigen\n"
      "(~/.local/share/metrivo/Data) en daarover een map Data hier. Elke bevinding noemt het\n"
      "bestand waar het echt staat. Een eigen bestand met een naam die alleen in hoofdletters\n"
      "verschilt (Lengte1a.txt) wordt gebruikt en genoemd, elk ander bestand daar krijgt de\n"
      "waarschuwing \"wordt niet gebruikt\".\n"
      "Met MAP: alleen die map, die dan alle bestanden moet hebben.\n"
      "\n"
      "  --streng      waarschuwingen tellen ook als fout (exitstatus 1)\n"
      "  -h, --help    deze uitleg\n"
      "  --            wat volgt is de map, ook als die met - begint\n"
      "\n"
      "Elke bevinding staat op een regel: bestand:regel: fout: ... of bestand:regel:\n"
      "waarschuwing: ... (regel 0: het bestand als geheel); daarna een samenvatting.\n"
      "Een fout hindert het programma of de leerling, een waarschuwing niet.\n"
      "\n"
      "Exitstatus: 0 zonder fouten, ook als er alleen waarschuwingen zijn; 1 bij een fout\n"
      "(met --streng ook bij een waarschuwing); 2 bij een verkeerde opdracht.\n"
      "\n"
      "Voor het startscript: --over BASIS controleert zonder MAP alle lagen over BASIS, met MAP\n"
      "die map als eigen map Data over BASIS; --eigen MAP noemt per regel \"onze-naam\n"
      "eigen-naam\" de eigen bestanden die METRIVO gebruikt; --lagen BASIS noemt per regel\n"
      "\"onze-naam pad\" elk bestand uit een laag boven BASIS.\n";

struct CommandLine {
    bool help = false;
    bool strict = false;
    QString over; // --over BASIS
    QString own; // --eigen MAP
    QString layers; // --lagen BASIS
    std::optional<QString> folder;
};

// nullopt on a wrong command line. Read before Qt sees the arguments, so a folder named like one
// of Qt's own options ("-style") is still a folder.
std::optional<CommandLine> parse(int argc, char* argv[])
{
    CommandLine c;
    bool options = true;
    for (int i = 1; i < argc; ++i) {
        const QString arg = QFile::decodeName(argv[i]);
        const bool hasValue = i + 1 < argc;
        if (options && arg == u"--") {
            options = false;
        } else if (options && (arg == u"-h" || arg == u"--help")) {
            c.help = true;
        } else if (options && arg == u"--streng") {
            c.strict = true;
        } else if (options && arg == u"--over" && hasValue && c.over.isEmpty()) {
            c.over = QFile::decodeName(argv[++i]);
        } else if (options && arg == u"--eigen" && hasValue && c.own.isEmpty()) {
            c.own = QFile::decodeName(argv[++i]);
        } else if (options && arg == u"--lagen" && hasValue && c.layers.isEmpty()) {
            c.layers = QFile::decodeName(argv[++i]);
        } else if (options && arg.startsWith(u'-') && arg.size() > 1) {
            return std::nullopt;
        } else if (!c.folder) {
            c.folder = arg;
        } else {
            return std::nullopt;
        }
    }
    if (!c.own.isEmpty() && (c.strict || !c.over.isEmpty() || c.folder || !c.layers.isEmpty()))
        return std::nullopt;
    if (!c.layers.isEmpty() && (c.strict || !c.over.isEmpty() || c.folder))
        return std::nullopt;
    return c;
}

} // namespace

int main(int argc, char* argv[])
{
    const std::optional<CommandLine> command = parse(argc, argv);
    if (!command || command->help) {
        QTextStream(command ? stdout : stderr) << QString::fromUtf8(usage);
        return command ? 0 : 2;
    }
    if (!command->own.isEmpty()) {
        // One line per teacher's file the program reads: our name, then the teacher's. Both are
        // plain ASCII names without blanks (DataCheck::overlay), so a shell reads them safely.
        QTextStream out(stdout);
        for (const DataCheck::Overlay::Own& own : DataCheck::overlay(command->own).own)
            out << own.ours << ' ' << own.theirs << '\n';
        return 0;
    }
    if (!command->layers.isEmpty()) {
        QTextStream(stdout) << Layers::laidOver(
            Layers::resolve(Layers::stack(command->layers, QDir::currentPath())));
        return 0;
    }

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
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);
    QTextStream out(stdout);

    const QString folder = command->folder.value_or(QStringLiteral("Data"));
    QList<DataCheck::Problem> problems;
    QString shown = QDir::toNativeSeparators(folder);
    if (!command->over.isEmpty() && !command->folder) {
        // What an installed METRIVO reads when started here: each layer's own files named first.
        const Layers::Resolved resolved
            = Layers::resolve(Layers::stack(command->over, QDir::currentPath()));
        const QStringList lines = Layers::summary(resolved);
        for (const QString& line : lines)
            out << line << '\n';
        shown = resolved.layers.last().shown;
        problems = Layers::check(resolved, DataCheck::helpLineWidth);
    } else if (command->over.isEmpty() || !QDir(folder).exists()) {
        const QString checked = command->over.isEmpty() ? folder : command->over;
        shown = QDir::toNativeSeparators(checked);
        problems = DataCheck::checkFolder(checked, DataCheck::helpLineWidth);
    } else {
        // What the program reads in the folder above: the teacher's own files named first.
        const DataCheck::Overlay overlay = DataCheck::overlay(folder);
        QStringList own;
        for (const DataCheck::Overlay::Own& o : overlay.own)
            own << o.theirs;
        const QString installed = QDir::toNativeSeparators(command->over);
        if (own.isEmpty())
            out << QStringLiteral("%1: geen eigen bestanden; METRIVO leest %2.")
                       .arg(shown, installed)
                << '\n';
        else
            out << QStringLiteral("%1: eigen bestanden %2; de andere uit %3.")
                       .arg(shown, own.join(QStringLiteral(", ")), installed)
                << '\n';
        for (const DataCheck::Overlay::Own& o : overlay.own) {
            if (o.theirs != o.ours)
                out << QStringLiteral("%1 wordt gebruikt als %2.")
                           .arg(QDir::toNativeSeparators(QDir(folder).filePath(o.theirs)), o.ours)
                    << '\n';
        }
        problems = DataCheck::checkOverlay(folder, command->over, DataCheck::helpLineWidth);
    }
    for (const DataCheck::Problem& p : problems)
        out << p.text() << '\n';
    const int errors = DataCheck::count(problems, DataCheck::Severity::Fout);
    const int warnings = DataCheck::count(problems, DataCheck::Severity::Waarschuwing);
    const bool strict = command->strict;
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
