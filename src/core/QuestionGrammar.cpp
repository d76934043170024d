#include "core/QuestionGrammar.h"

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
const QString statementWords
    = QStringLiteral("=|is evenveel als|is gelijk aan|is hetzelfde als|zijn evenveel als|"
                     "zijn gelijk aan|komt overeen met|komen overeen met|zijn|is");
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
const QString digitNumber = QStringLiteral(R"((?:\d+ ?[½¼¾]|\d+ \d+/\d+|\d+/\d+|[½¼¾]|\d[\d.,]*))");
// A unit as written: anything up to a blank that is no digit, sign or gap, with a 3 after it for
// a cubic unit ("m3"); or "kubieke" and a unit.
const QString unitWord = QStringLiteral(R"((?:kubieke [^\s\d.,?=/½¼¾…_]+|[^\s\d.,?=/½¼¾…_]+3?))");
// A worksheet's gap for the answer: two dots or more, "…" or "_", and any run of them.
const QString gap = QStringLiteral(R"((?:\.{2,}|[…_])[.…_]*)");

constexpr Quantity allQuantities[] = { Quantity::Length, Quantity::Volume, Quantity::Weight };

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
        || std::any_of(std::begin(allQuantities), std::end(allQuantities),
            [&](Quantity q) { return Units::of(q).exponentOfWord(word).has_value(); });
    const bool number = lower != u"en" && lower != u"een" && lower != u"één" && isNumberWord(lower);
    return !unit && !number && !sumWords.contains(lower);
}

struct Terms {
    QList<Term> terms;
    QString thing;
    QString stop;
};

// "3 m 5 cm", "3m en 5 cm", "1.000 m", "een halve liter", "2 kilo appels": pieces of a number
// followed by a unit, then perhaps words without a number (the thing counted). Each piece is
// matched where the one before it ended, so a long line costs no more than its length.
Terms readTerms(const QString& text)
{
    static const QRegularExpression term(
        QStringLiteral(R"((?:(%1) ?|(%2))(%3)(?: en | |$))").arg(digitNumber, wordNumber, unitWord),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression number(QStringLiteral(R"([\d½¼¾])"));
    Terms out;
    qsizetype at = 0;
    while (at < text.size()) {
        const QRegularExpressionMatch m = term.match(text, at, QRegularExpression::NormalMatch,
            QRegularExpression::AnchorAtOffsetMatchOption);
        if (!m.hasMatch() || m.capturedEnd(0) == at)
            break;
        out.terms.append(
            { m.hasCaptured(1) ? m.captured(1) : m.captured(2).trimmed(), m.captured(3) });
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
    if (thing)
        out.thing = rest;
    else
        out.stop = words.value(0);
    return out;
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
    if (const std::optional<QString> fraction = readFraction(text))
        return Number { *fraction, false, true };
    return std::nullopt;
}

std::optional<Reading> read(const QString& vraag)
{
    const QString text = vraag.simplified();
    // "Een potlood is ongeveer", "Schat: een emmer bevat …": an estimate, whatever its wording.
    static const QRegularExpression estimate = pattern(QStringLiteral(
        R"(.*(?<!\w)(?:ongeveer|schat|schatting|schatten|circa|zowat|ruwweg)(?!\w).*)"));
    if (estimate.match(text).hasMatch()) {
        static const QRegularExpression number(QStringLiteral(R"([\d½¼¾])"));
        Reading reading = asking(Form::Estimate, {});
        reading.estimateHasNumber = number.match(text).hasMatch();
        return reading;
    }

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
    static const struct {
        const char16_t* words; // blank-separated
        Quantity quantity;
        int multiple;
        int exponent;
        const char16_t* meaning;
    } table[] = {
        { u"ons onsje onsjes", Quantity::Weight, 1, 2, u"100 g" },
        { u"pond ponden pondje pondjes", Quantity::Weight, 5, 2, u"500 g" },
        { u"kilo kilo's kilos kilootje kilootjes", Quantity::Weight, 1, 3, u"1 kg" },
        { u"gr", Quantity::Weight, 1, 0, u"1 g" },
        { u"cc", Quantity::Volume, 1, -3, u"1 ml" },
        { u"kuub kuubs", Quantity::Volume, 1, 3, u"1000 l" },
        { u"kubieke meter|kubieke meters", Quantity::Volume, 1, 3, u"1000 l" },
        { u"kubieke decimeter|kubieke decimeters", Quantity::Volume, 1, 0, u"1 l" },
        { u"kubieke centimeter|kubieke centimeters", Quantity::Volume, 1, -3, u"1 ml" },
        { u"kubieke millimeter|kubieke millimeters", Quantity::Volume, 1, -6, u"0,001 ml" },
    };
    // The cubic symbols keep their case, as the symbols of length do ("Mm³" is no mm³).
    static const struct {
        const char16_t* symbol;
        int exponent;
        const char16_t* meaning;
    } cubic[] = { { u"m³", 3, u"1000 l" }, { u"m3", 3, u"1000 l" }, { u"dm³", 0, u"1 l" },
        { u"dm3", 0, u"1 l" }, { u"cm³", -3, u"1 ml" }, { u"cm3", -3, u"1 ml" },
        { u"mm³", -6, u"0,001 ml" }, { u"mm3", -6, u"0,001 ml" } };
    for (const auto& c : cubic) {
        if (word == QStringView(c.symbol))
            return EverydayUnit { Quantity::Volume, 1, c.exponent, QString::fromUtf16(c.meaning) };
    }
    const QString lower = word.simplified().toLower();
    for (const auto& row : table) {
        const QString words = QString::fromUtf16(row.words);
        const QStringList names = words.split(words.contains(u'|') ? u'|' : u' ');
        if (names.contains(lower))
            return EverydayUnit { row.quantity, row.multiple, row.exponent,
                QString::fromUtf16(row.meaning) };
    }
    return std::nullopt;
}

} // namespace QuestionGrammar
