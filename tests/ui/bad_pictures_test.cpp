// Missing and broken pictures in Beeld: each gives the one FatalError naming the file.

#include "core/FatalError.h"
#include "core/Folders.h"
#include "support/TestFiles.h"
#include "ui/Picture.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>

// Runs loadPicture once per data row in a fresh temporary folder, with meisje.gif either absent or
// holding that row's bytes, and checks how the error message starts. The text after the colon is
// left open, so the reason may differ from row to row.
class BadPicturesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void brokenPictureNamesTheFile_data()
    {
        QTest::addColumn<bool>("present");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("missing") << false << QByteArray();
        QTest::newRow("empty") << true << QByteArray();
        QTest::newRow("text") << true << QByteArray("dit is geen plaatje\r\n");
        QTest::newRow("GIF header only") << true << QByteArray("GIF89a");
        QTest::newRow("zeros") << true << QByteArray(4096, '\0');
    }
    void brokenPictureNamesTheFile()
    {
        QFETCH(bool, present);
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        QDir(dir.path()).mkpath(QStringLiteral("Beeld"));
        const QString path = dir.filePath(QStringLiteral("Beeld/meisje.gif"));
        // Beeld exists in every row, so for "missing" only the file itself is absent, while
        // "empty" has a file of zero bytes.
        if (present)
            writeFile(path, bytes);
        const FixedFolders folders(dir.path(), dir.path());
        const QString message = fatalMessage([&] {
            loadPicture(folders, QStringLiteral("meisje.gif"));
            // Reached only if loadPicture does not throw; this text cannot match the prefix
            // checked below.
            return QStringLiteral("read without error");
        });
        // The path is expected with the platform's separators, so backslashes on Windows.
        QVERIFY2(message.startsWith(QStringLiteral("Het plaatje \"%1\" kan niet geladen worden: ")
                                        .arg(QDir::toNativeSeparators(path))),
            qPrintable(message));
    }
};

QTEST_MAIN(BadPicturesTest)
#include "bad_pictures_test.moc"
