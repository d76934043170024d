// metrivo-check. Files a teacher may break: the shipped data passes, each kind of fault in a copy
// of it is found at its file and line, and the answers a teacher types by hand are judged on their
// own line.

#include "CheckSupport.h"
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
#include <QTranslator>

using namespace CheckSupport;

// Runs the data checker inside the test process on the shipped data, on altered copies of it and
// on lines typed by hand. The fault table drives one edit per row: a fresh copy of the folder is
// made, one file changed, the whole folder checked, and a finding with the right file, line,
// severity and wording looked for. The hand-written lines are held to a stricter measure: their
// findings must match in number and order. Number spelling is asked of Decimal directly. The last
// test puts a translator in place for one check and takes it out again, because a translator works
// on the whole application.
class CheckFilesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void shippedDataPasses();
    // Qt Test pairs the slots by name: the one ending in _data fills a table first, then its
    // partner runs once for each row. Renaming one without the other breaks the pair.
    void findsFault_data();
    void findsFault();
    void teacherFile_data();
    void teacherFile();
    void plainNumbers_data();
    void plainNumbers();
    void wording();
};

// The baseline for findsFault, which fails on a finding in a file it did not edit. When shipped
// data gives a finding of its own, look here first: the rows of that table will fail with it.
void CheckFilesTest::shippedDataPasses()
{
    const QList<DataCheck::Problem> problems
        = DataCheck::checkFolder(QStringLiteral(METRIVO_DATA_DIR), DataCheck::helpLineWidth);
    // The joined texts go into the failure message, so a failing run shows each finding with its
    // file and line and not just that the list was not empty.
    QVERIFY2(problems.isEmpty(), qPrintable(texts(problems).join(u'\n')));
}

// edit: "line" replaces line `at` by `content` (appends when at is one past the end);
// "copy" puts a copy of line 1 at line `at`; "keep" keeps the first `at` lines; "raw" replaces the
// whole file by `content`; "delete" removes the file.
void CheckFilesTest::findsFault_data()
{
    // The two helpers below stream their values in the order of these columns; a column added or
    // moved here must change in both, with the same type.
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("edit");
    // Counted from 1, like the lines in a finding. The "raw" and "delete" rows do not use it and
    // pass 0.
    QTest::addColumn<int>("at");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("line");
    QTest::addColumn<bool>("error"); // else a waarschuwing
    // A part of the message is enough, so a row can give just the words that set its fault apart
    // from others.
    QTest::addColumn<QString>("message");

    constexpr bool error = true;
    constexpr bool waarschuwing = false;
    // For rows that change one line. The content has no line end, since findsFault adds it, and
    // its bytes go into the file as they are; the message is decoded as UTF-8.
    const auto line = [](const char* name, const char* file, int at, const char* content, int l,
                          bool severity, const char* message) {
        QTest::newRow(name) << QString::fromLatin1(file) << QStringLiteral("line") << at
                            << QByteArray(content) << l << severity << QString::fromUtf8(message);
    };
    // Takes the content as a QByteArray, not as a C string, so that it may hold zero bytes, as the
    // UTF-16 row does.
    const auto other = [](const char* name, const char* file, const char* edit, int at,
                           const QByteArray& content, int l, bool severity, const char* message) {
        QTest::newRow(name) << QString::fromLatin1(file) << QString::fromLatin1(edit) << at
                            << content << l << severity << QString::fromUtf8(message);
    };
    // What breaks the program or the pupil.
    line("wrong answer", "lengte1a.txt", 1, "3 m =|30|cm", 1, error,
        "het antwoord klopt niet: 3 m is 300 cm, niet 30 cm (schrijf 300)");
    // Both amounts are added before the compare: 3 m 5 cm is 300 + 5 = 305 cm, so 350 is a fout.
    line("wrong answer, two units", "lengte1b.txt", 7, "Hoeveel cm is 3 m 5 cm ?|350|cm", 7, error,
        "het antwoord klopt niet: 3 m 5 cm is 305 cm, niet 350 cm");
    line("wrong answer, decimals", "massa1b.txt", 60, "0,05 kg =|5|g", 60, error,
        "is 50 g, niet 5 g");
    // On this screen the pupil picks the unit, so the correction names a unit and leaves the
    // number: 250 fits 2,5 m in cm, while in dm it would be 25.
    line("wrong unit", "lengte2b.txt", 3, "2,5 m is evenveel als|250|dm", 3, error,
        "het antwoord klopt niet: 2,5 m is evenveel als 250 cm, niet 250 dm (schrijf cm)");
    // Unlike the row above there is no unit to advise: 2,5 l is 25 dl, 250 cl or 2500 ml, and 3
    // matches none of the units.
    line("no unit fits", "inhoud2b.txt", 3, "2,5 l is evenveel als|3|dl", 3, error,
        "geen enkele eenheid");
    // The amount is right, 250 cm is 2,5 m; the spelling alone makes it a fout, because the pupil
    // has no point to type.
    line("point for comma in answer", "lengte1b.txt", 1, "Hoeveel m is 250 cm ?|2.5|m", 1, error,
        "een punt, die de leerling niet kan typen (een kommagetal schrijf je met een komma): "
        "schrijf 2,5");
    line("answer not plain", "lengte1b.txt", 1, "Hoeveel m is 250 cm ?|2,50|m", 1, error,
        "wie 2,5 typt, wordt fout gerekend): schrijf 2,5");
    // Correct as a conversion, but 70000000 has 8 characters and the keypad takes 7.
    line("answer too long for the keypad", "lengte1b.txt", 2, "70 km =|70000000|mm", 2, error,
        "langer dan 7 tekens");
    // Also a correct conversion, 3000 l is 3 kl; the fout is that the pupil has no button for it.
    line("unit not on the keypad", "inhoud2b.txt", 5, "3000 l is evenveel als|3|kl", 5, error,
        "\"kl\" staat niet op de knoppen van dit scherm; kies een van hl dal l dl cl ml");
    line("missing field", "massa2a.txt", 9, "Een appel weegt ongeveer|150", 9, error, "2 velden");
    line("asks another unit", "lengte1a.txt", 5, "Hoeveel mm is 3 m ?|300|cm", 5, error,
        "vraagt naar \"mm\", maar het antwoord staat in \"cm\"");
    line("ladder line out of place", "schaal1.txt", 3, "4|m = meter|1 m|10 dm", 3, error,
        "veld 1 (de plaats op de ladder) moet \"3\" zijn, niet \"4\"");
    line("ladder with the wrong smaller unit", "schaal3.txt", 5, "5|dag = decagram|1 dag|10 dg", 5,
        error, "moet \"10 g\" zijn");
    // The bar at the end is what is missing. The smallest unit has nothing below it, yet its line
    // still needs an empty fourth field, as in "1|mm = millimeter|1 mm|".
    line("ladder line without field 4", "schaal2.txt", 1, "1|ml = milliliter|1 ml", 1, error,
        "3 velden");
    other("short file", "massa1a.txt", "keep", 59, {}, 60, error, "maar 59 regels");
    other("short ladder", "schaal2.txt", "keep", 6, {}, 7, error, "maar 6 regels");
    other("missing file", "inhoud2a.txt", "delete", 0, {}, 0, error, "ontbreekt");
    // One line more than the 3000 allowed, so the finding falls on the first line past the limit.
    QByteArray longHelp;
    for (int i = 0; i < 3001; ++i)
        longHelp += "Regel\r\n";
    other("help file too long", "Help.txt", "raw", 0, longHelp, 3001, error, "meer dan 3000");
    other("empty help file", "Help.txt", "raw", 0, {}, 0, waarschuwing, "leeg");
    // The length 6 is needed: without it the byte array would end at the first zero byte inside
    // the text.
    other("UTF-16", "schaal1.txt", "raw", 0, QByteArray("\xFF\xFE\x31\x00|\x00", 6), 0, error,
        "Unicode (UTF-16)");
    other("lone CR", "schaal1.txt", "raw", 0, "1|mm = millimeter|1 mm|\r2|cm = centimeter\r\n", 1,
        error, "heel oude Mac");
    other("byte not in Windows-1252", "Help.txt", "raw", 0, "UITLEG\r\nKlik \x81\r\n", 2, error,
        "0x81");

    // What the program reads fine: house style, level policy, what is not recomputed.
    line("point in the question", "lengte1b.txt", 1, "2.5 m =|250|cm", 1, waarschuwing,
        "niet nagerekend: \"2.5\" in de vraag is geen getal; schrijf een komma (2,5)");
    line("not a unit of the quantity", "massa1a.txt", 4, "3 kg =|3000|gr", 4, waarschuwing,
        "niet nagerekend: \"gr\" achter het antwoordvak is geen eenheid van gewicht");
    // The amount is right and the number is shown, not typed, so the point is a warning here. In
    // an answer the pupil types, the same point is a fout; see teacherFile_data.
    line("thousands point in a shown number", "lengte2a.txt", 9, "4 km is evenveel als|4.000|m", 9,
        waarschuwing,
        "het getal \"4.000\" heeft een punt (een punt tussen duizendtallen hoort er "
        "niet in): schrijf 4000");
    line("extra field", "massa2a.txt", 9, "Een appel|weegt ongeveer|150|g", 9, waarschuwing,
        "4 velden");
    line("unknown phrasing", "lengte1a.txt", 5, "Wat is 3 m in cm?|300|cm", 5, waarschuwing,
        "niet nagerekend: metrivo-check kent deze vorm niet");
    line("estimate with digits", "massa2a.txt", 5, "Een zak van 2 kg weegt ongeveer|2|kg", 5,
        waarschuwing, "niet nagerekend");
    line("units small to large", "lengte1b.txt", 5, "5 cm 3 m =|305|cm", 5, waarschuwing,
        "van groot naar klein");
    line("question already in the unit", "lengte1a.txt", 5, "3 m =|3|m", 5, waarschuwing,
        "niets om te rekenen");
    line("easy file with a rare unit", "lengte1a.txt", 8, "3 dam =|30|m", 8, waarschuwing,
        "gemakkelijk niveau");
    line("hard file with an easy question", "lengte1b.txt", 8, "3 cm =|30|mm", 8, waarschuwing,
        "moeilijk niveau");
    line("long question", "lengte1a.txt", 8,
        "Een slak kruipt heel langzaam over het pad: hoeveel is 3 m in cm?|300|cm", 8, waarschuwing,
        "maak hem korter");
    // One past the 60 lines of the shipped file, so this row takes the appending branch of
    // findsFault.
    line("61 lines", "inhoud1a.txt", 61, "Hoeveel l is 4 dl ?|0,4|l", 61, waarschuwing,
        "alleen de eerste 60");
    line("ladder name worded otherwise", "schaal1.txt", 5, "5|dam = dekameter|1 dam|10 m", 5,
        waarschuwing, "moet \"dam = decameter\" zijn");
    line("help line too wide", "Help.txt", 2,
        "Deze regel is veel te lang om in het helpvenster te passen, echt waar, dat zie je zo.", 2,
        waarschuwing, "te breed");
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

// Applies one row's edit to a fresh copy and checks the complete folder, so that an edit which
// disturbs the check of another file shows up too. More findings in the edited file itself are
// allowed; one of them must match the row.
void CheckFilesTest::findsFault()
{
    QFETCH(QString, file);
    QFETCH(QString, edit);
    QFETCH(int, at);
    QFETCH(QByteArray, content);
    QFETCH(int, line);
    QFETCH(bool, error);
    QFETCH(QString, message);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(copyShippedData(dir.path()));
    const QString path = dir.filePath(file);
    // Split at LF, so each line of a CR LF file keeps its CR at the end. That is why the
    // replacement lines below get a CR of their own.
    QByteArrayList lines = readBytes(path).split('\n');
    lines.removeLast(); // after the final line end
    if (edit == u"line") {
        if (at > lines.size())
            lines.append(content + '\r');
        else
            lines[at - 1] = content + '\r';
        // The last LF was lost with the empty piece removed above; without putting it back, the
        // row would also get the finding about a missing Enter.
        writeFile(path, lines.join('\n') + '\n');
    } else if (edit == u"copy") {
        lines[at - 1] = lines[0];
        writeFile(path, lines.join('\n') + '\n');
    } else if (edit == u"keep") {
        writeFile(path, lines.mid(0, at).join('\n') + '\n');
    } else if (edit == u"raw") {
        // Written byte for byte, with no line end added, because several of these rows are about
        // the line ends themselves.
        writeFile(path, content);
    } else {
        // Any edit word not named above ends here and removes the file; a new kind of edit needs
        // its branch before this one.
        QVERIFY(QFile::remove(path));
    }

    const QList<DataCheck::Problem> problems
        = DataCheck::checkFolder(dir.path(), DataCheck::helpLineWidth);
    const QString shown = QDir(dir.path()).filePath(file);
    bool found = false;
    for (const DataCheck::Problem& p : problems) {
        // QVERIFY2 returns at once, so a finding in another file fails the row even if the
        // expected one was already seen.
        QVERIFY2(
            p.file == shown, qPrintable(QStringLiteral("problem in another file: ") + p.text()));
        // Line, severity and text must agree in one and the same finding; three findings that each
        // match in part do not add up.
        found = found
            || (p.line == line && (p.severity == DataCheck::Severity::Error) == error
                && p.message.contains(message));
    }
    QVERIFY2(found, qPrintable(texts(problems).join(u'\n')));
}

// The lines a new teacher writes by hand, each with what it must give on its own line: a fout
// only where the pupil is hindered, the advice in the words a teacher needs.
void CheckFilesTest::teacherFile_data()
{
    // Just the first line of the file. teacherLines puts the shipped lines after it and CR LF
    // between them.
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("findings"); // "fout: ..." or "waarschuwing: ..." substrings

    // An empty list is a demand too: teacherFile then accepts no finding at all.
    QTest::newRow("blank after the =") << QByteArray("1 km = |1000|m") << QStringList();
    QTest::newRow("question without a blank before ?, blank in the answer")
        << QByteArray("Hoeveel cm is 2 m?|200 |cm")
        << QStringList { QStringLiteral("fout: het antwoord \"200 \" heeft een spatie, die de "
                                        "leerling niet kan typen: schrijf 200") };
    QTest::newRow("thousands point in the answer")
        << QByteArray("4 m =|4.000|mm")
        << QStringList { QStringLiteral(
               "fout: het antwoord \"4.000\" heeft een punt, die de leerling niet kan typen (een "
               "punt tussen duizendtallen hoort er niet in): schrijf 4000") };
    // The point is read as a thousands point, so 40.000 counts as 40000 and is still compared: 4 m
    // is 4000 mm. The spelling is told first, then the amount.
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

void CheckFilesTest::teacherFile()
{
    QFETCH(QByteArray, content);
    QFETCH(QStringList, findings);
    const QList<DataCheck::Problem> problems = checkLengthEasyFile(teacherLines({ content }));
    const QStringList got = texts(problems);
    // Compared before the loop, which indexes problems and got by the positions in findings.
    QCOMPARE(problems.size(), findings.size());
    for (qsizetype i = 0; i < findings.size(); ++i) {
        QCOMPARE(problems[i].line, 1);
        QVERIFY2(got[i].contains(findings[i]), qPrintable(got[i]));
    }
}

// A number is plain when it has one spelling only: no needless zero before or after, a digit on
// both sides of the comma, one comma at most and no point. The zero in "0,05" is needed, the one
// in "05" is not.
void CheckFilesTest::plainNumbers_data()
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

void CheckFilesTest::plainNumbers()
{
    QFETCH(QString, text);
    QFETCH(bool, plain);
    QCOMPARE(Decimal::isPlain(text), plain);
}

namespace {

// A school's own wording: the checker's words (context "DataCheck") between « and ».
class Wording final : public QTranslator {
public:
    // installTranslator returns false for a translator that calls itself empty, as the base class
    // does with no file loaded; the QVERIFY in wording would then fail.
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        // A null string sends Qt on to the source text, so words from other contexts stay
        // unmarked.
        if (qstrcmp(context, "DataCheck") != 0)
            return {};
        // One call of arg fills the outer %1 only; place markers inside the source text stay for
        // the checker to fill in.
        return QStringLiteral("«%1»").arg(QString::fromUtf8(source));
    }
};

} // namespace

// With a translation loaded, every word of a finding is told in it, its severity included; the
// file, the line and the recomputed amounts stay as they are.
void CheckFilesTest::wording()
{
    Wording wording;
    QVERIFY(QCoreApplication::installTranslator(&wording));
    // Findings are made and turned into text while the translator is in place, so severity and
    // message are both worded by it.
    const QStringList got = texts(checkLengthEasyFile(teacherLines({ "4 m =|40|cm" })));
    QCoreApplication::removeTranslator(&wording);
    // 4 m is 400 cm, so 40 is wrong. The two pairs of marks show that severity and message are
    // translated apart, with the amounts filled in inside the second.
    QCOMPARE(got,
        QStringList { QStringLiteral("lengte1a.txt:1: «fout»: «het antwoord klopt niet: 4 m is "
                                     "400 cm, niet 40 cm (schrijf 400)»") });
}

QTEST_MAIN(CheckFilesTest)
#include "check_files_test.moc"
