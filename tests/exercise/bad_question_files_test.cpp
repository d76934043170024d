// The catalogue of broken question files a teacher can leave in Data: each gives one FatalError
// (the program's one error report: error box, exit status 1, nothing written) naming the file
// and, where it is a line's fault, the line; or, where the file is still readable text (a byte
// order mark, bytes that are not UTF-8), the question as the teacher meant it.

#include "core/FatalError.h"
#include "exercise/QuestionBank.h"
#include "support/ProcessIo.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

namespace {

// The bytes of a string literal, NUL bytes included.
template <size_t N> QByteArray bytes(const char (&literal)[N])
{
    // N counts the NUL that closes the literal, hence the minus one. Giving the length keeps the
    // NUL bytes inside, at which a QByteArray made from a plain char pointer would stop.
    return QByteArray(literal, qsizetype(N - 1));
}

// Numbered from 1, with CR LF after the last line too: questions(2) is "Opgave 1|1|cm" and "Opgave
// 2|2|cm", both with their line end. Zero lines give an empty array.
QByteArray questions(int lines)
{
    QByteArray bytes;
    for (int i = 1; i <= lines; ++i)
        bytes += "Opgave " + QByteArray::number(i) + "|" + QByteArray::number(i) + "|cm\r\n";
    return bytes;
}

} // namespace

class BadQuestionFilesTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;
    QString write(const QString& name, const QByteArray& bytes)
    {
        return writeFile(dir_, name, bytes);
    }
    // The message of the FatalError reading line n gives, or a failure when there is none.
    static QString failure(const QString& path, int n)
    {
        // The prefix keeps a question that was read from passing as an error message: the
        // comparison then fails and shows its text.
        return fatalMessage([&] {
            return QStringLiteral("read without error: ")
                + QuestionBank::readQuestion(path, n).text;
        });
    }

private Q_SLOTS:
    void brokenFileNamesFileAndLine_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("says");
        QTest::newRow("empty") << QByteArray() << 1
                               << QStringLiteral("Regel 1 van het bestand \"%1\" ontbreekt: het "
                                                 "bestand heeft maar 0 regels.");
        QTest::newRow("short") << questions(12) << 13
                               << QStringLiteral("Regel 13 van het bestand \"%1\" ontbreekt: het "
                                                 "bestand heeft maar 12 regels.");
        QTest::newRow("two fields") << QByteArray("Opgave|1\r\n") << 1
                                    << QStringLiteral("Regel 1 van het bestand \"%1\" heeft 2 "
                                                      "velden; verwacht werd 3 velden gescheiden "
                                                      "door \"|\": vraag|getal|eenheid");
        // The two bars make three fields, so the NUL is the fault reported and not the field
        // count. The bytes helper is needed to carry the NULs into the array.
        QTest::newRow("binary") << bytes("GIF89a\x01\x00\x01\x00\x80\x00\x00|\xff|\r\n") << 1
                                << QStringLiteral("Regel 1 van het bestand \"%1\" bevat een "
                                                  "nul-byte: dit is geen tekstbestand.");
        QTest::newRow("NUL in a line before the one read")
            << questions(2) + bytes("Opgave\0 3|3|cm\r\n") + questions(2) << 5
            << QStringLiteral(
                   "Regel 3 van het bestand \"%1\" bevat een nul-byte: dit is geen tekstbestand.");
        QTest::newRow("CR-only line ends") << QByteArray("Opgave 1|1|cm\rOpgave 2|2|cm\r") << 2
                                           << QStringLiteral("Regel 1 van het bestand \"%1\" bevat "
                                                             "een los CR-teken: sla het bestand "
                                                             "op met CR LF als regeleinde.");
        // 102400 characters, well over the 65536 named in the message. The line does end properly,
        // so it is refused for its length.
        QTest::newRow("one line of 100 KiB")
            << QByteArray(100 * 1024, 'x') + "\r\n"
            << 1
            << QStringLiteral("Regel 1 van het bestand \"%1\" is langer dan "
                              "65536 tekens: dit is geen tekstbestand van "
                              "het programma.");
    }
    void brokenFileNamesFileAndLine()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, line);
        QFETCH(QString, says);
        const QString path = write(QStringLiteral("lengte1a.txt"), bytes);
        // The path is put in for %1 and the whole message compared, so a change of wording in the
        // program has to be made in the rows too.
        QCOMPARE(failure(path, line), says.arg(QDir::toNativeSeparators(path)));
    }

    void missingDirectoryAndUnreadable()
    {
        const QString missing = dir_.filePath(QStringLiteral("massa2b.txt"));
        QCOMPARE(failure(missing, 1),
            QStringLiteral("Het bestand \"%1\" is niet gevonden.").arg(missing));

        // A folder takes the name of a question file, which must give a message of its own instead
        // of "niet gevonden".
        const QString folder = dir_.filePath(QStringLiteral("inhoud1a.txt"));
        QVERIFY(QDir().mkpath(folder));
        QCOMPARE(
            failure(folder, 1), QStringLiteral("\"%1\" is een map, geen bestand.").arg(folder));

        const QString locked = write(QStringLiteral("inhoud2a.txt"), questions(60));
        // No permission is left, also not for the owner. Root can read the file all the same, so
        // such a run stops below, after the two cases above have been checked.
        QVERIFY(QFile::setPermissions(locked, QFileDevice::Permissions()));
        if (geteuid() == 0)
            QSKIP("running as root, where a file without read permission can still be read");
        const QString message = failure(locked, 1);
        // The reason after the colon is left open, so just the start is compared.
        QVERIFY2(message.startsWith(
                     QStringLiteral("Het bestand \"%1\" kan niet gelezen worden: ").arg(locked)),
            qPrintable(message));
    }

    void readableTextIsReadAsMeant_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("UTF-8 byte order mark") << QByteArray("\xef\xbb\xbf"
                                                             "Hoeveel m is 1 km ?|1000|m\r\n")
                                               << QStringLiteral("Hoeveel m is 1 km ?");
        QTest::newRow("UTF-8") << QByteArray("Caf\xc3\xa9 \xe2\x82\xac|1|m\r\n")
                               << QStringLiteral("Café €");
        QTest::newRow("bytes that are not UTF-8: Windows-1252")
            << QByteArray("Caf\xe9 \x80|1|m\r\n") << QStringLiteral("Café €");
    }
    void readableTextIsReadAsMeant()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        const QString path = write(QStringLiteral("lengte2a.txt"), bytes);
        QCOMPARE(QuestionBank::readQuestion(path, 1).text, text);
    }

    // A 100 MB file (sparse, so it costs no disk) is read only as far as the line asked for.
    void hugeFileReadOnlyToTheLineAsked()
    {
        // The 60 lines take 1002 bytes; resizing fills the rest with zeros, without a line end.
        const QString path = write(QStringLiteral("lengte1b.txt"), questions(60));
        QVERIFY(QFile::resize(path, 100 * 1000 * 1000));
        const qint64 before = bytesRead();
        QCOMPARE(QuestionBank::readQuestion(path, 60).text, QStringLiteral("Opgave 60"));
        // Line 61 is the 100 MB of zero bytes: rejected after its first 64 KiB.
        QVERIFY(failure(path, 61).contains(QStringLiteral("Regel 61")));
        // A negative count skips this check. The limit of 1 MiB covers both reads and is about a
        // hundredth of the file.
        if (before >= 0)
            QVERIFY2(bytesRead() - before < 1024 * 1024,
                qPrintable(QStringLiteral("%1 bytes read").arg(bytesRead() - before)));
    }
};

QTEST_GUILESS_MAIN(BadQuestionFilesTest)
#include "bad_question_files_test.moc"
