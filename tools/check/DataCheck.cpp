#include "DataCheck.h"

#include "Decimal.h"
#include "core/FatalError.h"
#include "core/Quantities.h"
#include "core/QuestionGrammar.h"
#include "core/TextFile.h"
#include "core/Units.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QHash>
#include <QSet>
#include <QStringDecoder>

#include <algorithm>
#include <optional>

namespace DataCheck {

QString Problem::text() const
{
    return QStringLiteral("%1:%2: %3: %4")
        .arg(file)
        .arg(line)
        .arg(severity == Severity::Fout ? QStringLiteral("fout") : QStringLiteral("waarschuwing"),
            message);
}

int count(const QList<Problem>& problems, Severity severity)
{
    return static_cast<int>(std::count_if(problems.begin(), problems.end(),
        [&](const Problem& p) { return p.severity == severity; }));
}

namespace {

class Report {
public:
    Report(QString shown, QList<Problem>& out)
        : shown_(std::move(shown))
        , out_(out)
    {
    }
    void fout(int line, const QString& message)
    {
        out_.append({ shown_, line, Severity::Fout, message });
    }
    void waarschuwing(int line, const QString& message)
    {
        out_.append({ shown_, line, Severity::Waarschuwing, message });
    }

private:
    QString shown_;
    QList<Problem>& out_;
};

// What a teacher does in the editor, in the words editors use (Kladblok, LibreOffice, gedit).
const QString saveAsAnsi = QStringLiteral(
    "open het in je teksteditor, kies \"Opslaan als\" en kies bij Codering \"ANSI\" of \"UTF-8\"");

// Encoding and line ends. The program reads Windows-1252 and UTF-8, CR LF and LF; the shipped
// files are Windows-1252 with CR LF, so anything else is a warning. What the program cannot read
// (UTF-16, a lone CR, a byte Windows-1252 lacks) is a fault. False: not worth reading further.
bool checkBytes(const QByteArray& bytes, Report& report)
{
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF") || bytes.contains('\0')) {
        report.fout(0,
            QStringLiteral("het bestand is opgeslagen als Unicode (UTF-16) en het programma kan "
                           "het niet lezen; ")
                + saveAsAnsi);
        return false;
    }
    const bool ascii = std::all_of(
        bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    (void)QString(utf8(bytes));
    const bool isUtf8 = !ascii && !utf8.hasError();
    if (isUtf8 || bytes.startsWith("\xEF\xBB\xBF"))
        report.waarschuwing(0,
            QStringLiteral("het bestand is opgeslagen met de codering UTF-8; het programma leest "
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
            report.fout(line,
                QStringLiteral("teken 0x%1 bestaat niet in Windows-1252: de leerling ziet een "
                               "vreemd teken; typ dat teken opnieuw")
                    .arg(b, 2, 16, QChar(u'0')));
        if (b == '\n')
            ++line;
    }
    const auto more = [](int n) {
        return n > 2 ? QStringLiteral(" (en nog %1 regels)").arg(n - 1)
            : n == 2 ? QStringLiteral(" (en nog 1 regel)")
                     : QString();
    };
    if (loneLf > 0)
        report.waarschuwing(firstLoneLf,
            QStringLiteral("de regel eindigt zoals op Linux of een Mac%1; het programma leest dat "
                           "goed. Wil je het net als de meegeleverde bestanden: kies in je "
                           "teksteditor bij de regeleinden \"Windows\" en sla het op")
                .arg(more(loneLf)));
    if (loneCr > 0)
        report.fout(firstLoneCr,
            QStringLiteral("de regel eindigt zoals op een heel oude Mac%1, en dat is voor het "
                           "programma geen regeleinde: de regels lopen in elkaar over; kies in je "
                           "teksteditor bij de regeleinden \"Windows\" en sla het op")
                .arg(more(loneCr)));
    if (!bytes.isEmpty() && !bytes.endsWith('\n'))
        report.waarschuwing(line,
            QStringLiteral("na de laatste regel staat geen Enter; het programma leest hem wel (zet "
                           "de cursor aan het eind van die regel en druk op Enter)"));
    return true;
}

// The lines of a file through the program's own reader, after the byte checks; nullopt when the
// file cannot be read at all.
std::optional<QStringList> readFile(const QString& path, Report& report)
{
    QFile file(path);
    if (!file.exists()) {
        report.fout(0, QStringLiteral("het bestand ontbreekt"));
        return std::nullopt;
    }
    if (file.open(QIODevice::ReadOnly) && !checkBytes(file.readAll(), report))
        return std::nullopt;
    try {
        return TextFile::readLines(path);
    } catch (const FatalError& e) {
        report.fout(0, e.message());
        return std::nullopt;
    }
}

// A number as a teacher may have written it, and what to write instead.
struct NumberAdvice {
    QString fault; // empty when the number is written as the program's answers are
    std::optional<Decimal> value; // what the teacher meant, when that is plain to see
};

// typed: the pupil types it on the keypad (mode 1), else it is only shown beside the answer box
// (mode 2).
NumberAdvice adviseNumber(const QString& number, bool typed)
{
    const QString what = typed ? QStringLiteral("het antwoord") : QStringLiteral("het getal");
    if (number.isEmpty())
        return { what + QStringLiteral(" ontbreekt"), std::nullopt };
    const QString quoted = QStringLiteral("%1 \"%2\"").arg(what, number);
    const QString untypable
        = typed ? QStringLiteral(", die de leerling niet kan typen") : QString();
    QString meant = number;
    QString fault;
    if (number.contains(u' ')) {
        meant.remove(u' ');
        fault = quoted + QStringLiteral(" heeft een spatie") + untypable;
    }
    if (meant.contains(u'.')) {
        const std::optional<QuestionGrammar::Number> grouped = QuestionGrammar::readNumber(meant);
        if (grouped && grouped->grouped) {
            // Dutch: the point groups thousands, so 4.000 is four thousand.
            meant = grouped->plain;
            fault = quoted + QStringLiteral(" heeft een punt") + untypable
                + QStringLiteral(" (een punt tussen duizendtallen hoort er niet in)");
        } else {
            meant.replace(u'.', u',');
            fault = quoted + QStringLiteral(" heeft een punt") + untypable
                + QStringLiteral(" (een kommagetal schrijf je met een komma)");
        }
    }
    const std::optional<Decimal> value = Decimal::parse(meant);
    if (!value)
        return { quoted
                + QStringLiteral(" is geen getal: schrijf alleen cijfers en hoogstens één "
                                 "komma, zoals 250 of 2,5"),
            std::nullopt };
    const QString plain = value->text();
    if (fault.isEmpty() && plain != number)
        fault = quoted + QStringLiteral(" is niet eenvoudig geschreven")
            + (typed ? QStringLiteral(" (wie %1 typt, wordt fout gerekend)").arg(plain)
                     : QString());
    if (!fault.isEmpty())
        return { fault + QStringLiteral(": schrijf %1").arg(plain), value };
    if (number.size() > answerMaxChars)
        return { quoted
                + (typed ? QStringLiteral(" is langer dan %1 tekens en past niet in het "
                                          "antwoordvak")
                         : QStringLiteral(" is langer dan %1 tekens en past misschien niet naast "
                                          "het antwoordvak"))
                      .arg(answerMaxChars),
            value };
    return { {}, value };
}

// A unit as a teacher may write it in a question: one of the quantity's seven, or a unit from
// daily life or a cubic unit (QuestionGrammar::everydayUnit).
struct Unit {
    Decimal factor; // in the base unit: 1 for l, 5 x 10^2 for pond
    QString key; // the symbol of the same size ("kg" for kilo), else the word in small letters
    std::optional<int> ladder; // its place on the ladder when it has one (exponent of the symbol)
    bool rare = false; // for the level: not one of the everyday units of the easy files
    bool everyday = false; // from daily life or cubic: "4 dm³ = 4 l" is still a conversion
};

struct Term {
    Decimal number;
    Unit unit;
};

struct Amount {
    QString written; // as in the question, blanks made single, without the thing counted
    QString asked; // the unit a "Hoeveel ..." question asks for, else empty
    std::optional<Decimal> askedFactor;
    QList<Term> terms;
    Decimal total; // in the base unit (m, l, g)

    // The same amount whatever its wording, to find the same question twice.
    QString key() const
    {
        QStringList parts;
        for (const Term& t : terms)
            parts << t.number.text() + u' ' + t.unit.key;
        return parts.join(u' ');
    }
};

const QString notRecomputed = QStringLiteral("niet nagerekend: ");

struct QuestionFile {
    const ExerciseKind& kind;
    int level;
    const QuantityUnits& units;
    QStringList keypadUnits; // mode 2: the unit captions of the screen's keypad
    QSet<QString> readAs; // the other spellings of a unit already told ("cL")
};

// The exponent of a unit as a teacher writes it: a symbol or a full name (QuantityUnits), or where
// the quantity's symbols may be written in any letter case (volume: "L", "cL", "ML"), the symbol
// in another case, which is told once a file. Length and weight keep their case: "Mm" is no mm.
std::optional<int> unitExponent(QuestionFile& f, const QString& word, int line, Report& report)
{
    if (const std::optional<int> e = f.units.exponentOfWord(word))
        return e;
    if (!Quantities::of(f.units.quantity).symbolsInAnyCase)
        return std::nullopt;
    const std::optional<int> e = f.units.exponent(word.toLower());
    if (e && !f.readAs.contains(word)) {
        f.readAs.insert(word);
        report.waarschuwing(line,
            QStringLiteral("ik lees \"%1\" als %2 (ook verder in dit bestand)")
                .arg(word, word.toLower()));
    }
    return e;
}

// The advice for a unit that is none of the quantity's.
QString unitAdvice(const QuantityUnits& units, const QString& word)
{
    if (units.exponent(word.toLower()))
        return QStringLiteral("schrijf %1 (met kleine letters)").arg(word.toLower());
    const std::optional<QuestionGrammar::EverydayUnit> everyday
        = QuestionGrammar::everydayUnit(word);
    if (everyday && everyday->quantity == units.quantity && everyday->multiple == 1
        && units.exponent(units.symbols.value(everyday->exponent + 3)))
        return QStringLiteral("schrijf %1 (1 %2 is %3)")
            .arg(units.symbols[everyday->exponent + 3], word, everyday->meaning);
    return QStringLiteral("schrijf een van %1").arg(units.symbols.join(u' '));
}

// A unit in a question: one of the quantity's (unitExponent), or one from daily life or a cubic
// unit of the same quantity.
std::optional<Unit> unitOf(QuestionFile& f, const QString& word, int line, Report& report)
{
    if (const std::optional<int> e = unitExponent(f, word, line, report)) {
        const QString& symbol = f.units.symbols[*e + 3];
        return Unit { Decimal { 1, *e }, symbol, e, !f.units.easy.contains(symbol), false };
    }
    const std::optional<QuestionGrammar::EverydayUnit> everyday
        = QuestionGrammar::everydayUnit(word);
    if (!everyday || everyday->quantity != f.units.quantity)
        return std::nullopt;
    const Decimal factor = Decimal { everyday->multiple, everyday->exponent };
    // Cubic units are for the harder questions; ons, pond and kilo are everyday words.
    const bool cubic = f.units.quantity == Quantity::Volume;
    if (everyday->multiple == 1 && everyday->exponent >= -3 && everyday->exponent <= 3)
        return Unit { factor, f.units.symbols[everyday->exponent + 3], everyday->exponent, cubic,
            true };
    return Unit { factor, word.simplified().toLower(), std::nullopt, cubic, true };
}

// The advice for a question that names no amount: a choice of unit or a description.
QString noAmount(const QuestionFile& f)
{
    const UnitExamples& e = Quantities::of(f.units.quantity).examples;
    return notRecomputed
        + QStringLiteral("de vraag noemt geen hoeveelheid, dus er valt niets na te rekenen; ")
        + (f.kind.findsAmount()
                ? QStringLiteral("om na te laten rekenen: zet de hoeveelheid erin, zoals \"%1 "
                                 "=\"")
                      .arg(e.amount)
                : QStringLiteral("is het een schatting, zet er dan \"ongeveer\" in (\"Een "
                                 "emmer bevat ongeveer\"): dan controleert metrivo-check het "
                                 "getal en de eenheid"));
}

// The amount of a question, recomputed exactly; nullopt (after a warning) when it cannot be.
std::optional<Amount> readAmount(
    const QuestionGrammar::Reading& reading, QuestionFile& f, int line, Report& report)
{
    const QuantityUnits& units = f.units;
    Amount amount { reading.amount, reading.asked, {}, {}, {} };
    if (!reading.asked.isEmpty()) {
        const std::optional<Unit> asked = unitOf(f, reading.asked, line, report);
        if (!asked) {
            report.waarschuwing(line,
                notRecomputed
                    + QStringLiteral("de vraag vraagt naar \"%1\", en dat is geen eenheid van "
                                     "%2; %3")
                          .arg(reading.asked, units.name, unitAdvice(units, reading.asked)));
            return std::nullopt;
        }
        amount.askedFactor = asked->factor;
    }
    bool ordered = true;
    // "een pak", "een emmer": an article before a word that is no unit, and no number elsewhere.
    if (reading.terms.size() == 1 && QuestionGrammar::namesNoNumber(reading.amount)
        && !unitOf(f, reading.terms[0].unit, line, report)) {
        report.waarschuwing(line, noAmount(f));
        return std::nullopt;
    }
    for (const QuestionGrammar::Term& term : reading.terms) {
        const std::optional<QuestionGrammar::Number> number
            = QuestionGrammar::readNumber(term.number);
        if (!number) {
            QString advice = QStringLiteral("schrijf alleen cijfers en hoogstens één komma");
            if (term.number.contains(u'/'))
                advice = QStringLiteral("die breuk is geen kommagetal dat ophoudt; kies een "
                                        "breuk als 1/2, 1/4, 3/4 of 1/5");
            else if (term.number.contains(u'.')
                && Decimal::parse(QString(term.number).replace(u'.', u',')))
                advice = QStringLiteral("schrijf een komma (%1), of een punt alleen tussen "
                                        "duizendtallen (1.000)")
                             .arg(QString(term.number).replace(u'.', u','));
            report.waarschuwing(line,
                notRecomputed
                    + QStringLiteral("\"%1\" in de vraag is geen getal; %2")
                          .arg(term.number, advice));
            return std::nullopt;
        }
        const std::optional<Decimal> value = Decimal::parse(number->plain);
        const std::optional<Unit> unit = unitOf(f, term.unit, line, report);
        if (!value) {
            report.waarschuwing(line,
                notRecomputed + QStringLiteral("het getal \"%1\" is te lang").arg(term.number));
            return std::nullopt;
        }
        if (!unit) {
            report.waarschuwing(line,
                notRecomputed
                    + QStringLiteral("\"%1\" in de vraag is geen eenheid van %2; %3")
                          .arg(term.unit, units.name, unitAdvice(units, term.unit)));
            return std::nullopt;
        }
        if (value->text() != number->plain)
            report.waarschuwing(line,
                QStringLiteral("schrijf het getal \"%1\" in de vraag eenvoudig: %2")
                    .arg(term.number, value->text()));
        if (!amount.terms.isEmpty()
            && amount.terms.last().unit.factor.compare(unit->factor).value_or(0) <= 0)
            ordered = false;
        const std::optional<Decimal> part = value->times(unit->factor);
        const std::optional<Decimal> sum = part ? amount.total.plus(*part) : std::nullopt;
        if (!sum) {
            report.waarschuwing(
                line, notRecomputed + QStringLiteral("de hoeveelheid in de vraag is te groot"));
            return std::nullopt;
        }
        amount.total = *sum;
        amount.terms.append({ *value, *unit });
    }
    if (!reading.stop.isEmpty()) {
        report.waarschuwing(line,
            QuestionGrammar::namesNoNumber(reading.amount) ? noAmount(f)
                                                           : notRecomputed
                    + QStringLiteral("bij \"%1\" houdt het lezen van de hoeveelheid \"%2\" op; "
                                     "schrijf elk getal met zijn eenheid erachter (zoals %3)")
                          .arg(reading.stop, reading.amount,
                              Quantities::of(units.quantity).examples.twoUnits));
        return std::nullopt;
    }
    if (!ordered)
        report.waarschuwing(line,
            QStringLiteral("zet de eenheden in de vraag van groot naar klein, elk één keer "
                           "(zoals %1)")
                .arg(Quantities::of(units.quantity).examples.twoUnits));
    if (amount.total == Decimal {})
        report.waarschuwing(line, QStringLiteral("de hoeveelheid in de vraag is 0"));
    return amount;
}

// The level rules, our own house policy (the program asks any question at any level). Easy:
// whole numbers, the well-known units. Hard: at least one of a decimal comma, a rarer unit, an
// amount in two units, or a jump of two or more steps.
void checkLevel(const QuestionFile& f, const QStringList& fields, const QString& eenheid,
    const std::optional<Amount>& amount, int line, Report& report)
{
    const QString& vraag = fields[0];
    const QString& getal = fields[1];
    const bool comma = vraag.contains(u',') || getal.contains(u',');
    const bool rare = (f.units.exponent(eenheid) && !f.units.easy.contains(eenheid))
        || (amount && std::any_of(amount->terms.begin(), amount->terms.end(), [](const Term& t) {
               return t.unit.rare;
           }));
    if (f.level == 1) {
        if (comma)
            report.waarschuwing(line,
                QStringLiteral("gemakkelijk niveau (bestand a): liever geen kommagetallen; zet "
                               "deze vraag in bestand b"));
        if (rare)
            report.waarschuwing(line,
                QStringLiteral("gemakkelijk niveau (bestand a): liever alleen %1; zet deze vraag "
                               "in bestand b")
                    .arg(f.units.easy.join(QStringLiteral(", "))));
        return;
    }
    int jump = 0;
    const std::optional<int> target = f.units.exponent(eenheid);
    if (amount && target) {
        for (const Term& t : amount->terms) {
            if (t.unit.ladder)
                jump = std::max(jump, std::abs(*t.unit.ladder - *target));
        }
    }
    const bool twoUnits = amount && amount->terms.size() > 1;
    if (!comma && !rare && !twoUnits && jump < 2)
        report.waarschuwing(line,
            QStringLiteral("moeilijk niveau (bestand b): deze vraag is gemakkelijk; gebruik een "
                           "kommagetal, een minder gewone eenheid, twee eenheden of een sprong "
                           "van minstens twee stappen, of zet hem in bestand a"));
}

// The amount a question names, read through the grammar; nullopt after a warning when the
// question cannot be recomputed, or for an everyday estimate (estimate set, and withNumber when
// it holds a number).
std::optional<Amount> readQuestion(QuestionFile& f, const QString& vraag, int line, Report& report,
    bool& estimate, bool& withNumber)
{
    estimate = false;
    withNumber = false;
    const std::optional<QuestionGrammar::Reading> reading = QuestionGrammar::read(vraag);
    const UnitExamples& e = Quantities::of(f.units.quantity).examples;
    if (!reading && QuestionGrammar::namesNoNumber(vraag)) {
        report.waarschuwing(line, noAmount(f));
        return std::nullopt;
    }
    if (!reading) {
        report.waarschuwing(line,
            notRecomputed
                + QStringLiteral("metrivo-check kent deze vorm niet (de leerling krijgt de vraag "
                                 "wel); om na te laten rekenen: schrijf %1")
                      .arg(f.kind.findsAmount()
                              ? QStringLiteral("\"%1 =\" of \"Hoeveel %2 is %1?\"")
                                    .arg(e.amount, e.asked)
                              : QStringLiteral("\"%1 is evenveel als\", of een schatting met "
                                               "\"ongeveer\" zonder cijfers")
                                    .arg(e.amount)));
        return std::nullopt;
    }
    if (reading->form == QuestionGrammar::Form::Estimate) {
        estimate = true;
        withNumber = reading->estimateHasNumber;
        if (withNumber)
            report.waarschuwing(line,
                QStringLiteral("schatting, niet nagerekend: de vraag heeft een getal, dus "
                               "metrivo-check kan niet zien of het antwoord past; ga het zelf na"));
        return std::nullopt;
    }
    return readAmount(*reading, f, line, report);
}

// The symbol of the line's eenheid field: as written, or in any letter case where the quantity
// allows it ("cL" is cl, told once a file); empty when it is no unit of the quantity.
QString eenheidSymbol(QuestionFile& f, const QString& eenheid, int line, Report& report)
{
    if (f.units.exponent(eenheid))
        return eenheid;
    if (!Quantities::of(f.units.quantity).symbolsInAnyCase || !f.units.exponent(eenheid.toLower()))
        return {};
    return f.units.symbols[*unitExponent(f, eenheid, line, report) + 3];
}

// Mode 1: getal is the answer the pupil types; eenheid stands beside the answer box. True when
// the line was recomputed.
bool checkAmountLine(const QuestionFile& f, const QStringList& fields, const QString& unit,
    const std::optional<Amount>& amount, int line, Report& report)
{
    const QString& getal = fields[1];
    const QString& eenheid = fields[2];
    const NumberAdvice typed = adviseNumber(getal, true);
    if (!typed.fault.isEmpty())
        report.fout(line, typed.fault);
    const std::optional<int> target = f.units.exponent(unit);
    if (!target) {
        report.waarschuwing(line,
            notRecomputed
                + QStringLiteral("\"%1\" achter het antwoordvak is geen eenheid van %2; %3")
                      .arg(eenheid, f.units.name, unitAdvice(f.units, eenheid)));
        return false;
    }
    if (!amount)
        return false;
    if (amount->terms.size() == 1 && !amount->terms[0].unit.everyday
        && amount->terms[0].unit.key == unit)
        report.waarschuwing(line,
            QStringLiteral("de vraag staat al in \"%1\": er valt niets om te rekenen")
                .arg(eenheid));
    const QString right = amount->total.shifted(-*target).text();
    const QString& amountText = amount->written;
    if (right.size() > answerMaxChars)
        report.fout(line,
            QStringLiteral("het juiste antwoord %1 is langer dan %2 tekens en past niet in het "
                           "antwoordvak; kies een andere hoeveelheid of eenheid")
                .arg(right)
                .arg(answerMaxChars));
    else if (typed.value && typed.value->text() != right)
        report.fout(line,
            QStringLiteral("het antwoord klopt niet: %1 is %2 %3, niet %4 %3 (schrijf %2)")
                .arg(amountText, right, eenheid, typed.value->text()));
    return true;
}

// Mode 2: eenheid is the answer the pupil picks; getal stands beside the answer box. True when
// the line was recomputed.
bool checkUnitLine(const QuestionFile& f, const QStringList& fields,
    const std::optional<Amount>& amount, int line, Report& report)
{
    const QString& getal = fields[1];
    const QString& eenheid = fields[2];
    const bool onKeypad = f.keypadUnits.contains(eenheid);
    if (!onKeypad)
        report.fout(line,
            f.keypadUnits.contains(eenheid.toLower())
                ? QStringLiteral("het antwoord \"%1\" staat niet op de knoppen van dit scherm "
                                 "(daar staat %2): schrijf %2")
                      .arg(eenheid, eenheid.toLower())
                : QStringLiteral("het antwoord \"%1\" staat niet op de knoppen van dit scherm; "
                                 "kies een van %2")
                      .arg(eenheid, f.keypadUnits.join(u' ')));
    const NumberAdvice shown = adviseNumber(getal, false);
    if (!shown.fault.isEmpty())
        report.waarschuwing(line, shown.fault);
    if (!amount || !shown.value)
        return false;
    const QString& amountText = amount->written;
    const QString number = shown.value->text();
    if (amount->terms.size() == 1 && !amount->terms[0].unit.everyday
        && amount->terms[0].unit.key == eenheid)
        report.waarschuwing(line,
            QStringLiteral("de vraag staat al in \"%1\": er valt niets om te rekenen")
                .arg(eenheid));
    if (onKeypad && shown.value->shifted(*f.units.exponent(eenheid)) == amount->total)
        return true;
    QString fits;
    for (const QString& unit : f.keypadUnits) {
        if (shown.value->shifted(*f.units.exponent(unit)) == amount->total)
            fits = unit;
    }
    if (fits.isEmpty())
        report.fout(line,
            QStringLiteral("het getal klopt niet: geen enkele eenheid maakt \"%1\" evenveel als "
                           "%2; verander het getal")
                .arg(number, amountText));
    else if (onKeypad)
        report.fout(line,
            QStringLiteral("het antwoord klopt niet: %1 is evenveel als %2 %3, niet %2 %4 "
                           "(schrijf %3)")
                .arg(amountText, number, fits, eenheid));
    return true;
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

    QuestionFile f { kind, level, Units::of(kind.quantity), {}, {} };
    for (const QString& caption : kind.keypad) {
        if (f.units.exponent(caption))
            f.keypadUnits << caption;
    }
    if (lines->size() < questionLines)
        report.fout(static_cast<int>(lines->size()) + 1,
            QStringLiteral("het bestand heeft maar %1 regels; er zijn er %2 nodig")
                .arg(lines->size())
                .arg(questionLines));
    else if (lines->size() > questionLines)
        report.waarschuwing(questionLines + 1,
            QStringLiteral("het bestand heeft %1 regels; alleen de eerste %2 worden gelezen")
                .arg(lines->size())
                .arg(questionLines));

    QHash<QString, int> seen;
    const int count = std::min(static_cast<int>(lines->size()), questionLines);
    for (int line = 1; line <= count; ++line) {
        const QStringList fields = lines->at(line - 1).split(u'|');
        if (fields.size() < 3) {
            report.fout(line,
                QStringLiteral("de regel heeft %1 velden; het programma heeft er 3 nodig: "
                               "vraag|getal|eenheid")
                    .arg(fields.size()));
            continue;
        }
        if (fields.size() > 3)
            report.waarschuwing(line,
                QStringLiteral("de regel heeft %1 velden; het programma leest alleen "
                               "vraag|getal|eenheid (een \"|\" hoort niet in de vraag)")
                    .arg(fields.size()));
        if (fields[0].size() > questionMaxChars)
            report.waarschuwing(line,
                QStringLiteral("de vraag is lang (%1 tekens); op het scherm passen er ongeveer "
                               "%2: maak hem korter")
                    .arg(fields[0].size())
                    .arg(questionMaxChars));
        bool estimate = false;
        bool estimateHasNumber = false;
        const std::optional<Amount> amount
            = readQuestion(f, fields[0], line, report, estimate, estimateHasNumber);
        const QString unit = kind.findsAmount() ? eenheidSymbol(f, fields[2], line, report)
            : f.units.exponent(fields[2])       ? fields[2]
                                                : QString();
        const bool recomputed = kind.findsAmount()
            ? checkAmountLine(f, fields, unit, amount, line, report)
            : checkUnitLine(f, fields, amount, line, report);
        // A line that was not recomputed is not judged on its level either: only an estimate
        // without a number has its number and unit checked as they are.
        if (recomputed || (estimate && !estimateHasNumber))
            checkLevel(f, fields, unit.isEmpty() ? fields[2] : unit, amount, line, report);
        if (amount && amount->askedFactor && !unit.isEmpty()
            && *amount->askedFactor != Decimal { 1, *f.units.exponent(unit) })
            report.fout(line,
                QStringLiteral("de vraag vraagt naar \"%1\", maar het antwoord staat in \"%2\"; "
                               "maak ze gelijk")
                    .arg(amount->asked, fields[2]));
        const QString key = amount
            ? amount->key() + QStringLiteral(" -> ") + (unit.isEmpty() ? fields[2] : unit)
            : estimate ? fields.mid(0, 3).join(u'|')
                       : QString();
        if (key.isEmpty())
            continue;
        if (const auto first = seen.constFind(key); first != seen.constEnd())
            report.waarschuwing(
                line, QStringLiteral("dezelfde vraag als regel %1; kies een andere").arg(*first));
        else
            seen.insert(key, line);
    }
    return out;
}

QList<Problem> checkLadderFile(const QString& path, const QString& shown, Quantity quantity)
{
    QList<Problem> out;
    Report report(shown, out);
    const std::optional<QStringList> lines = readFile(path, report);
    if (!lines)
        return out;
    const QuantityUnits& units = Units::of(quantity);
    if (lines->size() < ladderLines)
        report.fout(static_cast<int>(lines->size()) + 1,
            QStringLiteral("het bestand heeft maar %1 regels; er zijn er %2 nodig (regel 1 "
                           "milli, regel 7 kilo)")
                .arg(lines->size())
                .arg(ladderLines));
    else if (lines->size() > ladderLines)
        report.waarschuwing(ladderLines + 1,
            QStringLiteral("het bestand heeft %1 regels; alleen de eerste %2 worden gelezen")
                .arg(lines->size())
                .arg(ladderLines));
    const int count = std::min(static_cast<int>(lines->size()), ladderLines);
    for (int line = 1; line <= count; ++line) {
        const QStringList fields = lines->at(line - 1).split(u'|');
        const QString form = QStringLiteral("plaats|eenheid = naam|1 eenheid|10 kleinere eenheid");
        if (fields.size() < 4) {
            report.fout(line,
                QStringLiteral("de regel heeft %1 velden; het programma heeft er 4 nodig: %2")
                    .arg(fields.size())
                    .arg(form));
            continue;
        }
        if (fields.size() > 4)
            report.waarschuwing(line,
                QStringLiteral("de regel heeft %1 velden; het programma leest alleen %2")
                    .arg(fields.size())
                    .arg(form));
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
            if (fields[i] == expected[i])
                continue;
            const QString message = QStringLiteral("veld %1 (%2) moet \"%3\" zijn, niet \"%4\"")
                                        .arg(i + 1)
                                        .arg(QString::fromUtf16(what[i]), expected[i], fields[i]);
            // The name beside the right symbol is wording; the position drives the screen's
            // colours and the amounts teach the pupil.
            if (i == 1 && fields[1].startsWith(unit + QStringLiteral(" = ")))
                report.waarschuwing(line, message);
            else
                report.fout(line, message);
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
        report.waarschuwing(0,
            QStringLiteral("het bestand is leeg; het helpvenster toont dan alleen de knop "
                           "\"Sluiten\": schrijf de uitleg erin"));
    if (lines->size() > helpMaxLines)
        report.fout(helpMaxLines + 1,
            QStringLiteral("het bestand heeft %1 regels; het programma weigert meer dan %2: "
                           "maak de uitleg korter")
                .arg(lines->size())
                .arg(helpMaxLines));
    for (int line = 1; line <= lines->size(); ++line) {
        const int pixels = width(lines->at(line - 1));
        if (pixels > helpMaxWidth)
            report.waarschuwing(line,
                QStringLiteral("de regel is te breed voor het helpvenster: %1 pixels (hoogstens "
                               "%2); links en rechts valt er een stuk af: verdeel hem over twee "
                               "regels")
                    .arg(pixels)
                    .arg(helpMaxWidth));
    }
    return out;
}

QStringList workingDataFiles()
{
    QStringList names;
    for (const ExerciseKind& kind : ExerciseKinds::all()) {
        for (const int level : { 1, 2 })
            names << kind.questionFile(level == 1 ? Level::Easy : Level::Hard);
    }
    for (const QuantityRow& row : Quantities::all())
        names << row.ladder.file;
    return names;
}

namespace {

const QString helpName = QStringLiteral("Help.txt");

// The same name but for the letter case of its ASCII letters; our names are plain ASCII, and a
// name with other characters ("maſſa1a.txt") is not taken for one of them.
bool sameButCase(const QString& name, const QString& ours)
{
    const bool ascii
        = std::all_of(name.begin(), name.end(), [](QChar c) { return c.unicode() < 0x80; });
    return ascii && name.compare(ours, Qt::CaseInsensitive) == 0;
}

// The regular files of a folder (also through links), by name.
QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

} // namespace

QList<Problem> checkFiles(
    const std::function<Source(const QString&)>& source, const LineWidth& width)
{
    QList<Problem> out;
    for (const ExerciseKind& kind : ExerciseKinds::all()) {
        for (const int level : { 1, 2 }) {
            const Source s = source(kind.questionFile(level == 1 ? Level::Easy : Level::Hard));
            out += checkQuestionFile(s.path, s.shown, kind, level);
        }
    }
    for (const QuantityRow& row : Quantities::all()) {
        const Source s = source(row.ladder.file);
        out += checkLadderFile(s.path, s.shown, row.quantity);
    }
    const Source help = source(helpName);
    out += checkHelpFile(help.path, help.shown, width);
    return out;
}

Problem unusedFile(const QString& shown, const QString& why)
{
    return { shown, 0, Severity::Waarschuwing, QStringLiteral("wordt niet gebruikt: %1").arg(why) };
}

Overlay overlay(const QString& teacherData)
{
    Overlay result;
    const QStringList files = filesIn(teacherData);
    QSet<QString> used;
    for (const QString& ours : workingDataFiles()) {
        QString theirs = files.contains(ours) ? ours : QString();
        for (qsizetype i = 0; theirs.isEmpty() && i < files.size(); ++i) {
            if (sameButCase(files[i], ours))
                theirs = files[i];
        }
        if (theirs.isEmpty())
            continue;
        result.own.append({ ours, theirs });
        used.insert(theirs);
    }
    for (const QString& name : files) {
        if (used.contains(name))
            continue;
        QString why = QStringLiteral("METRIVO leest uit deze map alleen lengte1a.txt ... "
                                     "massa2b.txt en schaal1.txt ... schaal3.txt");
        if (sameButCase(name, helpName))
            why = QStringLiteral("Help.txt komt altijd uit de installatie");
        for (const Overlay::Own& own : std::as_const(result.own)) {
            if (sameButCase(name, own.ours))
                why = QStringLiteral("METRIVO neemt %1 als %2").arg(own.theirs, own.ours);
        }
        result.unused.append({ name, why });
    }
    return result;
}

QList<Problem> checkOverlay(
    const QString& teacherData, const QString& installedData, const LineWidth& width)
{
    const Overlay o = overlay(teacherData);
    const QDir teacher(teacherData);
    const QDir installed(installedData);
    QList<Problem> out = checkFiles(
        [&](const QString& name) {
            for (const Overlay::Own& own : o.own) {
                if (own.ours == name)
                    return Source { teacher.filePath(own.theirs), teacher.filePath(own.theirs) };
            }
            return Source { installed.filePath(name), installed.filePath(name) };
        },
        width);
    for (const Overlay::Unused& u : o.unused)
        out.append(unusedFile(teacher.filePath(u.name), u.why));
    return out;
}

QList<Problem> checkFolder(const QString& folder, const LineWidth& width)
{
    const QDir dir(folder);
    if (!dir.exists())
        return { { folder, 0, Severity::Fout, QStringLiteral("de map bestaat niet") } };
    const QStringList files = filesIn(folder);
    QList<Problem> out = checkFiles(
        [&](const QString& name) {
            return Source { dir.filePath(name), dir.filePath(name) };
        },
        width);
    // The program started in the folder above reads exactly these names: a file that differs
    // only in letter case is not found there (only the installed launcher takes it).
    QStringList read = workingDataFiles();
    read << helpName;
    for (Problem& p : out) {
        if (p.line != 0 || p.message != QStringLiteral("het bestand ontbreekt"))
            continue;
        const QString name = QFileInfo(p.file).fileName();
        for (const QString& file : files) {
            if (sameButCase(file, name))
                p.message += QStringLiteral(" (er is wel %1: geef het de naam %2)").arg(file, name);
        }
    }
    for (const QString& file : files) {
        const bool caseOfOurs = std::any_of(
            read.begin(), read.end(), [&](const QString& ours) { return sameButCase(file, ours); });
        if (!caseOfOurs)
            out.append(unusedFile(dir.filePath(file),
                QStringLiteral("METRIVO leest uit deze map alleen lengte1a.txt ... massa2b.txt, "
                               "schaal1.txt ... schaal3.txt en Help.txt")));
    }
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
