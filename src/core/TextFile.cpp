#include "core/TextFile.h"

#include "core/FatalError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <array>
#include <memory>

namespace {

// Windows-1252 differs from Latin-1 only in 0x80..0x9F; the five unassigned bytes map to
// themselves, as Windows does.
constexpr std::array<char16_t, 32> cp1252High {
    0x20AC,
    0x0081,
    0x201A,
    0x0192,
    0x201E,
    0x2026,
    0x2020,
    0x2021,
    0x02C6,
    0x2030,
    0x0160,
    0x2039,
    0x0152,
    0x008D,
    0x017D,
    0x008F,
    0x0090,
    0x2018,
    0x2019,
    0x201C,
    0x201D,
    0x2022,
    0x2013,
    0x2014,
    0x02DC,
    0x2122,
    0x0161,
    0x203A,
    0x0153,
    0x009D,
    0x017E,
    0x0178,
};

QString decodeCp1252(const QByteArray& bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        text.append(b >= 0x80 && b < 0xA0 ? QChar(cp1252High[b - 0x80]) : QChar(char16_t(b)));
    }
    return text;
}

// A line of a question or ladder file is a few dozen characters; a longer one means the file is
// not one of the program's text files.
constexpr qint64 maxLineBytes = 64 * 1024;

// The path a message names: for a file reached through a link, the file the link leads to. The
// installed launcher lays a teacher's own files over the installed ones as links in a temporary
// folder; the teacher knows the file in their own folder, and the temporary one is gone once the
// program has ended.
QString nativePath(const QString& path)
{
    const QFileInfo info(path);
    return QDir::toNativeSeparators(info.isSymLink() ? info.symLinkTarget() : path);
}

// Opens an existing regular file for reading; a missing file, a folder or a file that cannot be
// opened throws FatalError naming it.
std::unique_ptr<QFile> openFile(const QString& path)
{
    auto file = std::make_unique<QFile>(path);
    if (!file->exists())
        throw FatalError(
            QCoreApplication::translate("TextFile", "Het bestand \"%1\" is niet gevonden.")
                .arg(nativePath(path)));
    if (QFileInfo(path).isDir())
        throw FatalError(QCoreApplication::translate("TextFile", "\"%1\" is een map, geen bestand.")
                             .arg(nativePath(path)));
    if (!file->open(QIODevice::ReadOnly))
        throw FatalError(QCoreApplication::translate(
            "TextFile", "Het bestand \"%1\" kan niet gelezen worden: %2.")
                             .arg(nativePath(path), file->errorString()));
    return file;
}

} // namespace

namespace TextFile {

QString decode(const QByteArray& bytes)
{
    QByteArrayView view(bytes);
    if (view.startsWith("\xEF\xBB\xBF"))
        view = view.sliced(3);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(view);
    if (!utf8.hasError())
        return text;
    return decodeCp1252(view.toByteArray());
}

namespace {

QStringList splitLines(const QByteArray& bytes)
{
    QStringList lines = decode(bytes).split(u'\n');
    // A line end at the very end of the file closes the last line; it does not open a new one.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QString& line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
    }
    return lines;
}

QString tooLong(int line, const QString& path)
{
    return QCoreApplication::translate("TextFile",
        "Regel %1 van het bestand \"%2\" is langer dan %3 tekens: dit is geen "
        "tekstbestand van het programma.")
        .arg(line)
        .arg(nativePath(path))
        .arg(maxLineBytes);
}

} // namespace

QStringList readLines(const QString& path)
{
    const std::unique_ptr<QFile> file = openFile(path);
    return splitLines(file->readAll());
}

QStringList readLines(const QString& path, int limit)
{
    const std::unique_ptr<QFile> file = openFile(path);
    QByteArray bytes;
    QByteArray buffer(maxLineBytes + 3, Qt::Uninitialized); // a line, CR LF and a NUL
    for (int count = 1; count <= limit; ++count) {
        const qint64 got = file->readLine(buffer.data(), buffer.size());
        if (got <= 0)
            break;
        if (buffer.at(got - 1) != '\n' && !file->atEnd())
            throw FatalError(tooLong(count, path));
        bytes.append(buffer.constData(), got);
    }
    if (file->error() != QFileDevice::NoError)
        throw FatalError(QCoreApplication::translate(
            "TextFile", "Het bestand \"%1\" kan niet gelezen worden: %2.")
                             .arg(nativePath(path), file->errorString()));
    return splitLines(bytes);
}

QString readLine(const QString& path, int n)
{
    const std::unique_ptr<QFile> file = openFile(path);
    // Only the lines up to n are read, one at a time and each at most maxLineBytes long, so a huge
    // or binary file costs no more than its first lines.
    QByteArray buffer(maxLineBytes + 3, Qt::Uninitialized); // a line, CR LF and a NUL
    int count = 0;
    while (count < n) {
        const qint64 got = file->readLine(buffer.data(), buffer.size());
        if (got <= 0)
            break;
        QByteArray raw = buffer.left(got);
        ++count;
        const bool ended = raw.endsWith('\n');
        if (!ended && !file->atEnd())
            throw FatalError(tooLong(count, path));
        if (ended)
            raw.chop(raw.endsWith("\r\n") ? 2 : 1);
        if (raw.contains('\0'))
            throw FatalError(QCoreApplication::translate("TextFile",
                "Regel %1 van het bestand \"%2\" bevat een nul-byte: "
                "dit is geen tekstbestand.")
                                 .arg(count)
                                 .arg(nativePath(path)));
        if (raw.contains('\r'))
            throw FatalError(QCoreApplication::translate("TextFile",
                "Regel %1 van het bestand \"%2\" bevat een los "
                "CR-teken: sla het bestand op met CR LF als regeleinde.")
                                 .arg(count)
                                 .arg(nativePath(path)));
        if (count < n)
            continue;
        if (count == 1 && raw.startsWith("\xEF\xBB\xBF"))
            raw.remove(0, 3);
        return decode(raw);
    }
    if (file->error() != QFileDevice::NoError)
        throw FatalError(QCoreApplication::translate(
            "TextFile", "Het bestand \"%1\" kan niet gelezen worden: %2.")
                             .arg(nativePath(path), file->errorString()));
    throw FatalError(QCoreApplication::translate("TextFile",
        "Regel %1 van het bestand \"%2\" ontbreekt: het bestand "
        "heeft maar %3 regels.")
                         .arg(n)
                         .arg(nativePath(path))
                         .arg(count));
}

QStringList readFields(const QString& path, int n, int minFields, const QString& expectedForm)
{
    const QStringList fields = readLine(path, n).split(u'|');
    if (fields.size() < minFields)
        throw FatalError(QCoreApplication::translate("TextFile",
            "Regel %1 van het bestand \"%2\" heeft %3 velden; verwacht "
            "werd %4 velden gescheiden door \"|\": %5")
                             .arg(n)
                             .arg(nativePath(path))
                             .arg(fields.size())
                             .arg(minFields)
                             .arg(expectedForm));
    return fields;
}

} // namespace TextFile
