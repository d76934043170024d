// metrivo-check: the shipped data passes, and each kind of fault in a copy of it is found at its
// file and line.

#include "DataCheck.h"
#include "Decimal.h"
#include "core/QuestionGrammar.h"
#include "exercise/ExerciseKind.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The shipped data folder copied into dir.
bool copyShippedData(const QString& dir)
{
    // METRIVO_DATA_DIR must expand to a string literal, because QStringLiteral builds the string
    // at compile time. Listing with QDir::Files leaves out subfolders, so the copy is flat.
    const QDir source(QStringLiteral(METRIVO_DATA_DIR));
    for (const QString& name : source.entryList(QDir::Files)) {
        // QFile::copy does not overwrite: it returns false when the target name exists. The folder
        // must therefore not yet hold files of these names, and the first failure ends the copy
        // halfway.
        if (!QFile::copy(source.filePath(name), QDir(dir).filePath(name)))
            return false;
    }
    return true;
}

// A file that cannot be opened gives the same empty array as an empty file, so a wrong path only
// shows up later, in what the caller does with the bytes.
QByteArray readBytes(const QString& path)
{
    // Opened without QIODevice::Text, so CR bytes arrive untouched. The tests on line ends and the
    // line-by-line edits in findsFault depend on that.
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The lines of a shipped file, without line ends.
QByteArrayList shippedLines(const QString& name)
{
    // CR LF becomes LF before the split, so callers can join the lines again with the line end
    // they want to test.
    QByteArrayList lines = readBytes(QDir(QStringLiteral(METRIVO_DATA_DIR)).filePath(name))
                               .replace("\r\n", "\n")
                               .split('\n');
    // The text after the final line end is an empty piece: "a\nb\n" splits into a, b and an empty
    // string. Dropping it makes size() the number of real lines.
    lines.removeLast();
    return lines;
}

// A teacher's lengte1a.txt: the given lines first, then the shipped lines after them up to 60.
QByteArray teacherLines(const QByteArrayList& own, const QByteArray& end = "\r\n")
{
    QByteArrayList lines = own;
    lines += shippedLines(QStringLiteral("lengte1a.txt")).mid(own.size());
    return lines.join(end) + end;
}

// Checks the bytes as lengte1a.txt at level 1, the easy file. The bare file name is passed as the
// name to show, which is why findings read "lengte1a.txt:37: ..." here and not with the path of
// the temporary folder.
QList<DataCheck::Problem> checkLengte1a(const QByteArray& bytes)
{
    // The folder is removed when the function returns. The check in the return statement is
    // finished by then, as local objects are destroyed after the return value has been built.
    QTemporaryDir dir;
    const QString path = writeFile(dir, QStringLiteral("lengte1a.txt"), bytes);
    return DataCheck::checkQuestionFile(
        path, QStringLiteral("lengte1a.txt"), ExerciseKinds::of(Quantity::Length, Mode::Amount), 1);
}

// A teacher's question file `name` with `line` as its first line and the shipped lines after it,
// with CR LF line ends; the findings of line 1 only.
QStringList lineFindings(const QString& name, const QByteArray& line)
{
    // The kind and level follow from the file name: each kind is asked for its easy and its hard
    // file until one equals `name`, letter case included. Level 1 goes with Level::Easy and 2 with
    // Level::Hard.
    const ExerciseKind* kind = nullptr;
    int level = 1;
    // k has to be a reference: its address is kept in `kind` and used after the loop, which a copy
    // made per turn would not survive.
    for (const ExerciseKind& k : ExerciseKinds::all()) {
        for (const int l : { 1, 2 }) {
            if (k.questionFile(l == 1 ? Level::Easy : Level::Hard) == name) {
                kind = &k;
                level = l;
            }
        }
    }
    // A mistyped file name in a test row comes back as if it were a finding, so the comparison in
    // worksheetPhrasings fails with this text instead of dereferencing a null pointer.
    if (!kind)
        return { QStringLiteral("no such question file: ") + name };
    QByteArrayList lines = shippedLines(name);
    lines[0] = line;
    QTemporaryDir dir;
    const QString path = writeFile(dir, name, lines.join("\r\n") + "\r\n");
    QStringList out;
    for (const DataCheck::Problem& p : DataCheck::checkQuestionFile(path, name, *kind, level)) {
        if (p.line == 1)
            out << (p.severity == DataCheck::Severity::Fout ? QStringLiteral("fout: ")
                                                            : QStringLiteral("waarschuwing: "))
                    + p.message;
    }
    return out;
}

// text() gives "file:line: severity: message", the form the expected strings in the tests below
// are written in.
QStringList texts(const QList<DataCheck::Problem>& problems)
{
    QStringList out;
    for (const DataCheck::Problem& p : problems)
        out << p.text();
    return out;
}

} // namespace

// Qt Test finds the tests through the meta-object, hence Q_OBJECT and the private slots. A slot
// called X_data is not run as a test: it fills a table, and X then runs once for each row. A
// QVERIFY or QCOMPARE that fails returns from the function it stands in, so later steps of that
// test are skipped.
class CheckTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void shippedDataPasses();
    void findsFault_data();
    void findsFault();
    void teacherFile_data();
    void teacherFile();
    void naturalPhrasings();
    void worksheetPhrasings_data();
    void worksheetPhrasings();
    void teacherFolder();
    void everydayUnitsFolder();
    void readmeExamples();
    void plainNumbers_data();
    void plainNumbers();
    void numberWords_data();
    void numberWords();
    void commandLine();
};

// Warnings count here too, not just faults. findsFault builds on this: because the untouched data
// gives no findings, whatever it finds in a changed copy comes from the change.
void CheckTest::shippedDataPasses()
{
    const QList<DataCheck::Problem> problems
        = DataCheck::checkFolder(QStringLiteral(METRIVO_DATA_DIR), DataCheck::helpLineWidth);
    QVERIFY2(problems.isEmpty(), qPrintable(texts(problems).join(u'\n')));
}

// edit: "line" replaces line `at` by `content` (appends when at is one past the end);
// "copy" puts a copy of line 1 at line `at`; "keep" keeps the first `at` lines; "raw" replaces the
// whole file by `content`; "delete" removes the file.
void CheckTest::findsFault_data()
{
    // The order of these columns is the order in which `line` and `other` stream their values, and
    // QFETCH looks them up by name and type. Adding a column means changing both lambdas and
    // findsFault.
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<int>("at");
    QTest::addColumn<QByteArray>("content");
    // The line the finding must carry; 0 stands for the file as a whole, as with a missing file or
    // its encoding.
    QTest::addColumn<int>("line");
    QTest::addColumn<bool>("fout"); // else a waarschuwing
    // A part of the message is enough; findsFault looks for it with contains().
    QTest::addColumn<QString>("message");

    constexpr bool fout = true;
    constexpr bool waarschuwing = false;
    // For rows that change one line. The content is a C string and so ends at its first zero byte;
    // contents with zero bytes go through `other`, which takes a QByteArray.
    const auto line = [](const char* name, const char* file, int at, const char* content, int l,
                          bool severity, const char* message) {
        QTest::newRow(name) << QString::fromLatin1(file) << QStringLiteral("line") << at
                            << QByteArray(content) << l << severity << QString::fromUtf8(message);
    };
    const auto other = [](const char* name, const char* file, const char* edit, int at,
                           const QByteArray& content, int l, bool severity, const char* message) {
        QTest::newRow(name) << QString::fromLatin1(file) << QString::fromLatin1(edit) << at
                            << content << l << severity << QString::fromUtf8(message);
    };
    // What breaks the program or the pupil.
    line("wrong answer", "lengte1a.txt", 1, "3 m =|30|cm", 1, fout,
        "het antwoord klopt niet: 3 m is 300 cm, niet 30 cm (schrijf 300)");
    // An amount in two units is added up before it is compared: 3 m is 300 cm, plus 5 cm makes
    // 305, so 350 is wrong.
    line("wrong answer, two units", "lengte1b.txt", 7, "Hoeveel cm is 3 m 5 cm ?|350|cm", 7, fout,
        "het antwoord klopt niet: 3 m 5 cm is 305 cm, niet 350 cm");
    line("wrong answer, decimals", "massa1b.txt", 60, "0,05 kg =|5|g", 60, fout,
        "is 50 g, niet 5 g");
    // On this screen the pupil picks the unit, so the correction changes the unit and leaves the
    // number: 2,5 m is 250 cm, and the advice is to write cm.
    line("wrong unit", "lengte2b.txt", 3, "2,5 m is evenveel als|250|dm", 3, fout,
        "het antwoord klopt niet: 2,5 m is evenveel als 250 cm, niet 250 dm (schrijf cm)");
    // 2,5 l is 0,025 hl, 0,25 dal, 25 dl, 250 cl or 2500 ml. None of these has the number 3, so no
    // unit can be advised and the message differs from that of the row above.
    line("no unit fits", "inhoud2b.txt", 3, "2,5 l is evenveel als|3|dl", 3, fout,
        "geen enkele eenheid");
    // The value is right, 250 cm being 2,5 m, but the point cannot be typed, so this is a fout on
    // the way it is written alone.
    line("point for comma in answer", "lengte1b.txt", 1, "Hoeveel m is 250 cm ?|2.5|m", 1, fout,
        "een punt, die de leerling niet kan typen (een kommagetal schrijf je met een komma): "
        "schrijf 2,5");
    // 2,50 and 2,5 are the same amount, yet a fout: the message says a pupil who types 2,5 is
    // marked wrong.
    line("answer not plain", "lengte1b.txt", 1, "Hoeveel m is 250 cm ?|2,50|m", 1, fout,
        "wie 2,5 typt, wordt fout gerekend): schrijf 2,5");
    // The conversion itself is right: 70 km x 1 000 000 is 70000000 mm. That has 8 characters, one
    // more than the 7 that fit.
    line("answer too long for the keypad", "lengte1b.txt", 2, "70 km =|70000000|mm", 2, fout,
        "langer dan 7 tekens");
    // 3000 l is indeed 3 kl. The fault is that the pupil has no button for kl, so a right answer
    // can still be a fout.
    line("unit not on the keypad", "inhoud2b.txt", 5, "3000 l is evenveel als|3|kl", 5, fout,
        "\"kl\" staat niet op de knoppen van dit scherm; kies een van hl dal l dl cl ml");
    line("missing field", "massa2a.txt", 9, "Een appel weegt ongeveer|150", 9, fout, "2 velden");
    // 300 cm is a right conversion of 3 m, but the question asks for mm. The unit asked is
    // compared with the answer's unit apart from the sum.
    line("asks another unit", "lengte1a.txt", 5, "Hoeveel mm is 3 m ?|300|cm", 5, fout,
        "vraagt naar \"mm\", maar het antwoord staat in \"cm\"");
    line("ladder line out of place", "schaal1.txt", 3, "4|m = meter|1 m|10 dm", 3, fout,
        "veld 1 (de plaats op de ladder) moet \"3\" zijn, niet \"4\"");
    // Field 4 gives the size in the next smaller unit: 1 dag is 10 g, and dg is one step too far
    // down.
    line("ladder with the wrong smaller unit", "schaal3.txt", 5, "5|dag = decagram|1 dag|10 dg", 5,
        fout, "moet \"10 g\" zijn");
    // The smallest unit has nothing below it, but its line still ends in "|", so that field 4 is
    // there and empty. Without that bar the line has 3 fields.
    line("ladder line without field 4", "schaal2.txt", 1, "1|ml = milliliter|1 ml", 1, fout,
        "3 velden");
    other("short file", "massa1a.txt", "keep", 59, {}, 60, fout, "maar 59 regels");
    other("short ladder", "schaal2.txt", "keep", 6, {}, 7, fout, "maar 6 regels");
    other("missing file", "inhoud2a.txt", "delete", 0, {}, 0, fout, "ontbreekt");
    QByteArray longHelp;
    // 3001 lines is one over the limit of 3000, and the finding is placed at the first line too
    // many.
    for (int i = 0; i < 3001; ++i)
        longHelp += "Regel\r\n";
    other("help file too long", "Help.txt", "raw", 0, longHelp, 3001, fout, "meer dan 3000");
    other("empty help file", "Help.txt", "raw", 0, {}, 0, waarschuwing, "leeg");
    // FF FE is the byte order mark of little-endian UTF-16, followed by "1" and "|" in two bytes
    // each. The length 6 is given because the text holds zero bytes, at which a plain C string
    // would end.
    other("UTF-16", "schaal1.txt", "raw", 0, QByteArray("\xFF\xFE\x31\x00|\x00", 6), 0, fout,
        "Unicode (UTF-16)");
    other("lone CR", "schaal1.txt", "raw", 0, "1|mm = millimeter|1 mm|\r2|cm = centimeter\r\n", 1,
        fout, "heel oude Mac");
    // 0x81 has no character in Windows-1252, so it cannot be shown; it stands on the second line
    // of the text.
    other("byte not in Windows-1252", "Help.txt", "raw", 0, "UITLEG\r\nKlik \x81\r\n", 2, fout,
        "0x81");

    // What the program reads fine: house style, level policy, what is not recomputed.
    line("point in the question", "lengte1b.txt", 1, "2.5 m =|250|cm", 1, waarschuwing,
        "niet nagerekend: \"2.5\" in de vraag is geen getal; schrijf een komma (2,5)");
    // The question can be read, but the unit beside the answer box cannot, so there is nothing to
    // compare 3000 with. That gives a warning, not a fout on the answer.
    line("not a unit of the quantity", "massa1a.txt", 4, "3 kg =|3000|gr", 4, waarschuwing,
        "niet nagerekend: \"gr\" achter het antwoordvak is geen eenheid van gewicht");
    // In this file the number is shown and the pupil picks a unit. A thousands point hinders
    // nobody from answering, whereas in an answer that must be typed it is a fout, as in
    // teacherFile.
    line("thousands point in a shown number", "lengte2a.txt", 9, "4 km is evenveel als|4.000|m", 9,
        waarschuwing,
        "het getal \"4.000\" heeft een punt (een punt tussen duizendtallen hoort er "
        "niet in): schrijf 4000");
    line("extra field", "massa2a.txt", 9, "Een appel|weegt ongeveer|150|g", 9, waarschuwing,
        "4 velden");
    // "Wat is ..." is not a known form, while "Hoeveel is 3 m in cm?" is, as naturalPhrasings
    // shows. An unknown form is left uncomputed instead of being called wrong.
    line("unknown phrasing", "lengte1a.txt", 5, "Wat is 3 m in cm?|300|cm", 5, waarschuwing,
        "niet nagerekend: metrivo-check kent deze vorm niet");
    line("estimate with digits", "massa2a.txt", 5, "Een zak van 2 kg weegt ongeveer|2|kg", 5,
        waarschuwing, "niet nagerekend");
    // 5 cm and 3 m do make 305 cm; the order of the units is the only thing remarked on.
    line("units small to large", "lengte1b.txt", 5, "5 cm 3 m =|305|cm", 5, waarschuwing,
        "van groot naar klein");
    line("question already in the unit", "lengte1a.txt", 5, "3 m =|3|m", 5, waarschuwing,
        "niets om te rekenen");
    // 3 dam is 30 m, so the sum is right. This row and the next are about which units and
    // questions suit an easy or a hard file.
    line("easy file with a rare unit", "lengte1a.txt", 8, "3 dam =|30|m", 8, waarschuwing,
        "gemakkelijk niveau");
    line("hard file with an easy question", "lengte1b.txt", 8, "3 cm =|30|mm", 8, waarschuwing,
        "moeilijk niveau");
    line("long question", "lengte1a.txt", 8,
        "Een slak kruipt heel langzaam over het pad: hoeveel is 3 m in cm?|300|cm", 8, waarschuwing,
        "maak hem korter");
    // One past the end of a file of 60 lines, so findsFault appends it. The answer is right, 4 dl
    // being 0,4 l; the warning is that the line is not used.
    line("61 lines", "inhoud1a.txt", 61, "Hoeveel l is 4 dl ?|0,4|l", 61, waarschuwing,
        "alleen de eerste 60");
    line("ladder name worded otherwise", "schaal1.txt", 5, "5|dam = dekameter|1 dam|10 m", 5,
        waarschuwing, "moet \"dam = decameter\" zijn");
    line("help line too wide", "Help.txt", 2,
        "Deze regel is veel te lang om in het helpvenster te passen, echt waar, dat zie je zo.", 2,
        waarschuwing, "te breed");
    // The finding is put at the later of the two equal lines, 10, and names the first one.
    other("same question twice", "inhoud1a.txt", "copy", 10, {}, 10, waarschuwing,
        "dezelfde vraag als regel 1");
    other("help in UTF-8", "Help.txt", "raw", 0, "UITLEG\r\n\r\nKlik \xC3\xA9\xC3\xA9n keer.\r\n",
        0, waarschuwing, "UTF-8");
    other("LF line ends", "schaal1.txt", "raw", 0,
        "1|mm = millimeter|1 mm|\r\n2|cm = centimeter|1 cm|10 mm\n3|dm = decimeter|1 dm|10 cm\n", 2,
        waarschuwing, "de regel eindigt zoals op Linux of een Mac (en nog 1 regel)");
    other("no line end at the end", "schaal1.txt", "raw", 0,
        "1|mm = millimeter|1 mm|\r\n2|cm = centimeter|1 cm|10 mm", 2, waarschuwing,
        "na de laatste regel staat geen Enter");
}

void CheckTest::findsFault()
{
    QFETCH(QString, file);
    QFETCH(QString, edit);
    QFETCH(int, at);
    QFETCH(QByteArray, content);
    QFETCH(int, line);
    QFETCH(bool, fout);
    QFETCH(QString, message);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(copyShippedData(dir.path()));
    const QString path = dir.filePath(file);
    QByteArrayList lines = readBytes(path).split('\n');
    lines.removeLast(); // after the final line end
    if (edit == u"line") {
        // Reached when `at` is one past the end, as in the row with 61 lines; an index that far
        // would be out of range for the assignment below.
        if (at > lines.size())
            lines.append(content + '\r');
        else
            lines[at - 1] = content + '\r';
        writeFile(path, lines.join('\n') + '\n');
    } else if (edit == u"copy") {
        lines[at - 1] = lines[0];
        writeFile(path, lines.join('\n') + '\n');
    } else if (edit == u"keep") {
        writeFile(path, lines.mid(0, at).join('\n') + '\n');
    } else if (edit == u"raw") {
        writeFile(path, content);
    } else {
        // Whatever is not one of the edits named above ends up here, so a misspelled edit in a row
        // deletes the file.
        QVERIFY(QFile::remove(path));
    }

    const QList<DataCheck::Problem> problems
        = DataCheck::checkFolder(dir.path(), DataCheck::helpLineWidth);
    // checkFolder names its files by their path in the folder, so this is built the same way and
    // compared exactly.
    const QString shown = QDir(dir.path()).filePath(file);
    bool found = false;
    for (const DataCheck::Problem& p : problems) {
        // A change in one file must not give findings about another. This is checked for each
        // problem before looking for the expected one.
        QVERIFY2(
            p.file == shown, qPrintable(QStringLiteral("problem in another file: ") + p.text()));
        // One matching finding is enough: line, severity and part of the message must agree in the
        // same problem. Others may stand beside it, as a changed line can break several rules.
        found = found
            || (p.line == line && (p.severity == DataCheck::Severity::Fout) == fout
                && p.message.contains(message));
    }
    QVERIFY2(found, qPrintable(texts(problems).join(u'\n')));
}

// The lines a new teacher writes by hand, each with what it must give on its own line: a fout
// only where the pupil is hindered, the advice in the words a teacher needs.
void CheckTest::teacherFile_data()
{
    QTest::addColumn<QByteArray>("content");
    // An exact list, unlike in findsFault: the number of findings and their order must match, and
    // an empty list means the line is accepted as it is.
    QTest::addColumn<QStringList>("findings"); // "fout: ..." or "waarschuwing: ..." substrings

    QTest::newRow("blank after the =") << QByteArray("1 km = |1000|m") << QStringList();
    QTest::newRow("question without a blank before ?, blank in the answer")
        << QByteArray("Hoeveel cm is 2 m?|200 |cm")
        << QStringList { QStringLiteral("fout: het antwoord \"200 \" heeft een spatie, die de "
                                        "leerling niet kan typen: schrijf 200") };
    // With the point taken as a thousands separator the answer is 4000, which is right for 4 m in
    // mm. So the point is the only fault and no second finding follows.
    QTest::newRow("thousands point in the answer")
        << QByteArray("4 m =|4.000|mm")
        << QStringList { QStringLiteral(
               "fout: het antwoord \"4.000\" heeft een punt, die de leerling niet kan typen (een "
               "punt tussen duizendtallen hoort er niet in): schrijf 4000") };
    // Here 40.000 is read as 40000 and then compared with 4000. Both faults are told, the writing
    // of the number first.
    QTest::newRow("thousands point and a wrong answer")
        << QByteArray("4 m =|40.000|mm")
        << QStringList { QStringLiteral("fout: het antwoord \"40.000\" heeft een punt"),
               QStringLiteral("fout: het antwoord klopt niet: 4 m is 4000 mm, niet 40000 mm") };
    // Not recomputed, so not judged on its level either (the comma would be one).
    QTest::newRow("estimate with a number and a comma")
        << QByteArray("Een stoeptegel van 30 cm is ongeveer|0,3|m")
        << QStringList { QStringLiteral("waarschuwing: schatting, niet nagerekend") };
    QTest::newRow("decimal comma in an easy file")
        << QByteArray("3,5 m =|350|cm")
        << QStringList { QStringLiteral("waarschuwing: gemakkelijk niveau (bestand a): liever "
                                        "geen kommagetallen") };
}

void CheckTest::teacherFile()
{
    QFETCH(QByteArray, content);
    QFETCH(QStringList, findings);
    // The line is followed by shipped lines with CR LF, so findings can only come from the line
    // under test or from how it relates to the rest.
    const QList<DataCheck::Problem> problems = checkLengte1a(teacherLines({ content }));
    const QStringList got = texts(problems);
    // The counts are compared first; on a difference the test stops here, which keeps problems[i]
    // below within range.
    QCOMPARE(problems.size(), findings.size());
    for (qsizetype i = 0; i < findings.size(); ++i) {
        QCOMPARE(problems[i].line, 1);
        QVERIFY2(got[i].contains(findings[i]), qPrintable(got[i]));
    }
}

// Sixty questions in the phrasings a teacher writes, in UTF-8 with LF line ends, one of them
// wrong: that one is the only fout, and the encoding and line ends are the only warnings.
void CheckTest::naturalPhrasings()
{
    // The expected answer is computed from n, so one form serves several lines. For n = 24 the
    // form "{n}m 5 cm =" would need 24 x 100 + 5, that is 2405.
    struct Form {
        const char* text; // {n}: the amount in m, {a}: the answer
        int per; // the answer is n x per + plus
        int plus;
    };
    const Form forms[] = {
        { "{n} m = |{a}|cm", 100, 0 },
        { "{n} m=|{a}|cm", 100, 0 },
        { "Hoeveel cm is {n} m?|{a}|cm", 100, 0 },
        { "Hoeveel cm is {n} m ?|{a}|cm", 100, 0 },
        { "Hoeveel cm zit er in {n} m?|{a}|cm", 100, 0 },
        { "Hoeveel cm zitten er in {n} m?|{a}|cm", 100, 0 },
        { "Hoeveel cm zijn {n} m?|{a}|cm", 100, 0 },
        { "Hoeveel cm is gelijk aan {n} m?|{a}|cm", 100, 0 },
        { "{n} m is gelijk aan|{a}|cm", 100, 0 },
        { "Hoeveel is {n} m in cm?|{a}|cm", 100, 0 },
        { "{n}m 5 cm =|{a}|cm", 100, 5 },
        { "{n} m en 5 mm is gelijk aan|{a}|mm", 1000, 5 },
        { "Hoeveel centimeter is {n} meter?|{a}|cm", 100, 0 },
    };
    QByteArrayList lines;
    // Each n is used once, so no question occurs twice and no warning about doubles adds to the
    // count below.
    for (int n = 1; n <= DataCheck::questionLines; ++n) {
        const Form& form = forms[n % std::size(forms)];
        const int answer = n * form.per + form.plus + (n == 37 ? 1 : 0);
        lines << QString::fromLatin1(form.text)
                     .replace(QStringLiteral("{n}"), QString::number(n))
                     .replace(QStringLiteral("{a}"), QString::number(answer))
                     .toUtf8();
    }
    lines[59] = "13.000 m =|13|km"; // 13 km: thousands points in the question
    // The two bytes of the ë are the only ones outside ASCII in this file, and they make it
    // recognisable as UTF-8. 62 lies beyond the 60 amounts of the loop, so the question is not a
    // double.
    lines[58] = "Hoeveel cm is twee\xC3\xABnzestig meter?|6200|cm"; // a number in words
    const QList<DataCheck::Problem> problems = checkLengte1a(lines.join('\n') + '\n');
    const QStringList got = texts(problems);
    QCOMPARE(DataCheck::count(problems, DataCheck::Severity::Fout), 1);
    QVERIFY2(got.contains(
                 QStringLiteral("lengte1a.txt:37: fout: het antwoord klopt niet: 37 m en 5 mm is "
                                "37005 mm, niet 37006 mm (schrijf 37005)")),
        qPrintable(got.join(u'\n')));
    // The total is checked as well as the fout, so a phrasing that is no longer understood shows
    // up as a third warning.
    QVERIFY2(DataCheck::count(problems, DataCheck::Severity::Waarschuwing) == 2,
        qPrintable(got.join(u'\n')));
}

// Lines in the ways worksheets and teaching sites write them, each recomputed: a right one gives
// no finding beyond the level policy of its file, a wrong one the right correction.
void CheckTest::worksheetPhrasings_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("line");
    // In the order the check gives them. An empty list says more than that nothing is wrong: the
    // line was understood too, because one that cannot be read gives "niet nagerekend".
    QTest::addColumn<QStringList>("findings"); // substrings of line 1's findings, all of them

    // The finding texts and the line are taken as UTF-8 bytes from this source, so signs such as ½
    // and ³ reach the check as a teacher's UTF-8 file would hold them.
    const auto row = [](const char* name, const char* file, const char* line,
                         std::initializer_list<const char*> findings) {
        QStringList f;
        for (const char* text : findings)
            f << QString::fromUtf8(text);
        QTest::newRow(name) << QString::fromLatin1(file) << QByteArray(line) << f;
    };
    // Volume symbols in any letter case, told once.
    row("capital L", "inhoud1a.txt", "Hoeveel dL gaan er in 4 L?|40|dl",
        { "waarschuwing: ik lees \"dL\" als dl", "waarschuwing: ik lees \"L\" als l" });
    // hL stands both in the question and beside the answer box, yet is told once.
    row("capital L beside the answer box", "inhoud1b.txt", "Hoeveel hL is 250 L?|2,5|hL",
        { "ik lees \"hL\" als hl", "ik lees \"L\" als l" });
    // The unit asked for comes first, then that of the amount, also where the amount stands first
    // in the sentence. 1 kl is 1000 l and 1 dal is 10 l, so 100 is right.
    row("daL and kL", "inhoud1b.txt", "1 kL = ..... daL|100|dal",
        { "ik lees \"daL\" als dal", "ik lees \"kL\" als kl" });
    row("capital L, wrong answer", "inhoud1a.txt", "Hoeveel cL gaat er in 3 L?|30|cl",
        { "ik lees \"cL\" als cl", "ik lees \"L\" als l",
            "fout: het antwoord klopt niet: 3 L is 300 cl, niet 30 cl (schrijf 300)" });
    // In the question a capital L is read with a warning, but here the unit is the answer, which
    // has to match a button exactly; so cL is a fout although 1 l is 100 cl.
    row("capital L as the answer to pick", "inhoud2a.txt", "1 L is evenveel als|100|cL",
        { "ik lees \"L\" als l",
            "fout: het antwoord \"cL\" staat niet op de knoppen van dit scherm (daar staat "
            "cl): schrijf cl" });
    // The leniency about capitals is for volume only. Length keeps its case, so KM is not read as
    // km and the line is not recomputed.
    row("length keeps its case", "lengte1a.txt", "4 KM =|4000|m",
        { "waarschuwing: niet nagerekend: \"KM\" in de vraag is geen eenheid van lengte; "
          "schrijf km (met kleine letters)" });
    // "Hoeveel X zit/gaat in Y", with or without "er"; "Y is hoeveel X".
    row("zit in without er", "massa1a.txt", "Hoeveel gram zit in 6 kilogram?|6000|g", {});
    row("gaan in without er", "inhoud1a.txt", "Hoeveel ml gaan in 5 l?|5000|ml", {});
    row("past er in", "inhoud1a.txt", "Hoeveel cl past er in 2 l?|200|cl", {});
    row("only in", "lengte1a.txt", "Hoeveel mm in 9 cm?|90|mm", {});
    row("is hoeveel", "inhoud1a.txt", "2 liter is hoeveel ml?|2000|ml", {});
    row("= hoeveel, wrong answer", "lengte1a.txt", "8 m = hoeveel cm?|80|cm",
        { "fout: het antwoord klopt niet: 8 m is 800 cm, niet 80 cm (schrijf 800)" });
    // The 5 does fit 5 kg, so the number is not called wrong. What is told is that there is
    // nothing to convert and that the question asks for g.
    row("is hoeveel asks another unit", "massa1a.txt", "5 kg is hoeveel g?|5|kg",
        { "de vraag staat al in \"kg\"",
            "fout: de vraag vraagt naar \"g\", maar het antwoord staat in \"kg\"" });
    // Simple fractions and number words.
    row("1/2", "lengte1a.txt", "1/2 meter =|50|cm", {});
    row("3/4", "massa1a.txt", "3/4 kg =|750|g", {});
    row("1/4 in a question", "inhoud1a.txt", "Hoeveel ml is 1/4 liter?|250|ml", {});
    // A whole number and a fraction are added: 2 1/2 m is 2,5 m, or 250 cm.
    row("mixed number", "lengte1a.txt", "2 1/2 m =|250|cm", {});
    row("half sign", "inhoud1a.txt", "½ liter =|50|cl", {});
    row("quarter sign after a number", "massa1a.txt", "1¼ kg =|1250|g", {});
    row("three quarters sign", "inhoud1a.txt", "¾ l = …… ml|750|ml", {});
    row("een half", "lengte1a.txt", "een half meter =|50|cm", {});
    row("een halve", "inhoud1a.txt", "Hoeveel dl is een halve liter?|5|dl", {});
    row("anderhalve", "massa1a.txt", "anderhalve kilogram =|1500|g", {});
    row("een", "massa1a.txt", "Hoeveel gram zit er in een kilogram?|1000|g", {});
    // The correction repeats the amount as the teacher wrote it, with the ¼ sign, and not as 0,25.
    row("fraction, wrong answer", "massa1a.txt", "¼ kg =|25|g",
        { "fout: het antwoord klopt niet: ¼ kg is 250 g, niet 25 g (schrijf 250)" });
    // 1/3 has no finite decimal form, so the amount is not turned into a number and 33 is not
    // judged.
    row("a third does not end", "lengte1a.txt", "1/3 m =|33|cm",
        { "waarschuwing: niet nagerekend: \"1/3\" in de vraag is geen getal; die breuk" });
    // Worksheet gaps.
    row("dots glued to the unit", "lengte1b.txt", "40 km = .....m ?|40000|m", {});
    row("ellipsis and a unit", "inhoud1b.txt", "3 liter = ……… cl|300|cl", {});
    // The gap names no unit, so the only unit for the answer is the g of field 3: 7 kg is 7000 g.
    row("underscores, no unit", "massa1a.txt", "7 kg = ____|7000|g", {});
    row("three dots", "lengte1a.txt", "5 m = ... cm|500|cm", {});
    // The gap may stand before the "=", with the amount to convert after it.
    row("gap first", "lengte1a.txt", "…… cm = 2 m|200|cm", {});
    row("gap with is", "inhoud1a.txt", "4 l is ..... dl|40|dl", {});
    row("gap, wrong answer", "lengte1b.txt", "30 km = .....m ?|3000|m",
        { "fout: het antwoord klopt niet: 30 km is 30000 m, niet 3000 m (schrijf 30000)" });
    // 2 l is 200 cl, so number and unit fit each other; it is the dl after the gap that disagrees
    // with the answer's unit.
    row("gap unit other than the answer's", "inhoud1a.txt", "2 l = ….. dl|200|cl",
        { "vraagt naar \"dl\", maar het antwoord staat in \"cl\"" });
    // Estimates, also with a number in them.
    row("estimate with a number", "lengte1a.txt", "Een rij van 10 fietsen is ongeveer …|15|m",
        { "waarschuwing: schatting, niet nagerekend" });
    row("estimate with schat", "massa2a.txt", "Schat: een tas met 3 boeken weegt|2|kg",
        { "waarschuwing: schatting, niet nagerekend" });
    row("estimate without digits", "inhoud2a.txt", "Een gieter bevat ongeveer …|6|l", {});
    // Advice in the file's own quantity.
    row("advice for weight", "massa1b.txt", "Reken om: 2,5 kg|2500|g",
        { "waarschuwing: niet nagerekend: metrivo-check kent deze vorm niet (de leerling krijgt "
          "de vraag wel); om na te laten rekenen: schrijf \"3 kg =\" of \"Hoeveel g is 3 "
          "kg?\"" });
    row("advice for volume, unit screen", "inhoud2b.txt", "Reken om: 2,5 l|25|dl",
        { "schrijf \"2 l is evenveel als\"" });
    row("order advice for weight", "massa1b.txt", "50 g 3 kg =|3050|g", { "(zoals 3 kg 50 g)" });
    // Units from daily life: ons 100 g, pond 500 g, kilo, gr, cc, kuub; small and plural.
    row("ons", "massa1a.txt", "3 ons = ….. g|300|g", {});
    row("onsje", "massa1a.txt", "Hoeveel gram is een onsje?|100|g", {});
    row("pond", "massa1a.txt", "4 pond =|2000|g", {});
    // One pond counts as 500 g, so 3 pond is 1500 g.
    row("pond, wrong answer", "massa1a.txt", "3 pond =|1000|g",
        { "fout: het antwoord klopt niet: 3 pond is 1500 g, niet 1000 g (schrijf 1500)" });
    row("pondjes", "massa1b.txt", "3 pondjes = ..... kg|1,5|kg", {});
    row("kilo's", "massa1a.txt", "Hoeveel g zit er in 5 kilo's?|5000|g", {});
    row("gr", "massa1b.txt", "750 gr =|0,75|kg", {});
    row("cc", "inhoud1b.txt", "250 cc = ….. dl|2,5|dl", {});
    row("kuub", "inhoud1b.txt", "3 kuub =|3000|l", {});
    // 1 pond is 500 g, which is 5 hg and 50 dag. The number 5 is kept and hg is advised as the
    // unit that makes it right.
    row("pond on the unit screen, wrong unit", "massa2a.txt", "1 pond is evenveel als|5|dag",
        { "fout: het antwoord klopt niet: 1 pond is evenveel als 5 hg, niet 5 dag (schrijf hg)" });
    row("everyday unit in another quantity", "lengte1a.txt", "2 kilo =|2000|m",
        { "waarschuwing: niet nagerekend: \"kilo\" in de vraag is geen eenheid van lengte" });
    // "gr" is accepted in a question, as the row "gr" shows, but not beside the answer box, where
    // the unit must be one of the program's own.
    row("everyday unit beside the answer box", "massa1a.txt", "2 kg =|2000|gr",
        { "waarschuwing: niet nagerekend: \"gr\" achter het antwoordvak is geen eenheid van "
          "gewicht; schrijf g" });
    // Cubic units, linked to the litre.
    row("dm³", "inhoud1b.txt", "4 dm³ = ….. l|4|l", {});
    row("dm3", "inhoud1b.txt", "Hoeveel liter is 6 dm3?|6|l", {});
    row("cm³", "inhoud1b.txt", "Hoeveel ml is 40 cm³?|40|ml", {});
    row("m³", "inhoud1b.txt", "2 m³ =|2000|l", {});
    row("m3, wrong answer", "inhoud1b.txt", "5 m3 = ..... l|500|l",
        { "fout: het antwoord klopt niet: 5 m3 is 5000 l, niet 500 l (schrijf 5000)" });
    // 1000 mm³ is 1 cm³, which is 1 ml, so 3000 mm³ is 3 ml.
    row("mm³", "inhoud1b.txt", "3000 mm³ =|3|ml", {});
    row("kubieke meter", "inhoud1b.txt", "Hoeveel liter is 1 kubieke meter?|1000|l", {});
    row("kubieke centimeter", "inhoud1b.txt", "8 kubieke centimeter =|8|ml", {});
    // 1 cm³ and 1 ml are the same size, so asking for one and answering in the other is no
    // mismatch. In the next row cl is ten times as large; 200 cl is still 2 l, but not in the unit
    // asked for.
    row("cubic unit asked, answer in the same size", "inhoud1b.txt", "Hoeveel cm³ is 2 l?|2000|ml",
        {});
    row("cubic unit asked, answer in another", "inhoud1b.txt", "Hoeveel cm³ is 2 l?|200|cl",
        { "fout: de vraag vraagt naar \"cm³\", maar het antwoord staat in \"cl\"" });
    // The thing counted after the amount is left alone; a word that stops the reading is named.
    row("deciliter melk", "inhoud1a.txt", "6 deciliter melk =|600|ml", {});
    row("kilo appels", "massa1a.txt", "2 kilo appels =|2000|g", {});
    row("half pond koffie", "massa1a.txt", "half pond koffie =|250|g", {});
    // "koffie" is skipped when reading and also left out of the amount that the correction quotes.
    row("half pond koffie, wrong answer", "massa1a.txt", "half pond koffie =|500|g",
        { "fout: het antwoord klopt niet: half pond is 250 g, niet 500 g (schrijf 250)" });
    row("thing in a question", "inhoud1a.txt", "Hoeveel ml is 2 liter limonade?|2000|ml", {});
    row("thing after the asked unit", "inhoud1a.txt", "Hoeveel liter melk is 6 dl?|0,6|l", {});
    // "meer" stands where a thing counted may stand, as melk does in the row above, but it changes
    // the question into a difference. The line is therefore left uncomputed even though 300 would
    // fit.
    row("a difference is not recomputed", "lengte1a.txt", "Hoeveel cm meer is 3 m?|300|cm",
        { "waarschuwing: niet nagerekend: metrivo-check kent deze vorm niet" });
    row("a word where the unit belongs", "inhoud1a.txt", "3 pakken sap =|3|l",
        { "waarschuwing: niet nagerekend: \"pakken\" in de vraag is geen eenheid van inhoud" });
    // The 45 is not taken for centimetres, although the answer 345 suggests it. Reading stops at
    // the number and the message says where.
    row("a number without a unit", "lengte1a.txt", "3 m 45 =|345|cm",
        { "waarschuwing: niet nagerekend: bij \"45\" houdt het lezen van de hoeveelheid \"3 m "
          "45\" op; schrijf elk getal met zijn eenheid erachter (zoals 3 m 5 cm)" });
    // 5000 g less 500 g is 4500 g, but sums are not worked out. It must not be read as 5 kilo of
    // something, which would call a right answer wrong.
    row("a sum is no thing counted", "massa1a.txt", "5 kilo minder dan een pond =|4500|g",
        { "waarschuwing: niet nagerekend: bij \"minder\" houdt het lezen" });
    row("a word before the amount", "lengte1a.txt", "ruim 3 m =|300|cm",
        { "waarschuwing: niet nagerekend: bij \"ruim\" houdt het lezen" });
    // Number words and amounts in two units.
    row("twee en een half ons", "massa1b.txt", "twee en een half ons =|250|g", {});
    row("drie kwart liter", "inhoud1a.txt", "drie kwart liter =|75|cl", {});
    row("tweeënhalve liter", "inhoud1b.txt", "tweeënhalve liter = ….. dl|25|dl", {});
    row("vijfentwintig", "lengte1a.txt", "Hoeveel cm is vijfentwintig meter?|2500|cm", {});
    row("honderd", "lengte1a.txt", "honderd cm =|1|m", {});
    row("anderhalf pond", "massa1a.txt", "anderhalf pond =|750|g", {});
    row("number words, wrong answer", "massa1a.txt", "drie en een half kilo =|350|g",
        { "fout: het antwoord klopt niet: drie en een half kilo is 3500 g, niet 350 g (schrijf "
          "3500)" });
    // Two quarters would make a half, yet it is not taken as a number; numberWords_data has the
    // same case.
    row("words that are no number", "lengte1a.txt", "twee kwart meter =|50|cm",
        { "waarschuwing: niet nagerekend: \"twee kwart\" in de vraag is geen getal" });
    row("metres and centimetres", "lengte1b.txt", "3 m 45 cm =|345|cm", {});
    row("kilograms and grams, wrong answer", "massa1b.txt", "2 kg 300 g =|2030|g",
        { "fout: het antwoord klopt niet: 2 kg 300 g is 2300 g, niet 2030 g (schrijf 2300)" });
    // Two everyday units add up like metric ones: 500 g + 2 x 100 g is 700 g.
    row("pond and ons", "massa1b.txt", "1 pond 2 ons =|700|g", {});
    row("komt overeen met", "inhoud1a.txt", "Een liter komt overeen met|1000|ml", {});
    // No amount at all: said so, with advice for the screen.
    row("choice of unit, unit screen", "lengte2a.txt", "Welke eenheid past bij een gum?|4|cm",
        { "waarschuwing: niet nagerekend: de vraag noemt geen hoeveelheid, dus er valt niets na "
          "te rekenen; is het een schatting, zet er dan \"ongeveer\" in" });
    row("a thing and no amount", "inhoud2a.txt", "Een pak melk is|1|l",
        { "de vraag noemt geen hoeveelheid" });
    row("no amount, amount screen", "massa1a.txt", "Een zak suiker weegt|1000|g",
        { "de vraag noemt geen hoeveelheid, dus er valt niets na te rekenen; om na te laten "
          "rekenen: zet de hoeveelheid erin, zoals \"3 kg =\"" });
}

void CheckTest::worksheetPhrasings()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, line);
    QFETCH(QStringList, findings);
    QStringList got = lineFindings(file, line);
    // The level policy is house style and told on its own; here only the reading counts.
    got.removeIf([](const QString& f) { return f.contains(QStringLiteral(" niveau (bestand")); });
    // The number is checked before the contents, so that one finding too many also fails and
    // got[i] stays within range.
    QVERIFY2(got.size() == findings.size(), qPrintable(got.join(u'\n')));
    for (qsizetype i = 0; i < findings.size(); ++i)
        QVERIFY2(got[i].contains(findings[i]), qPrintable(got[i] + u'\n' + findings[i]));
}

// A teacher's folder (tests/fixtures/klas): Data holds a 60-line Inhoud1a.txt in the phrasings of
// worksheets, in UTF-8 with LF line ends, and a note the program does not read. Laid over the
// shipped data, the capitalised file is used and every line is recomputed but the estimates with
// a number; five wrong answers planted in it are each found with the right correction.
void CheckTest::teacherFolder()
{
    const QString fixture = QStringLiteral(METRIVO_TEACHER_DATA);
    // The overlay pairs a teacher's file with the shipped file it replaces, regardless of letter
    // case, and lists those that match none as unused.
    const DataCheck::Overlay overlay = DataCheck::overlay(fixture);
    QCOMPARE(overlay.own.size(), 1);
    QCOMPARE(overlay.own[0].ours, QStringLiteral("inhoud1a.txt"));
    QCOMPARE(overlay.own[0].theirs, QStringLiteral("Inhoud1a.txt"));
    QCOMPARE(overlay.unused.size(), 1);
    QCOMPARE(overlay.unused[0].name, QStringLiteral("notities.txt"));

    const QString own = QDir(fixture).filePath(QStringLiteral("Inhoud1a.txt"));
    const QString shipped = QStringLiteral(METRIVO_DATA_DIR);
    QStringList got = texts(DataCheck::checkOverlay(fixture, shipped, DataCheck::helpLineWidth));
    const QStringList expected {
        own + QStringLiteral(":0: waarschuwing: het bestand is opgeslagen met de codering UTF-8"),
        own + QStringLiteral(":1: waarschuwing: de regel eindigt zoals op Linux"),
        own + QStringLiteral(":1: waarschuwing: ik lees \"cL\" als cl"),
        own + QStringLiteral(":1: waarschuwing: ik lees \"L\" als l"),
        own + QStringLiteral(":2: waarschuwing: ik lees \"mL\" als ml"),
        own + QStringLiteral(":3: waarschuwing: ik lees \"dL\" als dl"),
        own + QStringLiteral(":47: waarschuwing: schatting, niet nagerekend"),
        own + QStringLiteral(":48: waarschuwing: schatting, niet nagerekend"),
        own + QStringLiteral(":49: waarschuwing: schatting, niet nagerekend"),
        own + QStringLiteral(":50: waarschuwing: schatting, niet nagerekend"),
        QDir(fixture).filePath(QStringLiteral("notities.txt"))
            + QStringLiteral(":0: waarschuwing: wordt niet gebruikt"),
    };
    QVERIFY2(got.size() == expected.size(), qPrintable(got.join(u'\n')));
    for (qsizetype i = 0; i < expected.size(); ++i)
        QVERIFY2(got[i].startsWith(expected[i]), qPrintable(got[i]));

    // Five answers made wrong, in five different forms.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The empty piece after the last LF is kept here, so that joining with LF gives back the same
    // bytes apart from the planted answers.
    QByteArrayList lines = readBytes(own).split('\n');
    // The bars in `from` and `to` limit the replacement to the answer field, so that an equal
    // number in the question stays as it is. If the fixture changes and `from` no longer occurs,
    // nothing is replaced and the count of faults falls short.
    const struct {
        int line;
        QByteArray from;
        QByteArray to;
        const char* correction;
    } planted[] = {
        { 1, "|200|", "|20|", "2 L is 200 cL, niet 20 cL (schrijf 200)" },
        { 6, "|1000|", "|100|", "1 liter is 1000 ml, niet 100 ml (schrijf 1000)" },
        { 12, "|75|", "|57|", "¾ liter is 75 cl, niet 57 cl (schrijf 75)" },
        { 15, "|15|", "|150|", "anderhalve liter is 15 dl, niet 150 dl (schrijf 15)" },
        { 55, "|2|", "|20|", "20 dl is 2 l, niet 20 l (schrijf 2)" },
    };
    for (const auto& p : planted)
        lines[p.line - 1].replace(p.from, p.to);
    const QString data = dir.filePath(QStringLiteral("Data"));
    QVERIFY(QDir().mkpath(data));
    writeFile(QDir(data).filePath(QStringLiteral("Inhoud1a.txt")), lines.join('\n'));
    const QList<DataCheck::Problem> problems
        = DataCheck::checkOverlay(data, shipped, DataCheck::helpLineWidth);
    got = texts(problems);
    // Exactly as many faults as were planted: a wrong answer that is missed and a right one that
    // is rejected both break this.
    QCOMPARE(DataCheck::count(problems, DataCheck::Severity::Fout), int(std::size(planted)));
    for (const auto& p : planted) {
        // The line number and the text are filled in before the folder is put in front, so a
        // percent sign in the path of the temporary folder cannot be taken for a place marker.
        const QString fout = QDir(data).filePath(QStringLiteral("Inhoud1a.txt:%1: fout: het "
                                                                "antwoord klopt niet: %2")
                                                     .arg(p.line)
                                                     .arg(QString::fromUtf8(p.correction)));
        QVERIFY2(got.contains(fout), qPrintable(fout + u'\n' + got.join(u'\n')));
    }

    // The program started in that folder itself reads only exact names: checked as a folder of
    // its own, the capitalised file is named beside the missing one.
    QVERIFY(QFile::copy(own, dir.filePath(QStringLiteral("Lengte1a.txt"))));
    const QString alone = dir.filePath(QStringLiteral("alleen"));
    QVERIFY(QDir().mkpath(alone));
    QVERIFY(copyShippedData(alone));
    QVERIFY(QFile::remove(QDir(alone).filePath(QStringLiteral("lengte1a.txt"))));
    QVERIFY(QFile::copy(QDir(shipped).filePath(QStringLiteral("lengte1a.txt")),
        QDir(alone).filePath(QStringLiteral("Lengte1a.txt"))));
    got = texts(DataCheck::checkFolder(alone, DataCheck::helpLineWidth));
    // Compared as a whole list: the missing name is the only finding, and the capitalised file is
    // mentioned in it instead of getting a finding of its own.
    QCOMPARE(got,
        QStringList { QDir(alone).filePath(QStringLiteral("lengte1a.txt:0: fout: het bestand "
                                                          "ontbreekt (er is wel Lengte1a.txt: "
                                                          "geef het de naam lengte1a.txt)")) });
}

// A second teacher's folder (tests/fixtures/groep6b): Data holds Massa1a.txt (ANSI, CR LF) with
// ons, pond, kilo, number words and things counted, and Inhoud1B.txt (UTF-8) with cubic units,
// cc and kuub. Laid over the shipped data, both are used; all lines are recomputed but three
// estimates with a number and one answer in ons; eight planted wrong answers in eight forms are
// each found with the right correction, and nothing else is a fout.
void CheckTest::everydayUnitsFolder()
{
    const QString fixture = QStringLiteral(METRIVO_TEACHER_DATA_2);
    const DataCheck::Overlay overlay = DataCheck::overlay(fixture);
    // The order of `own` is part of what is tested, as the next two lines depend on it.
    QCOMPARE(overlay.own.size(), 2);
    QCOMPARE(overlay.own[0].theirs, QStringLiteral("Inhoud1B.txt"));
    QCOMPARE(overlay.own[1].theirs, QStringLiteral("Massa1a.txt"));
    const QString shipped = QStringLiteral(METRIVO_DATA_DIR);
    const QStringList got
        = texts(DataCheck::checkOverlay(fixture, shipped, DataCheck::helpLineWidth));
    const QStringList expected {
        QStringLiteral("Inhoud1B.txt:0: waarschuwing: het bestand is opgeslagen met de codering "
                       "UTF-8"),
        QStringLiteral("Inhoud1B.txt:49: waarschuwing: schatting, niet nagerekend"),
        QStringLiteral("Massa1a.txt:51: waarschuwing: schatting, niet nagerekend"),
        QStringLiteral("Massa1a.txt:54: waarschuwing: schatting, niet nagerekend"),
        QStringLiteral("Massa1a.txt:59: waarschuwing: niet nagerekend: \"ons\" achter het "
                       "antwoordvak is geen eenheid van gewicht; schrijf hg (1 ons is 100 g)"),
    };
    QVERIFY2(got.size() == expected.size(), qPrintable(got.join(u'\n')));
    for (qsizetype i = 0; i < expected.size(); ++i)
        QVERIFY2(got[i].startsWith(QDir(fixture).filePath(expected[i])), qPrintable(got[i]));

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const struct {
        const char* file;
        int line;
        QByteArray from;
        QByteArray to;
        const char* correction;
    } planted[] = {
        { "Massa1a.txt", 3, "|1000|", "|100|", "2 pond is 1000 g, niet 100 g (schrijf 1000)" },
        { "Massa1a.txt", 5, "|250|", "|500|", "half pond is 250 g, niet 500 g (schrijf 250)" },
        { "Massa1a.txt", 8, "|2300|", "|2030|",
            "2 kg 300 g is 2300 g, niet 2030 g (schrijf 2300)" },
        { "Massa1a.txt", 9, "|250|", "|205|",
            "twee en een half ons is 250 g, niet 205 g (schrijf 250)" },
        { "Inhoud1B.txt", 1, "|3000|", "|300|", "3 dm³ is 3000 ml, niet 300 ml (schrijf 3000)" },
        { "Inhoud1B.txt", 4, "|4000|", "|400|",
            "4 kubieke meter is 4000 l, niet 400 l (schrijf 4000)" },
        { "Inhoud1B.txt", 6, "|2,5|", "|25|", "250 cc is 2,5 dl, niet 25 dl (schrijf 2,5)" },
        { "Inhoud1B.txt", 9, "|6000|", "|600|", "6 m3 is 6000 l, niet 600 l (schrijf 6000)" },
    };
    for (const QString name : { QStringLiteral("Massa1a.txt"), QStringLiteral("Inhoud1B.txt") }) {
        // CR bytes stay at the ends of the lines of the file with CR LF, and joining with LF
        // restores them, so both files keep their own line ends and encoding.
        QByteArrayList lines = readBytes(QDir(fixture).filePath(name)).split('\n');
        for (const auto& p : planted) {
            if (name == QLatin1String(p.file))
                lines[p.line - 1].replace(p.from, p.to);
        }
        writeFile(dir.filePath(name), lines.join('\n'));
    }
    // Here the teacher's files lie directly in the temporary folder, without a Data folder around
    // them.
    const QList<DataCheck::Problem> problems
        = DataCheck::checkOverlay(dir.path(), shipped, DataCheck::helpLineWidth);
    const QStringList found = texts(problems);
    // The answer in ons and the estimates still give their warnings; only the faults are counted.
    QVERIFY2(DataCheck::count(problems, DataCheck::Severity::Fout) == int(std::size(planted)),
        qPrintable(found.join(u'\n')));
    for (const auto& p : planted) {
        const QString fout = dir.filePath(QStringLiteral("%1:%2: fout: het antwoord klopt niet: %3")
                                              .arg(QLatin1String(p.file))
                                              .arg(p.line)
                                              .arg(QString::fromUtf8(p.correction)));
        QVERIFY2(found.contains(fout), qPrintable(fout + u'\n' + found.join(u'\n')));
    }
}

// Every example in the README's table of question forms is read and recomputed without a
// finding (the level policy aside).
void CheckTest::readmeExamples()
{
    const QString readme = QString::fromUtf8(readBytes(QStringLiteral(METRIVO_CHECK_README)));
    // Matches a table row whose last cell is a question line between backquotes. Inside a table
    // the bars are written as "\|", so the three captures are the question, the answer and the
    // unit. MultilineOption makes ^ and $ work per line instead of for the whole text.
    static const QRegularExpression example(
        QStringLiteral(R"(^\| .* \| `(.*)\\\|(.*)\\\|(.*)` \|$)"),
        QRegularExpression::MultilineOption);
    int examples = 0;
    for (const QRegularExpressionMatch& m : example.globalMatch(readme)) {
        ++examples;
        const QString eenheid = m.captured(3);
        // The unit tells the quantity: the first kind whose units know it will do, because only
        // its quantity is used further on. Lower case lets a unit such as cL be found.
        const auto quantity = std::find_if(
            ExerciseKinds::all().begin(), ExerciseKinds::all().end(), [&](const ExerciseKind& k) {
                return Units::of(k.quantity).exponent(eenheid.toLower()).has_value();
            });
        // Has to come before the iterator is used; a unit that belongs to no quantity leaves it at
        // the end.
        QVERIFY2(quantity != ExerciseKinds::all().end(), qPrintable(eenheid));
        // Estimates belong to the screen where the pupil picks a unit, other examples to the one
        // where an amount is typed. The ending "ongeveer" is what tells them apart here.
        const bool estimate = m.captured(1).endsWith(QStringLiteral("ongeveer"));
        const ExerciseKind& kind
            = ExerciseKinds::of(quantity->quantity, estimate ? Mode::Unit : Mode::Amount);
        QTemporaryDir dir;
        // The hard file and level 2 are used for each example; a remark that an example is too
        // easy for it is let through below.
        const QString path = dir.filePath(kind.fileHard);
        QByteArrayList lines = shippedLines(kind.fileHard);
        lines[0] = (m.captured(1) + u'|' + m.captured(2) + u'|' + eenheid).toUtf8();
        writeFile(path, lines.join("\r\n") + "\r\n");
        // Findings on other lines, or on the file as a whole such as its encoding, do not count.
        // For the example itself only the level and the reading of capitals may be mentioned.
        for (const DataCheck::Problem& p : DataCheck::checkQuestionFile(path, path, kind, 2))
            QVERIFY2(p.line != 1 || p.message.contains(QStringLiteral("niveau"))
                    || p.message.startsWith(QStringLiteral("ik lees")),
                qPrintable(p.text()));
    }
    // Guards the loop: if the layout of the table changes and the pattern matches fewer rows, the
    // test would otherwise pass without checking them. Adding or removing an example means
    // changing this number.
    QCOMPARE(examples, 36);
}

// Plain is the one way of writing a number that is accepted as an answer: 2,5 is, while 2,50 is
// not although it has the same value. That is what makes the row "answer not plain" in findsFault
// a fout.
void CheckTest::plainNumbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("plain");
    QTest::newRow("whole") << QStringLiteral("250") << true;
    QTest::newRow("zero") << QStringLiteral("0") << true;
    QTest::newRow("below one") << QStringLiteral("0,05") << true;
    QTest::newRow("leading zero") << QStringLiteral("05") << false;
    QTest::newRow("trailing zero") << QStringLiteral("2,50") << false;
    QTest::newRow("only zeros after the comma") << QStringLiteral("3,0") << false;
    QTest::newRow("comma first") << QStringLiteral(",5") << false;
    QTest::newRow("comma last") << QStringLiteral("5,") << false;
    QTest::newRow("two commas") << QStringLiteral("1,2,3") << false;
    QTest::newRow("thousands separator") << QStringLiteral("1.000") << false;
}

void CheckTest::plainNumbers()
{
    QFETCH(QString, text);
    QFETCH(bool, plain);
    QCOMPARE(Decimal::isPlain(text), plain);
}

void CheckTest::numberWords_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("plain"); // empty: no number
    // The words themselves serve as the name of the row, so a failure shows which ones were
    // misread.
    const auto row = [](const char* text, const char* plain) {
        QTest::newRow(text) << QString::fromUtf8(text) << QString::fromUtf8(plain);
    };
    row("één", "1");
    row("twaalf", "12");
    row("vijfentwintig", "25");
    row("tweeënzestig", "62");
    // "en" joins in two ways: in "twee en twintig" it adds units to tens, giving 22, while in
    // "twee en een half" further down it adds a half, giving 2,5.
    row("twee en twintig", "22");
    row("honderdvijftig", "150");
    // Thousands multiply and hundreds are added: 2 x 1000 + 3 x 100 is 2300.
    row("tweeduizend driehonderd", "2300");
    row("half", "0,5");
    row("een halve", "0,5");
    row("een kwart", "0,25");
    row("drie kwart", "0,75");
    row("anderhalve", "1,5");
    row("twee en een half", "2,5");
    row("tweeënhalf", "2,5");
    row("zevenenhalve", "7,5");
    row("vijf en driekwart", "5,75");
    row("Drie En Een Half", "3,5");
    // From here on the words are numbers one by one, but no number together. They must be refused
    // as a whole, instead of giving the value of the part that could be read.
    row("twee kwart", "");
    row("twee drie", "");
    row("en een half", "");
    row("tienhalf", "");
    row("duizend duizend", "");
}

void CheckTest::numberWords()
{
    QFETCH(QString, text);
    QFETCH(QString, plain);
    const std::optional<QuestionGrammar::Number> number = QuestionGrammar::readNumber(text);
    // No number becomes a null string. Qt treats null and empty strings as equal, so it matches
    // the empty text in the table.
    QCOMPARE(number ? number->plain : QString(), plain);
}

namespace {

// Runs the program in dir; stdout lines, and standard error that must stay empty.
struct Run {
    // -1 when the program did not start or did not finish in time. The tests expect 0, 1 or 2, so
    // this cannot pass for an exit status they accept.
    int status;
    QStringList out;
    QByteArray err;
};

// Runs the real program and waits for it, so the tests see what a teacher sees. The working folder
// matters, because relative names such as "Data" are looked up in it.
Run runCheck(const QString& dir, const QStringList& args)
{
    QProcess run;
    run.setWorkingDirectory(dir);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("XDG_RUNTIME_DIR")); // as on a teacher's bare shell
    run.setProcessEnvironment(env);
    run.start(QStringLiteral(METRIVO_CHECK_EXE), args);
    // Returns false after 60 seconds, and also when the program could not be started. If it is
    // still running, the destructor of QProcess kills it.
    if (!run.waitForFinished(60000))
        return { -1, {}, {} };
    // Empty lines are skipped, which also removes the empty piece after the last line end. Thus
    // out.last() is the last line with text, and a program that prints nothing gives an empty
    // list.
    return { run.exitCode(),
        QString::fromUtf8(run.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts),
        run.readAllStandardError() };
}

} // namespace

// One story in which the steps build on each other: the Data folder first gets a file with
// warnings, then one with a fault, and is finally renamed with both still in it. Moving or
// removing a step changes the counts expected later.
void CheckTest::commandLine()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Data")));
    const QString data = dir.filePath(QStringLiteral("Data"));
    QVERIFY(copyShippedData(data));

    // Without an argument it checks Data under the working folder; the shipped data is clean
    // even when warnings count.
    Run run = runCheck(dir.path(), { QStringLiteral("--streng") });
    QCOMPARE(run.status, 0);
    // The folder is named as "Data", relative to the working folder, because no path was given.
    QCOMPARE(run.out, QStringList { QStringLiteral("Data: alles in orde.") });
    QCOMPARE(run.err, QByteArray());

    // A teacher's file in UTF-8 with LF line ends: warnings, exit status 0; --streng fails it.
    const QString lengte1a = QDir(data).filePath(QStringLiteral("lengte1a.txt"));
    writeFile(lengte1a, teacherLines({ "Hoeveel cm is \xC3\xA9\xC3\xA9n meter?|100|cm" }, "\n"));
    run = runCheck(dir.path(), { data });
    QCOMPARE(run.status, 0);
    QCOMPARE(run.err, QByteArray());
    // Three warnings and the line with the totals.
    QCOMPARE(run.out.size(), 4);
    QVERIFY2(run.out[0].startsWith(lengte1a + QStringLiteral(":0: waarschuwing: ")),
        qPrintable(run.out[0]));
    QCOMPARE(run.out[3],
        QDir::toNativeSeparators(data) + QStringLiteral(": 0 fouten, 3 waarschuwingen."));
    run = runCheck(dir.path(), { QStringLiteral("--streng"), data });
    // The findings are the same as in the run before; --streng changes the exit status and adds
    // the remark to the total.
    QCOMPARE(run.status, 1);
    QCOMPARE(run.out.last(),
        QDir::toNativeSeparators(data)
            + QStringLiteral(": 0 fouten, 3 waarschuwingen (--streng: waarschuwingen tellen als "
                             "fouten)."));

    // A fout: exit status 1.
    writeFile(QDir(data).filePath(QStringLiteral("schaal3.txt")), "1|mg = milligram|1 mg|\r\n");
    run = runCheck(dir.path(), { data });
    QCOMPARE(run.status, 1);
    QCOMPARE(run.err, QByteArray());
    QVERIFY2(run.out.contains(QDir(data).filePath(QStringLiteral("schaal3.txt:2: fout: het "
                                                                 "bestand heeft maar 1 regels; er "
                                                                 "zijn er 7 nodig (regel 1 milli, "
                                                                 "regel 7 kilo)"))),
        qPrintable(run.out.join(u'\n')));
    QCOMPARE(run.out.last(),
        QDir::toNativeSeparators(data) + QStringLiteral(": 1 fout, 3 waarschuwingen."));

    // --help on standard output, the whole interface; a wrong command line on standard error.
    run = runCheck(dir.path(), { QStringLiteral("--help") });
    QCOMPARE(run.status, 0);
    QCOMPARE(run.err, QByteArray());
    const QString help = run.out.join(u'\n');
    for (const char* told :
        { "--streng", "--help", "Exitstatus: 0", "ook als er alleen waarschuwingen zijn",
            "wordt niet gebruikt", "metrivo-check \"Groep 6b\"" })
        QVERIFY2(help.contains(QString::fromUtf8(told)), told);
    // The launcher's own options work but are not the teacher's business.
    QVERIFY(!help.contains(QStringLiteral("--over")) && !help.contains(QStringLiteral("--eigen")));
    run = runCheck(dir.path(), { QStringLiteral("--strong") });
    // Status 2 is for a command line that is not understood, apart from 1 for faults in the data.
    // Nothing goes to standard output, so a caller cannot take the message for a result.
    QCOMPARE(run.status, 2);
    QVERIFY(run.out.isEmpty());
    QVERIFY(run.err.startsWith("Gebruik: metrivo-check"));
    // A name with a blank, unquoted: what to type instead, not the whole usage.
    run = runCheck(dir.path(), { QStringLiteral("Groep"), QStringLiteral("6b") });
    QCOMPARE(run.status, 2);
    QVERIFY(run.out.isEmpty());
    QCOMPARE(QString::fromUtf8(run.err),
        QStringLiteral("metrivo-check: je gaf 2 mappen: \"Groep\" en \"6b\". Metrivo-check "
                       "controleert één map. Heeft de naam een spatie, zet hem dan tussen "
                       "aanhalingstekens: metrivo-check \"Groep 6b\"\n"));

    // A folder with only part of the files is a teacher's own Data: laid over the set installed
    // beside the program, and said so. Its class folder above it: that Data is checked.
    const QString groep = dir.filePath(QStringLiteral("Groep 6b"));
    const QString own = QDir(groep).filePath(QStringLiteral("Data"));
    QVERIFY(QDir().mkpath(own));
    // Plain ASCII with CR LF and a right answer, 2 km being 2000 m, so the outcome is clean and
    // only the notes on the overlay remain.
    writeFile(QDir(own).filePath(QStringLiteral("Lengte1a.txt")),
        teacherLines({ "2 kilometer = ..... m|2000|m" }));
    const QString below = QStringLiteral(METRIVO_INSTALLED_DATA);
    const QStringList partial {
        QStringLiteral("Data: eigen bestanden Lengte1a.txt; de andere uit %1.").arg(below),
        QStringLiteral("Data/Lengte1a.txt wordt gebruikt als lengte1a.txt."),
        QStringLiteral("Data: alles in orde."),
    };
    run = runCheck(groep, { QStringLiteral("Data") });
    QCOMPARE(run.status, 0);
    QCOMPARE(run.out, partial);
    run = runCheck(dir.path(), { QStringLiteral("Groep 6b") });
    QCOMPARE(run.status, 0);
    // The note about the Data folder comes on top of the three lines of the run before, in which
    // "Data" now reads "Groep 6b/Data".
    QCOMPARE(run.out.size(), 4);
    QCOMPARE(run.out[0],
        QStringLiteral("Groep 6b: hierin staat een map Data; metrivo-check controleert "
                       "Groep 6b/Data."));
    QCOMPARE(run.out[3], QStringLiteral("Groep 6b/Data: alles in orde."));

    // After "--" a folder may start with "-", also one named like a Qt option.
    QVERIFY(QDir(dir.path()).rename(QStringLiteral("Data"), QStringLiteral("-style")));
    run = runCheck(dir.path(), { QStringLiteral("--"), QStringLiteral("-style") });
    QCOMPARE(run.status, 1);
    QCOMPARE(run.out.last(), QStringLiteral("-style: 1 fout, 3 waarschuwingen."));

    // --eigen: "our-name their-name" for the launcher, one line per teacher's file used.
    const QString klas = dir.filePath(QStringLiteral("klas"));
    QVERIFY(QDir().mkpath(klas));
    // The content "x" is no valid data, but --eigen only pairs names and does not check the files,
    // so the status is still 0. "lees mij.txt" matches no file of the program and is left out.
    writeFile(QDir(klas).filePath(QStringLiteral("Massa2B.txt")), "x");
    writeFile(QDir(klas).filePath(QStringLiteral("schaal1.txt")), "x");
    writeFile(QDir(klas).filePath(QStringLiteral("lees mij.txt")), "x");
    run = runCheck(dir.path(), { QStringLiteral("--eigen"), klas });
    QCOMPARE(run.status, 0);
    // Our name comes first. It holds no blank, so the launcher can split at the first one; a file
    // whose name already matches exactly is listed as well.
    QCOMPARE(run.out,
        QStringList({ QStringLiteral("massa2b.txt Massa2B.txt"),
            QStringLiteral("schaal1.txt schaal1.txt") }));
}

// Supplies main(), with the application object and the run through the slots. The .moc file is
// included after it because a class with Q_OBJECT that is defined in a .cpp needs its generated
// code in the same file.
QTEST_MAIN(CheckTest)
#include "check_test.moc"
