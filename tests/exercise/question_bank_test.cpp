/*
 * Checks how a question file is picked and how one question is read from it. The path tests work
 * on folder names alone, while the reading tests use fixture files under Data. Each test function
 * takes its rows from the _data function of the same name, which Qt Test runs first. Reading is
 * checked both for the three fields it yields and for the error text when a file or line is
 * unusable.
 */
#include "core/FatalError.h"
#include "exercise/ExerciseKind.h"
#include "exercise/QuestionBank.h"
#include "support/ExerciseSupport.h"

#include <QTest>

class QuestionBankTest : public QObject {
    Q_OBJECT

    QString data(const QString& file) const
    {
        // Joins the path without looking at the disk, so a row can name a file that is absent.
        return exerciseFixtures() + QStringLiteral("/Data/") + file;
    }

private Q_SLOTS:
    void fileOfTheLevelBelowTheWorkingFolder_data()
    {
        QTest::addColumn<Quantity>("quantity");
        QTest::addColumn<Mode>("mode");
        QTest::addColumn<Level>("level");
        QTest::addColumn<QString>("file");
        QTest::newRow("lengte2 easy")
            << Quantity::Length << Mode::Unit << Level::Easy << QStringLiteral("lengte2a.txt");
        QTest::newRow("lengte2 hard")
            << Quantity::Length << Mode::Unit << Level::Hard << QStringLiteral("lengte2b.txt");
        QTest::newRow("inhoud1 easy")
            << Quantity::Volume << Mode::Amount << Level::Easy << QStringLiteral("inhoud1a.txt");
        QTest::newRow("massa1 hard")
            << Quantity::Weight << Mode::Amount << Level::Hard << QStringLiteral("massa1b.txt");
    }
    void fileOfTheLevelBelowTheWorkingFolder()
    {
        // The type given here has to match the addColumn type, and the variable name its column;
        // Qt Test aborts on a mismatch.
        QFETCH(Quantity, quantity);
        QFETCH(Mode, mode);
        QFETCH(Level, level);
        QFETCH(QString, file);
        // The two folders differ, so a path built on /prog would fail the comparison.
        const FixedFolders folders(QStringLiteral("/prog"), QStringLiteral("/work/dir"));
        QCOMPARE(
            QuestionBank::chooseQuestionFile(folders, ExerciseKinds::of(quantity, mode), level),
            QStringLiteral("/work/dir/Data/") + file);
    }

    void readsLineNAsItStands_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("vraag");
        QTest::addColumn<QString>("getal");
        QTest::addColumn<QString>("eenheid");
        QTest::newRow("first line")
            << QStringLiteral("lengte1a.txt") << 1 << QStringLiteral("Opgave 1")
            << QStringLiteral("1") << QStringLiteral("cm");
        // The amount is compared as text: "0,5" has to come back with its comma, not as 0.5 or
        // "0.5".
        QTest::newRow("decimal comma")
            << QStringLiteral("lengte1a.txt") << 5 << QStringLiteral("Hoeveel m is 50 cm ?")
            << QStringLiteral("0,5") << QStringLiteral("m");
        QTest::newRow("line 60") << QStringLiteral("lengte1a.txt") << 60
                                 << QStringLiteral("Opgave 60") << QStringLiteral("60")
                                 << QStringLiteral("cm");
        QTest::newRow("fourth field ignored")
            << QStringLiteral("bijzonder.txt") << 1 << QStringLiteral("Een") << QStringLiteral("5")
            << QStringLiteral("mm");
        // The expected " 7" keeps its space, so trimming the fields in the reader would break this
        // row.
        QTest::newRow("leading space kept")
            << QStringLiteral("bijzonder.txt") << 2 << QStringLiteral("Twee")
            << QStringLiteral(" 7") << QStringLiteral("cm");
    }
    void readsLineNAsItStands()
    {
        QFETCH(QString, file);
        QFETCH(int, line);
        const Question o = QuestionBank::readQuestion(data(file), line);
        // QTEST compares with the current row's column of that name, so the three expected values
        // need no QFETCH.
        QTEST(o.text, "vraag");
        QTEST(o.amount, "getal");
        QTEST(o.unit, "eenheid");
    }

    void failuresNameFileAndLine_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("named");
        QTest::newRow("missing file")
            << QStringLiteral("massa1a.txt") << 1 << QStringLiteral("massa1a.txt");
        QTest::newRow("short file")
            << QStringLiteral("bijzonder.txt") << 4 << QStringLiteral("Regel 4");
        QTest::newRow("too few fields")
            << QStringLiteral("bijzonder.txt") << 3 << QStringLiteral("vraag|getal|eenheid");
    }
    void failuresNameFileAndLine()
    {
        QFETCH(QString, file);
        QFETCH(int, line);
        QFETCH(QString, named);
        // Should the read succeed, the lambda returns this text with the question found, to show
        // up in the failure output.
        const QString message = fatalMessage([&] {
            return QStringLiteral("read without error: ")
                + QuestionBank::readQuestion(data(file), line).text;
        });
        QVERIFY2(message.contains(file), qPrintable(message));
        // For the missing file both checks look for the same name; the other rows also demand the
        // line number or the expected field layout.
        QVERIFY2(message.contains(named), qPrintable(message));
    }
};

QTEST_GUILESS_MAIN(QuestionBankTest)
#include "question_bank_test.moc"
