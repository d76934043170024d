// The program's pictures: every built-in drawing renders with Qt SVG, the pictures whose geometry
// other code relies on (hand pointer, eyes, ladder arrows) have it, and every GIF of Beeld loads
// at twice its box or more.
#include "ui/Picture.h"

#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>
#include <QTest>

namespace {

QImage renderSvg(const QString& name, QSize size)
{
    return Picture::fromSvg(QStringLiteral(":/icons/") + name).render(size).toImage();
}

// Rows of column x that are transparent (alpha below half).
int transparentRows(const QImage& image, int x)
{
    int rows = 0;
    for (int y = 0; y < image.height(); ++y)
        rows += qAlpha(image.pixel(x, y)) < 128 ? 1 : 0;
    return rows;
}

QString pictureFolder()
{
    return QDir(qEnvironmentVariable("METRIVO_FIXTURES"))
        .filePath(QStringLiteral("../../data/Beeld"));
}

} // namespace

class IconsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyIconRenders_data();
    void everyIconRenders();
    void lidOpeningHeights_data();
    void lidOpeningHeights();
    void handTipIsTheHotSpot();
    void pictureFilesLoadAtTwiceTheirBox_data();
    void pictureFilesLoadAtTwiceTheirBox();
};

void IconsTest::everyIconRenders_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("viewBox"); // empty: any square drawing
    const QSize square;
    const std::pair<const char*, QSize> icons[] = {
        { "muziek.svg", square },
        { "muziek2.svg", square },
        { "help.svg", square },
        { "info.svg", square },
        { "spieken.svg", square },
        { "spieken2.svg", square },
        { "instellen.svg", square },
        { "verder.svg", square },
        { "sluiten.svg", square },
        { "wissen.svg", square },
        { "goed.svg", square },
        { "fout.svg", square },
        { "logo.svg", QSize(300, 200) },
        { "hand.svg", QSize(32, 32) },
        { "pijl_op.svg", QSize(22, 22) },
        { "pijl_neer.svg", QSize(22, 22) },
        { "oogbollen.svg", QSize(97, 49) },
        { "pupil.svg", QSize(25, 25) },
        { "oogleden0.svg", QSize(97, 49) },
        { "oogleden1.svg", QSize(97, 49) },
        { "oogleden2.svg", QSize(97, 49) },
        { "oogleden3.svg", QSize(97, 49) },
    };
    for (const auto& [name, box] : icons)
        QTest::newRow(name) << QString::fromLatin1(name) << box;
}

void IconsTest::everyIconRenders()
{
    QFETCH(QString, name);
    QFETCH(QSize, viewBox);
    QVERIFY(!Picture::fromSvg(QStringLiteral(":/icons/") + name).isNull());
    QSvgRenderer renderer(QStringLiteral(":/icons/") + name);
    QVERIFY(renderer.isValid());
    const QSize box = renderer.viewBox().size();
    if (viewBox.isValid())
        QCOMPARE(box, viewBox);
    else
        QCOMPARE(box.width(), box.height());

    // Something is drawn, and not only a full-size rectangle of one colour.
    const QImage image = renderSvg(name, QSize(64, 64 * box.height() / box.width()));
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            colours.insert(image.pixel(x, y));
    QVERIFY2(colours.size() > 3, qPrintable(name));
}

void IconsTest::lidOpeningHeights_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("opening"); // pixels high in the middle of each lid
    QTest::newRow("wide open") << QStringLiteral("oogleden0.svg") << 31;
    QTest::newRow("frame 1") << QStringLiteral("oogleden1.svg") << 23;
    QTest::newRow("frame 2") << QStringLiteral("oogleden2.svg") << 11;
    QTest::newRow("closed") << QStringLiteral("oogleden3.svg") << 1;
}

void IconsTest::lidOpeningHeights()
{
    QFETCH(QString, name);
    QFETCH(int, opening);
    const QImage lids = renderSvg(name, QSize(97, 49));
    // The middles of the two openings (pixels 1..47 and 49..95), with one pixel of slack for the
    // smoothing of the curved edges.
    for (int x : { 24, 72 })
        QVERIFY2(qAbs(transparentRows(lids, x) - opening) <= 1,
            qPrintable(QStringLiteral("%1 at x %2: %3 rows")
                           .arg(name)
                           .arg(x)
                           .arg(transparentRows(lids, x))));
    // Opaque outside the openings: the corners (black), between the lids and above the openings
    // (red).
    for (const QPoint& p :
        { QPoint(0, 0), QPoint(96, 48), QPoint(48, 24), QPoint(24, 4), QPoint(72, 44) })
        QCOMPARE(qAlpha(lids.pixel(p)), 255);
    QCOMPARE(lids.pixel(0, 0), qRgb(0, 0, 0));
    QVERIFY(qRed(lids.pixel(24, 4)) > 180 && qGreen(lids.pixel(24, 4)) < 100);
}

void IconsTest::handTipIsTheHotSpot()
{
    // The pointer's hot spot is (11, 1): the tip of the index finger must be there, and nothing
    // of the hand above or left of the finger's column.
    const QImage hand = renderSvg(QStringLiteral("hand.svg"), QSize(32, 32));
    QVERIFY(qAlpha(hand.pixel(11, 1)) > 128);
    for (int x = 0; x < 32; ++x)
        QVERIFY(qAlpha(hand.pixel(x, 0)) < 128);
    QCOMPARE(qAlpha(handCursor().pixmap().toImage().pixel(11, 1)) > 128, true);
}

void IconsTest::pictureFilesLoadAtTwiceTheirBox_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QSize>("box"); // twips
    QTest::addColumn<bool>("transparent");
    QTest::newRow("lengte1") << QStringLiteral("lengte1.gif") << QSize(6615, 7695) << true;
    QTest::newRow("lengte2") << QStringLiteral("lengte2.gif") << QSize(7095, 7335) << true;
    QTest::newRow("inhoud1") << QStringLiteral("inhoud1.gif") << QSize(4935, 6975) << true;
    QTest::newRow("inhoud2") << QStringLiteral("inhoud2.gif") << QSize(6015, 7335) << true;
    QTest::newRow("massa1") << QStringLiteral("massa1.gif") << QSize(6255, 6975) << true;
    QTest::newRow("massa2") << QStringLiteral("massa2.gif") << QSize(6735, 7575) << true;
    QTest::newRow("balans2") << QStringLiteral("balans2.gif") << QSize(3600, 3600) << true;
    QTest::newRow("klungel") << QStringLiteral("klungel.gif") << QSize(3600, 3600) << true;
    QTest::newRow("meisje") << QStringLiteral("meisje.gif") << QSize(5655, 5295) << true;
    QTest::newRow("ladder") << QStringLiteral("ladder.gif") << QSize(4260, 5895) << true;
    QTest::newRow("maatbalk") << QStringLiteral("maatbalk.gif") << QSize(8235, 1890) << false;
    QTest::newRow("maatbalk2") << QStringLiteral("maatbalk2.gif") << QSize(8235, 1890) << false;
    QTest::newRow("maatbalk3") << QStringLiteral("maatbalk3.gif") << QSize(8235, 1890) << false;
}

void IconsTest::pictureFilesLoadAtTwiceTheirBox()
{
    QFETCH(QString, file);
    QFETCH(QSize, box);
    QFETCH(bool, transparent);
    QImageReader reader(QDir(pictureFolder()).filePath(file));
    QCOMPARE(reader.format(), QByteArray("gif"));
    const QImage image = reader.read();
    QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
    // 15 twips make a pixel at 96 dpi; the picture holds at least twice that.
    QVERIFY(image.width() * 15 >= 2 * box.width() - 15);
    QVERIFY(image.height() * 15 >= 2 * box.height() - 15);
    // Same proportions as the box, within a pixel of rounding.
    QVERIFY(qAbs(image.width() * box.height() - image.height() * box.width())
        <= box.width() + box.height());
    // Drawings on the screen's grey keep a transparent ground; the peek bar is an opaque card.
    QCOMPARE(image.hasAlphaChannel() && qAlpha(image.pixel(0, 0)) == 0, transparent);
}

QTEST_MAIN(IconsTest)
#include "icons_test.moc"
