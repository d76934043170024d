#include "LineJudge.h"

#include "core/Quantities.h"

#include <algorithm>

namespace DataCheck {

namespace {

// The level rules, our own house policy (the program asks any question at any level). Easy:
// whole numbers, the well-known units. Hard: at least one of a decimal comma, a rarer unit, an
// amount in two units, or a jump of two or more steps.
void checkLevel(const QuestionFile& f, const QStringList& fields, const QString& unitField,
    const std::optional<Amount>& amount, int line, Report& report)
{
    const QString& questionField = fields[0];
    const QString& amountField = fields[1];
    const bool comma = questionField.contains(u',') || amountField.contains(u',');
    const bool rare = (f.units.exponent(unitField) && !f.units.easy.contains(unitField))
        || (amount && std::any_of(amount->terms.begin(), amount->terms.end(), [](const Term& t) {
               return t.unit.rare;
           }));
    if (f.level == Level::Easy) {
        if (comma)
            report.warning(line,
                Words::tr("gemakkelijk niveau (bestand a): liever geen kommagetallen; zet "
                          "deze vraag in bestand b"));
        if (rare)
            report.warning(line,
                Words::tr("gemakkelijk niveau (bestand a): liever alleen %1; zet deze vraag "
                          "in bestand b")
                    .arg(f.units.easy.join(QStringLiteral(", "))));
        return;
    }
    int jump = 0;
    const std::optional<int> target = f.units.exponent(unitField);
    if (amount && target) {
        for (const Term& t : amount->terms) {
            if (t.unit.ladder)
                jump = std::max(jump, std::abs(*t.unit.ladder - *target));
        }
    }
    const bool twoUnits = amount && amount->terms.size() > 1;
    if (!comma && !rare && !twoUnits && jump < 2)
        report.warning(line,
            Words::tr("moeilijk niveau (bestand b): deze vraag is gemakkelijk; gebruik een "
                      "kommagetal, een minder gewone eenheid, twee eenheden of een sprong "
                      "van minstens twee stappen, of zet hem in bestand a"));
}

// The convention of a kitchen measure: "1 eetlepel = 15 ml".
QString convention(const Amount& amount)
{
    QStringList told;
    for (const Term& t : amount.terms) {
        const QString one = QStringLiteral("1 %1 = %2").arg(t.unit.name, t.unit.meaning);
        if (t.unit.ruleOfThumb() && !told.contains(one))
            told << one;
    }
    return told.join(QStringLiteral(", "));
}

// An answer other than the convention gives, to a question with a kitchen measure: a rule of
// thumb, so never a fout. Said so when the teacher reckons with another value in common use,
// else told as an estimate to look at again.
void judgeRuleOfThumb(const Amount& amount, int target, const Decimal& answer,
    const QString& unitField, int line, Report& report)
{
    for (const Amount::OtherTotal& other : amount.otherTotals()) {
        if (other.total.shifted(-target) == answer) {
            report.warning(line,
                Words::tr("keukenmaat: het antwoord rekent met 1 %1 = %2 ml; metrivo-check rekent "
                          "met %3. Beide zijn gangbaar, dus het antwoord mag blijven")
                    .arg(other.unit, other.factor.shifted(3).text(), convention(amount)));
            return;
        }
    }
    report.warning(line,
        Words::tr("keukenmaat, gerekend als schatting: met %1 is %2 ongeveer %3 %4, niet %5 %4; "
                  "ga het na")
            .arg(convention(amount), amount.written, amount.total.shifted(-target).text(),
                unitField, answer.text()));
}

// Mode 1: getal is the answer the pupil types; eenheid stands beside the answer box. True when
// the line was recomputed.
bool checkAmountLine(const QuestionFile& f, const QStringList& fields, const QString& unit,
    const std::optional<Amount>& amount, int line, Report& report)
{
    const QString& amountField = fields[1];
    const QString& unitField = fields[2];
    const NumberAdvice typed = adviseNumber(amountField, true);
    if (!typed.fault.isEmpty())
        report.error(line, typed.fault);
    const std::optional<int> target = f.units.exponent(unit);
    if (!target) {
        report.warning(line,
            notRecomputed()
                + Words::tr("\"%1\" achter het antwoordvak is geen eenheid van %2; %3")
                      .arg(unitField, quantityName(f.units), unitAdvice(f.units, unitField)));
        return false;
    }
    if (!amount)
        return false;
    if (amount->terms.size() == 1 && !amount->sum && !amount->terms[0].unit.everyday
        && amount->terms[0].unit.key == unit)
        report.warning(line,
            Words::tr("de vraag staat al in \"%1\": er valt niets om te rekenen").arg(unitField));
    const QString right = amount->total.shifted(-*target).text();
    const QString& amountText = amount->written;
    if (right.size() > answerMaxChars)
        report.error(line,
            Words::tr("het juiste antwoord %1 is langer dan %2 tekens en past niet in het "
                      "antwoordvak; kies een andere hoeveelheid of eenheid")
                .arg(right)
                .arg(answerMaxChars));
    else if (typed.value && typed.value->text() != right && amount->ruleOfThumb())
        judgeRuleOfThumb(*amount, *target, *typed.value, unitField, line, report);
    else if (typed.value && typed.value->text() != right)
        report.error(line,
            Words::tr("het antwoord klopt niet: %1 is %2 %3, niet %4 %3 (schrijf %2)")
                .arg(amountText, right, unitField, typed.value->text()));
    return true;
}

// Mode 2: eenheid is the answer the pupil picks; getal stands beside the answer box. True when
// the line was recomputed.
bool checkUnitLine(const QuestionFile& f, const QStringList& fields,
    const std::optional<Amount>& amount, int line, Report& report)
{
    const QString& amountField = fields[1];
    const QString& unitField = fields[2];
    const bool onKeypad = f.keypadUnits.contains(unitField);
    if (!onKeypad)
        report.error(line,
            f.keypadUnits.contains(unitField.toLower())
                ? Words::tr("het antwoord \"%1\" staat niet op de knoppen van dit scherm "
                            "(daar staat %2): schrijf %2")
                      .arg(unitField, unitField.toLower())
                : Words::tr("het antwoord \"%1\" staat niet op de knoppen van dit scherm; "
                            "kies een van %2")
                      .arg(unitField, f.keypadUnits.join(u' ')));
    const NumberAdvice shown = adviseNumber(amountField, false);
    if (!shown.fault.isEmpty())
        report.warning(line, shown.fault);
    if (!amount || !shown.value)
        return false;
    const QString& amountText = amount->written;
    const QString number = shown.value->text();
    if (amount->terms.size() == 1 && !amount->sum && !amount->terms[0].unit.everyday
        && amount->terms[0].unit.key == unitField)
        report.warning(line,
            Words::tr("de vraag staat al in \"%1\": er valt niets om te rekenen").arg(unitField));
    if (onKeypad && shown.value->shifted(*f.units.exponent(unitField)) == amount->total)
        return true;
    QString fits;
    for (const QString& unit : f.keypadUnits) {
        if (shown.value->shifted(*f.units.exponent(unit)) == amount->total)
            fits = unit;
    }
    if (fits.isEmpty())
        report.error(line,
            Words::tr("het getal klopt niet: geen enkele eenheid maakt \"%1\" evenveel als "
                      "%2; verander het getal")
                .arg(number, amountText));
    else if (onKeypad)
        report.error(line,
            Words::tr("het antwoord klopt niet: %1 is evenveel als %2 %3, niet %2 %4 "
                      "(schrijf %3)")
                .arg(amountText, number, fits, unitField));
    return true;
}

// The field counts and the length of the question text; false when the line has too few fields
// to read.
bool checkFields(const QStringList& fields, int line, Report& report)
{
    if (fields.size() < 3) {
        report.error(line,
            Words::tr("de regel heeft %1 velden; het programma heeft er 3 nodig: "
                      "vraag|getal|eenheid")
                .arg(fields.size()));
        return false;
    }
    if (fields.size() > 3)
        report.warning(line,
            Words::tr("de regel heeft %1 velden; het programma leest alleen "
                      "vraag|getal|eenheid (een \"|\" hoort niet in de vraag)")
                .arg(fields.size()));
    if (fields[0].size() > questionMaxChars)
        report.warning(line,
            Words::tr("de vraag is lang (%1 tekens); op het scherm passen er ongeveer "
                      "%2: maak hem korter")
                .arg(fields[0].size())
                .arg(questionMaxChars));
    return true;
}

// The unit the question asks for against the unit of the answer.
void checkAskedUnit(const QuestionFile& f, const QStringList& fields, const QString& unit,
    const std::optional<Amount>& amount, int line, Report& report)
{
    if (amount && amount->askedFactor && !unit.isEmpty()
        && *amount->askedFactor != Decimal { 1, *f.units.exponent(unit) })
        report.error(line,
            Words::tr("de vraag vraagt naar \"%1\", maar het antwoord staat in \"%2\"; "
                      "maak ze gelijk")
                .arg(amount->asked, fields[2]));
}

// The same question as an earlier line: the same amount in the same unit, or the same estimate.
void checkSeen(const QStringList& fields, const QString& unit, const QuestionReading& read,
    int line, SeenQuestions& seen, Report& report)
{
    const QString key = read.amount
        ? read.amount->key() + QStringLiteral(" -> ") + (unit.isEmpty() ? fields[2] : unit)
        : read.estimate ? fields.mid(0, 3).join(u'|')
                        : QString();
    if (key.isEmpty())
        return;
    if (const auto first = seen.constFind(key); first != seen.constEnd())
        report.warning(line, Words::tr("dezelfde vraag als regel %1; kies een andere").arg(*first));
    else
        seen.insert(key, line);
}

} // namespace

void checkQuestionLine(
    QuestionFile& f, const QStringList& fields, int line, SeenQuestions& seen, Report& report)
{
    if (!checkFields(fields, line, report))
        return;
    const QuestionReading read = readQuestion(f, fields[0], line, report);
    const QString unit = f.kind.findsAmount() ? unitSymbol(f, fields[2], line, report)
        : f.units.exponent(fields[2])         ? fields[2]
                                              : QString();
    const bool recomputed = f.kind.findsAmount()
        ? checkAmountLine(f, fields, unit, read.amount, line, report)
        : checkUnitLine(f, fields, read.amount, line, report);
    // A line that was not recomputed is not judged on its level either: only an estimate
    // without a number has its number and unit checked as they are.
    if (recomputed || (read.estimate && !read.estimateHasNumber))
        checkLevel(f, fields, unit.isEmpty() ? fields[2] : unit, read.amount, line, report);
    checkAskedUnit(f, fields, unit, read.amount, line, report);
    checkSeen(fields, unit, read, line, seen, report);
}

} // namespace DataCheck
