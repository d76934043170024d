#include "core/FatalError.h"
#include "core/TextFile.h"
#include "support/TestFiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TextFileTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;
    QString write(const QString& name, const QByteArray& bytes)
    {
        return writeFile(dir_, name, bytes);
    }

private Q_SLOTS:
    void decodesCodePageOrUtf8_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("windows-1252")
            << QByteArray("caf\xe9 \x80 \x93") << QStringLiteral("café € “");
        QTest::newRow("utf-8") << QByteArray("caf\xc3\xa9 \xe2\x82\xac")
                               << QStringLiteral("café €");
        QTest::newRow("utf-8 with mark") << QByteArray("\xef\xbb\xbfm") << QStringLiteral("m");
    }
    void decodesCodePageOrUtf8()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(TextFile::decode(bytes), text);
    }

    void crLfAndLoneLfEndLines()
    {
        const QString path = write(QStringLiteral("mixed.txt"), "a|1|m\r\nb|2|cm\nc|3|mm\r\n");
        QCOMPARE(TextFile::readLines(path),
            QStringList(
                { QStringLiteral("a|1|m"), QStringLiteral("b|2|cm"), QStringLiteral("c|3|mm") }));
        QCOMPARE(TextFile::readLine(path, 3), QStringLiteral("c|3|mm"));
    }

    void failuresNameFileAndLine()
    {
        const QString path = write(QStringLiteral("short.txt"), "a|1\r\nb|2|cm|x\r\n");
        QCOMPARE(TextFile::readFields(path, 2, 3, QStringLiteral("vraag|getal|eenheid")).size(), 4);
        try {
            TextFile::readFields(path, 1, 3, QStringLiteral("vraag|getal|eenheid"));
            QFAIL("two fields accepted");
        } catch (const FatalError& e) {
            QVERIFY(e.message().contains(QStringLiteral("Regel 1")));
            QVERIFY(e.message().contains(QStringLiteral("short.txt")));
            QVERIFY(e.message().contains(QStringLiteral("vraag|getal|eenheid")));
        }
        try {
            TextFile::readLine(path, 3);
            QFAIL("missing line read");
        } catch (const FatalError& e) {
            QVERIFY(e.message().contains(QStringLiteral("Regel 3")));
        }
        QVERIFY_THROWS_EXCEPTION(
            FatalError, TextFile::readLines(dir_.filePath(QStringLiteral("none.txt"))));
    }
};

QTEST_GUILESS_MAIN(TextFileTest)
#include "text_file_test.moc"
