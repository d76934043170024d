#include "AmountReader.h"

#include "core/Quantities.h"

#include <algorithm>

namespace DataCheck {

NumberAdvice adviseNumber(const QString& number, bool typed)
{
    const QString what = typed ? Words::tr("het antwoord") : Words::tr("het getal");
    if (number.isEmpty())
        return { what + Words::tr(" ontbreekt"), std::nullopt };
    const QString quoted = QStringLiteral("%1 \"%2\"").arg(what, number);
    const QString untypable = typed ? Words::tr(", die de leerling niet kan typen") : QString();
    QString meant = number;
    QString fault;
    if (number.contains(u' ')) {
        meant.remove(u' ');
        fault = quoted + Words::tr(" heeft een spatie") + untypable;
    }
    if (meant.contains(u'.')) {
        const std::optional<QuestionGrammar::Number> grouped = QuestionGrammar::readNumber(meant);
        if (grouped && grouped->grouped) {
            // Dutch: the point groups thousands, so 4.000 is four thousand.
            meant = grouped->plain;
            fault = quoted + Words::tr(" heeft een punt") + untypable
                + Words::tr(" (een punt tussen duizendtallen hoort er niet in)");
        } else {
            meant.replace(u'.', u',');
            fault = quoted + Words::tr(" heeft een punt") + untypable
                + Words::tr(" (een kommagetal schrijf je met een komma)");
        }
    }
    const std::optional<Decimal> value = Decimal::parse(meant);
    if (!value)
        return { quoted
                + Words::tr(" is geen getal: schrijf alleen cijfers en hoogstens één "
                            "komma, zoals 250 of 2,5"),
            std::nullopt };
    const QString plain = value->text();
    if (fault.isEmpty() && plain != number)
        fault = quoted + Words::tr(" is niet eenvoudig geschreven")
            + (typed ? Words::tr(" (wie %1 typt, wordt fout gerekend)").arg(plain) : QString());
    if (!fault.isEmpty())
        return { fault + Words::tr(": schrijf %1").arg(plain), value };
    if (number.size() > answerMaxChars)
        return { quoted
                + (typed ? Words::tr(" is langer dan %1 tekens en past niet in het "
                                     "antwoordvak")
                         : Words::tr(" is langer dan %1 tekens en past misschien niet naast "
                                     "het antwoordvak"))
                      .arg(answerMaxChars),
            value };
    return { {}, value };
}

QString Amount::key() const
{
    QStringList parts;
    for (const Term& t : terms) {
        const QString count = t.count == Decimal { 1, 0 } ? QString() : t.count.text() + u'x';
        parts << (t.minus ? QStringLiteral("-") : QString()) + count + t.number.text() + u' '
                + t.unit.key;
    }
    return parts.join(u' ');
}

std::optional<Decimal> Term::value(const Decimal& factor) const
{
    const std::optional<Decimal> product = number.times(factor);
    const std::optional<Decimal> counted = product ? product->times(count) : std::nullopt;
    if (!counted)
        return std::nullopt;
    return minus ? Decimal { -counted->mantissa, counted->exponent } : *counted;
}

QList<Amount::OtherTotal> Amount::otherTotals() const
{
    QList<OtherTotal> out;
    for (const Term& rule : terms) {
        for (const Decimal& other : rule.unit.otherFactors) {
            // Every piece in that measure reckoned at the other value.
            std::optional<Decimal> reckoned = Decimal {};
            for (const Term& t : terms) {
                const std::optional<Decimal> part
                    = t.value(t.unit.key == rule.unit.key ? other : t.unit.factor);
                reckoned = reckoned && part ? reckoned->plus(*part) : std::nullopt;
            }
            if (reckoned)
                out.append({ rule.unit.name, other, *reckoned });
        }
    }
    return out;
}

bool Amount::ruleOfThumb() const
{
    return std::any_of(
        terms.begin(), terms.end(), [](const Term& t) { return t.unit.ruleOfThumb(); });
}

QuestionFile::QuestionFile(const ExerciseKind& screen, Level fileLevel)
    : kind(screen)
    , level(fileLevel)
    , units(Units::of(screen.quantity))
{
    for (const QString& caption : screen.keypad) {
        if (units.exponent(caption))
            keypadUnits << caption;
    }
}

// The advice for a unit that is none of the quantity's.
QString unitAdvice(const QuantityUnits& units, const QString& word)
{
    if (units.exponent(word.toLower()))
        return Words::tr("schrijf %1 (met kleine letters)").arg(word.toLower());
    const std::optional<QuestionGrammar::EverydayUnit> everyday
        = QuestionGrammar::everydayUnit(word);
    if (everyday && everyday->quantity == units.quantity && everyday->multiple == 1
        && units.exponent(units.symbols.value(everyday->exponent + 3)))
        return Words::tr("schrijf %1 (1 %2 is %3)")
            .arg(units.symbols[everyday->exponent + 3], word, everyday->meaning);
    return Words::tr("schrijf een van %1").arg(units.symbols.join(u' '));
}

namespace {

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
        report.warning(line,
            Words::tr("ik lees \"%1\" als %2 (ook verder in dit bestand)")
                .arg(word, word.toLower()));
    }
    return e;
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
    Unit unit { Decimal { everyday->multiple, everyday->exponent }, word.simplified().toLower(),
        std::nullopt, false, true, {}, everyday->meaning, everyday->name };
    const bool onLadder
        = everyday->multiple == 1 && everyday->exponent >= -3 && everyday->exponent <= 3;
    if (onLadder) {
        unit.key = f.units.symbols[everyday->exponent + 3];
        unit.ladder = everyday->exponent;
    }
    for (const int other : everyday->otherMultiples)
        unit.otherFactors << Decimal { other, everyday->exponent };
    // Cubic units and tons are for the harder questions; ons, pond, kilo and the kitchen
    // measures are everyday words.
    unit.rare = !unit.ruleOfThumb()
        && (f.units.quantity == Quantity::Volume || everyday->exponent > 3
            || everyday->exponent < -3);
    return unit;
}

// The advice for a question that names no amount: a choice of unit or a description.
QString noAmount(const QuestionFile& f)
{
    const UnitExamples& e = Quantities::of(f.units.quantity).examples;
    return notRecomputed()
        + Words::tr("de vraag noemt geen hoeveelheid, dus er valt niets na te rekenen; ")
        + (f.kind.findsAmount()
                ? Words::tr("om na te laten rekenen: zet de hoeveelheid erin, zoals \"%1 "
                            "=\"")
                      .arg(e.amount)
                : Words::tr("is het een schatting, zet er dan \"ongeveer\" in (\"Een "
                            "emmer bevat ongeveer\"): dan controleert metrivo-check het "
                            "getal en de eenheid"));
}

// The unit a "Hoeveel ..." question asks for, into amount; false (after a warning) when it is no
// unit of the quantity.
bool readAskedUnit(const QuestionGrammar::Reading& reading, QuestionFile& f, Amount& amount,
    int line, Report& report)
{
    if (reading.asked.isEmpty())
        return true;
    const std::optional<Unit> asked = unitOf(f, reading.asked, line, report);
    if (!asked) {
        report.warning(line,
            notRecomputed()
                + Words::tr("de vraag vraagt naar \"%1\", en dat is geen eenheid van "
                            "%2; %3")
                      .arg(reading.asked, quantityName(f.units),
                          unitAdvice(f.units, reading.asked)));
        return false;
    }
    amount.askedFactor = asked->factor;
    return true;
}

// The advice for a number in a question that is none: a fraction that does not end, a point
// where a comma belongs, or anything else.
QString numberAdvice(const QString& number)
{
    if (number.contains(u'/'))
        return Words::tr("die breuk is geen kommagetal dat ophoudt; kies een "
                         "breuk als 1/2, 1/4, 3/4 of 1/5");
    if (number.contains(u'.') && Decimal::parse(QString(number).replace(u'.', u',')))
        return Words::tr("schrijf een komma (%1), of een punt alleen tussen "
                         "duizendtallen (1.000)")
            .arg(QString(number).replace(u'.', u','));
    return Words::tr("schrijf alleen cijfers en hoogstens één komma");
}

// How many times a piece counts ("8" in "8 x 25 g", "vier" in "vier bekers van 20 cl"): 1 when
// not counted; nullopt after a warning when it is no whole number.
std::optional<Decimal> readCount(const QString& written, int line, Report& report)
{
    if (written.isEmpty())
        return Decimal { 1, 0 };
    const std::optional<QuestionGrammar::Number> number = QuestionGrammar::readNumber(written);
    const std::optional<Decimal> count
        = number ? Decimal::parse(number->plain) : std::optional<Decimal> {};
    if (!count) {
        report.warning(line,
            notRecomputed()
                + Words::tr("\"%1\" in de vraag is geen getal; %2")
                      .arg(written, numberAdvice(written)));
        return std::nullopt;
    }
    return count;
}

// One "<number> <unit>" piece of the amount, its number made exact; nullopt after a warning.
std::optional<Term> readTerm(
    const QuestionGrammar::Term& term, QuestionFile& f, int line, Report& report)
{
    const std::optional<QuestionGrammar::Number> number = QuestionGrammar::readNumber(term.number);
    if (!number) {
        report.warning(line,
            notRecomputed()
                + Words::tr("\"%1\" in de vraag is geen getal; %2")
                      .arg(term.number, numberAdvice(term.number)));
        return std::nullopt;
    }
    const std::optional<Decimal> value = Decimal::parse(number->plain);
    const std::optional<Unit> unit = unitOf(f, term.unit, line, report);
    if (!value) {
        report.warning(
            line, notRecomputed() + Words::tr("het getal \"%1\" is te lang").arg(term.number));
        return std::nullopt;
    }
    if (!unit) {
        report.warning(line,
            notRecomputed()
                + Words::tr("\"%1\" in de vraag is geen eenheid van %2; %3")
                      .arg(term.unit, quantityName(f.units), unitAdvice(f.units, term.unit)));
        return std::nullopt;
    }
    if (value->text() != number->plain)
        report.warning(line,
            Words::tr("schrijf het getal \"%1\" in de vraag eenvoudig: %2")
                .arg(term.number, value->text()));
    const std::optional<Decimal> count = readCount(term.count, line, report);
    if (!count)
        return std::nullopt;
    return Term { *value, *unit, *count, term.minus };
}

// The term added to the amount's total; false (after a warning) when the sum does not fit.
bool addTerm(Amount& amount, const Term& term, int line, Report& report)
{
    const std::optional<Decimal> part = term.value(term.unit.factor);
    const std::optional<Decimal> sum = part ? amount.total.plus(*part) : std::nullopt;
    if (!sum) {
        report.warning(line, notRecomputed() + Words::tr("de hoeveelheid in de vraag is te groot"));
        return false;
    }
    amount.total = *sum;
    amount.terms.append(term);
    return true;
}

// Whether the units of an amount in several units go from large to small, each once.
bool largeToSmall(const QList<Term>& terms)
{
    for (qsizetype i = 1; i < terms.size(); ++i) {
        if (terms[i - 1].unit.factor.compare(terms[i].unit.factor).value_or(0) <= 0)
            return false;
    }
    return true;
}

// The warning for an amount whose reading stopped at a word.
QString stoppedAt(const QuestionGrammar::Reading& reading, const QuestionFile& f)
{
    if (QuestionGrammar::namesNoNumber(reading.amount))
        return noAmount(f);
    return notRecomputed()
        + Words::tr("bij \"%1\" houdt het lezen van de hoeveelheid \"%2\" op; schrijf elk "
                    "getal met zijn eenheid erachter (zoals %3)")
              .arg(
                  reading.stop, reading.amount, Quantities::of(f.units.quantity).examples.twoUnits);
}

// The amount of a question, recomputed exactly; nullopt (after a warning) when it cannot be.
std::optional<Amount> readAmount(
    const QuestionGrammar::Reading& reading, QuestionFile& f, int line, Report& report)
{
    Amount amount { reading.amount, reading.asked, {}, {}, {}, reading.sum };
    if (!readAskedUnit(reading, f, amount, line, report))
        return std::nullopt;
    // "een pak", "een emmer": an article before a word that is no unit, and no number elsewhere.
    if (reading.terms.size() == 1 && QuestionGrammar::namesNoNumber(reading.amount)
        && !unitOf(f, reading.terms[0].unit, line, report)) {
        report.warning(line, noAmount(f));
        return std::nullopt;
    }
    for (const QuestionGrammar::Term& written : reading.terms) {
        const std::optional<Term> term = readTerm(written, f, line, report);
        if (!term || !addTerm(amount, *term, line, report))
            return std::nullopt;
    }
    if (!reading.stop.isEmpty()) {
        report.warning(line, stoppedAt(reading, f));
        return std::nullopt;
    }
    if (amount.total.mantissa < 0) {
        report.warning(line,
            notRecomputed()
                + Words::tr("er gaat meer af dan er is: de hoeveelheid is kleiner dan 0"));
        return std::nullopt;
    }
    if (!reading.sum && !largeToSmall(amount.terms))
        report.warning(line,
            Words::tr("zet de eenheden in de vraag van groot naar klein, elk één keer "
                      "(zoals %1)")
                .arg(Quantities::of(f.units.quantity).examples.twoUnits));
    if (amount.total == Decimal {})
        report.warning(line, Words::tr("de hoeveelheid in de vraag is 0"));
    return amount;
}
} // namespace

// The warning for a question in none of the grammar's forms, with the forms to write instead.
QString unknownForm(const QuestionFile& f)
{
    const UnitExamples& e = Quantities::of(f.units.quantity).examples;
    return notRecomputed()
        + Words::tr("metrivo-check kent deze vorm niet (de leerling krijgt de vraag "
                    "wel); om na te laten rekenen: schrijf %1")
              .arg(f.kind.findsAmount()
                      ? Words::tr("\"%1 =\" of \"Hoeveel %2 is %1?\"").arg(e.amount, e.asked)
                      : Words::tr("\"%1 is evenveel als\", of een schatting met "
                                  "\"ongeveer\" zonder cijfers")
                            .arg(e.amount));
}

QuestionReading readQuestion(
    QuestionFile& f, const QString& questionField, int line, Report& report)
{
    QuestionReading result;
    const std::optional<QuestionGrammar::Reading> reading = QuestionGrammar::read(questionField);
    if (!reading) {
        report.warning(
            line, QuestionGrammar::namesNoNumber(questionField) ? noAmount(f) : unknownForm(f));
        return result;
    }
    if (reading->form == QuestionGrammar::Form::Range) {
        report.warning(line,
            notRecomputed()
                + Words::tr("de vraag noemt een bereik (zoals \"tussen 30 en 40 cm\" of \"acht "
                            "tot tien kilo\"), geen vaste hoeveelheid, dus er is niet één juist "
                            "antwoord; ga het zelf na"));
        return result;
    }
    if (reading->form == QuestionGrammar::Form::Figure) {
        report.warning(line,
            notRecomputed()
                + Words::tr("een omtrek of een oppervlakte reken je uit met de maten van een "
                            "figuur; metrivo-check rekent alleen het omzetten van maten na: ga "
                            "het zelf na"));
        return result;
    }
    if (reading->form == QuestionGrammar::Form::Estimate) {
        result.estimate = true;
        result.estimateHasNumber = reading->estimateHasNumber;
        if (result.estimateHasNumber)
            report.warning(line,
                Words::tr("schatting, niet nagerekend: de vraag heeft een getal, dus "
                          "metrivo-check kan niet zien of het antwoord past; ga het zelf na"));
        return result;
    }
    result.amount = readAmount(*reading, f, line, report);
    return result;
}

// The symbol of the line's eenheid field: as written, or in any letter case where the quantity
// allows it ("cL" is cl, told once a file); empty when it is no unit of the quantity.
QString unitSymbol(QuestionFile& f, const QString& unitField, int line, Report& report)
{
    if (f.units.exponent(unitField))
        return unitField;
    if (!Quantities::of(f.units.quantity).symbolsInAnyCase
        || !f.units.exponent(unitField.toLower()))
        return {};
    return f.units.symbols[*unitExponent(f, unitField, line, report) + 3];
}
} // namespace DataCheck
