/*
 * Checks that the title starts behind 30 blanks and that a tick moves its first character to the
 * end.
 */
#include "anim/TitleMarquee.h"

#include <QTest>

class MarqueeTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void rotatesOneCharacterATick()
    {
        TitleMarquee m;
        m.build(QStringLiteral("AB"));
        QCOMPARE(m.tick(), QString(29, u' ') + QStringLiteral("AB "));
        for (int i = 1; i < 30; ++i)
            m.tick();
        // After 30 ticks the leading blanks are all at the back; two more complete the round of 32
        // characters.
        QCOMPARE(m.caption(), QStringLiteral("AB") + QString(30, u' '));
        QCOMPARE(m.tick(), QStringLiteral("B") + QString(30, u' ') + QStringLiteral("A"));
        QCOMPARE(m.tick(), QString(30, u' ') + QStringLiteral("AB"));
    }

    void rebuildingAddsThirtyBlanks()
    {
        TitleMarquee m;
        m.build(QStringLiteral("  METRIVO"));
        m.build(m.tick());
        QCOMPARE(m.caption().size(), 30 + 30 + 9);
    }
};

QTEST_GUILESS_MAIN(MarqueeTest)
#include "marquee_test.moc"
