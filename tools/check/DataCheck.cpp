#include "DataCheck.h"

#include "Decimal.h"
#include "core/FatalError.h"
#include "core/TextFile.h"
#include "core/Units.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QHash>
#include <QStringDecoder>

#include <algorithm>
#include <optional>

namespace DataCheck {

QString Problem::text() const
{
    return QStringLiteral("%1:%2: %3").arg(file).arg(line).arg(message);
}

namespace {

// The unit table of a quantity number 1..3 as the checker's callers give it.
const QuantityUnits& unitsOf(int quantity)
{
    return Units::of(Units::quantityFromNumber(quantity).value_or(Quantity::Weight));
}

class Report {
public:
    Report(QString shown, QList<Problem>& out)
        : shown_(std::move(shown))
        , out_(out)
    {
    }
    void add(int line, const QString& message) { out_.append({ shown_, line, message }); }

private:
    QString shown_;
    QList<Problem>& out_;
};

// Encoding and line ends, which the program's reader forgives but the format fixes: Windows-1252
// bytes, every line ended by CR LF.
void checkBytes(const QByteArray& bytes, Report& report)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        report.add(0,
            QStringLiteral("het bestand begint met een UTF-8-merkteken; sla het op als "
                           "Windows-1252 (ANSI)"));
    const bool ascii = std::all_of(
        bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (!ascii) {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        (void)QString(utf8(bytes));
        if (!utf8.hasError())
            report.add(0,
                QStringLiteral("het bestand is in UTF-8 geschreven; sla het op als "
                               "Windows-1252 (ANSI)"));
    }
    int line = 1;
    int loneEnds = 0;
    int firstLoneEnd = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        const bool lf = b == '\n' && (i == 0 || bytes[i - 1] != '\r');
        const bool cr = b == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n');
        if ((lf || cr) && loneEnds++ == 0)
            firstLoneEnd = line;
        if (b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D)
            report.add(line,
                QStringLiteral("teken 0x%1 bestaat niet in Windows-1252")
                    .arg(b, 2, 16, QChar(u'0')));
        if (b == '\n')
            ++line;
    }
    if (loneEnds == 1)
        report.add(firstLoneEnd, QStringLiteral("de regel eindigt niet op CR LF"));
    else if (loneEnds > 1)
        report.add(firstLoneEnd,
            QStringLiteral("de regel eindigt niet op CR LF (en nog %1 regels)").arg(loneEnds - 1));
    if (!bytes.isEmpty() && !bytes.endsWith('\n'))
        report.add(line, QStringLiteral("de laatste regel eindigt niet op CR LF"));
}

// The lines of a file through the program's own reader, after the byte checks; nullopt when the
// file cannot be read at all.
std::optional<QStringList> readFile(const QString& path, Report& report)
{
    QFile file(path);
    if (!file.exists()) {
        report.add(0, QStringLiteral("het bestand ontbreekt"));
        return std::nullopt;
    }
    if (file.open(QIODevice::ReadOnly))
        checkBytes(file.readAll(), report);
    try {
        return TextFile::readLines(path);
    } catch (const FatalError& e) {
        report.add(0, e.message());
        return std::nullopt;
    }
}

// What is wrong with a number, or an empty text. maxChars: the room it has (0: no limit).
QString numberFault(const QString& number, int maxChars = answerMaxChars)
{
    if (number.isEmpty())
        return QStringLiteral("het getal ontbreekt");
    if (number.contains(u'.'))
        return QStringLiteral("het getal \"%1\" heeft een punt: schrijf een komma (%2)")
            .arg(number, QString(number).replace(u'.', u','));
    if (number.contains(u' '))
        return QStringLiteral("het getal \"%1\" bevat een spatie").arg(number);
    const std::optional<Decimal> value = Decimal::parse(number);
    if (!value)
        return QStringLiteral("\"%1\" is geen getal: alleen cijfers en één komma").arg(number);
    if (value->text() != number)
        return QStringLiteral("schrijf het getal \"%1\" eenvoudig: %2").arg(number, value->text());
    if (maxChars > 0 && number.size() > maxChars)
        return QStringLiteral("het getal \"%1\" is langer dan %2 tekens").arg(number).arg(maxChars);
    return {};
}

struct Term {
    Decimal number;
    QString unit;
};

struct Amount {
    QList<Term> terms;
    Decimal total; // in the base unit (m, l, g)

    QString text() const
    {
        QStringList parts;
        for (const Term& t : terms)
            parts << t.number.text() + u' ' + t.unit;
        return parts.join(u' ');
    }
};

// "<number> <unit>" terms joined by single spaces, units from large to small, each once.
std::optional<Amount> parseAmount(const QString& text, const QuantityUnits& units, QString& error)
{
    const QStringList tokens = text.split(u' ');
    if (tokens.size() % 2 != 0 || tokens.isEmpty()) {
        error = QStringLiteral("\"%1\" is geen hoeveelheid als \"3 m 5 cm\"").arg(text);
        return std::nullopt;
    }
    Amount amount;
    for (qsizetype i = 0; i < tokens.size(); i += 2) {
        const QString& number = tokens[i];
        const QString& unit = tokens[i + 1];
        if (const QString fault = numberFault(number, 0); !fault.isEmpty()) {
            error = QStringLiteral("in de vraag: ") + fault;
            return std::nullopt;
        }
        const std::optional<int> exponent = units.exponent(unit);
        if (!exponent) {
            error = QStringLiteral("in de vraag: \"%1\" is geen eenheid van %2")
                        .arg(unit, units.name);
            return std::nullopt;
        }
        if (!amount.terms.isEmpty() && *units.exponent(amount.terms.last().unit) <= *exponent) {
            error
                = QStringLiteral("in de vraag: zet de eenheden van groot naar klein, elk één keer");
            return std::nullopt;
        }
        const Decimal value = *Decimal::parse(number);
        const std::optional<Decimal> sum = amount.total.plus(value.shifted(*exponent));
        if (!sum) {
            error = QStringLiteral("in de vraag: de hoeveelheid is te groot");
            return std::nullopt;
        }
        amount.total = *sum;
        amount.terms.append({ value, unit });
    }
    if (amount.total == Decimal {}) {
        error = QStringLiteral("in de vraag: de hoeveelheid is 0");
        return std::nullopt;
    }
    return amount;
}

struct QuestionFile {
    const ExerciseKind& kind;
    int level;
    const QuantityUnits& units;
    QStringList keypadUnits; // mode 2: the unit captions of the screen's keypad
};

// The level rules. Easy: whole numbers, the well-known units. Hard: at least one of a decimal
// comma, a rarer unit, an amount in two units, or a jump of two or more steps.
void checkLevel(const QuestionFile& f, const QStringList& fields,
    const std::optional<Amount>& amount, int line, Report& report)
{
    const QString& vraag = fields[0];
    const QString& getal = fields[1];
    const QString& eenheid = fields[2];
    QStringList used { eenheid };
    if (amount) {
        for (const Term& t : amount->terms)
            used << t.unit;
    }
    const bool comma = vraag.contains(u',') || getal.contains(u',');
    const bool rare = std::any_of(
        used.begin(), used.end(), [&](const QString& u) { return !f.units.easy.contains(u); });
    if (f.level == 1) {
        if (comma)
            report.add(line, QStringLiteral("gemakkelijk niveau (bestand a): geen kommagetallen"));
        if (rare)
            report.add(line,
                QStringLiteral("gemakkelijk niveau (bestand a): gebruik alleen %1")
                    .arg(f.units.easy.join(QStringLiteral(", "))));
        return;
    }
    int jump = 0;
    const std::optional<int> target = f.units.exponent(eenheid);
    if (amount && target) {
        for (const Term& t : amount->terms)
            jump = std::max(jump, std::abs(*f.units.exponent(t.unit) - *target));
    }
    const bool twoUnits = amount && amount->terms.size() > 1;
    if (!comma && !rare && !twoUnits && jump < 2)
        report.add(line,
            QStringLiteral("moeilijk niveau (bestand b): deze vraag is te gemakkelijk; gebruik een "
                           "kommagetal, een minder gewone eenheid, twee eenheden of een sprong "
                           "van minstens twee stappen"));
}

// Mode 1: the vraag names an amount, getal is that amount in eenheid.
std::optional<Amount> checkAmountQuestion(
    const QuestionFile& f, const QStringList& fields, int line, Report& report, QString& key)
{
    const QString& vraag = fields[0];
    const QString& getal = fields[1];
    const QString& eenheid = fields[2];
    const std::optional<int> target = f.units.exponent(eenheid);
    if (!target)
        report.add(
            line, QStringLiteral("\"%1\" is geen eenheid van %2").arg(eenheid, f.units.name));
    const QString fault = numberFault(getal);
    if (!fault.isEmpty())
        report.add(line, fault);

    QString amountText;
    static const QString ask = QStringLiteral("Hoeveel ");
    static const QString askEnd = QStringLiteral(" ?");
    if (vraag.endsWith(QStringLiteral(" ="))) {
        amountText = vraag.chopped(2);
    } else if (vraag.startsWith(ask) && vraag.endsWith(askEnd)) {
        const QString inner = vraag.mid(ask.size(), vraag.size() - ask.size() - askEnd.size());
        const qsizetype is = inner.indexOf(QStringLiteral(" is "));
        if (is >= 0) {
            const QString asked = inner.left(is);
            if (asked != eenheid)
                report.add(line,
                    QStringLiteral("de vraag vraagt naar \"%1\", maar de eenheid is \"%2\"")
                        .arg(asked, eenheid));
            amountText = inner.mid(is + 4);
        }
    }
    if (amountText.isEmpty()) {
        report.add(line,
            QStringLiteral("de vraag is niet te lezen; schrijf \"<hoeveelheid> =\" of "
                           "\"Hoeveel <eenheid> is <hoeveelheid> ?\""));
        return std::nullopt;
    }
    QString error;
    const std::optional<Amount> amount = parseAmount(amountText, f.units, error);
    if (!amount) {
        report.add(line, error);
        return std::nullopt;
    }
    key = amount->text() + QStringLiteral(" -> ") + eenheid;
    if (!target)
        return amount;
    if (amount->terms.size() == 1 && amount->terms[0].unit == eenheid)
        report.add(line,
            QStringLiteral("de vraag staat al in \"%1\": er valt niets om te rekenen")
                .arg(eenheid));
    const QString right = amount->total.shifted(-*target).text();
    if (right.size() > answerMaxChars)
        report.add(line,
            QStringLiteral("het juiste antwoord %1 is langer dan %2 tekens en kan niet "
                           "met de knoppen gemaakt worden")
                .arg(right)
                .arg(answerMaxChars));
    else if (fault.isEmpty() && right != getal)
        report.add(line,
            QStringLiteral("fout antwoord: %1 is %2 %3, niet %4 %3")
                .arg(amountText, right, eenheid, getal));
    return amount;
}

// Mode 2: "<amount> is evenveel als" getal eenheid, or an everyday estimate "... ongeveer".
std::optional<Amount> checkUnitQuestion(
    const QuestionFile& f, const QStringList& fields, int line, Report& report, QString& key)
{
    const QString& vraag = fields[0];
    const QString& getal = fields[1];
    const QString& eenheid = fields[2];
    const bool onKeypad = f.keypadUnits.contains(eenheid);
    if (!onKeypad)
        report.add(line,
            QStringLiteral("de eenheid \"%1\" staat niet op de knoppen van dit scherm (%2)")
                .arg(eenheid, f.keypadUnits.join(u' ')));
    const QString fault = numberFault(getal);
    if (!fault.isEmpty())
        report.add(line, fault);

    static const QString same = QStringLiteral(" is evenveel als");
    static const QString estimate = QStringLiteral(" ongeveer");
    if (vraag.endsWith(estimate) && vraag.size() > estimate.size()
        && std::none_of(vraag.begin(), vraag.end(), [](QChar c) { return c.isDigit(); })) {
        key = vraag + u'|' + getal + u'|' + eenheid;
        return std::nullopt;
    }
    if (!vraag.endsWith(same)) {
        report.add(line,
            QStringLiteral("de vraag is niet te lezen; schrijf \"<hoeveelheid> is "
                           "evenveel als\" of een schatting zonder cijfers die "
                           "eindigt op \"ongeveer\""));
        return std::nullopt;
    }
    const QString amountText = vraag.chopped(same.size());
    QString error;
    const std::optional<Amount> amount = parseAmount(amountText, f.units, error);
    if (!amount) {
        report.add(line, error);
        return std::nullopt;
    }
    key = amount->text() + QStringLiteral(" -> ") + eenheid;
    if (amount->terms.size() == 1 && amount->terms[0].unit == eenheid)
        report.add(line,
            QStringLiteral("de vraag staat al in \"%1\": er valt niets om te rekenen")
                .arg(eenheid));
    if (!onKeypad || !fault.isEmpty())
        return amount;
    const Decimal number = *Decimal::parse(getal);
    if (number.shifted(*f.units.exponent(eenheid)) == amount->total)
        return amount;
    QString fits;
    for (const QString& unit : f.keypadUnits) {
        if (number.shifted(*f.units.exponent(unit)) == amount->total)
            fits = unit;
    }
    if (fits.isEmpty())
        report.add(line,
            QStringLiteral("fout antwoord: geen enkele eenheid maakt \"%1 %2\" "
                           "evenveel als %3")
                .arg(getal, eenheid, amountText));
    else
        report.add(line,
            QStringLiteral("fout antwoord: %1 is evenveel als %2 %3, niet %2 %4")
                .arg(amountText, getal, fits, eenheid));
    return amount;
}

} // namespace

QList<Problem> checkQuestionFile(
    const QString& path, const QString& shown, const ExerciseKind& kind, int level)
{
    QList<Problem> out;
    Report report(shown, out);
    const std::optional<QStringList> lines = readFile(path, report);
    if (!lines)
        return out;

    QuestionFile f { kind, level, unitsOf(kind.quantityNumber()), {} };
    for (const QString& caption : kind.keypad) {
        if (f.units.exponent(caption))
            f.keypadUnits << caption;
    }
    if (lines->size() < questionLines)
        report.add(static_cast<int>(lines->size()) + 1,
            QStringLiteral("het bestand heeft maar %1 regels; er zijn er %2 nodig")
                .arg(lines->size())
                .arg(questionLines));
    else if (lines->size() > questionLines)
        report.add(questionLines + 1,
            QStringLiteral("het bestand heeft %1 regels; alleen de eerste %2 worden gelezen")
                .arg(lines->size())
                .arg(questionLines));

    QHash<QString, int> seen;
    const int count = std::min(static_cast<int>(lines->size()), questionLines);
    for (int line = 1; line <= count; ++line) {
        const QStringList fields = lines->at(line - 1).split(u'|');
        if (fields.size() < 3) {
            report.add(line,
                QStringLiteral("de regel heeft %1 velden; verwacht: vraag|getal|eenheid")
                    .arg(fields.size()));
            continue;
        }
        if (fields.size() > 3)
            report.add(line,
                QStringLiteral("de regel heeft %1 velden; verwacht: vraag|getal|eenheid "
                               "(een \"|\" hoort niet in de vraag)")
                    .arg(fields.size()));
        if (fields[0].size() > questionMaxChars)
            report.add(line,
                QStringLiteral("de vraag is te lang (%1 tekens; hoogstens %2)")
                    .arg(fields[0].size())
                    .arg(questionMaxChars));
        QString key;
        const std::optional<Amount> amount = kind.findsAmount()
            ? checkAmountQuestion(f, fields, line, report, key)
            : checkUnitQuestion(f, fields, line, report, key);
        checkLevel(f, fields, amount, line, report);
        if (key.isEmpty())
            continue;
        if (const auto first = seen.constFind(key); first != seen.constEnd())
            report.add(line, QStringLiteral("dezelfde vraag als regel %1").arg(*first));
        else
            seen.insert(key, line);
    }
    return out;
}

QList<Problem> checkLadderFile(const QString& path, const QString& shown, int quantity)
{
    QList<Problem> out;
    Report report(shown, out);
    const std::optional<QStringList> lines = readFile(path, report);
    if (!lines)
        return out;
    const QuantityUnits& units = unitsOf(quantity);
    if (lines->size() != ladderLines)
        report.add(
            lines->size() < ladderLines ? static_cast<int>(lines->size()) + 1 : ladderLines + 1,
            QStringLiteral(
                "het bestand heeft %1 regels; verwacht: %2 (regel 1 milli, regel 7 kilo)")
                .arg(lines->size())
                .arg(ladderLines));
    const int count = std::min(static_cast<int>(lines->size()), ladderLines);
    for (int line = 1; line <= count; ++line) {
        const QStringList fields = lines->at(line - 1).split(u'|');
        if (fields.size() != 4) {
            report.add(line,
                QStringLiteral("de regel heeft %1 velden; verwacht 4: "
                               "plaats|eenheid = naam|1 eenheid|10 kleinere eenheid")
                    .arg(fields.size()));
            if (fields.size() < 4)
                continue;
        }
        const QString& unit = units.symbols[line - 1];
        const QString expected[4] = {
            QString::number(line),
            unit + QStringLiteral(" = ") + units.fullName(line),
            QStringLiteral("1 ") + unit,
            line > 1 ? QStringLiteral("10 ") + units.symbols[line - 2] : fields[3],
        };
        static const char16_t* const what[4] = { u"de plaats op de ladder", u"eenheid en naam",
            u"één van de eenheid", u"evenveel in de eenheid eronder" };
        for (int i = 0; i < 4; ++i) {
            if (fields[i] != expected[i])
                report.add(line,
                    QStringLiteral("veld %1 (%2) moet \"%3\" zijn, niet \"%4\"")
                        .arg(i + 1)
                        .arg(QString::fromUtf16(what[i]), expected[i], fields[i]));
        }
    }
    return out;
}

QList<Problem> checkHelpFile(const QString& path, const QString& shown, const LineWidth& width)
{
    QList<Problem> out;
    Report report(shown, out);
    const std::optional<QStringList> lines = readFile(path, report);
    if (!lines)
        return out;
    if (lines->isEmpty())
        report.add(0, QStringLiteral("het bestand is leeg; het helpvenster toont dan niets"));
    if (lines->size() > helpMaxLines)
        report.add(helpMaxLines + 1,
            QStringLiteral("het bestand heeft %1 regels; het programma leest er hoogstens %2")
                .arg(lines->size())
                .arg(helpMaxLines));
    for (int line = 1; line <= lines->size(); ++line) {
        const int pixels = width(lines->at(line - 1));
        if (pixels > helpMaxWidth)
            report.add(line,
                QStringLiteral("de regel is te breed voor het helpvenster: %1 pixels "
                               "(hoogstens %2)")
                    .arg(pixels)
                    .arg(helpMaxWidth));
    }
    return out;
}

QList<Problem> checkFolder(const QString& folder, const LineWidth& width)
{
    const QDir dir(folder);
    if (!dir.exists())
        return { { folder, 0, QStringLiteral("de map bestaat niet") } };
    const auto shown = [&](const QString& name) { return QDir(folder).filePath(name); };
    QList<Problem> out;
    for (const ExerciseKind& kind : ExerciseKinds::all()) {
        for (const int level : { 1, 2 }) {
            const QString name = kind.questionFile(level);
            out += checkQuestionFile(dir.filePath(name), shown(name), kind, level);
        }
    }
    for (const int quantity : { 1, 2, 3 }) {
        const QString name = QStringLiteral("schaal%1.txt").arg(quantity);
        out += checkLadderFile(dir.filePath(name), shown(name), quantity);
    }
    const QString help = QStringLiteral("Help.txt");
    out += checkHelpFile(dir.filePath(help), shown(help), width);
    return out;
}

int helpLineWidth(const QString& line)
{
    static const QFont font = [] {
        const QString arial = QStringLiteral("Arial");
        QFont f(QFontDatabase::hasFamily(arial) ? arial : QStringLiteral("Liberation Sans"));
        f.setPixelSize(16);
        f.setBold(true);
        return f;
    }();
    return QFontMetrics(font).horizontalAdvance(line);
}

} // namespace DataCheck
