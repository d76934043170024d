/*
 * Checks how text files are decoded, split into lines and fields, and reported when they cannot be
 * read. Where a file is needed, a case writes it into one shared temporary folder, reads it back
 * through TextFile and compares the result. Failures go through fatalMessage, whose lambdas return
 * a text starting with "read without error: ", so a read that wrongly succeeds cannot match the
 * expected message.
 */
#include "core/FatalError.h"
#include "core/TextFile.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TextFileTest : public QObject {
    Q_OBJECT

private:
    // Shared by the cases, which therefore use different file names; the folder is deleted with
    // the test object.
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
        // E9 followed by a space is not valid UTF-8, so the bytes are read by the code page. 80
        // and 93 are control characters in Latin-1, so this row also tells the two apart.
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
        // The middle line ends in a lone LF, and the last CR LF does not open an empty fourth
        // line.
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
        const QString fields = fatalMessage([&] {
            return QStringLiteral("read without error: ")
                + TextFile::readFields(path, 1, 3, QStringLiteral("vraag|getal|eenheid"))
                      .join(u'|');
        });
        QVERIFY2(fields.contains(QStringLiteral("Regel 1")), qPrintable(fields));
        QVERIFY2(fields.contains(QStringLiteral("short.txt")), qPrintable(fields));
        QVERIFY2(fields.contains(QStringLiteral("vraag|getal|eenheid")), qPrintable(fields));
        const QString line = fatalMessage(
            [&] { return QStringLiteral("read without error: ") + TextFile::readLine(path, 3); });
        QVERIFY2(line.contains(QStringLiteral("Regel 3")), qPrintable(line));
        QVERIFY_THROWS_EXCEPTION(
            FatalError, TextFile::readLines(dir_.filePath(QStringLiteral("none.txt"))));
    }

    // A file read through a link (a teacher's file laid over the installed ones) is named by the
    // file the link leads to, also when that file has gone.
    void failuresNameTheLinkedFile()
    {
        const QString own = write(QStringLiteral("Eigen vragen.txt"), "a|1|m\n");
        QDir(dir_.path()).mkdir(QStringLiteral("tijdelijk"));
        // The link lies in a folder of its own, so a message naming the link instead of its target
        // would contain "tijdelijk".
        const QString link = dir_.filePath(QStringLiteral("tijdelijk/lengte1a.txt"));
        QVERIFY(QFile::link(own, link));
        const QString shortFile = fatalMessage([&] {
            return QStringLiteral("read without error: ")
                + TextFile::readFields(link, 2, 3, {}).join(u'|');
        });
        QVERIFY2(shortFile.contains(QDir::toNativeSeparators(own)), qPrintable(shortFile));
        QVERIFY2(!shortFile.contains(QStringLiteral("tijdelijk")), qPrintable(shortFile));
        // The link now dangles, and its target must still be the name reported.
        QVERIFY(QFile::remove(own));
        const QString gone = fatalMessage(
            [&] { return QStringLiteral("read without error: ") + TextFile::readLine(link, 1); });
        QVERIFY2(gone.contains(QDir::toNativeSeparators(own)), qPrintable(gone));
    }
};

QTEST_GUILESS_MAIN(TextFileTest)
#include "text_file_test.moc"
