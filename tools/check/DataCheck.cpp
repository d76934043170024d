/*
 * Checks a set of data files for METRIVO (question files per exercise kind and level, a ladder
 * file per quantity, one help file) and returns what is wrong as a list of Problem. Both entry
 * points, checkOverlay and checkFolder, run checkFiles and differ in the callback that turns a
 * file name into a path. checkFiles hands each path to the checker for that sort of file, which
 * reads it, judges the line count and then goes through the lines. The entry points then add
 * warnings for files in the folder that are not used, so these follow the problems in the
 * contents.
 */
#include "DataCheck.h"

#include "FileReader.h"
#include "LineJudge.h"
#include "core/Quantities.h"

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QSet>

#include <algorithm>

namespace DataCheck {

namespace {

// Too few lines is a fout (what, after the count, says which are needed), too many a warning.
void checkLineCount(const QStringList& lines, int wanted, const QString& what, Report& report)
{
    const int size = static_cast<int>(lines.size());
    if (size < wanted)
        report.error(size + 1,
            Words::tr("het bestand heeft maar %1 regels; er zijn er %2 nodig%3")
                .arg(size)
                .arg(wanted)
                .arg(what));
    else if (size > wanted)
        report.warning(wanted + 1,
            Words::tr("het bestand heeft %1 regels; alleen de eerste %2 worden gelezen")
                .arg(size)
                .arg(wanted));
}

// One line of a ladder file: its place, the unit and its name, one of the unit, and as much in
// the unit below it.
void checkLadderLine(
    const QuantityUnits& units, const QStringList& fields, int line, Report& report)
{
    const QString form = QStringLiteral("plaats|eenheid = naam|1 eenheid|10 kleinere eenheid");
    if (fields.size() < 4) {
        // Stops here because the code below reads fields[0] to fields[3] without looking at the
        // size again; extra fields only earn a warning and are then ignored.
        report.error(line,
            Words::tr("de regel heeft %1 velden; het programma heeft er 4 nodig: %2")
                .arg(fields.size())
                .arg(form));
        return;
    }
    if (fields.size() > 4)
        report.warning(line,
            Words::tr("de regel heeft %1 velden; het programma leest alleen %2")
                .arg(fields.size())
                .arg(form));
    // line counts from 1 and symbols from 0, smallest unit first, so the caller must keep line
    // within the ladder.
    const QString& unit = units.symbols[line - 1];
    const QString expected[4] = {
        QString::number(line),
        unit + QStringLiteral(" = ") + units.fullName(line),
        QStringLiteral("1 ") + unit,
        line > 1 ? QStringLiteral("10 ") + units.symbols[line - 2] : fields[3],
    };
    const QString what[4] = { Words::tr("de plaats op de ladder"), Words::tr("eenheid en naam"),
        Words::tr("één van de eenheid"), Words::tr("evenveel in de eenheid eronder") };
    for (int i = 0; i < 4; ++i) {
        if (fields[i] == expected[i])
            continue;
        // The three texts go in with one arg call, so a "%1" typed in a field is shown as it
        // stands and not filled in as a place marker.
        const QString message = Words::tr("veld %1 (%2) moet \"%3\" zijn, niet \"%4\"")
                                    .arg(i + 1)
                                    .arg(what[i], expected[i], fields[i]);
        // The name beside the right symbol is wording; the position drives the screen's
        // colours and the amounts teach the pupil.
        if (i == 1 && fields[1].startsWith(unit + QStringLiteral(" = ")))
            report.warning(line, message);
        else
            report.error(line, message);
    }
}
} // namespace

// One QuestionFile and one SeenQuestions serve the whole loop. They carry state from line to line,
// such as the unit spellings already told in f.readAs, so making them anew per line would repeat
// those warnings.
QList<Problem> checkQuestionFile(
    const QString& path, const QString& shown, const ExerciseKind& kind, Level level)
{
    QList<Problem> out;
    Report report(shown, out);
    const std::optional<QStringList> lines = readFile(path, report);
    if (!lines)
        return out;
    checkLineCount(*lines, questionLines, QString(), report);
    QuestionFile f(kind, level);
    SeenQuestions seen;
    // Missing lines are not read and surplus lines are not judged; checkLineCount has already
    // reported either case.
    const int count = std::min(static_cast<int>(lines->size()), questionLines);
    for (int line = 1; line <= count; ++line)
        checkQuestionLine(f, lines->at(line - 1).split(u'|'), line, seen, report);
    return out;
}

QList<Problem> checkLadderFile(const QString& path, const QString& shown, Quantity quantity)
{
    QList<Problem> out;
    Report report(shown, out);
    const std::optional<QStringList> lines = readFile(path, report);
    if (!lines)
        return out;
    checkLineCount(*lines, ladderLines, Words::tr(" (regel 1 milli, regel 7 kilo)"), report);
    // This bound also keeps the index into the unit symbols in checkLadderLine within the ladder.
    const int count = std::min(static_cast<int>(lines->size()), ladderLines);
    for (int line = 1; line <= count; ++line)
        checkLadderLine(Units::of(quantity), lines->at(line - 1).split(u'|'), line, report);
    return out;
}

QList<Problem> checkHelpFile(const QString& path, const QString& shown, const LineWidth& width)
{
    QList<Problem> out;
    Report report(shown, out);
    const std::optional<QStringList> lines = readFile(path, report);
    if (!lines)
        return out;
    if (lines->isEmpty())
        report.warning(0,
            Words::tr("het bestand is leeg; het helpvenster toont dan alleen de knop "
                      "\"Sluiten\": schrijf de uitleg erin"));
    if (lines->size() > helpMaxLines)
        report.error(helpMaxLines + 1,
            Words::tr("het bestand heeft %1 regels; het programma weigert meer dan %2: "
                      "maak de uitleg korter")
                .arg(lines->size())
                .arg(helpMaxLines));
    // Goes through the whole file even when it is over the line limit, so one run shows the lines
    // to shorten as well. A line of exactly helpMaxWidth passes.
    for (int line = 1; line <= lines->size(); ++line) {
        const int pixels = width(lines->at(line - 1));
        if (pixels > helpMaxWidth)
            report.warning(line,
                Words::tr("de regel is te breed voor het helpvenster: %1 pixels (hoogstens "
                          "%2); links en rechts valt er een stuk af: verdeel hem over twee "
                          "regels")
                    .arg(pixels)
                    .arg(helpMaxWidth));
    }
    return out;
}

// The help file is left out on purpose of this list: overlay would otherwise accept a teacher's
// copy of it, and checkFolder adds the name itself.
QStringList workingDataFiles()
{
    QStringList names;
    for (const ExerciseKind& kind : ExerciseKinds::all()) {
        for (const Level level : { Level::Easy, Level::Hard })
            names << kind.questionFile(level);
    }
    for (const QuantityRow& row : Quantities::all())
        names << row.ladder.file;
    return names;
}

// Relies on the order of the quantity table and of the exercises in a row, and on neither being
// empty: the range runs from the first easy file to the last hard one.
QString questionFileRange()
{
    const QuantityRow& first = Quantities::all().front();
    const QuantityRow& last = Quantities::all().back();
    return first.exercises.front().fileEasy + QStringLiteral(" ... ")
        + last.exercises.back().fileHard;
}

QString ladderFileRange()
{
    return Quantities::all().front().ladder.file + QStringLiteral(" ... ")
        + Quantities::all().back().ladder.file;
}

namespace {

const QString helpName = QStringLiteral("Help.txt");

// The same name but for the letter case of its ASCII letters; our names are plain ASCII, and a
// name with other characters ("maſſa1a.txt") is not taken for one of them.
bool sameButCase(const QString& name, const QString& ours)
{
    // Qt compares without case by Unicode folding, in which "ſ" equals "s"; without this test
    // "maſſa1a.txt" would match "massa1a.txt".
    const bool ascii
        = std::all_of(name.begin(), name.end(), [](QChar c) { return c.unicode() < 0x80; });
    return ascii && name.compare(ours, Qt::CaseInsensitive) == 0;
}

// The regular files of a folder (also through links), by name.
QStringList filesIn(const QString& folder)
{
    // Sorting by name fixes which file overlay picks when several differ only in case. Subfolders
    // are not listed, and a folder that does not exist gives an empty list.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

} // namespace

// source is asked once for each name and gives the path to open and the path to show in messages.
// The order of these loops is the order of the problems in the result.
QList<Problem> checkFiles(
    const std::function<Source(const QString&)>& source, const LineWidth& width)
{
    QList<Problem> out;
    for (const ExerciseKind& kind : ExerciseKinds::all()) {
        for (const Level level : { Level::Easy, Level::Hard }) {
            const Source s = source(kind.questionFile(level));
            out += checkQuestionFile(s.path, s.shown, kind, level);
        }
    }
    for (const QuantityRow& row : Quantities::all()) {
        const Source s = source(row.ladder.file);
        out += checkLadderFile(s.path, s.shown, row.quantity);
    }
    const Source help = source(helpName);
    out += checkHelpFile(help.path, help.shown, width);
    return out;
}

Problem unusedFile(const QString& shown, const QString& why)
{
    return { shown, 0, Severity::Warning, Words::tr("wordt niet gebruikt: %1").arg(why) };
}

Overlay overlay(const QString& teacherData)
{
    Overlay result;
    const QStringList files = filesIn(teacherData);
    QSet<QString> used;
    for (const QString& ours : workingDataFiles()) {
        // An exact name wins; only without one does the loop below take the first file that
        // matches but for case. For "massa1a.txt", "MASSA1A.TXT" sorts before "Massa1a.txt" and is
        // taken, and the other ends up in unused.
        QString theirs = files.contains(ours) ? ours : QString();
        for (qsizetype i = 0; theirs.isEmpty() && i < files.size(); ++i) {
            if (sameButCase(files[i], ours))
                theirs = files[i];
        }
        if (theirs.isEmpty())
            continue;
        result.own.append({ ours, theirs });
        used.insert(theirs);
    }
    for (const QString& name : files) {
        if (used.contains(name))
            continue;
        QString why = Words::tr("METRIVO leest uit deze map alleen %1 en %2")
                          .arg(questionFileRange(), ladderFileRange());
        if (sameButCase(name, helpName))
            why = Words::tr("Help.txt komt altijd uit de installatie");
        // A leftover file can still match one of our names when another spelling was chosen for
        // it; the reason then names the file that won.
        for (const Overlay::Own& own : std::as_const(result.own)) {
            if (sameButCase(name, own.ours))
                why = Words::tr("METRIVO neemt %1 als %2").arg(own.theirs, own.ours);
        }
        result.unused.append({ name, why });
    }
    return result;
}

QList<Problem> checkOverlay(
    const QString& teacherData, const QString& installedData, const LineWidth& width)
{
    const Overlay o = overlay(teacherData);
    const QDir teacher(teacherData);
    const QDir installed(installedData);
    QList<Problem> out = checkFiles(
        [&](const QString& name) {
            // A name without a teacher's file falls back to the installed one, so a teacher's
            // folder may hold just a few files. Help.txt is not in o.own and thus comes from the
            // installation.
            for (const Overlay::Own& own : o.own) {
                if (own.ours == name)
                    return Source { teacher.filePath(own.theirs), teacher.filePath(own.theirs) };
            }
            return Source { installed.filePath(name), installed.filePath(name) };
        },
        width);
    for (const Overlay::Unused& u : o.unused)
        out.append(unusedFile(teacher.filePath(u.name), u.why));
    return out;
}

QList<Problem> checkFolder(const QString& folder, const LineWidth& width)
{
    const QDir dir(folder);
    if (!dir.exists())
        return { { folder, 0, Severity::Error, Words::tr("de map bestaat niet") } };
    const QStringList files = filesIn(folder);
    QList<Problem> out = checkFiles(
        [&](const QString& name) {
            return Source { dir.filePath(name), dir.filePath(name) };
        },
        width);
    // The program started in the folder above reads exactly these names: a file that differs
    // only in letter case is not found there (only the installed launcher takes it).
    QStringList read = workingDataFiles();
    read << helpName;
    for (Problem& p : out) {
        if (p.line != 0 || p.message != Words::tr("het bestand ontbreekt"))
            continue;
        const QString name = QFileInfo(p.file).fileName();
        for (const QString& file : files) {
            if (sameButCase(file, name))
                p.message += Words::tr(" (er is wel %1: geef het de naam %2)").arg(file, name);
        }
    }
    for (const QString& file : files) {
        // True for an exact match too, so the files that were read are not called unused.
        const bool caseOfOurs = std::any_of(
            read.begin(), read.end(), [&](const QString& ours) { return sameButCase(file, ours); });
        if (!caseOfOurs)
            out.append(unusedFile(dir.filePath(file),
                Words::tr("METRIVO leest uit deze map alleen %1, %2 en %3")
                    .arg(questionFileRange(), ladderFileRange(), helpName)));
    }
    return out;
}

int helpLineWidth(const QString& line)
{
    // Built once, at the first call, which needs a running QGuiApplication for the font database.
    // Liberation Sans has the same character widths as Arial, so the measured width holds with
    // either, and a size in pixels does not vary with the screen's resolution.
    static const QFont font = [] {
        const QString arial = QStringLiteral("Arial");
        QFont f(QFontDatabase::hasFamily(arial) ? arial : QStringLiteral("Liberation Sans"));
        f.setPixelSize(16);
        f.setBold(true);
        return f;
    }();
    return QFontMetrics(font).horizontalAdvance(line);
}

} // namespace DataCheck
