#include "QuestionSet.h"

#include "core/FatalError.h"
#include "core/Quantities.h"
#include "core/TextFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>

namespace {

const QString dash = QStringLiteral(" — ");

// The longest line the program's file reader takes, in bytes; at a longer one it stops.
constexpr qsizetype programLineBytes = 64 * 1024;

// Windows-1252, or nothing when a character is not in it.
std::optional<QByteArray> toCp1252(const QString& text)
{
    QStringEncoder encoder("windows-1252");
    if (!encoder.isValid())
        return std::nullopt;
    QByteArray out = encoder.encode(text);
    if (encoder.hasError())
        return std::nullopt;
    // The encoder writes a question mark for a character it lacks; read it back to be sure.
    QStringDecoder decoder("windows-1252");
    if (QString(decoder.decode(out)) != text)
        return std::nullopt;
    return out;
}

} // namespace

DiskStamp DiskStamp::of(const QString& path)
{
    DiskStamp stamp;
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return stamp;
    stamp.exists = true;
    stamp.size = file.size();
    stamp.modified = QFileInfo(file).lastModified();
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&file);
    stamp.hash = hash.result();
    return stamp;
}

int SetFile::linesRead() const
{
    return isLadder() ? DataCheck::ladderLines : DataCheck::questionLines;
}

QByteArray SetFile::bytes() const
{
    QString text;
    const QString end = crlf ? QStringLiteral("\r\n") : QStringLiteral("\n");
    for (const QStringList& row : rows)
        text += row.join(u'|') + end;
    if (!utf8) {
        if (const std::optional<QByteArray> ansi = toCp1252(text))
            return *ansi;
    }
    return (bom ? QByteArray("\xEF\xBB\xBF") : QByteArray()) + text.toUtf8();
}

QList<DataCheck::Problem> SetFile::check() const
{
    QList<DataCheck::Problem> found;
    // The checker reads files: this one as it would be saved, in a folder of its own that goes
    // with this function. A short write (a full disk, a file size limit) is a finding, not a
    // crash: the program ignores SIGXFSZ.
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(ours);
        QFile out(path);
        const QByteArray text = bytes();
        if (!dir.isValid() || !out.open(QIODevice::WriteOnly | QIODevice::Unbuffered)
            || out.write(text) != text.size() || !out.flush())
            found << DataCheck::Problem { ours, 0, DataCheck::Severity::Warning,
                tr("kan het bestand nu niet nakijken (geen plaats voor een tijdelijke kopie)") };
        else {
            out.close();
            found = isLadder() ? DataCheck::checkLadderFile(path, ours, quantity)
                               : DataCheck::checkQuestionFile(path, ours, *kind, level);
        }
    }
    // What the program does with each line, beyond the checker's words: a line it would stop at,
    // and every line past the ones it reads (the checker names only the first of those).
    for (int line = 1; line <= rows.size(); ++line) {
        const QString text = rows[line - 1].join(u'|');
        const std::optional<QByteArray> ansi = utf8 ? std::nullopt : toCp1252(text);
        const qsizetype size = ansi ? ansi->size() : text.toUtf8().size();
        if (line <= linesRead() && size > programLineBytes)
            found << DataCheck::Problem { ours, line, DataCheck::Severity::Error,
                tr("de regel is langer dan METRIVO leest (%1 bytes; hoogstens %2): het "
                   "programma stopt hier met een foutmelding")
                    .arg(size)
                    .arg(programLineBytes) };
        if (line > linesRead())
            found << DataCheck::Problem {
                ours, line, DataCheck::Severity::Warning,
                tr("wordt niet gevraagd: METRIVO leest alleen de eerste %1 regels").arg(linesRead())
            };
    }
    return found;
}

bool SetFile::load(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray data = file.readAll();
    file.close();
    QStringDecoder utf8Decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    (void)QString(utf8Decoder(data));
    const bool ascii = std::all_of(
        data.begin(), data.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    QList<QStringList> read;
    try {
        for (const QString& line : TextFile::readLines(path)) {
            QStringList fields = line.split(u'|');
            while (fields.size() < columns())
                fields << QString();
            read << fields;
        }
    } catch (const FatalError&) {
        // Not a text file: the teacher starts it afresh; the check says what is missing.
    }
    bom = data.startsWith("\xEF\xBB\xBF");
    utf8 = bom || (!ascii && !utf8Decoder.hasError());
    crlf = data.contains("\r\n") || !data.contains('\n');
    rows = read;
    savedRows = read;
    from = path;
    stamp = DiskStamp::of(path);
    return true;
}

QList<SetFile> SetFiles::blank()
{
    // Every file, title and quantity from the quantity rows: a quantity added there comes here.
    QList<SetFile> files;
    QList<SetFile> ladders;
    for (const QuantityRow& row : Quantities::all()) {
        const QString quantity = row.units.name;
        for (const ExerciseKind& kind : row.exercises) {
            for (const Level level : { Level::Easy, Level::Hard }) {
                SetFile f;
                f.ours = kind.questionFile(level);
                f.kind = &kind;
                f.level = level;
                f.quantity = row.quantity;
                f.title = quantity + dash
                    + (kind.findsAmount() ? SetFile::tr("de afmetingen zoeken")
                                          : SetFile::tr("de maten zoeken"))
                    + dash
                    + (level == Level::Easy ? SetFile::tr("gemakkelijk") : SetFile::tr("moeilijk"));
                files << f;
            }
        }
        SetFile ladder;
        ladder.ours = row.ladder.file;
        ladder.quantity = row.quantity;
        ladder.title = quantity + dash + SetFile::tr("de ladder van de eenheden");
        ladders << ladder;
    }
    return files + ladders;
}

QuestionSet QuestionSet::read(const QList<Layers::Layer>& layers)
{
    QuestionSet set;
    set.layers = layers;
    set.files = SetFiles::blank();
    const Layers::Resolved resolved = Layers::resolve(layers);
    for (SetFile& f : set.files) {
        for (const Layers::Resolved::File& r : resolved.files) {
            if (r.ours == f.ours && f.load(r.path))
                f.layer = r.layer;
        }
    }
    return set;
}

bool QuestionSet::changed() const
{
    return std::any_of(files.begin(), files.end(), [](const SetFile& f) { return f.changed(); });
}

QString SetFiles::pathIn(const QString& folder, const QString& ours)
{
    for (const DataCheck::Overlay::Own& own : DataCheck::overlay(folder).own) {
        if (own.ours == ours)
            return QDir(folder).filePath(own.theirs);
    }
    return QDir(folder).filePath(ours);
}

QString SetFiles::writeFile(const QString& path, const QByteArray& bytes)
{
    // Unbuffered: a short write (a full disk, a file size limit) then shows in write()'s count.
    // Through the buffer, QSaveFile's commit can take a short write for a whole one and put a
    // cut-off file in the old one's place.
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || out.write(bytes) != bytes.size()
        || !out.commit())
        return SetFile::tr("%1 kon niet worden bewaard: %2. Het oude bestand is niet veranderd.")
            .arg(QDir::toNativeSeparators(path), out.errorString());
    return {};
}

QString SetFiles::saveAll(const QuestionSet& set, const QString& folder)
{
    if (!QDir().mkpath(folder))
        return SetFile::tr("De map %1 kan niet worden gemaakt.")
            .arg(QDir::toNativeSeparators(folder));
    for (const SetFile& f : set.files) {
        if (const QString failure = writeFile(QDir(folder).filePath(f.ours), f.bytes());
            !failure.isEmpty())
            return failure;
    }
    return {};
}

QList<QStringList> SetFiles::installedRows(const QString& installedData, const SetFile& file)
{
    SetFile installed = file;
    if (!installed.load(QDir(installedData).filePath(file.ours)))
        return {};
    return installed.rows;
}
