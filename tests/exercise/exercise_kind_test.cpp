#include "exercise/ExerciseKind.h"

#include <QTest>

// The six rows of exercise screens, each checked against what its screen must show.
class ExerciseKindTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void sixRows_data()
    {
        QTest::addColumn<int>("quantity");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QRect>("box");
        QTest::addColumn<QString>("solution");
        QTest::addColumn<QString>("easy");
        QTest::addColumn<QString>("hard");
        QTest::addColumn<QString>("keypad"); // captions by index, joined with blanks
        QTest::addColumn<QString>("rows"); // layout: top row / bottom row, "_" an empty place

        const QString digits = QStringLiteral("0 1 2 3 4 5 6 7 8 9 ,");
        const QString digitRows = QStringLiteral("1 2 3 4 5 , / 6 7 8 9 0");
        QTest::newRow("frmLengte1")
            << 1 << 1 << QStringLiteral("frmLengte1")
            << QStringLiteral("  METRIVO  :  LENGTEMATEN  1") << QStringLiteral("lengte1.gif")
            << QRect(5400, 0, 6615, 7695) << QStringLiteral("maatbalk.gif")
            << QStringLiteral("lengte1a.txt") << QStringLiteral("lengte1b.txt") << digits
            << digitRows;
        QTest::newRow("frmLengte2")
            << 1 << 2 << QStringLiteral("frmLengte2")
            << QStringLiteral("  METRIVO  :  LENGTEMATEN  2") << QStringLiteral("lengte2.gif")
            << QRect(4920, 0, 7095, 7335) << QStringLiteral("maatbalk.gif")
            << QStringLiteral("lengte2a.txt") << QStringLiteral("lengte2b.txt")
            << QStringLiteral("km hm dam m dm cm mm ,")
            << QStringLiteral("km hm dam m / dm cm mm ,");
        QTest::newRow("frmInhoud1")
            << 2 << 1 << QStringLiteral("frmInhoud1")
            << QStringLiteral("  METRIVO  :  INHOUDSMATEN  1") << QStringLiteral("inhoud2.gif")
            << QRect(5760, 0, 6015, 7335) << QStringLiteral("maatbalk2.gif")
            << QStringLiteral("inhoud1a.txt") << QStringLiteral("inhoud1b.txt") << digits
            << digitRows;
        QTest::newRow("frmInhoud2")
            << 2 << 2 << QStringLiteral("frmInhoud2")
            << QStringLiteral("  METRIVO  :  INHOUDSMATEN  2") << QStringLiteral("inhoud1.gif")
            << QRect(6240, 240, 4935, 6975) << QStringLiteral("maatbalk2.gif")
            << QStringLiteral("inhoud2a.txt") << QStringLiteral("inhoud2b.txt")
            << QStringLiteral(", hl dal l dl cl ml") << QStringLiteral("_ hl dal l / dl cl ml ,");
        QTest::newRow("frmMassa1")
            << 3 << 1 << QStringLiteral("frmMassa1") << QStringLiteral("  METRIVO  :  GEWICHTEN  1")
            << QStringLiteral("massa1.gif") << QRect(5520, 120, 6255, 6975)
            << QStringLiteral("maatbalk3.gif") << QStringLiteral("massa1a.txt")
            << QStringLiteral("massa1b.txt") << digits << digitRows;
        QTest::newRow("frmMassa2")
            << 3 << 2 << QStringLiteral("frmMassa2") << QStringLiteral("  METRIVO  :  GEWICHTEN  2")
            << QStringLiteral("massa2.gif") << QRect(5280, -120, 6735, 7575)
            << QStringLiteral("maatbalk3.gif") << QStringLiteral("massa2a.txt")
            << QStringLiteral("massa2b.txt") << QStringLiteral("kg hg dag g dg cg mg ,")
            << QStringLiteral("kg hg dag g / dg cg mg ,");
    }
    void sixRows()
    {
        QFETCH(int, quantity);
        QFETCH(int, mode);
        const ExerciseKind& k = ExerciseKinds::of(quantity, mode);
        QTEST(k.name, "name");
        QTEST(k.caption, "caption");
        QTEST(k.picture, "picture");
        QTEST(k.pictureTwips, "box");
        QTEST(k.solutionPicture, "solution");
        QTEST(k.questionFile(1), "easy");
        QTEST(k.questionFile(2), "hard");
        QTEST(k.keypad.join(u' '), "keypad");
        auto captions = [&k](const std::vector<int>& row) {
            QStringList out;
            for (int i : row)
                out << (i < 0 ? QStringLiteral("_") : k.keypad.at(i));
            return out.join(u' ');
        };
        QTEST(captions(k.keypadTop) + QStringLiteral(" / ") + captions(k.keypadBottom), "rows");
        QCOMPARE(k.quantityNumber(), quantity);
        QCOMPARE(k.modeNumber(), mode);
        QCOMPARE(k.instruction,
            mode == 1 ? QStringLiteral("Maak het antwoord met de cijferknoppen.")
                      : QStringLiteral("Maak het antwoord met de knoppen."));
    }
};

QTEST_GUILESS_MAIN(ExerciseKindTest)
#include "exercise_kind_test.moc"
