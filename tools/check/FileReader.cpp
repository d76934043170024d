#include "FileReader.h"

#include "core/FatalError.h"
#include "core/TextFile.h"

#include <QFile>
#include <QStringDecoder>

#include <algorithm>

namespace DataCheck {

namespace {

// What a teacher does in the editor, in the words editors use (Kladblok, LibreOffice, gedit).
QString saveAsAnsi()
{
    return Words::tr("open het in je teksteditor, kies \"Opslaan als\" en kies bij Codering "
                     "\"ANSI\" of \"UTF-8\"");
}

// Encoding and line ends. The program reads Windows-1252 and UTF-8, CR LF and LF; the shipped
// files are Windows-1252 with CR LF, so anything else is a warning. What the program cannot read
// (UTF-16, a lone CR, a byte Windows-1252 lacks) is a fault. False: not worth reading further.
bool checkBytes(const QByteArray& bytes, Report& report)
{
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF") || bytes.contains('\0')) {
        report.error(0,
            Words::tr("het bestand is opgeslagen als Unicode (UTF-16) en het programma kan "
                      "het niet lezen; ")
                + saveAsAnsi());
        return false;
    }
    const bool ascii = std::all_of(
        bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    (void)QString(utf8(bytes));
    const bool isUtf8 = !ascii && !utf8.hasError();
    if (isUtf8 || bytes.startsWith("\xEF\xBB\xBF"))
        report.warning(0,
            Words::tr("het bestand is opgeslagen met de codering UTF-8; het programma leest "
                      "het goed. Wil je het net als de meegeleverde bestanden: kies in je "
                      "teksteditor \"Opslaan als\" en bij Codering \"ANSI\""));
    int line = 1;
    int loneLf = 0;
    int firstLoneLf = 0;
    int loneCr = 0;
    int firstLoneCr = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b == '\n' && (i == 0 || bytes[i - 1] != '\r') && loneLf++ == 0)
            firstLoneLf = line;
        if (b == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n') && loneCr++ == 0)
            firstLoneCr = line;
        if (!isUtf8 && (b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D))
            report.error(line,
                Words::tr("teken 0x%1 bestaat niet in Windows-1252: de leerling ziet een "
                          "vreemd teken; typ dat teken opnieuw")
                    .arg(b, 2, 16, QChar(u'0')));
        if (b == '\n')
            ++line;
    }
    if (loneLf > 0)
        report.warning(firstLoneLf,
            Words::tr("de regel eindigt zoals op Linux of een Mac%1; het programma leest dat "
                      "goed. Wil je het net als de meegeleverde bestanden: kies in je "
                      "teksteditor bij de regeleinden \"Windows\" en sla het op")
                .arg(moreLines(loneLf)));
    if (loneCr > 0)
        report.error(firstLoneCr,
            Words::tr("de regel eindigt zoals op een heel oude Mac%1, en dat is voor het "
                      "programma geen regeleinde: de regels lopen in elkaar over; kies in je "
                      "teksteditor bij de regeleinden \"Windows\" en sla het op")
                .arg(moreLines(loneCr)));
    if (!bytes.isEmpty() && !bytes.endsWith('\n'))
        report.warning(line,
            Words::tr("na de laatste regel staat geen Enter; het programma leest hem wel (zet "
                      "de cursor aan het eind van die regel en druk op Enter)"));
    return true;
}

} // namespace

// The lines of a file through the program's own reader, after the byte checks; nullopt when the
// file cannot be read at all.
std::optional<QStringList> readFile(const QString& path, Report& report)
{
    QFile file(path);
    if (!file.exists()) {
        report.error(0, Words::tr("het bestand ontbreekt"));
        return std::nullopt;
    }
    if (file.open(QIODevice::ReadOnly) && !checkBytes(file.readAll(), report))
        return std::nullopt;
    try {
        return TextFile::readLines(path);
    } catch (const FatalError& e) {
        report.error(0, e.message());
        return std::nullopt;
    }
}

} // namespace DataCheck
