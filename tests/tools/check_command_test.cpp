// metrivo-check. The metrivo-check program as a teacher runs it: what it checks with and without a
// folder, its summary, exit status, usage, and its words in a school's own wording.

#include "CheckSupport.h"
#include "DataCheck.h"
#include "Decimal.h"
#include "core/QuestionGrammar.h"
#include "exercise/ExerciseKind.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace CheckSupport;

class CheckCommandTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void commandLine();
};

namespace {

// Runs the program in dir; stdout lines, and standard error that must stay empty.
struct Run {
    int status;
    QStringList out;
    QByteArray err;
};

Run runCheck(const QString& dir, const QStringList& args)
{
    QProcess run;
    run.setWorkingDirectory(dir);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("XDG_RUNTIME_DIR")); // as on a teacher's bare shell
    run.setProcessEnvironment(env);
    run.start(QStringLiteral(METRIVO_CHECK_EXE), args);
    if (!run.waitForFinished(60000))
        return { -1, {}, {} };
    return { run.exitCode(),
        QString::fromUtf8(run.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts),
        run.readAllStandardError() };
}

} // namespace

void CheckCommandTest::commandLine()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Data")));
    const QString data = dir.filePath(QStringLiteral("Data"));
    QVERIFY(copyShippedData(data));

    // A complete folder given by name is checked on its own; the shipped data is clean even when
    // warnings count.
    Run run = runCheck(dir.path(), { QStringLiteral("--streng"), QStringLiteral("Data") });
    QCOMPARE(run.status, 0);
    QCOMPARE(run.out, QStringList { QStringLiteral("Data: alles in orde.") });
    QCOMPARE(run.err, QByteArray());

    // Without an argument, in a class folder whose Data holds one file: that file laid over the
    // set installed beside the program, as --help says and exactly as the launcher's call
    // (--over) checks it; not Data as a complete set with fourteen files missing.
    QTemporaryDir classFolder;
    QVERIFY(QDir(classFolder.path()).mkdir(QStringLiteral("Data")));
    writeFile(classFolder.filePath(QStringLiteral("Data/lengte1a.txt")),
        teacherLines({ "Hoeveel cm is 3 m?|300|cm" }));
    const QString installed = QFileInfo(QStringLiteral(METRIVO_INSTALLED_DATA)).canonicalFilePath();
    run = runCheck(classFolder.path(), {});
    QCOMPARE(run.status, 0);
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.out,
        QStringList({ QStringLiteral("Data: eigen bestanden lengte1a.txt; de andere uit %1.")
                          .arg(installed),
            QStringLiteral("Data: alles in orde.") }));
    QCOMPARE(runCheck(classFolder.path(), { QStringLiteral("--over"), installed }).out, run.out);

    // A teacher's file in UTF-8 with LF line ends: warnings, exit status 0; --streng fails it.
    const QString lengte1a = QDir(data).filePath(QStringLiteral("lengte1a.txt"));
    writeFile(lengte1a, teacherLines({ "Hoeveel cm is \xC3\xA9\xC3\xA9n meter?|100|cm" }, "\n"));
    run = runCheck(dir.path(), { data });
    QCOMPARE(run.status, 0);
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.out.size(), 4);
    QVERIFY2(run.out[0].startsWith(lengte1a + QStringLiteral(":0: waarschuwing: ")),
        qPrintable(run.out[0]));
    QCOMPARE(run.out[3],
        QDir::toNativeSeparators(data) + QStringLiteral(": 0 fouten, 3 waarschuwingen."));
    run = runCheck(dir.path(), { QStringLiteral("--streng"), data });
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
    const QString groupFolder = dir.filePath(QStringLiteral("Groep 6b"));
    const QString own = QDir(groupFolder).filePath(QStringLiteral("Data"));
    QVERIFY(QDir().mkpath(own));
    writeFile(QDir(own).filePath(QStringLiteral("Lengte1a.txt")),
        teacherLines({ "2 kilometer = ..... m|2000|m" }));
    const QString below = QStringLiteral(METRIVO_INSTALLED_DATA);
    const QStringList partial {
        QStringLiteral("Data: eigen bestanden Lengte1a.txt; de andere uit %1.").arg(below),
        QStringLiteral("Data/Lengte1a.txt wordt gebruikt als lengte1a.txt."),
        QStringLiteral("Data: alles in orde."),
    };
    run = runCheck(groupFolder, { QStringLiteral("Data") });
    QCOMPARE(run.status, 0);
    QCOMPARE(run.out, partial);
    run = runCheck(dir.path(), { QStringLiteral("Groep 6b") });
    QCOMPARE(run.status, 0);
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
    writeFile(QDir(klas).filePath(QStringLiteral("Massa2B.txt")), "x");
    writeFile(QDir(klas).filePath(QStringLiteral("schaal1.txt")), "x");
    writeFile(QDir(klas).filePath(QStringLiteral("lees mij.txt")), "x");
    run = runCheck(dir.path(), { QStringLiteral("--eigen"), klas });
    QCOMPARE(run.status, 0);
    QCOMPARE(run.out,
        QStringList({ QStringLiteral("massa2b.txt Massa2B.txt"),
            QStringLiteral("schaal1.txt schaal1.txt") }));
}

QTEST_MAIN(CheckCommandTest)
#include "check_command_test.moc"
