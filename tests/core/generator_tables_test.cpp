#include "core/Quantities.h"
#include "info/UnitLadder.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <algorithm>

// The generator scripts of data/ keep their own tables of the quantities: the units, base names and
// everyday units of the question generator, the pictures, units and ladder colours of the picture
// generator. They run once, by hand, on a developer's machine, so they cannot read the rows; this
// test holds them to what the rows say, so a fourth quantity or a changed unit shows here.

namespace {

QStringList strings(const QJsonValue& value)
{
    QStringList out;
    for (const QJsonValue& v : value.toArray())
        out << v.toString();
    return out;
}

// "lengte", "inhoud", "massa": the name a quantity's files start with, and the scripts' key.
QString fileStem(const QuantityRow& row)
{
    const QString file = row.exercises[0].fileEasy; // "lengte1a.txt"
    return file.left(file.indexOf(u'1'));
}

QStringList reversed(QStringList list)
{
    std::reverse(list.begin(), list.end());
    return list;
}

} // namespace

class GeneratorTablesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
        QVERIFY2(!python.isEmpty(), "python3 is needed to read the generator scripts");
        const QString root = QStringLiteral(METRIVO_SOURCE_DIR);
        QProcess process;
        process.start(python, { root + QStringLiteral("/tests/core/generator_tables.py"), root });
        QVERIFY(process.waitForFinished(60000));
        QVERIFY2(process.exitCode() == 0, process.readAllStandardError().constData());
        tables_ = QJsonDocument::fromJson(process.readAllStandardOutput()).object();
        questions_ = tables_.value(QStringLiteral("tools/questions/make_data.py")).toObject();
        pictures_ = tables_.value(QStringLiteral("tools/pictures/make_pictures.py")).toObject();
        QVERIFY(!questions_.isEmpty());
        QVERIFY(!pictures_.isEmpty());
    }

    // make_data.py: the ladder (smallest first), the base unit's name, the everyday units of the
    // easy files and the units a question may use (those on the unit keypad) of every row, and
    // of no other quantity.
    void questionGeneratorKeepsTheRowsUnits()
    {
        const QJsonObject ladder = questions_.value(QStringLiteral("LADDER")).toObject();
        QCOMPARE(ladder.size(), qsizetype(Quantities::count));
        for (const QuantityRow& row : Quantities::all()) {
            const QString key = fileStem(row);
            const QuantityUnits& units = row.units;
            QCOMPARE(strings(ladder.value(key)), units.symbols);
            QCOMPARE(questions_.value(QStringLiteral("NAMES"))[key].toString(), units.base);
            QCOMPARE(strings(questions_.value(QStringLiteral("EASY"))[key]), units.easy);
            QStringList onKeypad;
            for (const QString& symbol : units.symbols) {
                if (units.keypad.contains(symbol))
                    onKeypad << symbol;
            }
            QCOMPARE(strings(questions_.value(QStringLiteral("USABLE"))[key]), onKeypad);
        }
    }

    // make_pictures.py: every picture a row names, at the size of its box (twice the on-screen
    // size is the script's business), and each peek hint drawn from its row's units, kilo first,
    // in the ladder's colours.
    void pictureGeneratorDrawsTheRowsPictures()
    {
        const QJsonObject pictures = pictures_.value(QStringLiteral("PICTURES")).toObject();
        const QJsonObject units = pictures_.value(QStringLiteral("UNITS")).toObject();
        QCOMPARE(units.size(), qsizetype(Quantities::count));
        for (const QuantityRow& row : Quantities::all()) {
            for (const ExerciseKind& kind : row.exercises) {
                const QJsonArray picture = pictures.value(kind.picture).toArray();
                QVERIFY2(!picture.isEmpty(), qPrintable(kind.picture));
                const QJsonArray box = picture.at(1).toArray();
                QCOMPARE(QSize(box.at(0).toInt(), box.at(1).toInt()), kind.pictureTwips.size());

                const QJsonArray hint = pictures.value(kind.solutionPicture).toArray();
                QVERIFY2(!hint.isEmpty(), qPrintable(kind.solutionPicture));
                QCOMPARE(strings(units.value(hint.at(0).toString())), reversed(row.units.symbols));
                QCOMPARE(row.ladder.topRow, reversed(row.units.symbols));
            }
        }
        const QJsonArray colours = pictures_.value(QStringLiteral("LADDER_COLOURS")).toArray();
        QCOMPARE(colours.size(), qsizetype(7));
        for (int i = 0; i < 7; ++i) {
            const QJsonArray c = colours.at(i).toArray(); // kilo first
            const Rgb expected = *UnitLadder::colourOf(7 - i);
            QCOMPARE(Rgb({ c.at(0).toInt(), c.at(1).toInt(), c.at(2).toInt() }), expected);
        }
    }

private:
    QJsonObject tables_;
    QJsonObject questions_;
    QJsonObject pictures_;
};

QTEST_GUILESS_MAIN(GeneratorTablesTest)
#include "generator_tables_test.moc"
