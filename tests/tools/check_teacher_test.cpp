// metrivo-check. Teachers' folders (tests/fixtures): laid over the shipped data, their own files
// are used and every right line passes; answers planted wrong are each found with the right
// correction.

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

using namespace CheckSupport;

class CheckTeacherTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void teacherFolder();
    void everydayUnitsFolder();
};

// A teacher's folder (tests/fixtures/klas): Data holds a 60-line Inhoud1a.txt in the phrasings of
// worksheets, in UTF-8 with LF line ends, and a note the program does not read. Laid over the
// shipped data, the capitalised file is used and every line is recomputed but the estimates with
// a number; five wrong answers planted in it are each found with the right correction.
void CheckTeacherTest::teacherFolder()
{
    const QString fixture = QStringLiteral(METRIVO_TEACHER_DATA);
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
    QByteArrayList lines = readBytes(own).split('\n');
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
    QCOMPARE(DataCheck::count(problems, DataCheck::Severity::Error), int(std::size(planted)));
    for (const auto& p : planted) {
        const QString error = QDir(data).filePath(QStringLiteral("Inhoud1a.txt:%1: fout: het "
                                                                 "antwoord klopt niet: %2")
                                                      .arg(p.line)
                                                      .arg(QString::fromUtf8(p.correction)));
        QVERIFY2(got.contains(error), qPrintable(error + u'\n' + got.join(u'\n')));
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
void CheckTeacherTest::everydayUnitsFolder()
{
    const QString fixture = QStringLiteral(METRIVO_TEACHER_DATA_2);
    const DataCheck::Overlay overlay = DataCheck::overlay(fixture);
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
    for (const QString& name : { QStringLiteral("Massa1a.txt"), QStringLiteral("Inhoud1B.txt") }) {
        QByteArrayList lines = readBytes(QDir(fixture).filePath(name)).split('\n');
        for (const auto& p : planted) {
            if (name == QLatin1String(p.file))
                lines[p.line - 1].replace(p.from, p.to);
        }
        writeFile(dir.filePath(name), lines.join('\n'));
    }
    const QList<DataCheck::Problem> problems
        = DataCheck::checkOverlay(dir.path(), shipped, DataCheck::helpLineWidth);
    const QStringList found = texts(problems);
    QVERIFY2(DataCheck::count(problems, DataCheck::Severity::Error) == int(std::size(planted)),
        qPrintable(found.join(u'\n')));
    for (const auto& p : planted) {
        const QString error
            = dir.filePath(QStringLiteral("%1:%2: fout: het antwoord klopt niet: %3")
                               .arg(QLatin1String(p.file))
                               .arg(p.line)
                               .arg(QString::fromUtf8(p.correction)));
        QVERIFY2(found.contains(error), qPrintable(error + u'\n' + found.join(u'\n')));
    }
}

QTEST_MAIN(CheckTeacherTest)
#include "check_teacher_test.moc"
