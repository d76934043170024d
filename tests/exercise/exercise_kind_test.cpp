#include "exercise/ExerciseScreen.h"
#include "support/ScreenGround.h"
#include "support/WidgetDriving.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

using Ground = ScreenGround<GroundFiles::Exercise>;

// The keypad key with a given caption; every caption is on one key at most.
QPushButton* key(const QWidget& screen, const QString& caption)
{
    QPushButton* found = nullptr;
    for (QPushButton* b : screen.findChildren<QPushButton*>()) {
        if (b->objectName().startsWith(QStringLiteral("cmdCijfer_")) && b->text() == caption) {
            if (found)
                qWarning("two keys \"%s\"", qPrintable(caption));
            found = b;
        }
    }
    return found;
}

} // namespace

// Each row of the six exercise screens as the pupil meets it: the question files its screen reads
// at each level, the keys that build every answer it may ask, and the ladder its information button
// opens.
class ExerciseKindTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void eachRowReadsItsFilesKeysItsAnswersAndOpensItsLadder_data()
    {
        QTest::addColumn<Quantity>("quantity");
        QTest::addColumn<Mode>("mode");
        QTest::addColumn<QString>("files"); // the question files are <files>a.txt and <files>b.txt
        QTest::addColumn<QStringList>("answers"); // what the keypad must build, key by key

        // Mode 1 types the amount digit by digit; mode 2 picks the unit on one key.
        const QStringList amounts { QStringLiteral("1234567"), QStringLiteral("890,5") };
        auto units = [](const char16_t* list) { return QString::fromUtf16(list).split(u' '); };
        QTest::newRow("frmLengte1")
            << Quantity::Length << Mode::Amount << QStringLiteral("lengte1") << amounts;
        QTest::newRow("frmLengte2") << Quantity::Length << Mode::Unit << QStringLiteral("lengte2")
                                    << units(u"km hm dam m dm cm mm");
        QTest::newRow("frmInhoud1")
            << Quantity::Volume << Mode::Amount << QStringLiteral("inhoud1") << amounts;
        QTest::newRow("frmInhoud2") << Quantity::Volume << Mode::Unit << QStringLiteral("inhoud2")
                                    << units(u"hl dal l dl cl ml");
        QTest::newRow("frmMassa1")
            << Quantity::Weight << Mode::Amount << QStringLiteral("massa1") << amounts;
        QTest::newRow("frmMassa2") << Quantity::Weight << Mode::Unit << QStringLiteral("massa2")
                                   << units(u"kg hg dag g dg cg mg");
    }
    void eachRowReadsItsFilesKeysItsAnswersAndOpensItsLadder()
    {
        QFETCH(Quantity, quantity);
        QFETCH(Mode, mode);
        QFETCH(QString, files);
        QFETCH(QStringList, answers);

        // A working folder with only this screen's two files. Line n asks "<file> n" and expects
        // answers[(n - 1) / 2] in turn, so a series from line 1 at step 2 asks every answer; the
        // other field differs from the expected one, so the wrong field is never judged right.
        QTemporaryDir working;
        QDir(working.path()).mkpath(QStringLiteral("Data"));
        for (const QChar level : { u'a', u'b' }) {
            QByteArray text;
            for (int n = 1; n <= 60; ++n) {
                const QString answer = answers.at((n - 1) / 2 % answers.size());
                const QString asked = files + level + u' ' + QString::number(n);
                const QString line = mode == Mode::Amount
                    ? asked + u'|' + answer + QStringLiteral("|x")
                    : asked + QStringLiteral("|7|") + answer;
                text += line.toUtf8() + "\r\n";
            }
            writeFile(
                working.path() + QStringLiteral("/Data/") + files + level + QStringLiteral(".txt"),
                text);
        }
        Ground g;
        const FixedFolders folders(g.program.path(), working.path());
        const Services services { folders, g.wave, g.music, g.random, g.dialogs, g.navigator,
            g.pointer };
        ExerciseScreen screen(ExerciseKinds::of(quantity, mode), services);
        screen.setAttribute(Qt::WA_DeleteOnClose, false);
        screen.show();

        for (const QChar level : { u'a', u'b' }) {
            if (level == u'b') {
                click(screen, QStringLiteral("imgInstellen"));
                click(screen, QStringLiteral("opt2"));
                click(screen, QStringLiteral("cmdInstellen"));
            }
            const int points = level == u'a' ? 2 : 3; // with the time limit on
            g.random.values = { stepDraw(2), lineDraw(1) };
            click(screen, QStringLiteral("cmdStarten"));
            for (int q = 0; q < answers.size(); ++q) {
                QCOMPARE(child<QLabel>(screen, QStringLiteral("lblVraag"))->text(),
                    files + level + u' ' + QString::number(1 + 2 * q));
                const QString& answer = answers.at(q);
                const QStringList presses = mode == Mode::Amount
                    ? answer.split(QString(), Qt::SkipEmptyParts)
                    : QStringList(answer);
                for (const QString& caption : presses) {
                    QPushButton* b = key(screen, caption);
                    QVERIFY2(b && b->isVisible() && b->isEnabled(), qPrintable(caption));
                    b->click();
                }
                QCOMPARE(child<QLabel>(screen, QStringLiteral("lblAntwoord"))->text(), answer);
                click(screen, QStringLiteral("cmdControle"));
                QCOMPARE(child<QLabel>(screen, QStringLiteral("lblScore"))->text(),
                    QString::number(points * (q + 1)));
                click(screen, QStringLiteral("cmdVolgende"));
            }
        }

        click(screen, QStringLiteral("imgInfo"));
        QCOMPARE(g.navigator.log.last(), QStringLiteral("ladder %1").arg(number(quantity)));
    }
};

QTEST_MAIN(ExerciseKindTest)
#include "exercise_kind_test.moc"
