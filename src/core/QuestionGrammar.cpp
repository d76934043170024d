#include "core/QuestionGrammar.h"

#include "core/Quantities.h"

#include <QRegularExpression>

#include <algorithm>
#include <numeric>

namespace QuestionGrammar {

namespace {

QRegularExpression pattern(const QString& text)
{
    return QRegularExpression(QStringLiteral("^") + text + QStringLiteral("$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
}

// The words that tie an amount to the answer field: "3 m =|300|cm", "3 m is gelijk aan|300|cm".
// Also a definition: "Een kilogram is een massa van", "Een eetlepel staat gelijk aan".
const QString statementWords
    = QStringLiteral("=|is evenveel als|is gelijk aan|is hetzelfde als|zijn evenveel als|"
                     "zijn gelijk aan|komt overeen met|komen overeen met|staat gelijk aan|"
                     "staan gelijk aan|(?:is|zijn|heeft|hebben) een (?:massa|lengte|inhoud|"
                     "gewicht|afstand|hoeveelheid|volume) van|weegt|wegen|bevat|bevatten|meet|"
                     "meten|zijn|is");
// The words between the asked unit and the amount: "Hoeveel cm zit er in 2 m ?", "Hoeveel g gaat
// in 1 kg?", "Hoeveel cm in 1 m?".
const QString questionWords
    = QStringLiteral("is evenveel als|is gelijk aan|is hetzelfde als|zijn evenveel als|"
                     "zijn gelijk aan|komt overeen met|komen overeen met|"
                     "(?:zit|zitten|gaat|gaan|past|passen|is|zijn)(?: er)? in|weegt|wegen|"
                     "zijn|is|in");
// The pieces Dutch number words are made of; a word made of them alone may be a number
// ("vijfentwintig", "tweeënhalf", "anderhalve"), readNumber decides.
const QString numberPieces
    = QStringLiteral("een|één|twee|drie|vier|vijf|zes|zeven|acht|negen|tien|elf|twaalf|dertien|"
                     "veertien|twintig|dertig|veertig|tachtig|negentig|honderd|duizend|en|ën|"
                     "half|halve|kwart|ander|tig");
// Atomic: a word is split into pieces one way only, so a long word costs no more than its length.
const QString numberWord = QStringLiteral("(?>(?:%1)+)").arg(numberPieces);
// A number in words: number words, each followed by a blank, so "een" never takes the start of a
// longer word ("twee en een half ", "drie kwart ").
const QString wordNumber = QStringLiteral("(?:%1 )+").arg(numberWord);
// Thousands may be grouped by blanks ("4 250"); a blank before a fraction makes a mixed number.
const QString digitNumber = QStringLiteral(
    R"((?:\d+ ?[½¼¾]|\d+ \d+/\d+|\d+/\d+|\d{1,3}(?: \d{3})+(?:,\d+)?(?![\d/.,])|[½¼¾]|\d[\d.,]*))");
// A unit as written: anything up to a blank that is no digit, sign or gap, with a 3 after it for
// a cubic unit ("m3"); or "kubieke" and a unit.
const QString unitWord = QStringLiteral(R"((?:kubieke [^\s\d.,?=/½¼¾…_]+|[^\s\d.,?=/½¼¾…_]+3?))");
// A worksheet's gap for the answer: two dots or more, "…" or "_", and any run of them.
const QString gap = QStringLiteral(R"((?:\.{2,}|[…_])[.…_]*)");

// A word that only number words are made of.
bool isNumberWord(const QString& word)
{
    static const QRegularExpression whole = pattern(numberWord);
    return whole.match(word).hasMatch();
}

// A word that may be part of the thing counted: no number, unit or word of a sum.
bool isThingWord(const QString& word)
{
    const QString lower = word.toLower();
    static const QStringList sumWords { QStringLiteral("min"), QStringLiteral("plus"),
        QStringLiteral("keer"), QStringLiteral("maal"), QStringLiteral("minder"),
        QStringLiteral("meer"), QStringLiteral("gedeeld"), QStringLiteral("helft"),
        QStringLiteral("dubbel"), QStringLiteral("deel"), QStringLiteral("extra") };
    const bool unit = everydayUnit(word)
        || std::any_of(Quantities::all().begin(), Quantities::all().end(),
            [&](const QuantityRow& row) { return row.units.exponentOfWord(word).has_value(); });
    const bool number = lower != u"en" && lower != u"een" && lower != u"één" && isNumberWord(lower);
    return !unit && !number && !sumWords.contains(lower);
}

struct Terms {
    QList<Term> terms;
    QString thing;
    QString stop;
    bool sum = false;
};

constexpr auto caseless
    = QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption;

// The regular expression matched where the reading stands (anchored at offset).
QRegularExpressionMatch matchAt(const QRegularExpression& re, const QString& text, qsizetype at)
{
    return re.match(
        text, at, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
}

// The word between two pieces of a sum: "+", "plus" (added) or "min", "-" (taken away). True
// when there is one; minus tells which.
bool readJoin(const QString& text, qsizetype& at, bool& minus)
{
    static const QRegularExpression join(
        QStringLiteral(R"((?:(\+|plus|en )|(min|-|−|–)) ?)"), caseless);
    const QRegularExpressionMatch m = matchAt(join, text, at);
    if (!m.hasMatch())
        return false;
    minus = m.hasCaptured(2);
    at = m.capturedEnd(0);
    return true;
}

// The thing counted after a piece when a join follows it: "boter " in "250 gr. boter en 1,5 kg
// bloem". True (and at moved to the join) when there is one.
bool skipThing(const QString& text, qsizetype& at)
{
    static const QRegularExpression thing(
        QStringLiteral(R"(((?:[^\s\d]+ ){1,3}?)(?=(?:\+|plus|en|min|-|−|–) ))"), caseless);
    const QRegularExpressionMatch m = matchAt(thing, text, at);
    if (!m.hasMatch())
        return false;
    const QStringList words = m.captured(1).split(u' ', Qt::SkipEmptyParts);
    if (!std::all_of(words.begin(), words.end(), isThingWord))
        return false;
    at = m.capturedEnd(0);
    return true;
}

// How many times the next piece counts: "8 x ", "3 keer ", "drie maal ", or a thing counted
// between the count and the piece: "4 pakken van ", "een emmer van ". Empty when none.
QString readCount(const QString& text, qsizetype& at)
{
    static const QRegularExpression times(
        QStringLiteral(R"((?:(\d+) ?|(%1))(?:x|×|\*|keer|maal) )").arg(wordNumber), caseless);
    static const QRegularExpression counted(
        QStringLiteral(R"((?:(\d+) |(%1))((?:[^\s\d]+ ){1,3}?)van )").arg(wordNumber), caseless);
    for (const QRegularExpression* re : { &times, &counted }) {
        const QRegularExpressionMatch m = matchAt(*re, text, at);
        if (!m.hasMatch())
            continue;
        if (re == &counted) {
            const QStringList things = m.captured(3).split(u' ', Qt::SkipEmptyParts);
            if (!std::all_of(things.begin(), things.end(), isThingWord))
                continue;
        }
        at = m.capturedEnd(0);
        return m.hasCaptured(1) ? m.captured(1) : m.captured(2).trimmed();
    }
    return {};
}

// "3 m 5 cm", "3m en 5 cm", "1.000 m", "een halve liter", "2 kilo appels", "60 kilo + 45 kilogram",
// "8 x 25 g", "4 pakken van 1,5 liter": pieces of a number followed by a unit (perhaps counted,
// added or taken away), then perhaps words without a number (the thing counted). Each piece is
// matched where the one before it ended, so a long line costs no more than its length.
Terms readTerms(const QString& text)
{
    static const QRegularExpression term(QStringLiteral(R"((?:(%1) ?|(%2))(%3)\.?(?: en | |$))")
                                             .arg(digitNumber, wordNumber, unitWord),
        caseless);
    static const QRegularExpression number(QStringLiteral(R"([\d½¼¾])"));
    Terms out;
    qsizetype at = 0;
    while (at < text.size()) {
        const qsizetype before = at;
        bool minus = false;
        const bool thingBetween = !out.terms.isEmpty() && skipThing(text, at);
        const bool joined = !out.terms.isEmpty() && readJoin(text, at, minus);
        if (thingBetween && !joined) {
            at = before;
            break;
        }
        const QString count = readCount(text, at);
        const QRegularExpressionMatch m = matchAt(term, text, at);
        if (!m.hasMatch() || m.capturedEnd(0) == at) {
            at = before;
            break;
        }
        out.terms.append({ m.hasCaptured(1) ? m.captured(1) : m.captured(2).trimmed(),
            m.captured(3), count, minus });
        out.sum = out.sum || joined || !count.isEmpty();
        at = m.capturedEnd(0);
    }
    const QString rest = text.mid(at);
    if (rest.isEmpty())
        return out;
    // The words after the amount are the thing counted when none of them is a number, a unit or
    // a word of a sum ("5 kilo minder dan een pond" is no 5 kilo); else the first word that could
    // not be read stops the reading.
    const QStringList words = rest.split(u' ', Qt::SkipEmptyParts);
    static const QRegularExpression sum(QStringLiteral(R"([-+×÷*:/%])"));
    const bool thing = !out.terms.isEmpty() && !number.match(rest).hasMatch()
        && !sum.match(rest).hasMatch()
        && std::all_of(words.begin(), words.end(), [](const QString& w) { return isThingWord(w); });
    if (thing) {
        out.thing = rest;
        // "1 kg en 250 g samen", "... in totaal": the pieces are added up.
        static const QRegularExpression total(
            QStringLiteral(R"((?<!\w)(?:samen|totaal|elkaar)(?!\w))"), caseless);
        out.sum = out.sum || total.match(rest).hasMatch();
    } else {
        out.stop = words.value(0);
    }
    return out;
}

// Words before an amount that change it: "ruim 3 m" is no 3 m.
bool isHedgeWord(const QString& word)
{
    static const QStringList hedges { QStringLiteral("ruim"), QStringLiteral("bijna"),
        QStringLiteral("krap"), QStringLiteral("minstens"), QStringLiteral("hoogstens"),
        QStringLiteral("maximaal"), QStringLiteral("minimaal"), QStringLiteral("niet"),
        QStringLiteral("geen"), QStringLiteral("dan"), QStringLiteral("tot"),
        QStringLiteral("tussen"), QStringLiteral("van") };
    return hedges.contains(word.toLower());
}

// The amount at the end of a sentence that names it after other words ("Een pak weegt 3 kilo",
// "het fietspad 1,2 km"): from the first word at which the rest reads as an amount, when every
// word before it is a plain word (no number, unit, sum or hedge). Empty when there is none.
QString amountAtEnd(const QString& text)
{
    static const QRegularExpression wordStart(QStringLiteral(R"((?:^| )(?=\S))"));
    // Short sentences only: every start is tried.
    if (text.size() > 200)
        return {};
    const QString trimmed = text.endsWith(u'.') ? text.chopped(1) : text;
    for (const QRegularExpressionMatch& m : wordStart.globalMatch(trimmed)) {
        const qsizetype at = m.capturedEnd(0);
        const QStringList before = trimmed.left(at).split(u' ', Qt::SkipEmptyParts);
        if (!std::all_of(before.begin(), before.end(),
                [](const QString& w) { return isThingWord(w) && !isHedgeWord(w); }))
            return {};
        const QString candidate = trimmed.mid(at);
        const Terms terms = readTerms(candidate);
        if (!terms.terms.isEmpty() && terms.stop.isEmpty())
            return candidate;
    }
    return {};
}

Reading asking(Form form, const QString& asked)
{
    Reading reading;
    reading.form = form;
    reading.asked = asked;
    return reading;
}

Reading withAmount(Reading reading, const QString& amount)
{
    reading.amount = amount.simplified();
    Terms terms = readTerms(reading.amount);
    // Plain words before the amount ("het fietspad (1,2 km)", "Een pak weegt 3 kilo"): the amount
    // is the one after them.
    // Also when the first piece's "unit" is such a word: "Een zak meel (2,5 kg)".
    const bool noUnit = !terms.terms.isEmpty() && isThingWord(terms.terms.first().unit);
    if ((terms.terms.isEmpty() || noUnit) && !terms.stop.isEmpty()) {
        if (const QString found = amountAtEnd(reading.amount); !found.isEmpty()) {
            reading.amount = found;
            terms = readTerms(found);
        }
    }
    reading.sum = terms.sum;
    reading.terms = terms.terms;
    reading.stop = terms.stop;
    reading.thing = terms.thing;
    if (!terms.thing.isEmpty())
        reading.amount.chop(terms.thing.size() + 1);
    return reading;
}

// whole + numerator / denominator written with digits and at most one comma, when that ends
// (the denominator has no other prime factors than 2 and 5), else nullopt.
std::optional<QString> exactDecimal(qint64 whole, qint64 numerator, qint64 denominator)
{
    constexpr qint64 limit = 1000000;
    if (denominator <= 0 || whole > limit || numerator > limit || denominator > limit)
        return std::nullopt;
    const qint64 common = std::gcd(numerator, denominator);
    if (common > 1) {
        numerator /= common;
        denominator /= common;
    }
    qint64 rest = denominator;
    int twos = 0;
    int fives = 0;
    for (; rest % 2 == 0; rest /= 2)
        ++twos;
    for (; rest % 5 == 0; rest /= 5)
        ++fives;
    if (rest != 1)
        return std::nullopt;
    // At most 12 decimals keeps every product below 2 x 10^18, inside qint64.
    const int decimals = std::max(twos, fives);
    if (decimals > 12)
        return std::nullopt;
    qint64 scale = 1;
    for (int i = 0; i < decimals; ++i)
        scale *= 10;
    QString digits = QString::number(whole * scale + numerator * (scale / denominator));
    if (decimals == 0)
        return digits;
    if (digits.size() <= decimals)
        digits.prepend(QString(decimals - digits.size() + 1, u'0'));
    digits.insert(digits.size() - decimals, u',');
    while (digits.endsWith(u'0'))
        digits.chop(1);
    if (digits.endsWith(u','))
        digits.chop(1);
    return digits;
}

// A whole number in words below a million, written as one word or with blanks in it
// ("vijfentwintig", "twee honderd"); nullopt for anything else.
std::optional<qint64> wholeInWords(QString t)
{
    t.remove(u' ');
    t.replace(QStringLiteral("ën"), QStringLiteral("en"));
    if (t.isEmpty())
        return std::nullopt;
    static const char16_t* const small[] = { u"nul", u"een", u"twee", u"drie", u"vier", u"vijf",
        u"zes", u"zeven", u"acht", u"negen", u"tien", u"elf", u"twaalf", u"dertien", u"veertien",
        u"vijftien", u"zestien", u"zeventien", u"achttien", u"negentien" };
    static const char16_t* const tens[] = { u"twintig", u"dertig", u"veertig", u"vijftig",
        u"zestig", u"zeventig", u"tachtig", u"negentig" };
    const auto below100 = [&](const QString& w) -> std::optional<qint64> {
        const QString plain = QString(w).replace(QStringLiteral("één"), QStringLiteral("een"));
        for (int i = 0; i < int(std::size(small)); ++i) {
            if (plain == QStringView(small[i]))
                return i;
        }
        for (int i = 0; i < int(std::size(tens)); ++i) {
            const QString ten = QString::fromUtf16(tens[i]);
            if (plain == ten)
                return 20 + 10 * i;
            // "vijfentwintig": ones, "en", tens.
            if (plain.endsWith(QStringLiteral("en") + ten)) {
                const QString ones = plain.chopped(ten.size() + 2);
                for (int j = 1; j <= 9; ++j) {
                    if (ones == QStringView(small[j]))
                        return 20 + 10 * i + j;
                }
            }
        }
        return std::nullopt;
    };
    // "<n>honderd<rest>", "<n>duizend<rest>": a missing n is one, a missing rest zero.
    const auto times = [](const QString& w, const QString& word, qint64 factor, qint64 maxFirst,
                           const auto& first, const auto& rest) -> std::optional<qint64> {
        const qsizetype at = w.indexOf(word);
        if (at < 0)
            return rest(w);
        const QString before = w.left(at);
        const QString after = w.mid(at + word.size());
        const std::optional<qint64> n = before.isEmpty() ? 1 : first(before);
        const std::optional<qint64> r = after.isEmpty() ? 0 : rest(after);
        if (!n || !r || *n < 1 || *n > maxFirst)
            return std::nullopt;
        return *n * factor + *r;
    };
    const auto below1000 = [&](const QString& w) {
        return times(w, QStringLiteral("honderd"), 100, 9, below100, below100);
    };
    return times(t, QStringLiteral("duizend"), 1000, 999, below1000, below1000);
}

// A number in words (see Number) as digits; nullopt for anything else.
std::optional<QString> inWords(const QString& text)
{
    const QString t = text.simplified().toLower();
    if (t == u"anderhalf" || t == u"anderhalve")
        return exactDecimal(1, 1, 2);
    // The fraction at the end: "... half", "... een kwart", "... drie kwart".
    static const struct {
        const char16_t* word;
        int numerator;
        int denominator;
    } fractions[] = { { u"drie kwart", 3, 4 }, { u"driekwart", 3, 4 }, { u"halve", 1, 2 },
        { u"half", 1, 2 }, { u"kwart", 1, 4 } };
    for (const auto& f : fractions) {
        const QString word = QString::fromUtf16(f.word);
        if (!t.endsWith(word))
            continue;
        QString before = t.chopped(word.size());
        if (!before.isEmpty() && !before.endsWith(u' ')) {
            // Glued: "tweeënhalf", "drieënhalve".
            if (!before.endsWith(QStringLiteral("ën")) && !before.endsWith(QStringLiteral("en")))
                return std::nullopt;
            before.chop(2);
            if (before.isEmpty())
                return std::nullopt;
        } else {
            // Apart: "een half", "twee en een half", "vijf en driekwart".
            before = before.trimmed();
            const bool article = f.numerator == 1
                && (before == u"een" || before == u"één" || before.endsWith(QStringLiteral(" een"))
                    || before.endsWith(QStringLiteral(" één")));
            if (article)
                before.chop(before.size() > 3 ? 4 : 3);
            if (before.endsWith(QStringLiteral(" en")))
                before.chop(3);
            else if (!before.isEmpty())
                return std::nullopt;
            before = before.trimmed();
        }
        if (before.isEmpty())
            return exactDecimal(0, f.numerator, f.denominator);
        const std::optional<qint64> whole = wholeInWords(before);
        if (!whole)
            return std::nullopt;
        return exactDecimal(*whole, f.numerator, f.denominator);
    }
    const std::optional<qint64> whole = wholeInWords(t);
    if (!whole)
        return std::nullopt;
    return exactDecimal(*whole, 0, 1);
}

// A fraction or a number in words (see Number), as digits; nullopt for anything else.
std::optional<QString> readFraction(const QString& text)
{
    const QString t = text.simplified().toLower();
    if (const std::optional<QString> words = inWords(t))
        return words;
    // "2½", "2 ½", "¾"
    static const QRegularExpression sign = pattern(QStringLiteral(R"((\d*) ?([½¼¾]))"));
    if (const QRegularExpressionMatch m = sign.match(t); m.hasMatch()) {
        if (m.captured(1).size() > 6)
            return std::nullopt;
        const QChar c = m.captured(2).at(0);
        const int numerator = c == u'¾' ? 3 : 1;
        const int denominator = c == u'½' ? 2 : 4;
        return exactDecimal(m.captured(1).toLongLong(), numerator, denominator);
    }
    // "1/2", "2 1/2"
    static const QRegularExpression slash = pattern(QStringLiteral(R"((?:(\d+) )?(\d+)/(\d+))"));
    if (const QRegularExpressionMatch m = slash.match(t); m.hasMatch()) {
        if (m.captured(1).size() > 6 || m.captured(2).size() > 6 || m.captured(3).size() > 6)
            return std::nullopt;
        return exactDecimal(
            m.captured(1).toLongLong(), m.captured(2).toLongLong(), m.captured(3).toLongLong());
    }
    return std::nullopt;
}

} // namespace

std::optional<Number> readNumber(const QString& text)
{
    // Whole part plain or in groups of three after the first one to three digits; then at most
    // one comma with digits after it.
    static const QRegularExpression plain = pattern(QStringLiteral(R"(\d+(,\d+)?)"));
    static const QRegularExpression grouped
        = pattern(QStringLiteral(R"(\d{1,3}(\.\d{3})+(,\d+)?)"));
    if (plain.match(text).hasMatch())
        return Number { text, false, false };
    if (grouped.match(text).hasMatch())
        return Number { QString(text).remove(u'.'), true, false };
    static const QRegularExpression blanks = pattern(QStringLiteral(R"(\d{1,3}( \d{3})+(,\d+)?)"));
    if (blanks.match(text).hasMatch())
        return Number { QString(text).remove(u' '), true, false };
    if (const std::optional<QString> fraction = readFraction(text))
        return Number { *fraction, false, true };
    return std::nullopt;
}

namespace {

// The question with its blanks made single (a thin or non-breaking space is a blank), brackets
// around an amount taken away ("het fietspad (1,2 km)") and the Flemish "2m15" written out as
// "2 m 15 cm".
QString normalized(const QString& vraag)
{
    QString text = vraag;
    text.replace(u'(', u' ').replace(u')', u' ');
    static const QRegularExpression flemish(QStringLiteral(R"((?<![\d,.])(\d+)m(\d\d)(?![\w,]))"));
    text.replace(flemish, QStringLiteral("\\1 m \\2 cm"));
    return text.simplified();
}

// A line that asks no one conversion: an estimate, a range or a figure's omtrek or area.
std::optional<Reading> notAConversion(const QString& text)
{
    static const QRegularExpression number(QStringLiteral(R"([\d½¼¾])"));
    // "Een potlood is ongeveer", "Schat: een emmer bevat …": an estimate, whatever its wording.
    static const QRegularExpression estimate = pattern(QStringLiteral(
        R"(.*(?<!\w)(?:ongeveer|schat|schatting|schatten|circa|zowat|ruwweg)(?!\w).*)"));
    if (estimate.match(text).hasMatch()) {
        Reading reading = asking(Form::Estimate, {});
        reading.estimateHasNumber = number.match(text).hasMatch();
        return reading;
    }
    // "De omtrek van een vierkant met zijden van 3 m", "een oppervlakte van 2 m²".
    static const QRegularExpression figure = pattern(
        QStringLiteral(R"(.*(?:(?<!\w)(?:omtrek|oppervlakte|oppervlak|vierkante)(?!\w)|²).*)"));
    if (figure.match(text).hasMatch())
        return asking(Form::Figure, {});
    // "tussen 30 en 40 cm", "acht tot tien kilo", "30 à 40 cm", "30-40 cm".
    static const QRegularExpression range = pattern(QStringLiteral(
        R"(.*(?:(?<!\w)tussen (?:\S+ )*?\S+ en \S|(?:\d ?|(?<!\w)%1)(?:tot|à) (?:\d|%2)|\d ?[-–] ?\d).*)")
                                                        .arg(wordNumber, numberWord));
    if (range.match(text).hasMatch())
        return asking(Form::Range, {});
    return std::nullopt;
}

// A question after a statement that names the amount: "Een pak weegt 3 kilo. Hoeveel gram is
// dat?". The last sentence asks, the sentences before it hold the amount.
std::optional<Reading> statementThenQuestion(const QString& text)
{
    static const QRegularExpression sentenceEnd(
        QStringLiteral(R"([.!?] (?=\p{Lu}))"), QRegularExpression::UseUnicodePropertiesOption);
    qsizetype split = -1;
    for (const QRegularExpressionMatch& m : sentenceEnd.globalMatch(text))
        split = m.capturedEnd(0);
    if (split < 0)
        return std::nullopt;
    const QString amount = amountAtEnd(text.left(split - 1).trimmed());
    if (amount.isEmpty())
        return std::nullopt;
    const QString question = text.mid(split);
    // "Hoeveel gram is dat?", "Hoeveel gram weegt het pak?", "Hoeveel gram?"
    static const QRegularExpression asks
        = pattern(QStringLiteral(R"(hoeveel (kubieke \S+|[^\s?]+)(?: (?:%1) [^\d?]*?)? ?\??)")
                      .arg(questionWords));
    if (const QRegularExpressionMatch m = asks.match(question); m.hasMatch())
        return withAmount(asking(Form::Question, m.captured(1)), amount);
    return std::nullopt;
}

// "Een blik bevat 50 cl, dus": the amount stated before "dus", completed by the answer.
std::optional<Reading> statementThenDus(const QString& text)
{
    static const QRegularExpression dus = pattern(QStringLiteral(R"((.+?) ?,? dus(?: ook)?)"));
    const QRegularExpressionMatch m = dus.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const QString amount = amountAtEnd(m.captured(1));
    if (amount.isEmpty())
        return std::nullopt;
    return withAmount(asking(Form::Statement, {}), amount);
}

} // namespace

std::optional<Reading> read(const QString& vraag)
{
    const QString text = normalized(vraag);
    if (const std::optional<Reading> other = notAConversion(text))
        return other;
    if (const std::optional<Reading> reading = statementThenQuestion(text))
        return reading;
    if (const std::optional<Reading> reading = statementThenDus(text))
        return reading;

    // "Hoeveel cm is 2 m ?", "Hoeveel cm zit er in 2 m?", "Hoeveel g gaat in 1 kg?", also with
    // the thing counted after the unit: "Hoeveel liter melk is 6 dl?" ("Hoeveel cm meer is ..."
    // asks something else).
    static const QRegularExpression howMany
        = pattern(QStringLiteral(R"(hoeveel (kubieke \S+|\S+)(?: ([^\s\d]+))? (?:%1) (.+?) ?\??)")
                      .arg(questionWords));
    if (const QRegularExpressionMatch m = howMany.match(text); m.hasMatch()) {
        if (m.hasCaptured(2) && !isThingWord(m.captured(2)))
            return std::nullopt;
        return withAmount(asking(Form::Question, m.captured(1)), m.captured(3));
    }
    // "Hoeveel is 2 m in cm ?"
    static const QRegularExpression howManyIn
        = pattern(QStringLiteral(R"(hoeveel (?:is|zijn) (.+?) in (kubieke \S+?|\S+?) ?\??)"));
    if (const QRegularExpressionMatch m = howManyIn.match(text); m.hasMatch())
        return withAmount(asking(Form::Question, m.captured(2)), m.captured(1));
    // "1 liter is hoeveel ml?", "2 m = hoeveel cm?"
    static const QRegularExpression isHowMany
        = pattern(QStringLiteral(R"((.+?) ?(?:=|is|zijn) hoeveel (%1) ?\??)").arg(unitWord));
    if (const QRegularExpressionMatch m = isHowMany.match(text); m.hasMatch())
        return withAmount(asking(Form::Question, m.captured(2)), m.captured(1));
    // "20 km = .....m ?", "2 liter = ……… cl", "3 kg = ___": the gap is the answer's place.
    static const QRegularExpression gapAfter = pattern(
        QStringLiteral(R"((.+?) ?(?:%1) ?%2 ?(%3)? ?\??)").arg(statementWords, gap, unitWord));
    if (const QRegularExpressionMatch m = gapAfter.match(text); m.hasMatch()) {
        const QString asked = m.captured(2);
        return withAmount(
            asking(asked.isEmpty() ? Form::Statement : Form::Question, asked), m.captured(1));
    }
    // "…… cm = 3 m"
    static const QRegularExpression gapBefore
        = pattern(QStringLiteral(R"(%1 ?(%2)? ?= ?(.+?) ?\??)").arg(gap, unitWord));
    if (const QRegularExpressionMatch m = gapBefore.match(text); m.hasMatch()) {
        const QString asked = m.captured(1);
        return withAmount(
            asking(asked.isEmpty() ? Form::Statement : Form::Question, asked), m.captured(2));
    }
    // "3 m =", "3 m=", "3 m is evenveel als"
    static const QRegularExpression statement
        = pattern(QStringLiteral(R"((.+?) ?(?:%1))").arg(statementWords));
    if (const QRegularExpressionMatch m = statement.match(text); m.hasMatch())
        return withAmount(asking(Form::Statement, {}), m.captured(1));
    return std::nullopt;
}

bool namesNoNumber(const QString& text)
{
    static const QRegularExpression number(QStringLiteral(R"([\d½¼¾])"));
    if (number.match(text).hasMatch())
        return false;
    static const QRegularExpression word(
        QStringLiteral(R"(\w+)"), QRegularExpression::UseUnicodePropertiesOption);
    for (const QRegularExpressionMatch& m : word.globalMatch(text.toLower())) {
        const QString w = m.captured(0);
        if (w != u"een" && w != u"één" && w != u"en" && isNumberWord(w))
            return false;
    }
    return true;
}

std::optional<EverydayUnit> everydayUnit(const QString& word)
{
    const QString lower = word.simplified().toLower();
    for (const QuantityRow& row : Quantities::all()) {
        for (const EverydayUnitRow& unit : row.everydayUnits) {
            if (unit.keepsCase ? unit.words.contains(word) : unit.words.contains(lower))
                return EverydayUnit { row.quantity, unit.multiple, unit.exponent, unit.meaning,
                    unit.otherMultiples, unit.words.value(0) };
        }
    }
    return std::nullopt;
}

} // namespace QuestionGrammar
