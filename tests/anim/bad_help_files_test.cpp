// The catalogue of broken help texts: a missing file, a folder, more than 3000 lines or a line that
// is no text give one FatalError naming the file (and the line); anything else is shown as read. A
// huge file is read no further than the line that decides.

#include "anim/HelpScroller.h"
#include "core/FatalError.h"
#include "support/ProcessIo.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Runs HelpScroller::readLines on one temporary Help.txt and turns either outcome, a count of
// lines or a FatalError, into a string to compare. Data rows give the bytes and an optional file
// size; catalogue() writes them, reads them back through read() and checks how that string starts
// and how many bytes the reading took. The other two tests check the decoded text and the paths
// that hold no file.
class BadHelpFilesTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;
    QString path() const { return dir_.filePath(QStringLiteral("Help.txt")); }
    // A size of 0 or more sets the file's length afterwards: growing it adds zero bytes behind the
    // given ones. With -1 the file stays as written.
    void write(const QByteArray& bytes, qint64 size = -1)
    {
        writeFile(path(), bytes);
        if (size >= 0)
            QVERIFY(QFile::resize(path(), size)); // sparse: costs no disk
    }
    // The message of the FatalError, or the lines read.
    QString read(HelpScroller& s, const QString& path)
    {
        return fatalMessage([&] {
            s.readLines(path);
            return QStringLiteral("%1 lines").arg(s.lineCount());
        });
    }

private Q_SLOTS:
    void catalogue_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<QString>("says");
        QTest::newRow("empty") << QByteArray() << qint64(-1) << QStringLiteral("0 lines");
        QTest::newRow("3001 lines") << QByteArray("regel\r\n").repeated(3001) << qint64(-1)
                                    << QStringLiteral("Regel 3001 van het bestand \"%1\"");
        // No line end anywhere, so the limit on a line's length has to stop the reading.
        QTest::newRow("100 MB of zero bytes")
            << QByteArray() << qint64(100 * 1000 * 1000)
            << QStringLiteral("Regel 1 van het bestand \"%1\" is langer dan 65536 tekens");
        QTest::newRow("100 MB of short lines")
            << QByteArray("regel\r\n").repeated(4000) << qint64(100 * 1000 * 1000)
            << QStringLiteral("Regel 3001 van het bestand \"%1\"");
        // The length is passed because a plain C string would end at the first NUL: 6 + 4 + 2 = 12
        // bytes.
        QTest::newRow("binary with NUL bytes") << QByteArray("GIF89a\x01\x00\x01\x00\r\n", 12)
                                               << qint64(-1) << QStringLiteral("1 lines");
        // A lone CR ends no line, so the three words count as one.
        QTest::newRow("CR-only line ends")
            << QByteArray("een\rtwee\rdrie\r") << qint64(-1) << QStringLiteral("1 lines");
        QTest::newRow("UTF-8 byte order mark")
            << QByteArray("\xef\xbb\xbfUITLEG\r\n") << qint64(-1) << QStringLiteral("1 lines");
        QTest::newRow("bytes that are not UTF-8")
            << QByteArray("Caf\xe9\r\n") << qint64(-1) << QStringLiteral("1 lines");
    }
    void catalogue()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(qint64, size);
        QFETCH(QString, says);
        write(bytes, size);
        HelpScroller s;
        // Taken after the write, so the difference covers the reading only; a negative value skips
        // the check below.
        const qint64 before = bytesRead();
        const QString result = read(s, path());
        QVERIFY2(result.startsWith(says.arg(QDir::toNativeSeparators(path()))), qPrintable(result));
        if (before >= 0)
            QVERIFY2(bytesRead() - before < 1024 * 1024,
                qPrintable(QStringLiteral("%1 bytes read").arg(bytesRead() - before)));
    }

    void readAsMeant()
    {
        write(QByteArray("\xef\xbb\xbfUITLEG\r\nCaf\xc3\xa9\r\n"));
        HelpScroller s;
        s.readLines(path());
        QCOMPARE(s.lines(), (QStringList { QStringLiteral("UITLEG"), QStringLiteral("Café") }));
    }

    void missingAndDirectory()
    {
        const QString missing = dir_.filePath(QStringLiteral("Geen.txt"));
        HelpScroller s;
        QCOMPARE(
            read(s, missing), QStringLiteral("Het bestand \"%1\" is niet gevonden.").arg(missing));
        QCOMPARE(read(s, dir_.path()),
            QStringLiteral("\"%1\" is een map, geen bestand.").arg(dir_.path()));
    }
};

QTEST_GUILESS_MAIN(BadHelpFilesTest)
#include "bad_help_files_test.moc"
