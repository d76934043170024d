#include "QuestionSet.h"

#include "core/FatalError.h"
#include "core/Quantities.h"
#include "core/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>

namespace {

const QString dash = QStringLiteral(" — ");

QString quantityName(Quantity quantity)
{
    return Units::of(quantity).name;
}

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
    // The checker reads files: this one as it would be saved, in a folder of its own.
    QTemporaryDir dir;
    const QString path = dir.filePath(ours);
    QFile out(path);
    if (!dir.isValid() || !out.open(QIODevice::WriteOnly) || out.write(bytes()) < 0)
        return { { ours, 0, DataCheck::Severity::Fout,
            QStringLiteral("kan het bestand niet nakijken (geen tijdelijke map)") } };
    out.close();
    return isLadder() ? DataCheck::checkLadderFile(path, ours, quantity)
                      : DataCheck::checkQuestionFile(path, ours, *kind, level);
}

QList<SetFile> SetFiles::blank()
{
    QList<SetFile> files;
    for (const ExerciseKind& kind : ExerciseKinds::all()) {
        for (const int level : { 1, 2 }) {
            SetFile f;
            f.ours = kind.questionFile(level == 1 ? Level::Easy : Level::Hard);
            f.kind = &kind;
            f.level = level;
            f.quantity = kind.quantity;
            f.title = quantityName(f.quantity) + dash
                + (kind.findsAmount() ? QStringLiteral("de afmetingen zoeken")
                                      : QStringLiteral("de maten zoeken"))
                + dash + (level == 1 ? QStringLiteral("gemakkelijk") : QStringLiteral("moeilijk"));
            files << f;
        }
    }
    for (const QuantityRow& row : Quantities::all()) {
        SetFile f;
        f.ours = row.ladder.file;
        f.quantity = row.quantity;
        f.title = quantityName(row.quantity) + dash + QStringLiteral("de ladder van de eenheden");
        files << f;
    }
    return files;
}

QuestionSet QuestionSet::read(const QList<Layers::Layer>& layers)
{
    QuestionSet set;
    set.layers = layers;
    set.files = SetFiles::blank();
    const Layers::Resolved resolved = Layers::resolve(layers);
    for (SetFile& f : set.files) {
        for (const Layers::Resolved::File& r : resolved.files) {
            if (r.ours != f.ours)
                continue;
            f.from = r.path;
            f.layer = r.layer;
        }
        QFile file(f.from);
        if (!file.open(QIODevice::ReadOnly)) {
            f.from.clear();
            continue;
        }
        const QByteArray bytes = file.readAll();
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        (void)QString(utf8(bytes));
        const bool ascii = std::all_of(bytes.begin(), bytes.end(),
            [](char c) { return static_cast<unsigned char>(c) < 0x80; });
        f.bom = bytes.startsWith("\xEF\xBB\xBF");
        f.utf8 = f.bom || (!ascii && !utf8.hasError());
        f.crlf = bytes.contains("\r\n") || !bytes.contains('\n');
        try {
            for (const QString& line : TextFile::readLines(f.from)) {
                QStringList fields = line.split(u'|');
                while (fields.size() < f.columns())
                    fields << QString();
                f.rows << fields;
            }
        } catch (const FatalError&) {
            // Not a text file: the teacher starts it afresh; the check says what is missing.
        }
    }
    return set;
}

bool QuestionSet::changed() const
{
    return std::any_of(files.begin(), files.end(), [](const SetFile& f) { return f.changed; });
}

namespace {

QString canonical(const QString& path)
{
    const QString c = QFileInfo(path).canonicalFilePath();
    return c.isEmpty() ? QFileInfo(path).absoluteFilePath() : c;
}

QString writeFile(const QString& path, const QByteArray& bytes)
{
    // Unbuffered: a short write (a full disk, a file size limit) then shows in write()'s count.
    // Through the buffer, QSaveFile's commit can take a short write for a whole one and put a
    // cut-off file in the old one's place.
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || out.write(bytes) != bytes.size()
        || !out.commit())
        return QStringLiteral("%1 kon niet worden bewaard: %2. Het oude bestand is niet veranderd.")
            .arg(QDir::toNativeSeparators(path), out.errorString());
    return {};
}

} // namespace

QString SetFiles::save(
    QuestionSet& set, const QString& folder, const QStringList& below, QStringList* written)
{
    if (!QDir().mkpath(folder))
        return QStringLiteral("De map %1 kan niet worden gemaakt; er is niets bewaard.")
            .arg(QDir::toNativeSeparators(folder));
    QStringList lower;
    for (const QString& b : below)
        lower << canonical(b);
    const QString target = canonical(folder);
    const DataCheck::Overlay there = DataCheck::overlay(folder);
    for (SetFile& f : set.files) {
        const QString source = f.from.isEmpty() ? QString() : canonical(QFileInfo(f.from).path());
        const bool fromBelow = !f.from.isEmpty() && lower.contains(source);
        if (!f.changed && (fromBelow || f.from.isEmpty()))
            continue;
        QString name = f.ours;
        for (const DataCheck::Overlay::Own& own : there.own) {
            if (own.ours == f.ours)
                name = own.theirs;
        }
        const QString path = QDir(folder).filePath(name);
        // A new file is UTF-8 with the shipped files' CR LF; one that is there keeps its form.
        SetFile out = f;
        if (!QFileInfo::exists(path) && source != target) {
            out.utf8 = true;
            out.bom = false;
            out.crlf = true;
        }
        if (const QString failure = writeFile(path, out.bytes()); !failure.isEmpty())
            return failure;
        if (written)
            *written << path;
        f.from = path;
        f.utf8 = out.utf8;
        f.bom = out.bom;
        f.crlf = out.crlf;
        f.changed = false;
    }
    return {};
}

QString SetFiles::saveAll(const QuestionSet& set, const QString& folder)
{
    if (!QDir().mkpath(folder))
        return QStringLiteral("De map %1 kan niet worden gemaakt.").arg(folder);
    for (const SetFile& f : set.files) {
        if (const QString failure = writeFile(QDir(folder).filePath(f.ours), f.bytes());
            !failure.isEmpty())
            return failure;
    }
    return {};
}
