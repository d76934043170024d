// metrivo-check: checks a METRIVO data folder for teachers who write their own question files.
//
//   metrivo-check [--streng] [--] [MAP]                  (MAP: Data under the working folder)
//   metrivo-check [--streng] --over BASIS [--] [MAP]     (MAP as a teacher's Data over BASIS)
//   metrivo-check --eigen MAP                            (the teacher's files the program uses)
//   metrivo-check --lagen BASIS                          (the layers' files over BASIS)
//   metrivo-check --help
//
// Prints one line per finding as "file:line: fout: message" or "file:line: waarschuwing:
// message" (line 0: the file as a whole), then a summary that counts both. Exit status 1 when
// there is a fout (with --streng also when there is a waarschuwing), 0 otherwise, also with
// warnings only; 2 on a wrong command line. --help prints the usage on standard output; a wrong
// command line prints it (or, for two folders, what to do) on standard error, which stays empty
// otherwise.
//
// MAP as a teacher gives it: a folder that holds only part of the files is a teacher's own Data
// and is checked laid over the layers below it (the installed set, the school's and this user's),
// as the program reads it; a folder that holds none of them but a folder Data is the teacher's
// class folder, and its Data is checked.
//
// Without a folder it checks what the program reads when started here (the school's, the user's
// and this folder's files over the set installed beside it), however it was started: the installed
// launcher (metrivo-check without a folder) names that set with --over BASIS, and uses --lagen
// BASIS to lay the same files over the installed ones for the program: one rule, Layers, for
// both. --eigen names the files one folder lays over the installed ones. None of them
// is shown in --help: they are the launcher's, not the teacher's.

#include "DataCheck.h"
#include "Layers.h"
#include "Report.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTranslator>

#include <memory>
#include <optional>

namespace {

using DataCheck::Words;

QString errorsCounted(int n)
{
    return n == 1 ? Words::tr("1 fout") : Words::tr("%1 fouten").arg(n);
}

QString warningsCounted(int n)
{
    return n == 1 ? Words::tr("1 waarschuwing") : Words::tr("%1 waarschuwingen").arg(n);
}

// The teacher's usage, in the words of --help.
QString usage()
{
    return Words::tr(
        "Gebruik: metrivo-check [--streng] [--] [MAP]\n"
        "\n"
        "Controleert de vragenbestanden (%1), de ladderbestanden\n"
        "(%2) en Help.txt, en rekent elke vraag na die het kan lezen.\n"
        "\n"
        "Zonder MAP: precies wat METRIVO leest als je het in deze map start: de geïnstalleerde\n"
        "bestanden, daarover die van de school (/etc/metrivo/Data), daarover je eigen\n"
        "(~/.local/share/metrivo/Data) en daarover een map Data hier. Elke bevinding noemt het\n"
        "bestand waar het echt staat. Een eigen bestand met een naam die alleen in hoofdletters\n"
        "verschilt (Lengte1a.txt) wordt gebruikt en genoemd, elk ander bestand daar krijgt de\n"
        "waarschuwing \"wordt niet gebruikt\".\n"
        "Met MAP: die map. Heeft die maar een deel van de bestanden, dan die over de andere\n"
        "lagen heen, zoals METRIVO ze leest; staat er alleen een map Data in (de map\n"
        "van je klas), dan die map Data. Een naam met een spatie zet je tussen\n"
        "aanhalingstekens: metrivo-check \"Groep 6b\".\n"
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
        "(met --streng ook bij een waarschuwing); 2 bij een verkeerde opdracht.\n")
        .arg(DataCheck::questionFileRange(), DataCheck::ladderFileRange());
}

struct CommandLine {
    bool help = false;
    bool strict = false;
    QString over; // --over BASIS
    QString own; // --eigen MAP
    QString layers; // --lagen BASIS
    std::optional<QString> folder;
    QStringList more; // folders after the first: a wrong command line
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
            c.more << arg;
        }
    }
    if (!c.own.isEmpty() && (c.strict || !c.over.isEmpty() || c.folder || !c.layers.isEmpty()))
        return std::nullopt;
    if (!c.layers.isEmpty() && (c.strict || !c.over.isEmpty() || c.folder))
        return std::nullopt;
    return c;
}

// The installed set below a teacher's folder that holds only part of the files, and below the
// start folder when no folder is given: the base given with --over, else the set installed beside
// this program (empty when there is none) (<prefix>/lib/metrivo/Data, the
// installed data); the school's and the user's sets lie over it (Layers::stack).
QString setBelow(const CommandLine& c)
{
    if (!c.over.isEmpty())
        return c.over;
    // Named as the teacher knows it: /usr/share/metrivo/Data rather than the link beside us.
    return QFileInfo(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Data")))
        .canonicalFilePath();
}

// How many of the question and ladder files a folder holds under their own names, and how many
// in any letter case.
struct Holds {
    int exactly = 0;
    int anyCase = 0;
};

Holds holds(const QString& folder)
{
    Holds h;
    const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    for (const QString& ours : DataCheck::workingDataFiles()) {
        h.exactly += names.contains(ours) ? 1 : 0;
        h.anyCase += names.contains(ours, Qt::CaseInsensitive) ? 1 : 0;
    }
    return h;
}

// Two folders or more: the teacher most likely typed a name with a blank without quotes.
QString twoFolders(const CommandLine& c)
{
    QStringList all { *c.folder };
    all += c.more;
    QStringList quoted;
    for (const QString& f : all)
        quoted << QStringLiteral("\"%1\"").arg(f);
    const QString last = quoted.takeLast();
    return Words::tr("metrivo-check: je gaf %1 mappen: %2 en %3. Metrivo-check controleert "
                     "één map. Heeft de naam een spatie, zet hem dan tussen "
                     "aanhalingstekens: metrivo-check \"%4\"\n")
        .arg(all.size())
        .arg(quoted.join(QStringLiteral(", ")), last, all.join(u' '));
}

// The school's own wording of the checker's words for the computer's language, built in from
// translations/; none matches a Dutch computer, and the checker's own words stand.
void loadWording(QCoreApplication& app)
{
    auto* wording = new QTranslator(&app);
    if (wording->load(
            QLocale(), QStringLiteral("metrivo"), QStringLiteral("_"), QStringLiteral(":/i18n")))
        QCoreApplication::installTranslator(wording);
}

} // namespace

int main(int argc, char* argv[])
{
    const std::optional<CommandLine> command = parse(argc, argv);
    const bool wrong = !command || command->help || !command->more.isEmpty();
    if (!wrong && !command->own.isEmpty()) {
        // One line per teacher's file the program reads: our name, then the teacher's. Both are
        // plain ASCII names without blanks (DataCheck::overlay), so a shell reads them safely.
        QTextStream out(stdout);
        for (const DataCheck::Overlay::Own& own : DataCheck::overlay(command->own).own)
            out << own.ours << ' ' << own.theirs << '\n';
        return 0;
    }
    if (!wrong && !command->layers.isEmpty()) {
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
    loadWording(app);

    if (command && !command->help && !command->more.isEmpty()) {
        QTextStream(stderr) << twoFolders(*command);
        return 2;
    }
    if (!command || command->help) {
        QTextStream(command ? stdout : stderr) << usage();
        return command ? 0 : 2;
    }
    QTextStream out(stdout);

    QString folder = command->folder.value_or(QStringLiteral("Data"));
    QString base; // the installed set a partial folder is laid over
    if (command->folder && command->over.isEmpty()) {
        // A class folder that holds the Data folder: check that Data.
        const QString inside = QDir(folder).filePath(QStringLiteral("Data"));
        if (holds(folder).anyCase == 0 && QDir(inside).exists()) {
            out << Words::tr("%1: hierin staat een map Data; metrivo-check controleert %2.")
                       .arg(QDir::toNativeSeparators(folder), QDir::toNativeSeparators(inside))
                << '\n';
            folder = inside;
        }
        // Part of the files: a teacher's own Data, laid over the set below.
        const Holds h = holds(folder);
        const int all = static_cast<int>(DataCheck::workingDataFiles().size());
        if (h.anyCase > 0 && h.exactly < all)
            base = setBelow(*command);
    }
    QList<DataCheck::Problem> problems;
    QString shown = QDir::toNativeSeparators(folder);
    const auto checkLayers = [&](const QList<Layers::Layer>& layers) {
        // Each layer's own files named first, then every finding where the file really lies.
        const Layers::Resolved resolved = Layers::resolve(layers);
        for (const QString& line : Layers::summary(resolved))
            out << line << '\n';
        shown = resolved.layers.last().shown;
        problems = Layers::check(resolved, DataCheck::helpLineWidth);
    };
    const QString installedSet = command->folder ? QString() : setBelow(*command);
    if (!installedSet.isEmpty()) {
        // Without a folder: what METRIVO reads when started here, whether the launcher gave the
        // installed set (--over) or the program was started directly beside its own Data.
        checkLayers(Layers::stack(installedSet, QDir::currentPath()));
    } else if (!base.isEmpty()) {
        // A teacher's partial folder, over the installed, the school's and this user's sets.
        QList<Layers::Layer> layers = Layers::stack(base, QString());
        layers << Layers::Layer { Layers::Kind::Here, QFileInfo(folder).absoluteFilePath(), shown };
        checkLayers(layers);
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
            out << Words::tr("%1: geen eigen bestanden; METRIVO leest %2.").arg(shown, installed)
                << '\n';
        else
            out << Words::tr("%1: eigen bestanden %2; de andere uit %3.")
                       .arg(shown, own.join(QStringLiteral(", ")), installed)
                << '\n';
        for (const DataCheck::Overlay::Own& o : overlay.own) {
            if (o.theirs != o.ours)
                out << Words::tr("%1 wordt gebruikt als %2.")
                           .arg(QDir::toNativeSeparators(QDir(folder).filePath(o.theirs)), o.ours)
                    << '\n';
        }
        problems = DataCheck::checkOverlay(folder, command->over, DataCheck::helpLineWidth);
    }
    for (const DataCheck::Problem& p : problems)
        out << p.text() << '\n';
    const int errors = DataCheck::count(problems, DataCheck::Severity::Error);
    const int warnings = DataCheck::count(problems, DataCheck::Severity::Warning);
    const bool strict = command->strict;
    if (problems.isEmpty())
        out << Words::tr("%1: alles in orde.").arg(shown) << '\n';
    else
        out << Words::tr("%1: %2, %3%4.")
                   .arg(shown, errorsCounted(errors), warningsCounted(warnings),
                       strict && warnings > 0
                           ? Words::tr(" (--streng: waarschuwingen tellen als fouten)")
                           : QString())
            << '\n';
    return errors > 0 || (strict && warnings > 0) ? 1 : 0;
}
