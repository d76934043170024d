// metrivo-check: the shipped data passes, and each kind of fault in a copy of it is found at its
// file and line.

#include "DataCheck.h"
#include "Decimal.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The shipped data folder copied into dir.
bool copyShippedData(const QString& dir)
{
    const QDir source(QStringLiteral(METRIVO_DATA_DIR));
    for (const QString& name : source.entryList(QDir::Files)) {
        if (!QFile::copy(source.filePath(name), QDir(dir).filePath(name)))
            return false;
    }
    return true;
}

QByteArray readBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

QStringList texts(const QList<DataCheck::Problem>& problems)
{
    QStringList out;
    for (const DataCheck::Problem& p : problems)
        out << p.text();
    return out;
}

} // namespace

class CheckTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void shippedDataPasses();
    void findsFault_data();
    void findsFault();
    void plainNumbers_data();
    void plainNumbers();
    void commandLine();
};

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
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<int>("at");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("message");

    const auto line = [](const char* name, const char* file, int at, const char* content, int l,
                          const char* message) {
        QTest::newRow(name) << QString::fromLatin1(file) << QStringLiteral("line") << at
                            << QByteArray(content) << l << QString::fromUtf8(message);
    };
    line("wrong answer", "lengte1a.txt", 1, "3 m =|30|cm", 1,
        "fout antwoord: 3 m is 300 cm, niet 30 cm");
    line("wrong answer, two units", "lengte1b.txt", 7, "Hoeveel cm is 3 m 5 cm ?|350|cm", 7,
        "fout antwoord: 3 m 5 cm is 305 cm, niet 350 cm");
    line("wrong answer, decimals", "massa1b.txt", 60, "0,05 kg =|5|g", 60, "is 50 g, niet 5 g");
    line("wrong unit", "lengte2b.txt", 3, "2,5 m is evenveel als|250|dm", 3,
        "fout antwoord: 2,5 m is evenveel als 250 cm, niet 250 dm");
    line("no unit fits", "inhoud2b.txt", 3, "2,5 l is evenveel als|3|dl", 3, "geen enkele eenheid");
    line("point for comma in answer", "lengte1b.txt", 1, "Hoeveel m is 250 cm ?|2.5|m", 1,
        "punt: schrijf een komma (2,5)");
    line("point for comma in question", "lengte1b.txt", 1, "2.5 m =|250|cm", 1, "punt");
    line(
        "answer not plain", "lengte1b.txt", 1, "Hoeveel m is 250 cm ?|2,50|m", 1, "eenvoudig: 2,5");
    line("answer too long for the keypad", "lengte1b.txt", 2, "70 km =|70000000|mm", 2,
        "langer dan 7 tekens");
    line("unit not on the keypad", "inhoud2b.txt", 5, "3000 l is evenveel als|3|kl", 5,
        "\"kl\" staat niet op de knoppen");
    line("not a unit of the quantity", "massa1a.txt", 4, "3 kg =|3000|gr", 4,
        "\"gr\" is geen eenheid van gewicht");
    line("missing field", "massa2a.txt", 9, "Een appel weegt ongeveer|150", 9, "2 velden");
    line("extra field", "massa2a.txt", 9, "Een appel|weegt ongeveer|150|g", 9, "4 velden");
    line("unreadable question", "lengte1a.txt", 5, "Wat is 3 m in cm?|300|cm", 5, "niet te lezen");
    line("estimate with digits", "massa2a.txt", 5, "Een zak van 2 kg weegt ongeveer|2|kg", 5,
        "niet te lezen");
    line("units small to large", "lengte1b.txt", 5, "5 cm 3 m =|305|cm", 5, "van groot naar klein");
    line("question already in the unit", "lengte1a.txt", 5, "3 m =|3|m", 5, "niets om te rekenen");
    line("asks another unit", "lengte1a.txt", 5, "Hoeveel mm is 3 m ?|300|cm", 5,
        "vraagt naar \"mm\"");
    line("easy file with a comma", "lengte1a.txt", 8, "2,5 m =|250|cm", 8, "gemakkelijk niveau");
    line("easy file with a rare unit", "lengte1a.txt", 8, "3 dam =|30|m", 8, "gemakkelijk niveau");
    line(
        "hard file with an easy question", "lengte1b.txt", 8, "3 cm =|30|mm", 8, "moeilijk niveau");
    line("61 lines", "inhoud1a.txt", 61, "Hoeveel l is 4 dl ?|0,4|l", 61, "alleen de eerste 60");
    line("ladder line out of place", "schaal1.txt", 3, "4|m = meter|1 m|10 dm", 3,
        "veld 1 (de plaats op de ladder) moet \"3\" zijn, niet \"4\"");
    line("ladder with the wrong smaller unit", "schaal3.txt", 5, "5|dag = decagram|1 dag|10 dg", 5,
        "moet \"10 g\" zijn");
    line("ladder line without field 4", "schaal2.txt", 1, "1|ml = milliliter|1 ml", 1, "3 velden");
    line("help line too wide", "Help.txt", 2,
        "Deze regel is veel te lang om in het helpvenster te passen, echt waar, dat zie je zo.", 2,
        "te breed");

    QTest::newRow("same question twice")
        << QStringLiteral("inhoud1a.txt") << QStringLiteral("copy") << 10 << QByteArray() << 10
        << QStringLiteral("dezelfde vraag als regel 1");
    QTest::newRow("short file") << QStringLiteral("massa1a.txt") << QStringLiteral("keep") << 59
                                << QByteArray() << 60 << QStringLiteral("maar 59 regels");
    QTest::newRow("short ladder") << QStringLiteral("schaal2.txt") << QStringLiteral("keep") << 6
                                  << QByteArray() << 7 << QStringLiteral("6 regels");
    QTest::newRow("missing file") << QStringLiteral("inhoud2a.txt") << QStringLiteral("delete") << 0
                                  << QByteArray() << 0 << QStringLiteral("ontbreekt");
    QByteArray longHelp;
    for (int i = 0; i < 3001; ++i)
        longHelp += "Regel\r\n";
    QTest::newRow("help file too long") << QStringLiteral("Help.txt") << QStringLiteral("raw") << 0
                                        << longHelp << 3001 << QStringLiteral("hoogstens 3000");
    QTest::newRow("empty help file") << QStringLiteral("Help.txt") << QStringLiteral("raw") << 0
                                     << QByteArray() << 0 << QStringLiteral("leeg");
    QTest::newRow("help in UTF-8") << QStringLiteral("Help.txt") << QStringLiteral("raw") << 0
                                   << QByteArray("UITLEG\r\n\r\nKlik \xC3\xA9\xC3\xA9n keer.\r\n")
                                   << 0 << QStringLiteral("UTF-8");
    QTest::newRow("LF line ends") << QStringLiteral("schaal1.txt") << QStringLiteral("raw") << 0
                                  << QByteArray("1|mm = millimeter|1 mm|\r\n2|cm = centimeter|1 cm|"
                                                "10 mm\n3|dm = decimeter|1 dm|10 cm\n")
                                  << 2 << QStringLiteral("niet op CR LF (en nog 1 regels)");
    QTest::newRow("no line end at the end")
        << QStringLiteral("schaal1.txt") << QStringLiteral("raw") << 0
        << QByteArray("1|mm = millimeter|1 mm|\r\n2|cm = centimeter|1 cm|10 mm") << 2
        << QStringLiteral("laatste regel eindigt niet op CR LF");
}

void CheckTest::findsFault()
{
    QFETCH(QString, file);
    QFETCH(QString, edit);
    QFETCH(int, at);
    QFETCH(QByteArray, content);
    QFETCH(int, line);
    QFETCH(QString, message);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(copyShippedData(dir.path()));
    const QString path = dir.filePath(file);
    QByteArrayList lines = readBytes(path).split('\n');
    lines.removeLast(); // after the final line end
    if (edit == u"line") {
        if (at > lines.size())
            lines.append(content + '\r');
        else
            lines[at - 1] = content + '\r';
        writeBytes(path, lines.join('\n') + '\n');
    } else if (edit == u"copy") {
        lines[at - 1] = lines[0];
        writeBytes(path, lines.join('\n') + '\n');
    } else if (edit == u"keep") {
        writeBytes(path, lines.mid(0, at).join('\n') + '\n');
    } else if (edit == u"raw") {
        writeBytes(path, content);
    } else {
        QVERIFY(QFile::remove(path));
    }

    const QList<DataCheck::Problem> problems
        = DataCheck::checkFolder(dir.path(), DataCheck::helpLineWidth);
    const QString shown = QDir(dir.path()).filePath(file);
    bool found = false;
    for (const DataCheck::Problem& p : problems) {
        QVERIFY2(
            p.file == shown, qPrintable(QStringLiteral("problem in another file: ") + p.text()));
        found = found || (p.line == line && p.message.contains(message));
    }
    QVERIFY2(found, qPrintable(texts(problems).join(u'\n')));
}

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

void CheckTest::commandLine()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Data")));
    const QString data = dir.filePath(QStringLiteral("Data"));
    QVERIFY(copyShippedData(data));

    // Without an argument it checks Data under the working folder.
    QProcess run;
    run.setWorkingDirectory(dir.path());
    run.start(QStringLiteral(METRIVO_CHECK_EXE), {});
    QVERIFY(run.waitForFinished(60000));
    QCOMPARE(run.exitCode(), 0);
    QCOMPARE(
        QString::fromUtf8(run.readAllStandardOutput()), QStringLiteral("Data: alles in orde.\n"));

    writeBytes(QDir(data).filePath(QStringLiteral("schaal3.txt")), "1|mg = milligram|1 mg|\r\n");
    run.start(QStringLiteral(METRIVO_CHECK_EXE), { data });
    QVERIFY(run.waitForFinished(60000));
    QCOMPARE(run.exitCode(), 1);
    const QStringList out
        = QString::fromUtf8(run.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(out.size(), 2);
    QVERIFY2(out[0].startsWith(QDir(data).filePath(QStringLiteral("schaal3.txt:2: "))),
        qPrintable(out[0]));
    QCOMPARE(out[1], QDir::toNativeSeparators(data) + QStringLiteral(": 1 fout gevonden."));
}

QTEST_MAIN(CheckTest)
#include "check_test.moc"
